#pragma once

#include "sound/SoundRecipe.h"

#include <cstdint>
#include <vector>

namespace packer
{

/// Every rendered sound has this rate and is mono, 16-bit.
constexpr int SOUND_SAMPLE_RATE = 22050;
/// Longer recipes are refused: a sound effect that long is a typo.
constexpr float MAX_SOUND_SECONDS = 30;

/// Renders a recipe as the bytes of a WAV file. The same recipe always gives the same bytes: the only randomness is the
/// layers' own seeded noise. Throws std::invalid_argument, naming the layer, for a recipe with no layers, a time,
/// frequency or level that is negative, not finite or out of range, or a total length over MAX_SOUND_SECONDS.
std::vector<uint8_t> RenderRecipe(const SoundRecipe& a_recipe);

} // namespace packer
