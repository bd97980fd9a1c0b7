#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// A sound effect described as data: layers of simple oscillators, each with a pitch sweep and an envelope, mixed
// into one clip. The packer reads these from the content sources and renders them with RenderRecipe.
namespace packer
{

enum class EWaveform
{
    Sine,
    Square,
    Triangle,
    Saw,
    // White noise, held for one cycle of the layer's frequency: low frequencies give a rumble, high ones a hiss.
    Noise,
};

/// Attack, decay and sustain run from the layer's start; the release fades out over the layer's last seconds, so the
/// layer is silent from start + duration on. Times are seconds; levels are 0..1 of the layer's volume.
struct SoundEnvelope
{
    float attack = 0.005f;
    float decay = 0;
    float sustain = 1;
    float release = 0.02f;
};

/// A periodic wobble of the frequency.
struct SoundVibrato
{
    float rate = 6;     // Hz
    float depth = 0.3f; // semitones either way
};

struct SoundLayer
{
    EWaveform waveform = EWaveform::Sine;
    float start = 0;       // seconds from the start of the sound
    float duration = 0.1f; // seconds
    // The frequency glides from the first to the second over the layer, evenly in pitch. Hz.
    float startFrequency = 440;
    float endFrequency = 440;
    float volume = 1; // 0..1
    SoundEnvelope envelope;
    std::optional<float> lowPassCutoff; // Hz; a one-pole filter, for softening noise and square waves
    std::optional<SoundVibrato> vibrato;
    uint32_t seed = 1; // of the noise; layers with different seeds do not sound alike
};

/// The layers are mixed; if the mix would clip, all of it is scaled down to just below full scale.
struct SoundRecipe
{
    std::vector<SoundLayer> layers;
    float volume = 1; // applied to the mix, before the clipping guard
};

} // namespace packer
