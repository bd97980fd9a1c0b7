#pragma once

namespace morvale
{

/// Registers the classes of the debug and test tools.
void RegisterDebugClasses();

} // namespace morvale
