#pragma once

namespace morvale
{

/// Registers the front-end menus' component classes, for content.
void RegisterMenusClasses();

} // namespace morvale
