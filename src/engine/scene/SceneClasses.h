#pragma once

namespace engine
{

/// Registers the scene's own classes (Component, Transform). Safe to call more than once.
void RegisterSceneClasses();

} // namespace engine
