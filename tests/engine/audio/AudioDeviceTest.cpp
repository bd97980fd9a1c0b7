/*
 * Checks voices, clips and the device's pool of sources, mostly on a silent device, where time
 * moves just as far as Update is told. Tests create a voice from the device, play a clip on it,
 * step time with Run or TimeToEnd and then read the voice's state back. Voices borrow sources from
 * the pool and return them on release, destruction or the end of a one-shot. The last test goes
 * through OpenAL instead, where real time passes and the test has to poll for the end.
 */
#include "engine/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace engine
{

namespace
{

constexpr float FRAME = 0.02f; // seconds

/// A clip of a_seconds of silence at 1000 frames a second.
std::shared_ptr<const AudioClip> MakeClip(float a_seconds, int a_rate = 1000)
{
    // One sample per frame: 1 s at rate 1000 gives 1000 zeroed samples, and 0 s gives an empty
    // vector, the empty clip that MissingOrEmptyClipsDoNotPlay needs.
    return std::make_shared<const AudioClip>(1, a_rate,
                                             std::vector<int16_t>(static_cast<std::size_t>(a_seconds * a_rate)));
}

class SilentAudio : public testing::Test
{
protected:
    void Run(float a_seconds)
    {
        // The last step is cut to what is left, so 0.05 runs as 0.02, 0.02 and 0.01. The 1e-4
        // cutoff drops the rounding residue of repeated subtraction, which would otherwise cost an
        // extra tiny update.
        for (float left = a_seconds; left > 1e-4f; left -= FRAME)
            device.Update(std::min(FRAME, left));
    }

    /// Seconds of frames until a_voice stops, or -1 past a_limit.
    float TimeToEnd(const AudioVoice& a_voice, float a_limit = 20)
    {
        float elapsed = 0;
        while (a_voice.IsPlaying())
        {
            // A voice that never stops yields -1, which fails the caller's comparison instead of
            // hanging the test.
            if (elapsed > a_limit)
                return -1;
            device.Update(FRAME);
            elapsed += FRAME;
        }
        // Counted in whole frames, so the result can exceed the true duration by up to one FRAME;
        // callers allow for that in their tolerance.
        return elapsed;
    }

    AudioDevice device{true};
    std::shared_ptr<const AudioClip> second = MakeClip(1);
};

} // namespace

TEST_F(SilentAudio, ASoundPlaysForItsDurationThenStops)
{
    ASSERT_TRUE(device.IsSilent());
    AudioVoice voice = device.CreateVoice();
    EXPECT_FALSE(voice.IsPlaying());
    voice.Play(second);
    EXPECT_TRUE(voice.IsPlaying());

    // A clock gone wrong moves nothing.
    device.Update(NAN);
    device.Update(-1);
    EXPECT_EQ(voice.Time(), 0);

    Run(0.5f);
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_NEAR(voice.Time(), 0.5f, 1e-4f);
    // 0.5 + 0.48 leaves the voice at 0.98 of its one second, still playing; the next 0.04 carries
    // it past the end.
    Run(0.48f);
    EXPECT_TRUE(voice.IsPlaying());
    Run(0.04f);
    EXPECT_FALSE(voice.IsPlaying());
    // Ending by itself rewinds the voice but keeps its clip, so a bare Play() can start it again.
    EXPECT_EQ(voice.Time(), 0);
    EXPECT_EQ(voice.Clip(), second);
}

TEST_F(SilentAudio, PitchSetsHowFastTimePasses)
{
    struct Case
    {
        float pitch;
        float kept;
        float seconds;
    };
    // Pitch is kept within 0.1 to 4, and NaN becomes 1. The one-second clip then lasts 1 / kept
    // seconds: 10 is kept as 4 and gives 0.25 s, while 0 and -3 are kept as 0.1 and give 10 s,
    // within TimeToEnd's limit of 20.
    const Case cases[] = {
        {1, 1, 1}, {2, 2, 0.5f}, {0.5f, 0.5f, 2}, {NAN, 1, 1}, {10, 4, 0.25f}, {0, 0.1f, 10}, {-3, 0.1f, 10},
    };

    AudioVoice voice = device.CreateVoice();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pitch);
        voice.SetPitch(c.pitch);
        EXPECT_FLOAT_EQ(voice.Pitch(), c.kept);
        voice.Play(second);
        EXPECT_NEAR(TimeToEnd(voice), c.seconds, FRAME + 1e-3f);
    }
}

TEST_F(SilentAudio, LoopingWrapsUntilTurnedOff)
{
    AudioVoice voice = device.CreateVoice();
    voice.SetLooping(true);
    voice.Play(second);
    // 2.5 s over a one-second clip wraps twice and leaves the time at 0.5.
    Run(2.5f);
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_NEAR(voice.Time(), 0.5f, 1e-3f);

    // Turning looping off in mid-play does not cut the sound: the round under way finishes, here
    // its remaining half second.
    voice.SetLooping(false);
    EXPECT_NEAR(TimeToEnd(voice), 0.5f, FRAME + 1e-3f);
}

TEST_F(SilentAudio, PauseHoldsTheTimeAndStopRewinds)
{
    AudioVoice voice = device.CreateVoice();
    voice.Play(second);
    Run(0.3f);
    voice.Pause();
    // Longer than the clip itself, so a paused voice that went on counting would have ended by
    // now.
    Run(5);
    EXPECT_TRUE(voice.IsPaused());
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_NEAR(voice.Time(), 0.3f, 1e-3f);

    voice.Resume();
    Run(0.2f);
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_NEAR(voice.Time(), 0.5f, 1e-3f);

    voice.Stop();
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_EQ(voice.Time(), 0);
    voice.Resume();
    EXPECT_FALSE(voice.IsPlaying()) << "only a paused voice resumes";

    voice.Play();
    EXPECT_NEAR(TimeToEnd(voice), 1, FRAME + 1e-3f) << "Play() starts the kept clip over";
}

TEST_F(SilentAudio, VolumesAreClamped)
{
    // NaN volume becomes 0, unlike NaN pitch, which becomes 1. Infinity is clamped like any other
    // value above 1.
    const std::pair<float, float> cases[] = {{-1, 0}, {2, 1}, {NAN, 0}, {0.25f, 0.25f}, {INFINITY, 1}};
    AudioVoice voice = device.CreateVoice();
    for (const auto& [given, kept] : cases)
    {
        voice.SetVolume(given);
        device.SetMasterVolume(given);
        EXPECT_EQ(voice.Volume(), kept) << given;
        EXPECT_EQ(device.MasterVolume(), kept) << given;
    }
}

TEST_F(SilentAudio, MissingOrEmptyClipsDoNotPlay)
{
    AudioVoice voice = device.CreateVoice();
    voice.Play(second);
    // Playing a null clip also ends the sound that was already running.
    voice.Play(nullptr);
    EXPECT_FALSE(voice.IsPlaying());
    voice.Play(MakeClip(0));
    EXPECT_FALSE(voice.IsPlaying());
    // Neither of the last two clips has anything to play, so even looping must not keep the voice
    // going through an update.
    voice.SetLooping(true);
    voice.Play();
    device.Update(FRAME);
    EXPECT_FALSE(voice.IsPlaying());
}

TEST_F(SilentAudio, ReleasedSourcesAreReusedAfresh)
{
    AudioVoice kept = device.CreateVoice();
    {
        // Goes back to the pool at the end of the scope with loop, pitch, volume and clip all
        // changed, so settings left on its source would show in the voices created later.
        AudioVoice dropped = device.CreateVoice();
        dropped.SetLooping(true);
        dropped.SetPitch(2);
        dropped.SetVolume(0.5f);
        dropped.Play(second);
    }
    AudioVoice released = device.CreateVoice();
    released.Release();
    EXPECT_FALSE(released);
    // A released voice accepts calls and ignores them; it does not fetch a new source.
    released.Play(second);
    EXPECT_FALSE(released.IsPlaying());
    EXPECT_EQ(device.ActiveVoiceCount(), 1u);

    AudioVoice reused1 = device.CreateVoice();
    AudioVoice reused2 = device.CreateVoice();
    // Five voices have been created, but no more than three were held at once, so three sources
    // are enough when returned ones are reused.
    EXPECT_EQ(device.PoolSize(), 3u);
    EXPECT_EQ(device.ActiveVoiceCount(), 3u);
    for (const AudioVoice* voice : {&reused1, &reused2})
    {
        EXPECT_FALSE(voice->IsPlaying());
        EXPECT_FALSE(voice->IsLooping());
        EXPECT_EQ(voice->Pitch(), 1);
        EXPECT_EQ(voice->Volume(), 1);
        EXPECT_EQ(voice->Clip(), nullptr);
    }

    // Moving hands the source over without returning it.
    AudioVoice moved = std::move(reused1);
    EXPECT_FALSE(reused1);
    EXPECT_TRUE(moved);
    EXPECT_EQ(device.ActiveVoiceCount(), 3u);
    // The target already holds a source. Assignment returns that one to the pool and takes over
    // the other, leaving two active: kept and moved.
    moved = std::move(reused2);
    EXPECT_EQ(device.ActiveVoiceCount(), 2u);
}

TEST_F(SilentAudio, OneShotsReturnToThePoolWhenDone)
{
    device.PlayOnce(second, 0.5f, 2);
    device.PlayOnce(MakeClip(2));
    EXPECT_EQ(device.ActiveVoiceCount(), 2u);
    Run(0.52f);
    EXPECT_EQ(device.ActiveVoiceCount(), 1u) << "a pitch of 2 ends a second's clip in half a second";
    // 0.52 + 1.5 = 2.02 s, just past the end of the two-second clip. Both sources are then free,
    // yet still belong to the pool.
    Run(1.5f);
    EXPECT_EQ(device.ActiveVoiceCount(), 0u);
    EXPECT_EQ(device.PoolSize(), 2u);
}

TEST(AudioDevice, AVoiceOutlivingItsDeviceIsInert)
{
    // Declared outside the inner scope so that the device is destroyed first.
    AudioVoice voice;
    {
        AudioDevice device(true);
        voice = device.CreateVoice();
        voice.Play(MakeClip(1));
        EXPECT_TRUE(AudioDevice::Exists());
    }
    EXPECT_FALSE(voice);
    voice.Play(MakeClip(1));
    voice.SetVolume(1);
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_EQ(voice.Time(), 0);
    EXPECT_EQ(voice.Clip(), nullptr);
    AudioDevice again(true); // the old voice must not reach into a new device's pool
    EXPECT_FALSE(voice);
    EXPECT_EQ(again.ActiveVoiceCount(), 0u);
}

// OpenAL's output that discards its mix stands in for a sound card, so the device's own path is taken.
TEST(AudioDevice, PlaysThroughARealOutput)
{
    // OpenAL Soft reads its driver choice from the environment when it starts, so this has to come
    // before the device is created.
    setenv("ALSOFT_DRIVERS", "null", 1);
    AudioDevice device;
    if (device.IsSilent())
        GTEST_SKIP() << "OpenAL has no output here, not even a discarding one";

    device.SetMasterVolume(0.5f);
    AudioVoice voice = device.CreateVoice();
    voice.SetPitch(2);
    voice.SetVolume(0.8f);
    voice.Play(MakeClip(0.2f, 22050));
    EXPECT_TRUE(voice.IsPlaying());
    voice.Pause();
    EXPECT_TRUE(voice.IsPaused());
    voice.Resume();
    EXPECT_TRUE(voice.IsPlaying());

    // The sound card keeps the time now; the clock is only polled. 0.2 s at pitch 2 lasts 0.1 s.
    const auto start = std::chrono::steady_clock::now();
    // Bounds the wait, so an output that never finishes fails the test instead of blocking it.
    const auto deadline = start + std::chrono::seconds(3);
    float latestTime = 0;
    while (voice.IsPlaying() && std::chrono::steady_clock::now() < deadline)
    {
        // Time() falls back to 0 once the sound ends, so the largest value seen is kept. It counts
        // in clip time, hence the bound of 0.2 although the sound lasts 0.1 s.
        latestTime = std::max(latestTime, voice.Time());
        device.Update(FRAME);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(voice.IsPlaying()) << "the output never reported the end of the sound";
    EXPECT_GT(latestTime, 0);
    EXPECT_LE(latestTime, 0.2f);
    EXPECT_EQ(voice.Time(), 0);

    // The source must be back in the pool before PlayOnce, or the pool would need a second one.
    voice.Release();
    device.PlayOnce(MakeClip(0.01f, 22050));
    EXPECT_EQ(device.PoolSize(), 1u) << "the released source is reused";
}

} // namespace engine
