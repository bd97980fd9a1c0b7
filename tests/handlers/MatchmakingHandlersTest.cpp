// The home server's answers to the menus, fed to the packet manager's dispatch of the booted client in its main menu.
#include "core/loc/LocalizationManager.h"
#include "core/overlays/PopUpPanel.h"
#include "core/util/TempStorage.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "match/PlayerManager.h"
#include "menus/MainMenuFixture.h"
#include "menus/clans/Clan.h"
#include "menus/mainmenu/MainMenuTabPanel.h"
#include "menus/navbar/NavBarPanel.h"
#include "protocol/records/HomeMessages.h"

namespace morvale::testing
{
namespace
{

// Tests here have to call Boot before anything else, since Receive, menu and popup all reach into
// the running client.
class MatchmakingHandlersTest : public MainMenuFixture
{
protected:
    template <class T>
    void Receive(const T& a_record)
    {
        // Handled before the call returns, so a test can check panels and managers on the next
        // line. A handler that fails still passes here, and its failure goes to the crash report.
        ASSERT_TRUE(Core::Instance().packetManager->ReceivePacketData(WritePacket(a_record), nullptr)) << T::NAME;
    }

    // Looked up on each call instead of being kept, because one test unloads this panel.
    MainMenuTabPanel& menu() { return Panel<MainMenuTabPanel>("MainMenuTabPanel"); }
    PopUpPanel& popup() { return *Core::Instance().popupPanel(); }
};

TEST_F(MatchmakingHandlersTest, RefusalsSayTheirReasonByNumber)
{
    Boot();
    struct Case
    {
        // Three different record types are sent from one table, so each row carries a ready call
        // instead of a record.
        std::function<void()> receive;
        const char* title;
        const char* text;
    };
    // Takes an error id and returns the call that sends it. The id is captured by value because
    // the call runs later, when the parameter is gone; the innermost lambda may use references, as
    // it runs at once.
    const auto create = [this](uint8_t a_id)
    { return [this, a_id] { Receive(Record<stc_MatchCreateFailure>([&](auto& a_r) { a_r.errorId = a_id; })); }; };
    const auto join = [this](uint8_t a_id)
    { return [this, a_id] { Receive(Record<stc_MatchJoinFailure>([&](auto& a_r) { a_r.errorId = a_id; })); }; };
    const auto matchmaking = [this](uint8_t a_id)
    { return [this, a_id] { Receive(Record<stc_MatchmakingFailure>([&](auto& a_r) { a_r.errorId = a_id; })); }; };
    // Known numbers have their own words, and an unknown one is shown as it came, as in "Reason
    // #7". Matchmaking number 1 is left out because it opens no popup; it is tested after the
    // loop.
    const std::vector<Case> cases = {
        {create(0), "Error", "Fail to create match.\nServer error"},
        {create(1), "Error", "Fail to create match.\nResource capacity exceeded"},
        {create(7), "Error", "Fail to create match.\nReason #7"},
        {join(0), "Error", "Fail to join match.\nServer error"},
        {join(1), "Error", "Fail to join match.\nInvalid match"},
        {join(9), "Error", "Fail to join match.\nReason #9"},
        {matchmaking(0), "Erreur !", "Matchmaking failed\nServer Error"},
        {matchmaking(2), "Erreur !", "Matchmaking failed\nNo match found"},
        {matchmaking(5), "Erreur !", "Matchmaking failed\nReason #5"},
    };
    // These are the servers' words, not the interface's: a player who reads the menus in French gets them as they are.
    for (const ELanguage language : {ELanguage::English, ELanguage::French})
    {
        LocalizationManager::Instance().LoadLanguage("Loc", language);
        for (const Case& row : cases)
        {
            // Closes the popup of the row before, so that the shown popup can only come from this
            // row's message.
            popup().PopupAction(PopUpPanel::EResponse::Close);
            row.receive();
            SCOPED_TRACE(row.text);
            EXPECT_TRUE(popup().IsPopUpShown());
            EXPECT_EQ(popup().title->text, row.title);
            EXPECT_EQ(popup().message->text, row.text);
        }
    }
    // The last row's popup is still open and would make the check below fail.
    popup().PopupAction(PopUpPanel::EResponse::Close);
    Receive(Record<stc_MatchmakingFailure>([](auto& a_r) { a_r.errorId = 1; }));
    EXPECT_FALSE(popup().IsPopUpShown()) << "a cancelled search says nothing";
}

TEST_F(MatchmakingHandlersTest, ProgressTellsTheStepAndTheEstimate)
{
    Boot();
    struct Case
    {
        uint8_t step;
        uint16_t players;
        uint16_t estimate;
        const char* text;
    };
    // The step picks the first line and the estimate always fills the second. The player count
    // appears at step 1 alone: step 2 also sends 4 players, but its text has no number. Step 5 is
    // unknown and leaves the first line blank without losing the estimate.
    for (const Case& row : std::vector<Case>{{0, 0, 12, "Waiting...\nTime left: ~12s"},
                                             {1, 3, 40, "Waiting for players... (3)\nTime left: ~40s"},
                                             {2, 4, 0, "Match found !\nTime left: ~0s"},
                                             {5, 1, 7, "\nTime left: ~7s"}})
    {
        Receive(Record<stc_MatchmakingUpdate>(
            [&](auto& a_r)
            {
                a_r.step = row.step;
                a_r.waitingPlayers = row.players;
                a_r.estimatedWaitTime = row.estimate;
            }));
        EXPECT_EQ(menu().matchmakingStateText->text, row.text);
        EXPECT_TRUE(menu().matchmakingWaitingCanvas->ActiveSelf()) << "progress shows the waiting sheet";
    }
}

TEST_F(MatchmakingHandlersTest, AnOptionListReplacesTheEarlierOneAlsoWhenEmpty)
{
    Boot();
    stc_MatchmakingOptionList first;
    first.gametypes = {{"Skirmish", {{"Duel"}}}, {"Siege", {{"Small"}, {"Large"}}}};
    Receive(first);
    stc_MatchmakingOptionList second;
    // A part of the first list on purpose: if the lists were merged, Skirmish or Small would still
    // be there.
    second.gametypes = {{"Siege", {{"Large"}}}};
    Receive(second);
    const TempStorage& storage = *Core::Instance().tempStorage;
    EXPECT_EQ(storage.GetMatchmakingGametype(), std::vector<std::string>{"Siege"});
    // The options are looked up by game type and come back through a pointer; it can be followed
    // here because Siege is in the list just received.
    EXPECT_EQ(*storage.GetMatchmakingGametypeOptions("Siege"), std::vector<std::string>{"Large"});
    // Nothing was chosen by hand: once Skirmish is gone, the selection has to rest on an entry
    // that still exists.
    EXPECT_EQ(menu().SelectedGametype(), "Siege");

    // A default record has no game types. Both dropdowns must be emptied along with the storage,
    // or the menu would offer choices the server no longer has.
    Receive(stc_MatchmakingOptionList{});
    EXPECT_TRUE(storage.GetMatchmakingGametype().empty());
    EXPECT_TRUE(menu().matchmakingModesDropdown->options.empty());
    EXPECT_TRUE(menu().matchmakingOptionsDropdown->options.empty());
}

// Two kinds of message write the same field, so the later one wins, whichever kind it is.
TEST_F(MatchmakingHandlersTest, JoinAndMatchmakingAnswersKeepTheLastSessionToken)
{
    Boot();
    Receive(Record<stc_MatchJoinSuccess>([](auto& a_r) { a_r.token = "first"; }));
    Receive(Record<stc_MatchmakingResponse>([](auto& a_r) { a_r.token = "second"; }));
    EXPECT_EQ(Core::Instance().playerManager->matchSessionToken, "second");
}

TEST_F(MatchmakingHandlersTest, AMatchListWithoutTheMainMenuIsReportedAndTheGameGoesOn)
{
    Boot();
    Core::Instance().uiManager->UnloadPanel("MainMenuTabPanel");
    m_client->Step(FRAME);
    stc_MatchList list;
    list.matches = {{"a", "Red Mesa", "Lost", 0, 1, 2, 0}};
    // The handler fails for want of its panel, yet the packet counts as received; the failure is
    // found in the crash reports below.
    Receive(list);
    EXPECT_NE(CrashReports().find("Packet failure"), std::string::npos);
    Receive(Record<stc_MatchJoinSuccess>([](auto& a_r) { a_r.token = "after"; }));
    EXPECT_EQ(Core::Instance().playerManager->matchSessionToken, "after") << "the next message is handled";
}

TEST_F(MatchmakingHandlersTest, PlayerDataFillsTheCardAndTheCountersAndAClanGuidReplacesTheClan)
{
    Boot();
    PlayerManager& player = *Core::Instance().playerManager;
    // Kept as a variable because the test changes single fields and sends it twice more.
    auto data = Record<stc_UpdatePlayerData>(
        [](auto& a_r)
        {
            a_r.nickname = "Calamity";
            a_r.clanGuid = "clan-1";
            a_r.currentExp = 150;
            a_r.previousExpStep = 100;
            a_r.nextExpStep = 300;
            a_r.tchotcho = 42;
            a_r.thune = 7;
            // The largest unsigned 16-bit value; it must be shown whole and not turn negative.
            a_r.mojo = 65535;
            a_r.level = 3;
            a_r.avatarPortrait = "Portrait_Miner";
            a_r.avatarFrame = "Frame_Gold";
        });
    Receive(data);
    EXPECT_EQ(player.playerName(), "Calamity");
    EXPECT_EQ(player.playerAvatarPortrait(), "Portrait_Miner");
    EXPECT_EQ(player.level, 3);
    ASSERT_TRUE(player.clan);
    EXPECT_EQ(player.clanGuid, "clan-1");

    MainMenuTabPanel& card = menu();
    EXPECT_EQ(card.playerName->text, "Calamity");
    EXPECT_EQ(card.playerLevel->text, "3");
    EXPECT_EQ(card.playerExp->text, "150 / 300");
    // The bar measures progress within the current level, not from zero: (150 - 100) / (300 - 100)
    // = 0.25. The text beside it shows the plain totals, 150 / 300.
    EXPECT_FLOAT_EQ(card.playerExpBar->fillAmount, 0.25f);
    EXPECT_EQ(card.playerTchotcho->text, "42 <sprite name=Tchotcho>");
    EXPECT_TRUE(card.playerClan->GetObject().ActiveSelf());
    NavBarPanel& bar = Panel<NavBarPanel>("NavBarPanel");
    EXPECT_EQ(bar.playerThune->text, "7");
    EXPECT_EQ(bar.playerMojo->text, "65535");

    // An empty guid keeps the clan and what is known of it; the same guid again starts an empty record.
    player.clan->UpdateMember("member", nullptr, "Doc", EClanRole::Recruit, 4, 10);
    data.clanGuid = "";
    // Both steps are now 100, so the span is 0. The bar must come out at 0 and not at the result
    // of a division by zero.
    data.nextExpStep = data.previousExpStep;
    Receive(data);
    ASSERT_TRUE(player.clan);
    EXPECT_NE(player.clan->GetMember("member"), nullptr);
    EXPECT_FLOAT_EQ(card.playerExpBar->fillAmount, 0) << "no span to fill";
    // The guid is the one the player already has, which shows that receiving a guid is what resets
    // the clan, not a change of guid.
    data.clanGuid = "clan-1";
    Receive(data);
    EXPECT_EQ(player.clan->GetMember("member"), nullptr);
}

} // namespace
} // namespace morvale::testing
