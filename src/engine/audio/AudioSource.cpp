/*
 * Plays a component's clip through one voice, taken from the audio device on the first Play and
 * kept for later ones. Play does nothing without a clip or a device, and the other calls do
 * nothing or report a stopped sound while there is no voice. Disabling the component stops the
 * sound.
 */
#include "engine/audio/AudioSource.h"

namespace engine
{

void AudioSource::Describe(Class<AudioSource>& a_class)
{
    a_class.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop);
}

void AudioSource::Awake()
{
    if (playOnAwake)
        Play();
}

void AudioSource::Play()
{
    if (!clip || !AudioDevice::Exists())
        return;
    // A voice also reads as empty once its device has gone, so a new one is taken then.
    if (!m_voice)
        m_voice = AudioDevice::Get().CreateVoice();
    // Runs before the clip starts, so the sound begins with the current settings.
    Apply();
    m_voice.Play(clip);
}

void AudioSource::Apply()
{
    if (!m_voice)
        return;
    m_voice.SetVolume(volume);
    m_voice.SetPitch(pitch);
    m_voice.SetLooping(loop);
}

void AudioSource::Stop()
{
    if (m_voice)
        m_voice.Stop();
}

void AudioSource::Pause()
{
    if (m_voice)
        m_voice.Pause();
}

void AudioSource::UnPause()
{
    if (m_voice)
        m_voice.Resume();
}

bool AudioSource::IsPlaying() const
{
    return m_voice && m_voice.IsPlaying();
}

float AudioSource::Time() const
{
    return m_voice ? m_voice.Time() : 0;
}

void AudioSource::OnDisable()
{
    Stop();
}

void RegisterAudioClasses()
{
    Register<AudioSource, Component>("AudioSource");
}

} // namespace engine
