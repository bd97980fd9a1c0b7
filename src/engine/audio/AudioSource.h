#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/scene/Component.h"

#include <memory>

namespace engine
{

/// A sound that an object plays: its clip, volume (0..1), pitch (0.1..4) and looping. With no sound device the source
/// still keeps time, so code that waits for a sound to end behaves the same.
class AudioSource : public Component
{
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    /// Seconds into the clip.
    float Time() const;

    /// Applies changed volume, pitch and looping to the playing sound.
    void Apply();

    void Awake() override;
    void OnDisable() override;

    static void Describe(Class<AudioSource>& a_class);

private:
    AudioVoice m_voice;
};

/// Registers the sound components.
void RegisterAudioClasses();

} // namespace engine
