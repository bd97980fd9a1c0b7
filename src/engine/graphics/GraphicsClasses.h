#pragma once

namespace engine
{

/// Registers the world-drawing classes (cameras, renderers, meshes, tiles) and their enumerations. Call
/// RegisterSceneClasses first. Safe to call more than once.
void RegisterGraphicsClasses();

} // namespace engine
