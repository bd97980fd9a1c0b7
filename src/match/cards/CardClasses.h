#pragma once

namespace morvale
{

/// The hand cards, their dragging, the emoji cards, the touch zone, and the HUD panel with its income belt.
void RegisterCardClasses();

} // namespace morvale
