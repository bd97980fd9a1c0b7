/*
 * Checks the start-up defaults for missing settings, the scaling of the drag threshold, and that
 * Core's fan-outs are harmless before start-up.
 */
#include "core/Root.h"
#include "core/ContentWorld.h"
#include "core/platform/Prefs.h"

#include <gtest/gtest.h>

namespace morvale
{
namespace
{

class RootTest : public testing::ContentWorld
{
};

TEST_F(RootTest, MissingSettingsGetTheirDefaultsAndPresentOnesAreKept)
{
    Prefs::SetInt("Language", 1);
    Prefs::SetFloat("AudioManagerVolumeMusic", 0.25f);
    Root::CheckDefaultSettings();

    // The fallback of -1 is no expected value, so a setting that was never stored shows up as a
    // failure.
    EXPECT_EQ(Prefs::GetInt("Language", -1), 1);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("AudioManagerVolumeMusic", -1), 0.25f);
    EXPECT_EQ(Prefs::GetInt("ClickSpawnToggle", -1), 1);
    EXPECT_EQ(Prefs::GetInt("SoundToggle", -1), 1);
    EXPECT_EQ(Prefs::GetInt("DeviceAccountAutoConnexion", -1), 0);
    EXPECT_EQ(Prefs::GetInt("ColorPalette", -1), 0);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("AudioManagerVolumeGeneral", -1), 1.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("AudioManagerVolumeSoundFX", -1), 1.0f);
}

TEST(RootDragThreshold, GrowsWithTheScreenDensityAboveTheReferenceAndNeverShrinks)
{
    struct Case
    {
        float dpi;
        float expected;
    };
    // At 250 dpi, 10 x 250 / 160 is 15.625 and the expected 15 drops the fraction; at 120 dpi the
    // product would be 7.5, but the threshold stays at 10.
    for (const Case row : {Case{120, 10}, Case{160, 10}, Case{320, 20}, Case{250, 15}})
        EXPECT_EQ(Root::ScaledDragThreshold(10, row.dpi), row.expected) << row.dpi << " dpi";
}

TEST_F(RootTest, BeforeStartUpAPauseIsOnlyRecordedAndTheFanOutsDoNothing)
{
    // No manager exists yet: a fan-out that went further would reach none.
    Core& core = Core::Instance();
    core.ApplicationPause(true);
    EXPECT_TRUE(core.paused());
    core.Manage();
    core.FixedManage();
    core.Exit();
    core.ApplicationPause(false);
    EXPECT_FALSE(core.paused());
    EXPECT_FALSE(core.started());
}

} // namespace
} // namespace morvale
