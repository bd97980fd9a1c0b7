// The nav bar over the main menu of the booted client.
#include "MainMenuFixture.h"
#include "menus/navbar/NavBarPanel.h"
#include "protocol/records/ClientMessages.h"

namespace morvale::testing
{
namespace
{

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
    bar().ChangeSelectedTab(static_cast<E>(5));
    EXPECT_EQ(Highlights(), (std::vector<bool>{false, false, false, true})) << "outside the enumeration";
    bar().ChangeSelectedTab(E::None);
    EXPECT_EQ(Highlights(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(NavBarTest, EachTabEntersItsScreenAndThePlayTabTheMainMenuAgain)
{
    Boot();
    AwaitReceived<cts_QueryMatchmakingOptionList>(1);
    const auto stateName = []
    {
        const AbstractState* state = Core::Instance().modeManager->CurrentState();
        return state ? state->StateName() : std::string();
    };
    struct Row
    {
        const char* tab;
        const char* state;
    };
    for (const Row& row : {Row{"Hands", "HandEditTabState"}, Row{"Clans", "ClanTabState"}, Row{"Shop", "ShopTabState"}})
    {
        Tap(Find(bar(), row.tab));
        Settle();
        EXPECT_EQ(stateName(), row.state) << row.tab;
    }

    Tap(Find(bar(), "Play"));
    Settle();
    EXPECT_EQ(stateName(), "MainMenuTabState");
    EXPECT_TRUE(bar().mainMenuSelectionImage->ActiveSelf());
    EXPECT_EQ(AwaitReceived<cts_QueryMatchmakingOptionList>(2).size(), 2u) << "the state was entered again";
}

} // namespace
} // namespace morvale::testing
