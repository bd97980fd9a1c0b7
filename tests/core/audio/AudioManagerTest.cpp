/*
 * Checks the sound pool, the fades and the volume rules of AudioManager on a silent device. Play
 * takes an idle object or makes one, and Stop or the natural end of a sound gives it back, so
 * tests follow objects between the used and the idle list. Fades and the return of ended sounds
 * advance in FixedManage, which the fixture hooks into the frame's fixed steps. The loudness on a
 * source is type volume times relative volume times general volume.
 */
#include "core/audio/AudioManager.h"
#include "core/ContentWorld.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Template.h"

#include <gtest/gtest.h>

namespace morvale
{
namespace
{

// Builds the manager from packed templates, as content would supply it, with one short and one
// long sound.
class AudioManagerTest : public testing::ContentWorld
{
protected:
    AudioManagerTest()
    {
        Write("resources/Sounds/Blip.yaml",
              "sound:\n  layers:\n    - {waveform: Sine, duration: 0.1, frequency: 660}\n");
        Write("resources/Sounds/Tone.yaml", "sound:\n  layers:\n    - {waveform: Sine, duration: 1, frequency: 440}\n");
        Write("resources/Audio/AudioObject.yaml", "name: AudioObject\n"
                                                  "components:\n"
                                                  "  - class: AudioSource\n"
                                                  "  - {class: AudioObject, audioSrc: \"\"}\n");
        Write("resources/Audio/AudioSystem.yaml", "name: Audio\n"
                                                  "components:\n"
                                                  "  - {class: AudioManager, audioObjPrefab: Audio/AudioObject}\n");
        // Packs what was written above and sets m_resources, so the loads can only follow it.
        Pack();
        m_blip = m_resources->Load<engine::AudioClip>("Sounds/Blip");
        m_tone = m_resources->Load<engine::AudioClip>("Sounds/Tone");
        m_manager = m_world.Build(m_resources->Load<engine::Template>("Audio/AudioSystem")->data, m_database)
                        .Get<AudioManager>();
        Core::Instance().audioManager = m_manager;
        // Core has not started here and would not pass fixed steps on, so the manager is called
        // directly; without this, fades would stand still and ended sounds would stay in use.
        m_fixedManage = [this] { m_manager->FixedManage(); };
    }

    // Looped at full relative volume, so the sound cannot end by itself during a test and its
    // source volume shows just the fade and the volume settings.
    AudioObject* PlayLooped(EAudioType a_type, float a_fadeOut = 0, bool a_force = false)
    {
        return m_manager->Play(m_tone, a_type, 1, true, 1, a_fadeOut, a_force);
    }

    // The final loudness on the source, after all factors, not the relative volume given to Play.
    static float VolumeOf(const AudioObject* a_object) { return a_object->audioSrc->volume; }

    std::shared_ptr<engine::AudioClip> m_blip;
    std::shared_ptr<engine::AudioClip> m_tone;
    AudioManager* m_manager = nullptr;
};

TEST_F(AudioManagerTest, AFullPoolRefusesASoundUnlessItIsForced)
{
    ASSERT_EQ(m_manager->maxAudioSrc, 12);
    for (int i = 0; i < 12; ++i)
        ASSERT_NE(PlayLooped(EAudioType::SoundFX), nullptr) << i;
    EXPECT_EQ(PlayLooped(EAudioType::SoundFX), nullptr);
    // Forcing goes past the limit with a thirteenth object; none of the twelve playing sounds is
    // cut off for it.
    AudioObject* forced = PlayLooped(EAudioType::SoundFX, 0, true);
    ASSERT_NE(forced, nullptr);
    EXPECT_TRUE(forced->IsPlaying());
    EXPECT_EQ(m_manager->UsedObjects().size(), 13u);
    EXPECT_EQ(forced->GetObject().Parent(), &m_manager->GetObject());
}

TEST_F(AudioManagerTest, EndedSoundsGoBackToThePoolAndTheLastReturnedIsReusedFirst)
{
    AudioObject* shortSound = m_manager->Play(m_blip, EAudioType::SoundFX);
    AudioObject* looped = PlayLooped(EAudioType::Music);
    ASSERT_TRUE(shortSound && looped);
    EXPECT_TRUE(shortSound->GetObject().ActiveSelf());
    // Thirty frames are half a second, well past the 0.1 seconds of the blip.
    Frames(30);
    EXPECT_FALSE(shortSound->GetObject().ActiveSelf()) << "stopped and put away at a fixed step";
    ASSERT_EQ(m_manager->UsedObjects().size(), 1u);
    EXPECT_EQ(m_manager->UsedObjects()[0].Get(), looped) << "a looped sound never ends by itself";
    ASSERT_EQ(m_manager->IdleObjects().size(), 1u);

    // The idle list now holds shortSound and then looped. It is used from the back, so the next
    // Play returns looped and the one after it shortSound.
    m_manager->Stop(looped);
    EXPECT_FALSE(looped->GetObject().ActiveSelf());
    EXPECT_EQ(m_manager->Play(m_tone, EAudioType::SoundFX), looped);
    EXPECT_EQ(m_manager->Play(m_tone, EAudioType::SoundFX), shortSound);
    EXPECT_TRUE(m_manager->IdleObjects().empty());
}

TEST_F(AudioManagerTest, OnlyAFadeOutLongerThanTheThresholdFades)
{
    // A fade of exactly 0.05 seconds still counts as none, so this sound stops at once, while 0.06
    // is enough to fade.
    AudioObject* atThreshold = PlayLooped(EAudioType::SoundFX, 0.05f);
    AudioObject* fading = PlayLooped(EAudioType::SoundFX, 0.06f);
    m_manager->Stop(atThreshold);
    m_manager->Stop(fading);
    EXPECT_FALSE(atThreshold->IsPlaying());
    EXPECT_FALSE(atThreshold->GetObject().ActiveSelf());
    EXPECT_TRUE(fading->IsPlaying());
    EXPECT_TRUE(fading->IsFading());
    // A fading object is idle and audible at the same time: it stays active until its fade ends,
    // and may be handed out again before that.
    EXPECT_EQ(m_manager->IdleObjects().size(), 2u) << "back in the pool while it fades";

    // One fixed step takes a third of the volume; the third ends the sound.
    Frame(engine::Clock::FIXED_STEP);
    EXPECT_NEAR(VolumeOf(fading), 2.0f / 3, 1e-4);
    Frame(engine::Clock::FIXED_STEP);
    EXPECT_NEAR(VolumeOf(fading), 1.0f / 3, 1e-4);
    EXPECT_TRUE(fading->IsPlaying());
    // The fade of 0.06 seconds spans three steps of 0.02, so the volume goes 1, 2/3, 1/3, 0, and
    // only at zero is the object stopped and deactivated.
    Frame(engine::Clock::FIXED_STEP);
    EXPECT_FALSE(fading->IsPlaying());
    EXPECT_FALSE(fading->GetObject().ActiveSelf());
    EXPECT_FALSE(fading->IsFading());
}

TEST_F(AudioManagerTest, ReusingAnObjectCancelsItsFadeOut)
{
    AudioObject* first = PlayLooped(EAudioType::Music, 0.5f);
    m_manager->Stop(first);
    // Runs only part of the half-second fade, so the object is reused while its volume is below 1.
    Frame(0.1);
    ASSERT_TRUE(first->IsFading());
    ASSERT_LT(VolumeOf(first), 1.0f);

    // The fading object is the only idle one, so Play must take it, cancel the fade and restore
    // the volume.
    AudioObject* second = PlayLooped(EAudioType::SoundFX);
    ASSERT_EQ(second, first);
    EXPECT_FALSE(second->IsFading());
    // Sixty frames are one second, longer than what was left of the old fade.
    Frames(60);
    EXPECT_TRUE(second->IsPlaying()) << "the old fade would have stopped the new sound";
    EXPECT_TRUE(second->GetObject().ActiveSelf());
    EXPECT_FLOAT_EQ(VolumeOf(second), 1.0f);
    EXPECT_EQ(m_manager->UsedObjects().size(), 1u);
}

TEST_F(AudioManagerTest, StopTypeStopsEveryObjectOfThatTypeAndNoOther)
{
    std::vector<AudioObject*> effects;
    for (int i = 0; i < 5; ++i)
        effects.push_back(PlayLooped(EAudioType::SoundFX));
    AudioObject* music = PlayLooped(EAudioType::Music);
    // Stopped objects leave the used list, so a walk over that list that skipped a neighbour after
    // a removal would leave one of the five effects playing.
    m_manager->StopType(EAudioType::SoundFX);
    for (AudioObject* effect : effects)
        EXPECT_FALSE(effect->IsPlaying());
    ASSERT_EQ(m_manager->UsedObjects().size(), 1u);
    EXPECT_EQ(m_manager->UsedObjects()[0].Get(), music);
    EXPECT_TRUE(music->IsPlaying());

    m_manager->StopAll();
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_TRUE(m_manager->UsedObjects().empty());
    // Five effects and one music object: all are kept for reuse.
    EXPECT_EQ(m_manager->IdleObjects().size(), 6u);
}

TEST_F(AudioManagerTest, VolumesAreReadAsStoredAndSetClampedStoredAndApplied)
{
    // Written before Init, which reads them; the values stored by the setters are checked further
    // down.
    Prefs::SetFloat(AudioManager::GENERAL_VOLUME_SETTING, 0.5f);
    Prefs::SetFloat(AudioManager::MUSIC_VOLUME_SETTING, 1.5f);
    Prefs::SetFloat(AudioManager::SOUND_FX_VOLUME_SETTING, 0.4f);
    m_manager->Init();
    EXPECT_FLOAT_EQ(m_manager->generalVolume, 0.5f);
    EXPECT_FLOAT_EQ(m_manager->GetTypeVolume(EAudioType::Music), 1.5f) << "read without clamping";
    EXPECT_FLOAT_EQ(m_manager->GetTypeVolume(EAudioType::SoundFX), 0.4f);

    AudioObject* music = m_manager->Play(m_tone, EAudioType::Music, 0.8f, true);
    AudioObject* effect = m_manager->Play(m_tone, EAudioType::SoundFX, 2.0f, true);
    EXPECT_FLOAT_EQ(effect->relativeVolume, 1.0f) << "the relative volume is clamped";
    // The type's 0.4, the relative 2.0 clamped to 1 and the general 0.5 give 0.2.
    EXPECT_FLOAT_EQ(VolumeOf(effect), 0.4f * 1.0f * 0.5f);

    m_manager->SetTypeVolume(1.5f, EAudioType::Music);
    EXPECT_FLOAT_EQ(m_manager->GetTypeVolume(EAudioType::Music), 1.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(AudioManager::MUSIC_VOLUME_SETTING), 1.0f);
    // The type volume is clamped from 1.5 to 1, so the playing music changes at once to 1 x 0.8 x
    // 0.5 = 0.4.
    EXPECT_FLOAT_EQ(VolumeOf(music), 1.0f * 0.8f * 0.5f);
    EXPECT_FLOAT_EQ(VolumeOf(effect), 0.4f * 0.5f) << "other types keep their loudness";

    // Every ordering comparison with NaN is false, so an ordinary clamp could let it through; it
    // has to be stored as 0. The fallback of 1 tells a stored zero from a missing setting.
    m_manager->SetTypeVolume(std::nanf(""), EAudioType::SoundFX);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(AudioManager::SOUND_FX_VOLUME_SETTING, 1), 0.0f);
    m_manager->SetGeneralVolume(-1);
    EXPECT_FLOAT_EQ(m_manager->generalVolume, 0.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(AudioManager::GENERAL_VOLUME_SETTING, 1), 0.0f);
    EXPECT_FLOAT_EQ(VolumeOf(music), 0.0f);
    // Muting loses nothing: the music returns to its relative 0.8. The effect stays silent because
    // its type volume became 0 above.
    m_manager->SetGeneralVolume(1);
    EXPECT_FLOAT_EQ(VolumeOf(music), 0.8f);
    EXPECT_FLOAT_EQ(VolumeOf(effect), 0.0f);
}

} // namespace
} // namespace morvale
