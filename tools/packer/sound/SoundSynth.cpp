/*
 * Renders a sound recipe into the bytes of a WAV file. RenderRecipe first checks the layers and
 * measures the clip, then RenderLayer adds one layer after another into a shared buffer of
 * doubles, which is scaled, rounded to 16 bits and given a header by WriteWav. The checks must
 * come first, because rendering divides by durations and frequencies and indexes the buffer
 * without testing. Phase, filter and noise state are local to RenderLayer, so layers meet only in
 * the mix.
 */
#include "sound/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace packer
{

namespace
{

constexpr double TAU = 2 * std::numbers::pi;
constexpr double MAX_FREQUENCY = SOUND_SAMPLE_RATE; // Hz; above the Nyquist limit only noise still means something
constexpr double FULL_SCALE = 32767;

/// xorshift32: small, and the same on every platform, unlike the standard library's distributions.
class NoiseSource
{
public:
    // xorshift never leaves 0, so that seed is moved elsewhere.
    explicit NoiseSource(uint32_t a_seed) : m_state(a_seed ? a_seed : 0x9E3779B9u) {}

    /// -1..1
    double Next()
    {
        // The shifts and their order define the sequence; changing one changes the bytes of
        // recipes that use noise.
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        // The upper 24 bits divided by 2^23 give 0 to just under 2, hence -1 to just under 1.
        return static_cast<double>(m_state >> 8) / (1u << 23) - 1;
    }

private:
    uint32_t m_state;
};

void Check(bool a_valid, std::size_t a_layer, const char* a_what)
{
    if (!a_valid)
        throw std::invalid_argument("Sound layer " + std::to_string(a_layer + 1) + ": " + a_what);
}

// Both bounds are included, so callers that must exclude 0 test for it separately.
bool InRange(float a_value, double a_min, double a_max)
{
    return std::isfinite(a_value) && a_value >= a_min && a_value <= a_max;
}

void Validate(const SoundLayer& a_layer, std::size_t a_index)
{
    constexpr double ANY = MAX_SOUND_SECONDS;
    Check(InRange(a_layer.start, 0, ANY), a_index, "start must be from 0 to 30 seconds");
    Check(InRange(a_layer.duration, 0, ANY) && a_layer.duration > 0, a_index, "duration must be over 0 seconds");
    // The start frequency is a divisor in RenderLayer, and an end frequency of 0 would drop the
    // pitch to 0 right after the first sample.
    Check(InRange(a_layer.startFrequency, 0, MAX_FREQUENCY) && a_layer.startFrequency > 0 &&
              InRange(a_layer.endFrequency, 0, MAX_FREQUENCY) && a_layer.endFrequency > 0,
          a_index, "frequencies must be over 0 and at most 22050 Hz");
    Check(InRange(a_layer.volume, 0, 1), a_index, "volume must be from 0 to 1");
    const SoundEnvelope& envelope = a_layer.envelope;
    Check(InRange(envelope.attack, 0, ANY) && InRange(envelope.decay, 0, ANY) && InRange(envelope.release, 0, ANY),
          a_index, "envelope times must be from 0 to 30 seconds");
    Check(InRange(envelope.sustain, 0, 1), a_index, "sustain must be from 0 to 1");
    // A cutoff of 0 would give a smoothing of 0 and so a silent layer.
    if (a_layer.lowPassCutoff)
        Check(InRange(*a_layer.lowPassCutoff, 0, MAX_FREQUENCY) && *a_layer.lowPassCutoff > 0, a_index,
              "low-pass cutoff must be over 0 and at most 22050 Hz");
    if (a_layer.vibrato)
        Check(InRange(a_layer.vibrato->rate, 0, 1000) && InRange(a_layer.vibrato->depth, 0, 24), a_index,
              "vibrato rate must be 0 to 1000 Hz and depth 0 to 24 semitones");
}

/// The level at a_time seconds into the layer, 0..1.
double Envelope(const SoundEnvelope& a_envelope, double a_duration, double a_time)
{
    double level = a_envelope.sustain;
    // The strict comparisons also prevent division by zero: an attack or decay of 0 skips its
    // branch. With attack 0.1, decay 0.2 and sustain 0.5, time 0.2 gives 1 - 0.5 * 0.1 / 0.2 =
    // 0.75.
    if (a_time < a_envelope.attack)
        level = a_time / a_envelope.attack;
    else if (a_time < a_envelope.attack + a_envelope.decay)
        level = 1 - (1 - a_envelope.sustain) * (a_time - a_envelope.attack) / a_envelope.decay;

    const double remaining = a_duration - a_time;
    // The release multiplies the level instead of replacing it, so a layer too short for its
    // attack still fades from wherever it is. With 0.01 s left of a 0.02 s release, the level is
    // halved.
    if (remaining < a_envelope.release)
        level *= std::max(remaining, 0.0) / a_envelope.release;
    return level;
}

/// a_phase is the fraction of the cycle, 0..1.
double Oscillator(EWaveform a_waveform, double a_phase, double a_noise)
{
    switch (a_waveform)
    {
    case EWaveform::Sine:
        return std::sin(TAU * a_phase);
    case EWaveform::Square:
        return a_phase < 0.5 ? 1 : -1;
    case EWaveform::Triangle:
        // Rises from -1 at phase 0 to 1 at phase 0.5, then falls back.
        return 1 - 4 * std::abs(a_phase - 0.5);
    case EWaveform::Saw:
        return 2 * a_phase - 1;
    case EWaveform::Noise:
        // The caller holds this value, since it must stay the same across the samples of a cycle.
        return a_noise;
    }
    return 0;
}

// Rounds to the nearest sample: 0.1 s is 2205. A duration under half a sample becomes 0 and adds
// nothing.
std::size_t ToSamples(double a_seconds)
{
    return static_cast<std::size_t>(std::lround(a_seconds * SOUND_SAMPLE_RATE));
}

// a_mix must reach at least to the layer's end; RenderRecipe sizes it with the same rounding of
// start and duration.
void RenderLayer(const SoundLayer& a_layer, std::vector<double>& a_mix)
{
    const std::size_t first = ToSamples(a_layer.start);
    const std::size_t count = ToSamples(a_layer.duration);
    const double duration = a_layer.duration;
    const double sweep = static_cast<double>(a_layer.endFrequency) / a_layer.startFrequency;
    // The share of the gap to the raw wave that the filter closes per sample: about 0.575 for a
    // cutoff of 3000 Hz. At 1.0 the output follows the wave unfiltered.
    const double smoothing =
        a_layer.lowPassCutoff ? 1 - std::exp(-TAU * *a_layer.lowPassCutoff / SOUND_SAMPLE_RATE) : 1.0;

    NoiseSource noiseSource(a_layer.seed);
    double noise = noiseSource.Next();
    double phase = 0;
    double filtered = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        const double time = static_cast<double>(i) / SOUND_SAMPLE_RATE;
        // Equal times give equal pitch ratios: from 880 to 440 Hz, the halfway point is 880 *
        // 0.5^0.5, about 622 Hz, not 660.
        double frequency = a_layer.startFrequency * std::pow(sweep, time / duration);
        // Dividing by 12 turns semitones into octaves, so a depth of 12 swings between half and
        // double the frequency.
        if (a_layer.vibrato)
            frequency *= std::exp2(a_layer.vibrato->depth * std::sin(TAU * a_layer.vibrato->rate * time) / 12);

        const double raw = Oscillator(a_layer.waveform, phase, noise);
        // Filtering comes before the envelope; the other way round, the filter's lag would smear
        // the attack and cut off the fade.
        filtered += smoothing * (raw - filtered);
        a_mix[first + i] += filtered * Envelope(a_layer.envelope, duration, time) * a_layer.volume;

        // Summing small steps keeps the wave continuous while the frequency changes; phase taken
        // as frequency times time would jump.
        phase += frequency / SOUND_SAMPLE_RATE;
        if (phase >= 1)
        {
            // One step can span several cycles: 22050 Hz raised by 24 semitones advances the phase
            // by 4, so subtracting 1 would not be enough.
            phase -= std::floor(phase);
            noise = noiseSource.Next();
        }
    }
}

// WAV numbers are little-endian; shifting writes the low byte first on any host, 0x1234 as 34 12.
void Put16(std::vector<uint8_t>& a_bytes, uint16_t a_value)
{
    a_bytes.push_back(static_cast<uint8_t>(a_value));
    a_bytes.push_back(static_cast<uint8_t>(a_value >> 8));
}

void Put32(std::vector<uint8_t>& a_bytes, uint32_t a_value)
{
    Put16(a_bytes, static_cast<uint16_t>(a_value));
    Put16(a_bytes, static_cast<uint16_t>(a_value >> 16));
}

// The array type admits four-letter literals, whose closing zero is not written. This is why "fmt
// " has a space.
void PutTag(std::vector<uint8_t>& a_bytes, const char (&a_tag)[5])
{
    for (int i = 0; i < 4; ++i)
        a_bytes.push_back(static_cast<uint8_t>(a_tag[i]));
}

std::vector<uint8_t> WriteWav(const std::vector<int16_t>& a_samples)
{
    constexpr uint16_t PCM = 1;
    constexpr uint16_t CHANNELS = 1;
    constexpr uint16_t BITS = 16;
    constexpr uint16_t BLOCK = CHANNELS * BITS / 8;
    constexpr uint32_t FMT_SIZE = 16;
    constexpr uint32_t HEADER_SIZE = 44;

    // At the 30-second limit this is 661500 * 2 = 1323000 bytes, far within 32 bits.
    const auto dataSize = static_cast<uint32_t>(a_samples.size() * BLOCK);
    std::vector<uint8_t> bytes;
    bytes.reserve(HEADER_SIZE + dataSize);
    PutTag(bytes, "RIFF");
    // The RIFF size leaves out its own tag and size field, which are 8 bytes.
    Put32(bytes, HEADER_SIZE - 8 + dataSize);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    Put32(bytes, FMT_SIZE);
    Put16(bytes, PCM);
    Put16(bytes, CHANNELS);
    Put32(bytes, SOUND_SAMPLE_RATE);
    Put32(bytes, SOUND_SAMPLE_RATE * BLOCK);
    Put16(bytes, BLOCK);
    Put16(bytes, BITS);
    PutTag(bytes, "data");
    Put32(bytes, dataSize);
    for (const int16_t sample : a_samples)
        Put16(bytes, static_cast<uint16_t>(sample));
    return bytes;
}

} // namespace

std::vector<uint8_t> RenderRecipe(const SoundRecipe& a_recipe)
{
    if (a_recipe.layers.empty())
        throw std::invalid_argument("A sound recipe needs at least one layer");
    if (!InRange(a_recipe.volume, 0, 1))
        throw std::invalid_argument("A sound recipe's volume must be from 0 to 1");

    std::size_t length = 0;
    for (std::size_t i = 0; i < a_recipe.layers.size(); ++i)
    {
        const SoundLayer& layer = a_recipe.layers[i];
        // Must precede ToSamples, which cannot round a NaN or infinite time meaningfully.
        Validate(layer, i);
        length = std::max(length, ToSamples(layer.start) + ToSamples(layer.duration));
    }
    // Start and duration may each be 30 seconds by themselves, so their sum needs its own limit.
    if (length > ToSamples(MAX_SOUND_SECONDS))
        throw std::invalid_argument("A sound recipe may last at most 30 seconds");

    std::vector<double> mix(length);
    for (const SoundLayer& layer : a_recipe.layers)
        RenderLayer(layer, mix);

    double peak = 0;
    for (double& sample : mix)
    {
        sample *= a_recipe.volume;
        peak = std::max(peak, std::abs(sample));
    }
    // Quiet mixes are not raised. A peak of 1.6 gives a scale of about 20479, which puts the
    // loudest sample at 32767.
    const double scale = peak > 1 ? FULL_SCALE / peak : FULL_SCALE;

    std::vector<int16_t> samples(length);
    // The L suffixes match the long from lround, as clamp needs one type for its arguments.
    std::transform(mix.begin(), mix.end(), samples.begin(),
                   [scale](double a_sample)
                   { return static_cast<int16_t>(std::clamp(std::lround(a_sample * scale), -32767L, 32767L)); });
    return WriteWav(samples);
}

} // namespace packer
