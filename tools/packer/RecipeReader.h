#pragma once

#include "engine/scene/Value.h"
#include "sound/SoundRecipe.h"

namespace packer
{

/// Reads the recipe under a source's "sound" key:
///     sound:
///       volume: 0.8
///       layers:
///         - {waveform: Square, duration: 0.08, startFrequency: 880, endFrequency: 440, lowPassCutoff: 3000,
///            envelope: {attack: 0.002, release: 0.04}, vibrato: {rate: 8, depth: 0.5}, seed: 2}
/// Leaving a key out keeps the default of SoundRecipe.h. An unknown key or waveform is a ContentError at its line.
SoundRecipe ReadRecipe(const engine::Value& a_recipe);

} // namespace packer
