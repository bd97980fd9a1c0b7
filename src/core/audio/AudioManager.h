#pragma once

#include "core/audio/AudioObject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace engine
{
class AudioClip;
struct Template;
} // namespace engine

namespace morvale
{

/// Plays the client's sounds from a pool of audio objects, by type (music, sound effects), with stored volumes. A
/// sound's loudness is its relative volume x its type's volume x the general volume.
class AudioManager : public engine::Component
{
public:
    static constexpr const char* GENERAL_VOLUME_SETTING = "AudioManagerVolumeGeneral";
    static constexpr const char* MUSIC_VOLUME_SETTING = "AudioManagerVolumeMusic";
    static constexpr const char* SOUND_FX_VOLUME_SETTING = "AudioManagerVolumeSoundFX";
    static constexpr int32_t DEFAULT_MAX_AUDIO_SRC = 12;

    /// How many sounds may play at once without forcing.
    int32_t maxAudioSrc = DEFAULT_MAX_AUDIO_SRC;
    /// The template of one pooled sound: an object with an AudioObject and its AudioSource.
    std::shared_ptr<engine::Template> audioObjPrefab;
    /// 0 to 1.
    float generalVolume = 1;

    AudioManager();

    /// Reads the stored volumes, as stored.
    void Init();
    /// Plays a clip on an idle object (the one returned last), or on a new one. Past maxAudioSrc sounds a sound is
    /// refused with a warning unless forced; the pool then grows.
    AudioObject* Play(std::shared_ptr<engine::AudioClip> a_clip, EAudioType a_type, float a_relativeVolume = 1,
                      bool a_loop = false, float a_pitch = 1, float a_fadeOutDuration = 0, bool a_force = false);
    /// Stops one sound (fading when it has a fade-out) and returns its object to the pool at once.
    void Stop(AudioObject* a_object);
    void StopType(EAudioType a_type);
    void StopAll();
    /// Returns the sounds that have ended to the pool.
    void FixedManage();

    /// Clamped to 0..1, stored, and applied at once to the playing sounds of that type.
    void SetTypeVolume(float a_volume, EAudioType a_type);
    float GetTypeVolume(EAudioType a_type) const;
    /// Clamped to 0..1, stored, and applied at once to every playing sound.
    void SetGeneralVolume(float a_volume);

    /// Sounds started and not yet returned, in start order.
    const std::vector<engine::Ref<AudioObject>>& UsedObjects() const { return m_usedAudioObjList; }
    /// Idle objects; the last one is reused first.
    const std::vector<engine::Ref<AudioObject>>& IdleObjects() const { return m_unusedAudioObjList; }

    static void Describe(engine::Class<AudioManager>& a_class);

private:
    AudioObject& CreateAudioObject();
    /// Moves the object from the used list to the end of the idle list.
    void Return(AudioObject& a_object);

    std::vector<engine::Ref<AudioObject>> m_usedAudioObjList;
    std::vector<engine::Ref<AudioObject>> m_unusedAudioObjList;
    std::map<EAudioType, float> m_typeVolume;
};

} // namespace morvale
