// The nav bar over the main menu of the booted client.
#include "MainMenuFixture.h"
#include "menus/navbar/NavBarPanel.h"
#include "protocol/records/ClientMessages.h"

namespace morvale::testing
{
namespace
{

// Checks that the highlight images of the nav bar follow the selected tab, whether the tab value
// is set directly or a button is tapped. Highlights() reads the four images in a fixed order,
// shop, hand edit, main menu, clan, and the expected vectors rely on it. Each test boots the
// client before it touches the bar.
class NavBarTest : public MainMenuFixture
{
protected:
    NavBarPanel& bar() { return Panel<NavBarPanel>("NavBarPanel"); }

    std::vector<bool> Highlights()
    {
        return {bar().shopSelectionImage->ActiveSelf(), bar().handEditSelectionImage->ActiveSelf(),
                bar().mainMenuSelectionImage->ActiveSelf(), bar().clanSelectionImage->ActiveSelf()};
    }
};

TEST_F(NavBarTest, TheMainMenuLightsItsTabAndEachTabValueShowsOnlyItsOwn)
{
    Boot();
    EXPECT_EQ(Highlights(), (std::vector<bool>{false, false, true, false}));
    using E = NavBarPanel::ETabState;
    bar().ChangeSelectedTab(E::Shop);
    EXPECT_EQ(Highlights(), (std::vector<bool>{true, false, false, false}));
    bar().ChangeSelectedTab(E::Clan);
    EXPECT_EQ(Highlights(), (std::vector<bool>{false, false, false, true}));
    // The cast value matches no tab, so the Clan highlight of the previous call must stay. None,
    // by contrast, clears all four.
    bar().ChangeSelectedTab(static_cast<E>(5));
    EXPECT_EQ(Highlights(), (std::vector<bool>{false, false, false, true})) << "outside the enumeration";
    bar().ChangeSelectedTab(E::None);
    EXPECT_EQ(Highlights(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(NavBarTest, ThePlayTabEntersTheMainMenuAgainAndTheScreensToComeAreNotPressable)
{
    Boot();
    AwaitReceived<cts_QueryMatchmakingOptionList>(1);
    // With the highlight cleared, a lit image proves that the state was entered; the MainMenu()
    // pointer cannot, as it stays the same after both taps.
    bar().ChangeSelectedTab(NavBarPanel::ETabState::None);
    MainMenuTabState* before = MainMenu();
    Tap(Find(bar(), "Hands"));
    EXPECT_EQ(MainMenu(), before);
    EXPECT_FALSE(bar().mainMenuSelectionImage->ActiveSelf()) << "no state was entered";

    Tap(Find(bar(), "Play"));
    EXPECT_EQ(MainMenu(), before);
    EXPECT_TRUE(bar().mainMenuSelectionImage->ActiveSelf());
    EXPECT_EQ(AwaitReceived<cts_QueryMatchmakingOptionList>(2).size(), 2u) << "the state was entered again";
}

} // namespace
} // namespace morvale::testing
