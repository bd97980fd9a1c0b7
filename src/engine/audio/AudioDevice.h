#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/base/Service.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine
{

class AudioDevice;

/// One playing sound: a source taken from the device's pool, returned to it when the voice is released or destroyed.
/// A voice is owned by whoever plays through it. Once its device is gone every call does nothing and it reads as
/// stopped.
class AudioVoice
{
public:
    AudioVoice() = default;
    AudioVoice(AudioVoice&& a_other) noexcept;
    AudioVoice& operator=(AudioVoice&& a_other) noexcept;
    ~AudioVoice();

    /// Starts a_clip from its beginning. A null or empty clip just stops the voice.
    void Play(std::shared_ptr<const AudioClip> a_clip);
    /// Starts the current clip again from its beginning.
    void Play();
    void Pause();
    /// Carries on from where Pause left off; does nothing unless paused.
    void Resume();
    /// Stops and rewinds. The clip is kept, for Play().
    void Stop();

    /// Clamped to 0..1; NaN gives 0.
    void SetVolume(float a_volume);
    float Volume() const;
    /// A playback speed factor, which also shifts the pitch. Clamped to 0.1..4; NaN gives 1.
    void SetPitch(float a_pitch);
    float Pitch() const;
    void SetLooping(bool a_looping);
    bool IsLooping() const;

    bool IsPlaying() const;
    bool IsPaused() const;
    /// Seconds into the clip (clip time, so a pitch of 2 moves it twice as fast); 0 when stopped.
    float Time() const;
    const std::shared_ptr<const AudioClip>& Clip() const;

    /// Stops and hands the source back to the pool; the voice is empty afterwards.
    void Release();
    /// False once released, moved from, or when its device has gone.
    explicit operator bool() const;

private:
    friend class AudioDevice;
    struct State;

    AudioVoice(std::weak_ptr<State> a_state, std::size_t a_slot) : m_state(std::move(a_state)), m_slot(a_slot) {}

    std::weak_ptr<State> m_state;
    std::size_t m_slot = 0;
};

/// The sound output, one per engine. Opens the default OpenAL device; where there is none (no sound card, a test
/// machine) it runs silent, and then every voice keeps time by the engine's clock alone, so that game code waiting for
/// a sound to end behaves the same.
class AudioDevice : public Service<AudioDevice>
{
public:
    AudioDevice() : AudioDevice(false) {}
    /// a_silent forces the silent mode, whether or not a device could be opened.
    explicit AudioDevice(bool a_silent);
    ~AudioDevice();

    bool IsSilent() const;

    /// Scales every voice. Clamped to 0..1; NaN gives 0.
    void SetMasterVolume(float a_volume);
    float MasterVolume() const;

    /// Takes a source from the pool, or makes one. Never fails: past the sound card's limit a voice plays silently.
    AudioVoice CreateVoice();
    /// Plays a_clip on a pooled voice that goes back to the pool by itself once the sound ends.
    void PlayOnce(std::shared_ptr<const AudioClip> a_clip, float a_volume = 1, float a_pitch = 1);

    /// Called once a frame: moves silent voices on by a_deltaSeconds of real time, and returns finished one-shots
    /// and the buffers of clips nobody holds any more.
    void Update(float a_deltaSeconds);

    /// Sources held in the pool, whether in use or not.
    std::size_t PoolSize() const;
    /// Voices in use, one-shots included.
    std::size_t ActiveVoiceCount() const;

private:
    std::shared_ptr<AudioVoice::State> m_state;
};

} // namespace engine
