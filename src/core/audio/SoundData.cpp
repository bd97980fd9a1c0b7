/*
 * Exposes a sound's settings by field name and draws a pitch for it, from the engine's random
 * source or from one the caller passes.
 */
#include "core/audio/SoundData.h"

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/platform/Random.h"

namespace morvale
{

void SoundData::Describe(engine::Class<SoundData>& a_class)
{
    a_class.Field("clip", &SoundData::clip)
        .Field("fadeOutDuration", &SoundData::fadeOutDuration)
        .Field("pitchMin", &SoundData::pitchMin)
        .Field("pitchMax", &SoundData::pitchMax)
        .Field("volume", &SoundData::volume);
}

float SoundData::GetRandomPitchValue() const
{
    return GetRandomPitchValue(engine::Engine::Get().GetRandom());
}

float SoundData::GetRandomPitchValue(engine::Random& a_random) const
{
    // With both bounds at their default of 1, the pitch is 1.
    return a_random.Range(pitchMin, pitchMax);
}

} // namespace morvale
