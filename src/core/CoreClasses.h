#pragma once

namespace morvale
{

/// Registers the application core's component and data classes, for content.
void RegisterCoreClasses();

} // namespace morvale
