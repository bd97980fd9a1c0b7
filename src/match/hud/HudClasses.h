#pragma once

namespace morvale
{

/// Registers the HUD widget classes and their enumerations.
void RegisterHudClasses();

} // namespace morvale
