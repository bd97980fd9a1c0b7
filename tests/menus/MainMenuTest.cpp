// The main menu in the booted client: its queries, the match list, joining, creation and matchmaking, driven by
// touches and by the home server's answers.
#include "MainMenuFixture.h"
#include "core/overlays/LoadingPanel.h"
#include "core/overlays/PopUpPanel.h"
#include "core/platform/Prefs.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "match/PlayerManager.h"
#include "menus/mainmenu/MainMenuMatchItem.h"
#include "menus/mainmenu/MainMenuTabPanel.h"
#include "protocol/records/ClientMessages.h"
#include "protocol/records/HomeMessages.h"

namespace morvale::testing
{
namespace
{

// Plays both sides of the main menu: touches go into the client, while the home server's answers
// are written by the test and sent over a real connection. Helpers send a record and run frames
// until its effect shows, since an answer arrives some frames later. To show that a message was
// not sent, the tests first let real time pass with Settle and then count what the service
// received. Timers run on game time, which the tests advance themselves, so waiting for a poll
// takes little real time.
class MainMenuTest : public MainMenuFixture
{
protected:
    MainMenuTabPanel& panel() { return Panel<MainMenuTabPanel>("MainMenuTabPanel"); }

    /// Lists the matches and waits until the menu shows exactly those guids.
    void List(std::vector<stc_MatchList::MatchInfo> a_matches)
    {
        // The guids are copied out first because the matches are moved into the record below.
        std::vector<std::string> guids;
        for (const auto& match : a_matches)
            guids.push_back(match.guid);
        // Sorted because the menu's guids are compared in sorted order, whatever order the test
        // listed them in.
        std::sort(guids.begin(), guids.end());
        stc_MatchList list;
        list.matches = std::move(a_matches);
        // The wait looks at guids only. Listing the same guids again with other values could end
        // it before the new values are in.
        Deliver(list, [&] { return panel().MatchList().Guids() == guids; });
    }

    // Map and the limit of 4 players are fixed. Zero seconds stands for a match that has not
    // started, shown as "Waiting"; other values start a countdown.
    static stc_MatchList::MatchInfo Match(std::string a_guid, std::string a_title, uint32_t a_seconds,
                                          uint8_t a_players = 1)
    {
        return {std::move(a_guid), "Red Mesa", std::move(a_title), 0, a_players, 4, a_seconds};
    }

    // Returns the line object itself, so a test can keep its address and see whether a later list
    // reuses it.
    MainMenuMatchItem& Line(const std::string& a_guid)
    {
        MainMenuMatchItem* line = panel().MatchList().Find(a_guid);
        if (!line)
            throw std::runtime_error("no line " + a_guid);
        return *line;
    }

    PopUpPanel& popup() { return *Core::Instance().popupPanel(); }

    // Does nothing when no pop-up is open, so it can be called without knowing.
    void ClosePopUp()
    {
        if (popup().IsPopUpShown())
            Tap(Find(popup(), "PopupContainer/Box/Close"));
    }

    // The items are reached only after the tap has opened the list, and at() throws for a position
    // it does not have.
    void Choose(engine::Dropdown& a_dropdown, int a_position)
    {
        Tap(a_dropdown.GetObject());
        ASSERT_TRUE(a_dropdown.IsShown());
        Tap(*a_dropdown.Items().at(static_cast<size_t>(a_position)));
    }
};

TEST_F(MainMenuTest, EnteringQueriesTheOptionsAtOnceAndPollsTheMatchListEveryFiveSecondsAndTwoAfterACreation)
{
    Boot();
    EXPECT_EQ(AwaitReceived<cts_QueryMatchmakingOptionList>(1).size(), 1u);
    EXPECT_EQ(AwaitReceived<cts_QueryMatchList>(1).size(), 1u);
    // Settle adds 15 frames of 0.001 s, so the clock stands near 4.815 s here, just short of the
    // poll. The 0.3 s that follow take it past 5.
    Run(4.8);
    Settle();
    EXPECT_EQ(service.Received<cts_QueryMatchList>().size(), 1u) << "none before 5 seconds";
    Run(0.3);
    EXPECT_EQ(AwaitReceived<cts_QueryMatchList>(2).size(), 2u);

    Deliver(stc_MatchCreateSuccess{}, [&] { return popup().IsPopUpShown(); });
    EXPECT_EQ(popup().title->text, "Success");
    EXPECT_EQ(popup().message->text, "Match creation success !");
    // Same method for the shorter delay: about 1.915 s without a query, then past 2.1 s with one.
    // The regular poll would be due only some 5 seconds after the previous one.
    Run(1.9);
    Settle();
    EXPECT_EQ(service.Received<cts_QueryMatchList>().size(), 2u);
    Run(0.2);
    EXPECT_EQ(AwaitReceived<cts_QueryMatchList>(3).size(), 3u) << "2 seconds after the answer";
}

TEST_F(MainMenuTest, AHomeServerBackAfterALostConnectionIsAskedForTheOptionsAgainWithoutLeavingTheMenu)
{
    Boot();
    ASSERT_EQ(AwaitReceived<cts_QueryMatchmakingOptionList>(1).size(), 1u);
    Settle();
    // Settle has given a second query time to arrive, so a count of 1 means there was none.
    EXPECT_EQ(service.Received<cts_QueryMatchmakingOptionList>().size(), 1u) << "the login's session asks once";
    MainMenuTabState* menu = MainMenu();

    // The server goes, taking the connection and any answer still owed on it, and comes back on another port.
    const int authentications = m_home->AuthenticationCount();
    m_home->Stop();
    m_home->Start();
    // The port is asked for again after the restart, and the client has to be told of it.
    Core::Instance().serverManager->SetHomeAddress("127.0.0.1", m_home->Port());
    // The count was read before the stop, so only a login made after the restart can end this
    // wait.
    ASSERT_TRUE(RunUntil([&] { return m_home->AuthenticationCount() > authentications; }, std::chrono::seconds(30)))
        << "the client logs in to the server that came back";
    EXPECT_EQ(AwaitReceived<cts_QueryMatchmakingOptionList>(2).size(), 2u) << "the new session asks again";
    // The same state object as before the loss: the menu was neither left nor entered anew.
    EXPECT_EQ(MainMenu(), menu);
}

TEST_F(MainMenuTest, TheListKeepsOneLinePerListedMatchBeforeTheTemplateAndCountsEachDown)
{
    Boot();
    // One match that has not started and one with 90 seconds left, which reads 01:30.
    List({Match("a", "Waiting room", 0, 1), Match("b", "Running", 90, 3)});
    EXPECT_EQ(Text(Line("a"), "Time"), "Waiting");
    EXPECT_EQ(Text(Line("b"), "Time"), "01:30");
    EXPECT_EQ(Text(Line("b"), "Name"), "Running");
    EXPECT_EQ(Text(Line("b"), "Map"), "Red Mesa");
    EXPECT_EQ(Text(Line("b"), "Players"), "3/4 Players");
    // The template sits in the same container as the lines, so new lines have to be placed before
    // it.
    const engine::Transform& content = panel().pokeLineContainer->GetTransform();
    EXPECT_EQ(content.Child(content.ChildCount() - 1), &panel().matchItemTemplate->GetTransform())
        << "the template stays last";
    EXPECT_FALSE(panel().emptyListHint->ActiveSelf());

    Run(1.0);
    EXPECT_EQ(Text(Line("b"), "Time"), "01:29");

    // A match listed again keeps its line and takes the new values; one no longer listed loses its line.
    MainMenuMatchItem* kept = &Line("b");
    List({Match("b", "Renamed", 30, 4)});
    EXPECT_EQ(&Line("b"), kept);
    EXPECT_EQ(Text(Line("b"), "Name"), "Renamed");
    EXPECT_EQ(Text(Line("b"), "Players"), "4/4 Players");
    // 30 seconds are held as 30000 milliseconds. The few frames since the list arrived may have
    // taken a little off, but less than a second.
    EXPECT_LE(Line("b").matchTimeLeft, 30000u);
    EXPECT_GT(Line("b").matchTimeLeft, 29000u);

    // No message is sent meanwhile: the line counts down and turns to finished by itself.
    Run(30);
    EXPECT_EQ(Line("b").matchStatus, MainMenuMatchItem::EPokeLineStatus::Finished);
    EXPECT_EQ(Text(Line("b"), "Time"), "Finished");

    List({});
    EXPECT_TRUE(panel().emptyListHint->ActiveInHierarchy());
}

TEST_F(MainMenuTest, FightWarnsWithoutALineAndJoinsTheTappedLineWithConsecutiveRequestIds)
{
    Boot();
    engine::Object& fight = Find(panel(), "Sheet/Matches/Fight");
    // Nothing is selected yet, so this must end in a warning and not in a request.
    Tap(fight);
    ASSERT_TRUE(popup().IsPopUpShown());
    EXPECT_EQ(popup().title->text, "Warning");
    EXPECT_EQ(popup().message->text, "Please select a Server first !");
    ClosePopUp();

    List({Match("a", "First", 0), Match("b", "Second", 0)});
    // Six frames for the new lines before they are tapped at their position on screen.
    Run(0.1);
    // Selecting one line and then the other shows that the selection moves instead of adding up.
    Tap(Line("a").GetObject());
    Tap(Line("b").GetObject());
    EXPECT_EQ(MainMenu()->selectedServer(), &Line("b"));
    EXPECT_FLOAT_EQ(Line("b").backgroundImage->color.a, MainMenuMatchItem::SELECTED_ALPHA);
    EXPECT_FLOAT_EQ(Line("a").backgroundImage->color.a, 0) << "the former selection is shown unselected";

    Tap(fight);
    // The first join puts up the loading screen; hiding it by hand lets the button be tapped a
    // second time.
    Core::Instance().loadingPanel()->Hide();
    Tap(fight);
    const auto requests = AwaitReceived<cts_MatchJoinRequest>(2);
    ASSERT_EQ(requests.size(), 2u);
    // The ids start at 0 in a fresh client and grow by one with each join, even for the same
    // match.
    EXPECT_EQ(requests[0].requestId, 0);
    EXPECT_EQ(requests[1].requestId, 1);
    EXPECT_EQ(requests[1].matchGuid, "b");
    EXPECT_EQ(Core::Instance().playerManager->matchToken, "b");
    EXPECT_TRUE(Core::Instance().loadingPanel()->isLoading());

    // A refusal hides the loading screen and says why.
    Deliver(Record<stc_MatchJoinFailure>([](auto& a_r) { a_r.errorId = 1; }), [&] { return popup().IsPopUpShown(); });
    EXPECT_FALSE(Core::Instance().loadingPanel()->isLoading());
    EXPECT_EQ(popup().message->text, "Fail to join match.\nInvalid match");
    ClosePopUp();

    // The selected line leaves the list: the fight asks for a selection again and sends nothing.
    List({Match("a", "First", 0)});
    // The selection must be cleared along with the line, or it would point at a line that is no
    // longer listed.
    EXPECT_EQ(MainMenu()->selectedServer(), nullptr);
    Tap(fight);
    EXPECT_EQ(popup().message->text, "Please select a Server first !");
    Settle();
    // Still the two joins from before, after Settle gave a third one time to arrive.
    EXPECT_EQ(service.Received<cts_MatchJoinRequest>().size(), 2u);
}

TEST_F(MainMenuTest, AJoinAnswerKeepsTheSessionTokenAndLeavesForTheMatchMode)
{
    Boot();
    stc_MatchJoinSuccess answer;
    answer.address = "127.0.0.1";
    answer.port = 7100;
    answer.token = "session-1";
    // Waits only until the change of mode has begun, so the test ends without playing out the
    // match connection.
    Deliver(answer, [] { return Core::Instance().modeManager->IsChanging(); });
    EXPECT_EQ(Core::Instance().playerManager->matchSessionToken, "session-1");
    EXPECT_TRUE(Core::Instance().loadingPanel()->isLoading());
}

TEST_F(MainMenuTest, CreationListsTheTypesAfterNoneAndSendsTheTypesPositionWithItsTitleOrTheTypedOne)
{
    Boot();
    Tap(Find(panel(), "Sheet/Pages/Create"));
    EXPECT_TRUE(panel().matchCreationSubPanel->ActiveInHierarchy());
    EXPECT_FALSE(panel().matchSubPanel->ActiveSelf());
    // The list is sent only after the client has asked for it, as in a real exchange.
    AwaitReceived<cts_QueryMatchTypeList>(1);

    stc_MatchTypeList types;
    // The ids 12 and 40 are far from the positions 0 and 1, so the request shows clearly which of
    // the two it carries.
    types.matchTypes = {{12, "Red Mesa", "Skirmish", "Duel at dawn", 0, 2}, {40, "Dry Gulch", "Siege", "Siege", 0, 6}};
    engine::Dropdown& dropdown = *panel().modesDropdown;
    // Two types plus the leading "None" make three entries.
    Deliver(types, [&] { return dropdown.options.size() == 3; });
    EXPECT_EQ(dropdown.options[0].text, "<size=25>None</size>");
    EXPECT_EQ(dropdown.options[1].text,
              "<size=25><u>Duel at dawn</u></size>\n\nGametype: Skirmish\nMap: Red Mesa\n2 Players");

    // "None" creates nothing.
    engine::Object& create = Find(panel(), "Sheet/Creation/Create");
    Tap(create);
    EXPECT_FALSE(panel().matchCreationWaitingSubPanel->ActiveSelf());

    // Entry 2 of the dropdown is position 1 of the server's list, because "None" takes entry 0. No
    // title was typed, so the type's own title, "Siege", is sent.
    Choose(dropdown, 2);
    Tap(create);
    EXPECT_TRUE(panel().matchCreationWaitingSubPanel->ActiveInHierarchy());
    auto requests = AwaitReceived<cts_MatchCreateRequest>(1);
    EXPECT_EQ(requests[0].id, 1) << "the position in the list, not the type's own id";
    EXPECT_EQ(requests[0].title, "Siege");
    const uint8_t firstId = requests[0].requestId;

    stc_MatchCreateFailure refused;
    refused.errorId = 7;
    Deliver(refused, [&] { return popup().IsPopUpShown(); });
    EXPECT_EQ(popup().title->text, "Error");
    // The error's number is put into the text, here 7.
    EXPECT_EQ(popup().message->text, "Fail to create match.\nReason #7");
    EXPECT_FALSE(panel().matchCreationWaitingSubPanel->ActiveSelf());
    EXPECT_TRUE(panel().matchCreationSubPanel->ActiveSelf()) << "a refusal stays on the form";
    ClosePopUp();

    // Tapped for the focus, so that the typed title reaches this field.
    Tap(Find(panel(), "Sheet/Creation/TitleRow/Input"));
    Type("Noon duel");
    Tap(create);
    requests = AwaitReceived<cts_MatchCreateRequest>(2);
    EXPECT_EQ(requests[1].title, "Noon duel");
    // The sum is cut back to one byte like the id itself, so 255 would be followed by 0.
    EXPECT_EQ(requests[1].requestId, static_cast<uint8_t>(firstId + 1));

    // Success leads back to the match list, where a refusal kept the form open.
    Deliver(stc_MatchCreateSuccess{}, [&] { return panel().matchSubPanel->ActiveSelf(); });
    EXPECT_FALSE(panel().matchCreationSubPanel->ActiveSelf());
    EXPECT_FALSE(panel().matchCreationWaitingSubPanel->ActiveSelf());
}

TEST_F(MainMenuTest, MatchmakingStoresTheFirstChoicesSearchesShowsProgressAndClosesOnTheCancelAnswer)
{
    Boot();
    Tap(Find(panel(), "Sheet/Pages/Matchmaking"));
    Tap(Find(panel(), "Sheet/Matchmaking/Search"));
    Settle();
    EXPECT_TRUE(service.Received<cts_MatchmakingRequest>().empty()) << "nothing to search for yet";

    stc_MatchmakingOptionList offered;
    // "Empty" has no options to search with and is left out, which is why the dropdown gets two
    // entries out of three.
    offered.gametypes = {{"Skirmish", {{"Duel"}, {"Team"}}}, {"Siege", {{"Small"}}}, {"Empty", {}}};
    Deliver(offered, [&] { return panel().matchmakingModesDropdown->options.size() == 2; });
    // Nothing was chosen by hand: the first gametype and its first option are stored as soon as
    // the offer arrives.
    EXPECT_EQ(Prefs::GetString(MainMenuTabPanel::GAMETYPE_KEY), "Skirmish");
    EXPECT_EQ(Prefs::GetString("selectedMatchmakingGametypeOption_Skirmish"), "Duel");
    EXPECT_EQ(panel().matchmakingOptionsDropdown->options.size(), 2u);

    Choose(*panel().matchmakingOptionsDropdown, 1);
    // The option is stored under a key that ends in the gametype's name, so each gametype keeps
    // its own.
    EXPECT_EQ(Prefs::GetString("selectedMatchmakingGametypeOption_Skirmish"), "Team");
    Tap(Find(panel(), "Sheet/Matchmaking/Search"));
    const auto requests = AwaitReceived<cts_MatchmakingRequest>(1);
    EXPECT_EQ(requests[0].gametype, "Skirmish");
    EXPECT_EQ(requests[0].option, "Team");
    EXPECT_EQ(requests[0].ranked, 0);
    EXPECT_TRUE(panel().matchmakingWaitingCanvas->ActiveInHierarchy());

    stc_MatchmakingUpdate progress;
    progress.step = 1;
    progress.waitingPlayers = 3;
    progress.estimatedWaitTime = 40;
    const std::string expected = "Waiting for players... (3)\nTime left: ~40s";
    Deliver(progress, [&] { return panel().matchmakingStateText->text == expected; });

    Tap(Find(panel(), "Sheet/Matchmaking/Waiting/Box/Cancel"));
    AwaitReceived<cts_CancelMatchmaking>(1);
    EXPECT_TRUE(panel().matchmakingWaitingCanvas->ActiveSelf()) << "until the server confirms";
    // The cancel is confirmed by a failure record with error 1, which must close the waiting box
    // without being reported as an error.
    Deliver(Record<stc_MatchmakingFailure>([](auto& a_r) { a_r.errorId = 1; }),
            [&] { return !panel().matchmakingWaitingCanvas->ActiveSelf(); });
    // Gives a late pop-up time to appear before its absence is checked.
    Settle();
    EXPECT_FALSE(popup().IsPopUpShown()) << "a cancel says nothing";

    // Choices the server no longer offers fall back to the first of each list.
    Prefs::SetString(MainMenuTabPanel::GAMETYPE_KEY, "Gone");
    Prefs::SetString("selectedMatchmakingGametypeOption_Skirmish", "Gone too");
    // The condition holds at once, as the repeated offer changes nothing that could be waited for
    // here; the Settle after it gives the record time to arrive.
    Deliver(offered, [&] { return true; });
    Settle();
    // Both stored names are missing from the offer, so "Skirmish" and then its first option "Duel"
    // take their place, not the "Team" chosen earlier.
    EXPECT_EQ(panel().SelectedGametype(), "Skirmish");
    EXPECT_EQ(panel().SelectedGametypeOption(), "Duel");
}

} // namespace
} // namespace morvale::testing
