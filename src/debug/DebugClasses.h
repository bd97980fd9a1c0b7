#pragma once

namespace morvale
{

/// Registers the debug tools' component classes that templates may carry.
void RegisterDebugClasses();

} // namespace morvale
