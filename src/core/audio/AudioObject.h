#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

#include <cstdint>
#include <memory>

namespace engine
{
class AudioClip;
class AudioSource;
} // namespace engine

namespace morvale
{

class AudioManager;

/// What a sound is, for its volume: each type has its own volume setting.
enum class EAudioType : int32_t
{
    Music = 0,
    SoundFX = 1,
};

/// One reusable sound of the audio manager's pool: an audio source, with the type and relative volume it plays at
/// and the fade-out it stops with.
class AudioObject : public engine::Component
{
public:
    /// A stop fades out only over a duration longer than this, in seconds.
    static constexpr float MIN_FADE_OUT_DURATION = 0.05f;

    /// The source on the same object; found at creation when content leaves it unset.
    engine::Ref<engine::AudioSource> audioSrc;
    EAudioType audioType = EAudioType::SoundFX;
    /// 0 to 1; the source plays at type volume x this x general volume.
    float relativeVolume = 1;

    /// Activates the object and starts the clip. A fade-out still running from the object's last sound is cancelled
    /// first: left to run, it would silence and stop this one.
    void Play(std::shared_ptr<engine::AudioClip> a_clip, EAudioType a_type, float a_relativeVolume, bool a_loop,
              float a_pitch, float a_fadeOutDuration);
    /// Without force, a sound with a fade-out fades and then stops; otherwise the source stops and the object goes
    /// inactive at once.
    void Stop(bool a_force);
    void SetRelativeVolume(float a_volume);
    /// Recomputes the source's volume from the current type and general volumes.
    void RefreshVolume();
    bool IsPlaying() const;
    bool IsFading() const { return !m_fadeOutRoutine.IsDone(); }

    /// Lowers the relative volume to 0 over the fade-out duration, one fixed step at a time, then stops for good.
    engine::Routine FadeOutCoroutine();

    /// The manager whose volumes apply; without one, Core's.
    void SetManager(AudioManager* a_manager) { m_manager = a_manager; }

    void Awake() override;

    static void Describe(engine::Class<AudioObject>& a_class);

private:
    void CancelFadeOut();
    AudioManager* Manager() const;

    /// Seconds.
    float m_fadeOutDuration = 0;
    /// Done (or empty) when no fade runs.
    engine::Routine m_fadeOutRoutine;
    engine::Ref<AudioManager> m_manager;
};

} // namespace morvale
