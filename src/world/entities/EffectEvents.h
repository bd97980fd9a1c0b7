#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Transform;
}

namespace morvale
{

class AudioObject;
class SoundData;

/// One effect that an animation event spawns at an anchor of the animated object.
struct AddFXInfo
{
    std::vector<std::string> entityNames;
    engine::Ref<engine::Transform> trsf;
    bool relative = false;
    float maxAngleOffset = 0; ///< degrees
    float maxPosOffset = 0;
    float moveDist = 0;

    static void Describe(engine::Class<AddFXInfo>& a_class);
};

/// The same for a baked mesh clip, whose anchor point moves with the frames: one entry of each array for a fixed
/// placement, or one per frame.
struct AdditionalFXInfo
{
    uint8_t trsfId = 0;
    std::vector<engine::Vec3> positions;
    std::vector<engine::Vec3> rotations; ///< Euler degrees
    std::vector<engine::Vec3> scales;
    std::vector<std::string> entityNames;
    bool relative = false;
    float maxAngleOffset = 0;
    float maxPosOffset = 0;
    float moveDist = 0;

    static void Describe(engine::Class<AdditionalFXInfo>& a_class);
};

/// Sounds that an animation event plays: one picked at random, every time, once per life, or looping.
struct AdditionalSoundInfo
{
    enum class PlayType : int32_t
    {
        Normal = 0,
        Once = 1,
        Loop = 2,
    };

    std::vector<std::shared_ptr<SoundData>> soundDatas;
    PlayType playType = PlayType::Normal;
    bool alreadyPlayed = false;

    static void Describe(engine::Class<AdditionalSoundInfo>& a_class);
};

/// Spawns an animation effect at an anchor, as the "PlayFX" events of animations do: a template picked from
/// a_names, an EntityFX to orient it and drift it over its life. Logs and gives null when nothing was spawned.
class Entity;
Entity* SpawnAnimationFx(const std::vector<std::string>& a_names, engine::Transform& a_anchor, bool a_relative,
                         float a_maxAngleOffset, float a_maxPosOffset, float a_moveDist);

/// Plays one entry as the "PlaySound" events of animations do; a looping sound that starts joins a_looped.
void PlayAdditionalSound(AdditionalSoundInfo& a_info, std::vector<engine::Ref<AudioObject>>& a_looped);
/// Stops every kept looping sound that still exists (fading out) and empties the list.
void StopLoopedSounds(std::vector<engine::Ref<AudioObject>>& a_looped);

/// Answers the animation event "PlayFX" with an index into its effects.
class AddFX : public engine::Component
{
public:
    std::vector<AddFXInfo> fxs;

    void PlayFX(int32_t a_index);

    static void Describe(engine::Class<AddFX>& a_class);
};

/// Answers the animation event "PlaySound" with an index into its sounds; the entity resets it at its release.
class AddSound : public engine::Component
{
public:
    std::vector<AdditionalSoundInfo> soundInfo;

    void PlaySound(int32_t a_index);
    void ResetSoundTrace();
    void ResetLoopedSound();
    size_t LoopedCount() const { return m_loopedAudioObjects.size(); }

    static void Describe(engine::Class<AddSound>& a_class);

private:
    std::vector<engine::Ref<AudioObject>> m_loopedAudioObjects;
};

} // namespace morvale
