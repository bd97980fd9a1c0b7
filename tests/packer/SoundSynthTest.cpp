/*
 * Renders small sound recipes to WAV bytes, decodes them with engine::AudioClip and judges the
 * result by measuring samples, with no stored reference sound. Layer builds a layer whose
 * remaining settings stay at their defaults, and a test then alters just the settings it is about.
 * Render turns a recipe into 16-bit samples, which Peak, Rises and Roughness reduce to one number
 * each for loudness, pitch and noisiness. The last test needs no samples, because its recipes must
 * be refused with std::invalid_argument.
 */
#include "sound/SoundSynth.h"

#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace packer
{

namespace
{

SoundLayer Layer(EWaveform a_waveform, float a_start, float a_duration, float a_from, float a_to, float a_volume = 1)
{
    // Envelope, cutoff, vibrato and seed are not set here, so a change to their defaults in
    // SoundLayer reaches nearly every test below.
    SoundLayer layer;
    layer.waveform = a_waveform;
    layer.start = a_start;
    layer.duration = a_duration;
    layer.startFrequency = a_from;
    layer.endFrequency = a_to;
    layer.volume = a_volume;
    return layer;
}

std::vector<int16_t> Render(const SoundRecipe& a_recipe)
{
    // Decoding the WAV again means that a wrong header or sample format would show up in every
    // measurement as well.
    return engine::AudioClip::FromWav(RenderRecipe(a_recipe)).Samples();
}

int Peak(const std::vector<int16_t>& a_samples)
{
    // An empty vector gives 0. The work is done in int because the magnitude of -32768 is 32768,
    // which int16_t cannot hold.
    int peak = 0;
    for (const int16_t sample : a_samples)
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    return peak;
}

/// Sign changes from below zero to zero or above, in [a_from, a_to).
int Rises(const std::vector<int16_t>& a_samples, std::size_t a_from, std::size_t a_to)
{
    // The samples -3, 0, 5, -2, 4 count two rises, at the 0 and at the 4. The loop starts one past
    // a_from because it looks back one sample, so a rise exactly at a_from is not counted, and
    // a_to must not exceed the number of samples.
    int rises = 0;
    for (std::size_t i = a_from + 1; i < a_to; ++i)
        rises += a_samples[i - 1] < 0 && a_samples[i] >= 0;
    return rises;
}

/// Mean step between neighbouring samples: large for hiss, small for a soft rumble.
double Roughness(const std::vector<int16_t>& a_samples)
{
    double sum = 0;
    for (std::size_t i = 1; i < a_samples.size(); ++i)
        sum += std::abs(a_samples[i] - a_samples[i - 1]);
    // Needs at least two samples, since there is one step fewer than samples. For 0, 4, 2 the
    // steps are 4 and 2 and the mean is 3.
    return sum / static_cast<double>(a_samples.size() - 1);
}

} // namespace

TEST(SoundSynth, RendersAWavOfTheRecipesLength)
{
    SoundLayer filtered = Layer(EWaveform::Noise, 0, 0.3f, 8000, 8000);
    filtered.lowPassCutoff = 1500;
    SoundLayer wobbling = Layer(EWaveform::Triangle, 0.05f, 0.2f, 300, 300);
    wobbling.vibrato = SoundVibrato{};

    // The expected length is the latest end of a layer, not the sum of the durations: the second
    // recipe has a gap from 0.1 to 0.3 s and ends at 0.3 + 0.2 = 0.5 s, and in the third the noise
    // outlasts the triangle, which ends at 0.25 s.
    const std::pair<SoundRecipe, float> cases[] = {
        {{{Layer(EWaveform::Sine, 0, 0.25f, 440, 440)}}, 0.25f},
        {{{Layer(EWaveform::Square, 0, 0.1f, 200, 100), Layer(EWaveform::Saw, 0.3f, 0.2f, 90, 900)}}, 0.5f},
        {{{filtered, wobbling}}, 0.3f},
    };
    for (const auto& [recipe, seconds] : cases)
    {
        SCOPED_TRACE(seconds);
        const engine::AudioClip clip = engine::AudioClip::FromWav(RenderRecipe(recipe));
        EXPECT_EQ(clip.Channels(), 1);
        EXPECT_EQ(clip.SampleRate(), SOUND_SAMPLE_RATE);
        // One sample of tolerance allows for rounding the length to whole samples.
        EXPECT_NEAR(clip.Duration(), seconds, 1.0 / SOUND_SAMPLE_RATE);
        EXPECT_GT(Peak(clip.Samples()), 1000) << "the sound is audible";
    }
}

TEST(SoundSynth, TheSameRecipeGivesTheSameBytes)
{
    SoundLayer hiss = Layer(EWaveform::Noise, 0, 0.2f, 5000, 500);
    hiss.lowPassCutoff = 3000;
    const SoundRecipe recipe{{hiss, Layer(EWaveform::Sine, 0.05f, 0.1f, 300, 600)}};
    // A full copy, so changing the seed leaves the first recipe as it was. The two differ in
    // nothing else.
    SoundRecipe reseeded = recipe;
    reseeded.layers[0].seed = 2;

    const std::vector<uint8_t> first = RenderRecipe(recipe);
    const std::vector<uint8_t> other = RenderRecipe(reseeded);
    EXPECT_EQ(RenderRecipe(recipe), first) << "rendering something else in between must not matter";
    EXPECT_NE(other, first) << "the seed chooses the noise";
}

TEST(SoundSynth, LoudMixesAreScaledNotClipped)
{
    SoundRecipe loud;
    // Four full-volume sines can add up to well over full scale, so the renderer has to turn the
    // whole mix down.
    for (const float frequency : {220.0f, 330.0f, 495.0f, 742.0f})
        loud.layers.push_back(Layer(EWaveform::Sine, 0, 0.5f, frequency, frequency));
    const std::vector<int16_t> samples = Render(loud);
    // Scaling brings the loudest sample to exactly full scale and no lower.
    EXPECT_EQ(Peak(samples), 32767);
    // Clipping would flatten the tops of the waves into runs at full scale.
    EXPECT_LE(
        std::count_if(samples.begin(), samples.end(), [](int16_t a_sample) { return std::abs(a_sample) >= 32767; }), 2);

    // A volume of 0.25 should peak near 8192. Halving the recipe volume afterwards should give
    // about 4096, which shows that layer and recipe volumes multiply.
    SoundRecipe quiet{{Layer(EWaveform::Sine, 0, 0.5f, 220, 220, 0.25f)}};
    EXPECT_NEAR(Peak(Render(quiet)), 0.25 * 32767, 200) << "a mix that fits is left as loud as it was";
    quiet.volume = 0.5f;
    EXPECT_NEAR(Peak(Render(quiet)), 0.125 * 32767, 200);
}

TEST(SoundSynth, PitchTimingAndFilterFollowTheRecipe)
{
    // 441 Hz rises 441 times a second; a sweep from 200 Hz to 800 Hz goes faster in its second half.
    EXPECT_NEAR(Rises(Render({{Layer(EWaveform::Sine, 0, 1, 441, 441)}}), 0, SOUND_SAMPLE_RATE), 441, 2);
    const std::vector<int16_t> sweep = Render({{Layer(EWaveform::Saw, 0, 1, 200, 800)}});
    const int firstHalf = Rises(sweep, 0, SOUND_SAMPLE_RATE / 2);
    const int secondHalf = Rises(sweep, SOUND_SAMPLE_RATE / 2, SOUND_SAMPLE_RATE);
    // The pitch moves by equal ratios, not equal steps. Following 200 * 4^t, the halves hold about
    // 144 and 289 cycles, a ratio of 2. A linear sweep would average 350 and 650 Hz, a ratio of
    // about 1.86, and fail here.
    EXPECT_NEAR(static_cast<double>(secondHalf) / firstHalf, 2, 0.1) << firstHalf << " then " << secondHalf;

    // A late layer is silent until it starts; the envelope rises from and falls back to nothing.
    SoundLayer late = Layer(EWaveform::Square, 0.2f, 0.3f, 100, 100);
    // Attack runs from 0.20 to 0.25 s and decay to 0.30 s. The windows below are placed around
    // these times, so they must move together with the envelope.
    late.envelope = {.attack = 0.05f, .decay = 0.05f, .sustain = 0.5f, .release = 0.1f};
    const std::vector<int16_t> shaped = Render({{late, Layer(EWaveform::Sine, 0, 0.1f, 100, 100, 0.01f)}});
    const auto at = [](double a_seconds) { return static_cast<std::ptrdiff_t>(a_seconds * SOUND_SAMPLE_RATE); };
    const auto peakIn = [&](double a_from, double a_to)
    { return Peak(std::vector<int16_t>(shaped.begin() + at(a_from), shaped.begin() + at(a_to))); };
    // The faint sine ends at 0.1 s and the square starts at 0.2 s, so this window lies between the
    // two.
    EXPECT_LT(peakIn(0.1, 0.2), 10);
    EXPECT_LT(peakIn(0.2, 0.202), peakIn(0.24, 0.26) / 4) << "attack";
    EXPECT_NEAR(peakIn(0.32, 0.38), peakIn(0.24, 0.26) / 2, 400) << "sustain after the decay";
    EXPECT_LT(std::abs(shaped.back()), 300) << "release";

    SoundLayer hiss = Layer(EWaveform::Noise, 0, 0.5f, SOUND_SAMPLE_RATE, SOUND_SAMPLE_RATE);
    // Measured before the cutoff is set, so the two renders differ in the filter alone.
    const double raw = Roughness(Render({{hiss}}));
    hiss.lowPassCutoff = 300;
    EXPECT_LT(Roughness(Render({{hiss}})), raw / 5) << "the low-pass takes the hiss out";
}

TEST(SoundSynth, RefusesBadRecipes)
{
    const SoundLayer good = Layer(EWaveform::Sine, 0, 0.1f, 440, 440);
    // Puts the altered layer second, behind a good one, so a check that looked at the first layer
    // only would not pass. Each case changes one setting, which ties the refusal to that setting.
    const auto with = [&](auto a_change)
    {
        SoundLayer layer = good;
        a_change(layer);
        return SoundRecipe{{good, layer}};
    };

    // NaN compares false with everything, so a plain "below the minimum" test would let it
    // through. A cutoff of 0 is an error and does not mean "no filter". The last case has a short
    // layer but ends at 29.95 + 0.1 = 30.05 s, so it is the end of the sound that is refused.
    const std::pair<std::string, SoundRecipe> cases[] = {
        {"no layers", {}},
        {"loud recipe", {{good}, 2}},
        {"zero duration", with([](SoundLayer& a_layer) { a_layer.duration = 0; })},
        {"negative start", with([](SoundLayer& a_layer) { a_layer.start = -0.1f; })},
        {"NaN frequency", with([](SoundLayer& a_layer) { a_layer.endFrequency = NAN; })},
        {"zero frequency", with([](SoundLayer& a_layer) { a_layer.startFrequency = 0; })},
        {"loud layer", with([](SoundLayer& a_layer) { a_layer.volume = 1.5f; })},
        {"negative attack", with([](SoundLayer& a_layer) { a_layer.envelope.attack = -1; })},
        {"sustain above 1", with([](SoundLayer& a_layer) { a_layer.envelope.sustain = 2; })},
        {"zero cutoff", with([](SoundLayer& a_layer) { a_layer.lowPassCutoff = 0; })},
        {"infinite vibrato", with(
                                 [](SoundLayer& a_layer) {
                                     a_layer.vibrato = SoundVibrato{6, INFINITY};
                                 })},
        {"too long", with([](SoundLayer& a_layer) { a_layer.start = 29.95f; })},
    };
    for (const auto& [name, recipe] : cases)
        EXPECT_THROW(RenderRecipe(recipe), std::invalid_argument) << name;
}

} // namespace packer
