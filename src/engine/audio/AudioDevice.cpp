/*
 * Plays clips through OpenAL, or merely keeps their time when no source or buffer can be had. One
 * shared State owns the context, a pool of slots and a cache of uploaded buffers; a voice is a
 * weak reference to it plus a slot index, so it outlives the device harmlessly. A slot's current
 * sound is timed either by its source or by Update, and the play, pause and time functions branch
 * on that. Update must be called regularly to move clocked sounds on, free finished one-shots and
 * then delete the buffers of expired clips.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/base/Math.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <dlfcn.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

namespace engine
{

namespace
{

constexpr float MIN_PITCH = 0.1f;
constexpr float MAX_PITCH = 4;

// NaN is tested first because std::clamp would hand it back unchanged. The lower bound above zero
// keeps a playing clocked sound moving: 0 becomes 0.1, and 10 becomes 4.
float ClampPitch(float a_pitch)
{
    return std::isnan(a_pitch) ? 1.0f : std::clamp(a_pitch, MIN_PITCH, MAX_PITCH);
}

enum class EPlayState
{
    Stopped,
    Playing,
    Paused,
};

/// A pooled source and what was last asked of it.
struct Slot
{
    ALuint source = 0; // 0: none could be had, so the slot keeps time by the clock
    bool inUse = false;
    bool oneShot = false;
    // The current sound keeps time by Update rather than by the sound card: in silent mode, without a source, or
    // when its clip could not be uploaded.
    bool clocked = true;
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool looping = false;
    EPlayState playState = EPlayState::Stopped; // kept for clocked sounds only
    float time = 0;                             // seconds into the clip, for clocked sounds only
};

} // namespace

namespace
{

extern "C" void IgnoreSoundLibraryMessage(const char*, int, const char*, int, const char*, ...) {}

/// A machine with no sound card is normal here (servers, CI): the sound libraries' complaints about it would only
/// clutter the terminal, since the device then runs silent as intended.
void QuietSoundLibraries()
{
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    using SetHandler = int (*)(void (*)(const char*, int, const char*, int, const char*, ...));
    // The library stays loaded for the life of the process, as the sound library itself keeps it.
    if (void* library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL))
        if (auto setHandler = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler")))
            setHandler(&IgnoreSoundLibraryMessage);
}

} // namespace

struct AudioVoice::State
{
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    float masterVolume = 1;
    // Addressed by index, since growing the vector can move the slots; a Slot reference must not
    // be kept across Acquire.
    std::vector<Slot> slots;
    std::vector<std::size_t> freeSlots;
    // One buffer per clip that has been played, 0 for a clip that could not be uploaded. Dropped once the clip is gone;
    // a clip in use is held by its slot, so its buffer is never deleted under a source.
    std::map<std::weak_ptr<const AudioClip>, ALuint, std::owner_less<>> buffers;

    // Leaves device and context either both set or both null, so the context alone tells whether
    // the state is silent. A step that fails undoes the ones before it.
    explicit State(bool a_silent)
    {
        if (a_silent)
            return;
        QuietSoundLibraries();
        device = alcOpenDevice(nullptr);
        if (device)
            context = alcCreateContext(device, nullptr);
        if (context && alcMakeContextCurrent(context))
            return;
        if (context)
            alcDestroyContext(context);
        if (device)
            alcCloseDevice(device);
        device = nullptr;
        context = nullptr;
    }

    ~State()
    {
        if (!context)
            return;
        // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
        // source. The context stops being current before it is destroyed.
        for (Slot& slot : slots)
        {
            if (slot.source)
            {
                alSourceStop(slot.source);
                alDeleteSources(1, &slot.source);
            }
        }
        for (auto& [clip, buffer] : buffers)
        {
            if (buffer)
                alDeleteBuffers(1, &buffer);
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
    }

    State(const State&) = delete;
    State& operator=(const State&) = delete;

    bool IsSilent() const { return context == nullptr; }

    // Reuses the slot freed last, or grows the pool by one. A slot that got no source earlier
    // tries again each time it is taken.
    std::size_t Acquire()
    {
        std::size_t index;
        if (!freeSlots.empty())
        {
            index = freeSlots.back();
            freeSlots.pop_back();
        }
        else
        {
            index = slots.size();
            slots.emplace_back();
        }

        Slot& slot = slots[index];
        slot.inUse = true;
        if (!slot.source && !IsSilent())
        {
            // Fails past the sound card's limit of sources; the slot then plays by the clock.
            alGetError();
            // The call above clears any older error, so the check below sees only the result of
            // alGenSources.
            ALuint source = 0;
            alGenSources(1, &source);
            if (alGetError() == AL_NO_ERROR)
                slot.source = source;
        }
        // A reused source still carries the gain, pitch and looping of its last user, while the
        // slot is back at its defaults; this brings them into line.
        ApplySettings(slot);
        return index;
    }

    void Release(std::size_t a_index)
    {
        Slot& slot = slots[a_index];
        // Without this a second release would put the index on the free list twice, and two voices
        // could share one slot.
        if (!slot.inUse)
            return;
        if (slot.source)
        {
            // OpenAL does not let the buffer change while the source plays or is paused, so it is
            // stopped first. Detaching lets Update delete the buffer later.
            alSourceStop(slot.source);
            alSourcei(slot.source, AL_BUFFER, 0);
        }
        slot = Slot{.source = slot.source};
        freeSlots.push_back(a_index);
    }

    ALuint BufferFor(const std::shared_ptr<const AudioClip>& a_clip)
    {
        // Owner comparison finds the entry by control block, which the weak key keeps allocated,
        // so a new clip cannot be taken for an expired one at the same address. A stored 0 also
        // counts as found, so a failed upload is not retried while its entry remains.
        if (const auto found = buffers.find(a_clip); found != buffers.end())
            return found->second;

        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        if (alGetError() == AL_NO_ERROR)
        {
            const ALenum format = a_clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
            const auto& samples = a_clip->Samples();
            alBufferData(buffer, format, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(int16_t)),
                         a_clip->SampleRate());
            if (alGetError() != AL_NO_ERROR)
            {
                alDeleteBuffers(1, &buffer);
                buffer = 0;
            }
        }
        else
        {
            buffer = 0;
        }
        buffers.emplace(a_clip, buffer);
        return buffer;
    }

    void ApplySettings(const Slot& a_slot) const
    {
        if (!a_slot.source)
            return;
        alSourcef(a_slot.source, AL_GAIN, a_slot.volume);
        alSourcef(a_slot.source, AL_PITCH, a_slot.pitch);
        alSourcei(a_slot.source, AL_LOOPING, a_slot.looping ? AL_TRUE : AL_FALSE);
    }

    void Play(Slot& a_slot, std::shared_ptr<const AudioClip> a_clip)
    {
        Stop(a_slot);
        a_slot.clip = std::move(a_clip);
        // A null or empty clip stays stopped, so Advance never meets a null clip or a zero
        // duration while playing.
        if (!a_slot.clip || a_slot.clip->FrameCount() == 0)
            return;

        const ALuint buffer = a_slot.source ? BufferFor(a_slot.clip) : 0;
        a_slot.clocked = buffer == 0;
        if (a_slot.clocked)
        {
            a_slot.playState = EPlayState::Playing;
            return;
        }
        alSourcei(a_slot.source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcePlay(a_slot.source);
    }

    void Stop(Slot& a_slot)
    {
        if (a_slot.source)
            alSourceStop(a_slot.source);
        a_slot.playState = EPlayState::Stopped;
        a_slot.time = 0;
    }

    void Pause(Slot& a_slot)
    {
        if (!a_slot.clocked)
            alSourcePause(a_slot.source);
        else if (a_slot.playState == EPlayState::Playing)
            a_slot.playState = EPlayState::Paused;
    }

    void Resume(Slot& a_slot)
    {
        if (!a_slot.clocked)
        {
            // alSourcePlay would start a playing source over and replay a stopped one, hence the
            // check.
            if (SourceState(a_slot) == AL_PAUSED)
                alSourcePlay(a_slot.source);
        }
        else if (a_slot.playState == EPlayState::Paused)
        {
            a_slot.playState = EPlayState::Playing;
        }
    }

    static ALint SourceState(const Slot& a_slot)
    {
        ALint state = AL_STOPPED;
        alGetSourcei(a_slot.source, AL_SOURCE_STATE, &state);
        return state;
    }

    static EPlayState PlayState(const Slot& a_slot)
    {
        if (a_slot.clocked)
            return a_slot.playState;
        switch (SourceState(a_slot))
        {
        case AL_PLAYING:
            return EPlayState::Playing;
        case AL_PAUSED:
            return EPlayState::Paused;
        // Covers AL_INITIAL too, the state of a source that has not played yet.
        default:
            return EPlayState::Stopped;
        }
    }

    static float Time(const Slot& a_slot)
    {
        if (a_slot.clocked)
            return a_slot.time;
        if (PlayState(a_slot) == EPlayState::Stopped)
            return 0;
        ALfloat seconds = 0;
        alGetSourcef(a_slot.source, AL_SEC_OFFSET, &seconds);
        return seconds;
    }

    // Moves a clocked sound on by real seconds times pitch: 0.5 s at pitch 2 is 1 s of clip.
    // Sounds on a source are left alone, as OpenAL times them.
    static void Advance(Slot& a_slot, float a_deltaSeconds)
    {
        if (!a_slot.clocked || a_slot.playState != EPlayState::Playing)
            return;
        const float duration = a_slot.clip->Duration();
        a_slot.time += a_deltaSeconds * a_slot.pitch;
        if (a_slot.time < duration)
            return;
        if (a_slot.looping)
        {
            // The remainder keeps the overshoot, so loops stay in time, and copes with a step
            // longer than the clip: 5.5 s into a 2 s clip becomes 1.5 s.
            a_slot.time = std::fmod(a_slot.time, duration);
        }
        else
        {
            a_slot.playState = EPlayState::Stopped;
            a_slot.time = 0;
        }
    }

    void Update(float a_deltaSeconds)
    {
        // A negative or NaN step (a clock gone wrong) moves nothing.
        const float step = a_deltaSeconds > 0 ? a_deltaSeconds : 0.0f;
        for (std::size_t i = 0; i < slots.size(); ++i)
        {
            if (!slots[i].inUse)
                continue;
            Advance(slots[i], step);
            // Polled for both kinds of sound. A one-shot given a null or empty clip never started,
            // so it is freed here on the next Update.
            if (slots[i].oneShot && PlayState(slots[i]) == EPlayState::Stopped)
                Release(i);
        }
        // Runs after the loop, so a clip whose last holder was a one-shot just released loses its
        // buffer in the same call.
        std::erase_if(buffers,
                      [](const auto& a_entry)
                      {
                          if (!a_entry.first.expired())
                              return false;
                          if (a_entry.second)
                              alDeleteBuffers(1, &a_entry.second);
                          return true;
                      });
    }
};

// AudioVoice

AudioVoice::AudioVoice(AudioVoice&& a_other) noexcept : m_state(std::move(a_other.m_state)), m_slot(a_other.m_slot) {}

// Gives up the slot it holds before taking the other's, or that slot would stay in use for good.
// The moved-from weak pointer is empty, so the other voice no longer releases the slot it passed
// on.
AudioVoice& AudioVoice::operator=(AudioVoice&& a_other) noexcept
{
    if (this != &a_other)
    {
        Release();
        m_state = std::move(a_other.m_state);
        m_slot = a_other.m_slot;
    }
    return *this;
}

AudioVoice::~AudioVoice()
{
    Release();
}

void AudioVoice::Play(std::shared_ptr<const AudioClip> a_clip)
{
    if (const auto state = m_state.lock())
        state->Play(state->slots[m_slot], std::move(a_clip));
}

void AudioVoice::Play()
{
    // The slot's clip is copied into the parameter, so it survives being assigned back to the
    // slot. With no clip yet this only stops.
    if (const auto state = m_state.lock())
        state->Play(state->slots[m_slot], state->slots[m_slot].clip);
}

void AudioVoice::Pause()
{
    if (const auto state = m_state.lock())
        state->Pause(state->slots[m_slot]);
}

void AudioVoice::Resume()
{
    if (const auto state = m_state.lock())
        state->Resume(state->slots[m_slot]);
}

void AudioVoice::Stop()
{
    if (const auto state = m_state.lock())
        state->Stop(state->slots[m_slot]);
}

void AudioVoice::SetVolume(float a_volume)
{
    if (const auto state = m_state.lock())
    {
        state->slots[m_slot].volume = Clamp01(a_volume);
        state->ApplySettings(state->slots[m_slot]);
    }
}

float AudioVoice::Volume() const
{
    const auto state = m_state.lock();
    return state ? state->slots[m_slot].volume : 0.0f;
}

void AudioVoice::SetPitch(float a_pitch)
{
    if (const auto state = m_state.lock())
    {
        state->slots[m_slot].pitch = ClampPitch(a_pitch);
        state->ApplySettings(state->slots[m_slot]);
    }
}

float AudioVoice::Pitch() const
{
    const auto state = m_state.lock();
    return state ? state->slots[m_slot].pitch : 1.0f;
}

void AudioVoice::SetLooping(bool a_looping)
{
    if (const auto state = m_state.lock())
    {
        state->slots[m_slot].looping = a_looping;
        state->ApplySettings(state->slots[m_slot]);
    }
}

bool AudioVoice::IsLooping() const
{
    const auto state = m_state.lock();
    return state && state->slots[m_slot].looping;
}

bool AudioVoice::IsPlaying() const
{
    const auto state = m_state.lock();
    return state && State::PlayState(state->slots[m_slot]) == EPlayState::Playing;
}

bool AudioVoice::IsPaused() const
{
    const auto state = m_state.lock();
    return state && State::PlayState(state->slots[m_slot]) == EPlayState::Paused;
}

float AudioVoice::Time() const
{
    const auto state = m_state.lock();
    return state ? State::Time(state->slots[m_slot]) : 0.0f;
}

const std::shared_ptr<const AudioClip>& AudioVoice::Clip() const
{
    // Gives the returned reference something lasting to point to when there is no state.
    static const std::shared_ptr<const AudioClip> NONE;
    const auto state = m_state.lock();
    return state ? state->slots[m_slot].clip : NONE;
}

void AudioVoice::Release()
{
    if (const auto state = m_state.lock())
        state->Release(m_slot);
    m_state.reset();
}

AudioVoice::operator bool() const
{
    return !m_state.expired();
}

// AudioDevice

AudioDevice::AudioDevice(bool a_silent) : m_state(std::make_shared<AudioVoice::State>(a_silent)) {}

// Drops the one lasting strong reference to the state, so sources, buffers and context go with it
// and surviving voices read as empty.
AudioDevice::~AudioDevice() = default;

bool AudioDevice::IsSilent() const
{
    return m_state->IsSilent();
}

void AudioDevice::SetMasterVolume(float a_volume)
{
    m_state->masterVolume = Clamp01(a_volume);
    // The value is kept in silent mode too, for MasterVolume; otherwise the listener gain scales
    // all sources of the context.
    if (!IsSilent())
        alListenerf(AL_GAIN, m_state->masterVolume);
}

float AudioDevice::MasterVolume() const
{
    return m_state->masterVolume;
}

AudioVoice AudioDevice::CreateVoice()
{
    return AudioVoice(m_state, m_state->Acquire());
}

void AudioDevice::PlayOnce(std::shared_ptr<const AudioClip> a_clip, float a_volume, float a_pitch)
{
    const std::size_t index = m_state->Acquire();
    Slot& slot = m_state->slots[index];
    slot.oneShot = true;
    slot.volume = Clamp01(a_volume);
    slot.pitch = ClampPitch(a_pitch);
    // Settings go to the source before Play, so the sound does not start with the defaults Acquire
    // applied.
    m_state->ApplySettings(slot);
    m_state->Play(slot, std::move(a_clip));
}

void AudioDevice::Update(float a_deltaSeconds)
{
    m_state->Update(a_deltaSeconds);
}

std::size_t AudioDevice::PoolSize() const
{
    return m_state->slots.size();
}

std::size_t AudioDevice::ActiveVoiceCount() const
{
    // A slot is either in use or on the free list, so the difference counts those in use.
    return m_state->slots.size() - m_state->freeSlots.size();
}

} // namespace engine
