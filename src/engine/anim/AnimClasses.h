#pragma once

namespace engine
{

/// Registers animation's components (Animation, Animator), its assets (AnimationClip, AnimatorController), the
/// StateBehaviour base and its enumerations. Call RegisterSceneClasses first. Safe to call more than once.
void RegisterAnimClasses();

} // namespace engine
