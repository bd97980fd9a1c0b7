/*
 * Checks the AudioSource component on an object in a world, with a silent device advanced by hand
 * in place of real playback.
 */
#include "engine/audio/AudioSource.h"
#include "engine/platform/Clock.h"
#include "engine/scene/SceneClasses.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{

TEST(AudioSource, PlaysItsClipForItsLengthAndLoopsWhenAsked)
{
    RegisterSceneClasses();
    RegisterAudioClasses();
    Clock clock(Clock::EMode::Stepped);
    AudioDevice device(true);
    // Declared after the device, so the world is destroyed before it.
    World world;

    // Half a second of silence at 8 kHz.
    auto clip = std::make_shared<AudioClip>(1, 8000, std::vector<int16_t>(4000));
    Object& object = world.CreateObject("Speaker");
    AudioSource& source = object.Add<AudioSource>();
    source.clip = clip;
    source.pitch = 2;
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    device.Update(0.2f);
    EXPECT_TRUE(source.IsPlaying());
    device.Update(0.1f);
    EXPECT_FALSE(source.IsPlaying()) << "at pitch 2 half a second lasts a quarter";

    source.loop = true;
    source.Play();
    // Four rounds of the quarter second, so without looping the source would have stopped long
    // before.
    device.Update(1.0f);
    EXPECT_TRUE(source.IsPlaying());
    object.SetActive(false);
    EXPECT_FALSE(source.IsPlaying()) << "a disabled source is silent";
}

} // namespace
} // namespace engine
