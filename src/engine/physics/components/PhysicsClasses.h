#pragma once

namespace engine
{

/// Registers the collider components (Collider2D and its shapes). Call RegisterSceneClasses first. Safe to call more
/// than once.
void RegisterPhysicsClasses();

} // namespace engine
