#pragma once

#include <cstdint>
#include <vector>

// Serials of destroyed textures, collected for the renderer so that it can free their uploads. Internal to the render
// folder; textures may die on any thread, so the list is guarded.
namespace engine::detail
{

/// While nobody listens, destroyed textures are not recorded, so the list cannot grow without a renderer.
void ListenForRetiredTextures(bool a_listen);
/// Moves the serials recorded since the last call into a_into (which is cleared first).
void TakeRetiredTextures(std::vector<uint64_t>& a_into);
void RetireTexture(uint64_t a_serial);

} // namespace engine::detail
