#pragma once

#include "engine/scene/Class.h"

#include <memory>

namespace engine
{
class AudioClip;
class Random;
} // namespace engine

namespace morvale
{

/// A sound as designers describe it: the clip, how loud, how much its pitch varies from one play to the next, and
/// how long it fades out when stopped.
class SoundData : public engine::Reflected
{
public:
    std::shared_ptr<engine::AudioClip> clip;
    /// Seconds.
    float fadeOutDuration = 0;
    float pitchMin = 1;
    float pitchMax = 1;
    float volume = 1;

    /// A pitch drawn uniformly from pitchMin to pitchMax, both included, from the engine's random source.
    float GetRandomPitchValue() const;
    float GetRandomPitchValue(engine::Random& a_random) const;

    static void Describe(engine::Class<SoundData>& a_class);
};

} // namespace morvale
