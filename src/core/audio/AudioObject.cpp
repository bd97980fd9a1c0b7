/*
 * Plays one clip at a time through an audio source and ends it at once or by a stepwise fade. Play
 * replaces the settings left by the previous sound; Stop either starts the fade routine or halts
 * the source and deactivates the object. The fade lowers relativeVolume and finishes by calling
 * Stop with force. Volume changes go through RefreshVolume, which scales the relative volume by
 * the manager's.
 */
#include "core/audio/AudioObject.h"

#include "core/Core.h"
#include "core/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Object.h"

#include <algorithm>

namespace morvale
{

void AudioObject::Describe(engine::Class<AudioObject>& a_class)
{
    a_class.Field("audioSrc", &AudioObject::audioSrc).Operation("Stop", &AudioObject::Stop);
}

void AudioObject::Awake()
{
    if (!audioSrc)
        audioSrc = Get<engine::AudioSource>();
}

AudioManager* AudioObject::Manager() const
{
    if (AudioManager* manager = m_manager.Get())
        return manager;
    return Core::Instance().audioManager.Get();
}

void AudioObject::Play(std::shared_ptr<engine::AudioClip> a_clip, EAudioType a_type, float a_relativeVolume,
                       bool a_loop, float a_pitch, float a_fadeOutDuration)
{
    CancelFadeOut();
    GetObject().SetActive(true);
    engine::AudioSource& source = *audioSrc;
    source.clip = std::move(a_clip);
    audioType = a_type;
    // Comes after audioType is set, since the refresh looks up the volume of that type.
    SetRelativeVolume(a_relativeVolume);
    source.loop = a_loop;
    source.pitch = a_pitch;
    m_fadeOutDuration = a_fadeOutDuration;
    source.Play();
}

void AudioObject::Stop(bool a_force)
{
    // An inactive object has nothing left to fade: its routines could not run anyway.
    if (!a_force && m_fadeOutDuration > MIN_FADE_OUT_DURATION && GetObject().ActiveInHierarchy())
    {
        // A second unforced stop during a fade lets the running one continue instead of restarting
        // it.
        if (!IsFading())
        {
            m_fadeOutRoutine = FadeOutCoroutine();
            StartRoutine(engine::Routine(m_fadeOutRoutine));
        }
        return;
    }
    if (engine::AudioSource* source = audioSrc.Get())
        source->Stop();
    GetObject().SetActive(false);
    CancelFadeOut();
}

void AudioObject::CancelFadeOut()
{
    if (IsFading())
        // The fade is the only routine an audio object runs.
        StopAllRoutines();
    m_fadeOutRoutine = {};
}

engine::Routine AudioObject::FadeOutCoroutine()
{
    // Taken once, because each step overwrites relativeVolume; scaling from the live value would
    // compound the decrease.
    const float startVolume = relativeVolume;
    const float duration = m_fadeOutDuration;
    float timeLeft = duration;
    while (timeLeft > 0)
    {
        co_await engine::NextFixedStep();
        // The fixed step's own length: a fade lasts as long whatever the time scale.
        timeLeft -= static_cast<float>(engine::Clock::FIXED_STEP);
        // From 0.8 over 2 seconds, 0.5 seconds left gives 0.8 x 0.5 / 2 = 0.2. The last step can
        // take timeLeft below zero, hence the floor.
        SetRelativeVolume(std::max(0.0f, startVolume * timeLeft / duration));
    }
    // Cleared first so that CancelFadeOut, reached through Stop, sees no fade and does not call
    // StopAllRoutines from inside this routine.
    m_fadeOutRoutine = {};
    Stop(true);
}

void AudioObject::SetRelativeVolume(float a_volume)
{
    relativeVolume = a_volume;
    RefreshVolume();
}

void AudioObject::RefreshVolume()
{
    engine::AudioSource* source = audioSrc.Get();
    if (!source)
        return;
    const AudioManager* manager = Manager();
    const float typeVolume = manager ? manager->GetTypeVolume(audioType) : 1.0f;
    const float generalVolume = manager ? manager->generalVolume : 1.0f;
    source->volume = typeVolume * relativeVolume * generalVolume;
    source->Apply();
}

bool AudioObject::IsPlaying() const
{
    const engine::AudioSource* source = audioSrc.Get();
    return source && source->IsPlaying();
}

} // namespace morvale
