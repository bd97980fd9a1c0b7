#pragma once

namespace engine
{

/// Makes the web view known to content.
void RegisterWebClasses();

} // namespace engine
