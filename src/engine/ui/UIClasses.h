#pragma once

namespace engine
{

/// Registers the UI's component classes and enumerations. Call RegisterSceneClasses first. Safe to call more than once.
void RegisterUIClasses();

} // namespace engine
