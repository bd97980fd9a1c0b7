// Match after match from one client, as a player spends an evening: back in the main menu after each, the client must
// hold no more objects, components, entities' parts, textures, routines or event handlers than after the first ones,
// and its resident memory must level off.
#include "LiveFigures.h"
#include "RobustFixture.h"
#include "RunLength.h"
#include "world/camera/CameraManager.h"

namespace morvale::robust
{
namespace
{

// The heap settles for a while; a leak of a match's scene would be far more than this.
constexpr size_t RESIDENT_SLACK_KB = 16 * 1024;
// The first matches fill the caches: bundles, glyphs, pools of the menus.
constexpr size_t WARM_MATCHES = 2;

class ManyMatchesTest : public RobustFixture
{
protected:
    LiveFigures SettledFigures();
};

// The notices of the way back (they leave by themselves after a few seconds) are left out, and the figures are read
// once two readings a second of frames apart agree: what comes and goes with the menu's state is not growth.
LiveFigures ManyMatchesTest::SettledFigures()
{
    constexpr int SETTLE_FRAMES = 60;
    constexpr int MOST_READINGS = 20;
    engine::World& world = m_client->GetEngine().GetWorld();
    auto read = [&]
    {
        LiveFigures figures = LiveFigures::Of(m_client->GetEngine());
        for (const engine::Transform* notice : Find("MessagePanel", "NormalAnchor").GetTransform().Children())
            LiveFigures::Subtract(notice->GetObject(), figures);
        return figures;
    };
    LiveFigures last;
    for (int reading = 0; reading < MOST_READINGS; ++reading)
    {
        Frames(SETTLE_FRAMES);
        world.FlushDestroyed();
        const LiveFigures now = read();
        if (reading > 0 && now.objects == last.objects && now.components == last.components)
            return now;
        last = now;
    }
    return last;
}

TEST_F(ManyMatchesTest, MatchAfterMatchTheClientHoldsNoMoreThanAfterTheFirstOnes)
{
    StartServers(9);
    Boot();
    std::vector<LiveFigures> inMenu;
    for (int match = 0; match < MATCHES_IN_A_ROW; ++match)
    {
        SCOPED_TRACE(::testing::Message() << "match " << match);
        PlayQuickMatch();
        ASSERT_TRUE(AwaitIncome(3));
        const engine::Vec3 view = CameraManager::Instance()->PrecisePosition();
        Drag(Centre(Hud().GetCard(match % 2)->GetObject()), ScreenOf({view.x + 4, view.y + 2}));
        ASSERT_TRUE(RunUntil([] { return !Units(true).empty(); }));
        m_backend->EndFights();
        ASSERT_TRUE(RunUntil([] { return StateName() == "EndGameState"; }));
        ASSERT_TRUE(RunUntil([] { return Find("EndGamePanel", "Buttons/Continue").ActiveInHierarchy(); }));
        Tap(Find("EndGamePanel", "Buttons/Continue"));
        ASSERT_TRUE(RunUntil([] { return StateName() == "MainMenuTabState"; }));
        inMenu.push_back(SettledFigures());
        std::cout << "after match " << match << ": " << inMenu.back() << "\n";
    }

    const LiveFigures& warm = inMenu[WARM_MATCHES - 1];
    for (size_t match = WARM_MATCHES; match < inMenu.size(); ++match)
    {
        SCOPED_TRACE(::testing::Message() << "after match " << match << ": " << inMenu[match]);
        EXPECT_LE(inMenu[match].objects, warm.objects);
        EXPECT_LE(inMenu[match].components, warm.components);
        EXPECT_LE(inMenu[match].routines, warm.routines);
        EXPECT_LE(inMenu[match].textures, warm.textures);
        EXPECT_LE(inMenu[match].eventHandlers, warm.eventHandlers);
        if (RESIDENT_SIZE_TELLS)
        {
            EXPECT_LE(inMenu[match].residentKb, warm.residentKb + RESIDENT_SLACK_KB);
        }
    }
    EXPECT_EQ(CrashReports(), 0);
}

} // namespace
} // namespace morvale::robust
