/*
 * Takes a match from lobby to results by feeding the server's records and reading the states,
 * panels and managers they change. Every test enters the match first, and those that stay in match
 * mode feed a match data next, so that teams exist before players, ranks or state updates refer to
 * them. Feed handles a record at once, so many checks follow it directly, while a mode change is
 * waited for over several frames. Most tests end by checking that no handler failure was reported
 * on the way.
 */
#include "MatchFixture.h"

#include "core/events/EventArgs.h"
#include "core/events/EventManager.h"
#include "core/overlays/FloatingMessage.h"
#include "core/overlays/MessageManager.h"
#include "engine/scene/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "match/lobby/GameLobbyPanel.h"
#include "match/lobby/LobbyPlayerLine.h"
#include "match/lobby/LobbyTeamBox.h"
#include "match/mode/GameMenuPanel.h"
#include "match/results/EndGamePanel.h"
#include "match/teams/TeamManager.h"

namespace morvale::testing
{
namespace
{

using MatchFlowTest = MatchFixture;

// Builds the record with the state narrowed to the byte the message carries; the time is what the
// game mode keeps as endGameTime.
stc_MatchStateUpdate StateUpdate(EMatchState a_state, uint64_t a_time)
{
    stc_MatchStateUpdate update;
    update.state = static_cast<uint8_t>(a_state);
    update.time = a_time;
    return update;
}

std::string NewestMessage()
{
    const auto& list = Core::Instance().messageManager->normalMessageList;
    // The front of the list is the latest message. No message, an empty entry or an entry without
    // a label all give an empty string, so callers need no null checks.
    if (list.empty() || !list.front())
        return {};
    const engine::Label* label = list.front()->GetObject().GetInChildren<engine::Label>();
    return label ? label->text : std::string();
}

TEST_F(MatchFlowTest, TheLobbyWaitsAnnouncesTheStartAndHandsOverToTheFight)
{
    EnterMatch();
    Feed(Duel());
    struct Row
    {
        EMatchState state;
        // What the newest message reads after the update, whether or not this update wrote it.
        std::string message;
        std::string stateAfter;
    };
    // The rows build on one another in a single match, so their order matters. The last row still
    // expects "Fight !" because the finished state adds no message of its own.
    const std::vector<Row> rows{{EMatchState::Lobby, "", "StartGameState"},
                                {EMatchState::Waiting, "", "StartGameState"},
                                {EMatchState::Starting, "La partie va commencer !", "StartGameState"},
                                {EMatchState::InProgress, "Fight !", "GameState"},
                                // The fight does not listen: a later state only stores.
                                {EMatchState::Finished, "Fight !", "GameState"}};
    uint64_t time = 1000;
    for (const Row& row : rows)
    {
        // Each update carries a new time, 1001 for the first row up to 1005 for the last, so the
        // check on endGameTime would notice an update that was not stored, even when nothing on
        // screen changes.
        Feed(StateUpdate(row.state, ++time));
        EXPECT_EQ(NewestMessage(), row.message) << static_cast<int>(row.state);
        EXPECT_EQ(StateName(), row.stateAfter) << static_cast<int>(row.state);
        EXPECT_EQ(GameMode::Current()->matchState, row.state);
        EXPECT_EQ(GameMode::Current()->endGameTime, time);
    }
    EXPECT_EQ(NewReports(), 0);
}

TEST_F(MatchFlowTest, SpectatorAndLostTogetherSwitchToTheSpectatorViewAndThenToTheResults)
{
    EnterMatch();
    Feed(Duel());
    // The match has to be in GameState first, as that is the state expected to react to the option
    // flags.
    Feed(StateUpdate(EMatchState::InProgress, 10));
    ASSERT_EQ(StateName(), "GameState");
    std::vector<std::string> seen;
    // Writes down the state at the moment the event fires, which can no longer be read once Feed
    // has returned.
    struct Probe
    {
        std::vector<std::string>* seen;
        void OnSpectator(EventArgs& a_args)
        {
            seen->push_back(std::string("spectator ") + (a_args.boolArg ? "on" : "off") + " in " + StateName());
        }
    } probe{&seen};
    Core::Instance().eventManager->RegisterEvent("OnSpectatorModeChange", &probe, &Probe::OnSpectator);
    stc_OptionUpdate options;
    // Both flags travel in one byte, so a single message has to cause both the spectator event and
    // the move to the results.
    options.options = static_cast<uint8_t>(EPlayerOption::Spectator) | static_cast<uint8_t>(EPlayerOption::Lost);
    Feed(options);
    // The event manager was given the address of a local object, so the registration must end
    // before the probe goes out of scope.
    Core::Instance().eventManager->UnregisterEvent("OnSpectatorModeChange", &probe, &Probe::OnSpectator);
    // "in GameState" proves the order: the spectator event goes out before the state changes, so
    // its listeners still run inside the fight.
    EXPECT_EQ(seen, std::vector<std::string>{"spectator on in GameState"});
    EXPECT_EQ(StateName(), "EndGameState");
    EXPECT_TRUE(GameMode::Current()->isSpectator);
    // The same flag again fires nothing.
    Feed(options);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(NewReports(), 0);
}

TEST_F(MatchFlowTest, ConnectedPlayersFillTheLobbyBoxesInTheirTeamsOrder)
{
    EnterMatch();
    Feed(Duel());
    stc_UpdateConnectedPlayers update;
    // The local player stands between two allies to show that it takes its own line and leaves no
    // gap in the others. Team 7 does not exist in a duel; its player must cause no report.
    update.connectedPlayers = {Player("ally-1", "Calamity", 0), Player(MyGuid(), "Me", 0), Player("ally-2", "Doc", 0),
                               Player("enemy-1", "Outlaw", 1), Player("stray", "Nobody", 7)};
    Feed(update);
    Frames(1);

    GameLobbyPanel& lobby = Panel<GameLobbyPanel>("GameLobbyPanel");
    LobbyTeamBox& allies = *lobby.alliesLobbyTeamBox;
    EXPECT_EQ(allies.teamTitle->text, "Coyotes");
    EXPECT_EQ(allies.selfPlayerLine->GetPlayerInfo()->guid(), MyGuid());
    ASSERT_EQ(allies.lines.size(), 4u);
    EXPECT_EQ(allies.lines[0]->GetPlayerInfo()->name(), "Calamity");
    EXPECT_EQ(allies.lines[1]->GetPlayerInfo()->name(), "Doc");
    EXPECT_TRUE(allies.lines[0]->GetObject().ActiveSelf());
    EXPECT_TRUE(allies.lines[1]->GetObject().ActiveSelf());
    EXPECT_FALSE(allies.lines[2]->GetObject().ActiveSelf());
    EXPECT_FALSE(allies.lines[3]->GetObject().ActiveSelf()) << "the last line is never used and stays as made";

    // The local player is in team 0, so team 1 is the first enemy team and takes the first enemy
    // box.
    LobbyTeamBox& enemies = *lobby.enemiesLobbyTeamBox[0];
    EXPECT_TRUE(enemies.GetObject().ActiveSelf());
    EXPECT_FALSE(lobby.enemiesLobbyTeamBox[1]->GetObject().ActiveSelf()) << "unused enemy boxes stay hidden";
    EXPECT_EQ(enemies.lines[0]->GetPlayerInfo()->name(), "Outlaw");
    EXPECT_EQ(enemies.lines[0]->playerName->color, Core::Instance().teamManager->GetTeamColor(1));

    // The enemy's hand opens on a press and closes on the second; a player who leaves closes it too.
    LobbyPlayerLine& outlaw = *enemies.lines[0];
    outlaw.DisplayEnemyHand();
    EXPECT_TRUE(outlaw.enemyHandPopup->ActiveSelf());
    EXPECT_EQ(outlaw.enemyNamePopup->text, "Outlaw");
    outlaw.DisplayEnemyHand();
    EXPECT_FALSE(outlaw.enemyHandPopup->ActiveSelf());
    // A third press opens the hand again, so that the message below has something to close.
    outlaw.DisplayEnemyHand();

    // A player who leaves and one who comes back in the same message: the remaining ones move up.
    stc_UpdateConnectedPlayers later;
    // "never-there" was never connected; removing an unknown guid has to pass without a report.
    later.disconnectedPlayers = {{"ally-1"}, {"enemy-1"}, {"never-there"}};
    // The same guid is in both lists. Leavers must be handled before arrivals: the other way
    // round, enemy-1 would be added and then removed, and the lookup further down would find
    // nobody.
    later.connectedPlayers = {Player("enemy-1", "Outlaw", 1)};
    Feed(later);
    EXPECT_FALSE(outlaw.enemyHandPopup->ActiveSelf()) << "the shown enemy left";
    EXPECT_EQ(allies.lines[0]->GetPlayerInfo()->name(), "Doc");
    EXPECT_FALSE(allies.lines[1]->GetObject().ActiveSelf());
    EXPECT_NE(Core::Instance().teamManager->GetPlayerByGuid("enemy-1"), nullptr);
    EXPECT_EQ(NewReports(), 0);
}

TEST_F(MatchFlowTest, TheSummaryOpensTheResultsWithTheTeamsInRankOrder)
{
    EnterMatch();
    stc_MatchData data = Duel();
    // The third team gets id 2, its place in the list, which the rows and ranks below use.
    data.teams.push_back({"Buzzards"});
    Feed(data);
    stc_UpdateConnectedPlayers players;
    // Only these two are known to the team manager. The player "left" in the summary never
    // connected, so no level can be found for that box.
    players.connectedPlayers = {Player(MyGuid(), "Me", 0), Player("p2", "Doc", 2)};
    Feed(players);

    stc_MatchSummary summary;
    // Kills and buildings are the same in every row; only the spawned count varies, which is how
    // the two rows for p2 are told apart.
    const auto row = [](std::string a_guid, std::string a_name, uint8_t a_team, uint32_t a_spawned)
    {
        stc_MatchSummary::PlayerStats stats;
        stats.playerGuid = std::move(a_guid);
        stats.nickname = std::move(a_name);
        stats.team = a_team;
        stats.spawnedUnitsCount = a_spawned;
        stats.killedUnitsCount = 2;
        stats.killedBuildingsCount = 1;
        return stats;
    };
    // p2 comes twice, with 5 and then 9 spawned units, and the board must show the 9.
    summary.playerStatsArray = {row(MyGuid(), "Me", 0, 3), row("p2", "Doc", 2, 5), row("p2", "Doc", 2, 9),
                                row("", "Ghost", 1, 1), row("left", "Gone", 1, 4)};
    // A list of team ids in order of rank, not of ranks by team: team 2 stands first and becomes
    // #1, while team 1 stands third and becomes #3.
    summary.teamRanks = {2, 0, 1};
    Feed(summary);
    Frames(1);

    ASSERT_EQ(StateName(), "EndGameState");
    EndGamePanel& results = Panel<EndGamePanel>("EndGamePanel");
    EXPECT_TRUE(results.isDisplay());
    ASSERT_EQ(results.TeamCount(), 3u);
    // Containers are looked up by team id, whatever their place on the board; the sibling indices
    // compared below give that place.
    const EndGameTeamContainer* first = results.GetTeamContainer(2);
    const EndGameTeamContainer* second = results.GetTeamContainer(0);
    const EndGameTeamContainer* third = results.GetTeamContainer(1);
    ASSERT_TRUE(first && second && third);
    EXPECT_LT(first->GetTransform().SiblingIndex(), second->GetTransform().SiblingIndex());
    EXPECT_LT(second->GetTransform().SiblingIndex(), third->GetTransform().SiblingIndex());
    EXPECT_EQ(first->teamTitle->text, "(#1) Buzzards    (0 pts)");
    EXPECT_EQ(third->teamTitle->text, "(#3) Rattlers    (0 pts)");

    // Two rows of one guid fill one box, the later values winning; a row without a guid makes no box.
    ASSERT_EQ(first->PlayerCount(), 1u);
    EXPECT_EQ(first->GetPlayerContainer("p2")->statsText->text,
              "9 Spawned units\n2 Killed units\n1 Buildings destroyed");
    // The level is not part of the summary row. It comes from the connected player, which Player
    // creates at level 7.
    EXPECT_EQ(first->GetPlayerContainer("p2")->playerLevelText->text, "7");
    EXPECT_EQ(third->PlayerCount(), 1u);
    EXPECT_EQ(third->GetPlayerContainer("left")->playerLevelText->text, "") << "a player who left keeps the template's";
    EXPECT_TRUE(second->GetPlayerContainer(MyGuid())->selfImage->ActiveSelf());
    EXPECT_FALSE(first->GetPlayerContainer("p2")->selfImage->ActiveSelf());
    // One player would make the formula's 70: a box is never narrower than 400.
    EXPECT_FLOAT_EQ(first->containerRtrsf->Size().x, 400);
    // The width grows in steps of 330 from the formula's 70: five players give 70 + 2 x 330 = 730,
    // and a sixth adds a step, 70 + 3 x 330 = 1060.
    EXPECT_FLOAT_EQ(EndGameTeamContainer::WidthFor(5), 730);
    EXPECT_FLOAT_EQ(EndGameTeamContainer::WidthFor(6), 1060);

    // A second summary replaces the whole board.
    stc_MatchSummary again;
    // One row and no ranks. Boxes are made from the rows, so teams 0 and 1 disappear from the
    // board although they still exist in the match.
    again.playerStatsArray = {row("p2", "Doc", 2, 1)};
    Feed(again);
    Frames(1);
    EXPECT_EQ(results.TeamCount(), 1u);
    EXPECT_EQ(results.GetTeamContainer(2)->teamTitle->text, "") << "unranked teams stay untitled";

    stc_EndingMatchInfo info;
    info.rank = 1;
    info.xp = 120;
    // A negative gain is valid input and must not end in a report.
    info.tchotcho = -3;
    // Counted in seconds: 95 is one minute and 35 seconds, shown as 01:35 with both parts padded
    // to two digits.
    info.matchDuration = 95;
    Feed(info);
    EXPECT_EQ(results.resultTitleText->text, "Victory!");
    EXPECT_EQ(results.timeText->text, "Duration: 01:35");
    // Rank 1 alone has been shown as a victory; feeding rank 2 to the same open panel must replace
    // the title, not keep the first one.
    info.rank = 2;
    Feed(info);
    EXPECT_EQ(results.resultTitleText->text, "Defeat");
    EXPECT_EQ(NewReports(), 0);
}

TEST_F(MatchFlowTest, MatchMessagesOutsideAMatchFailWithoutLeavingTheMenusStateless)
{
    EnterMatch();
    Core::Instance().modeManager->ChangeMode("StartMode");
    ASSERT_TRUE(RunUntil([] { return ModeName() == "StartMode"; }));
    Frames(2);
    const AbstractState* before = Core::Instance().modeManager->CurrentState();
    // Counted again here, after the return to the menus, so that only the three messages below can
    // raise it.
    const int reports = Reports();
    Feed(stc_MatchSummary{});
    Feed(StateUpdate(EMatchState::InProgress, 5));
    Feed(stc_EndingMatchInfo{});
    EXPECT_EQ(Reports(), reports + 2) << "the ending info without its panel does nothing";
    // The handlers fail outside a match, and they must do so without having replaced the menu's
    // current state; comparing the pointers shows it is still the very same object.
    EXPECT_EQ(Core::Instance().modeManager->CurrentState(), before);
}

TEST_F(MatchFlowTest, TheQuitMenuClosesOnStayAndLeavesForTheMainMenuOnQuit)
{
    EnterMatch();
    Feed(Duel());
    GameMenuPanel& menu = Panel<GameMenuPanel>("GameMenuPanel");
    EXPECT_TRUE(menu.isDisplay());
    menu.DisplayMenuCanvas(true);
    EXPECT_TRUE(menu.menuObject->ActiveSelf());
    // False means stay: the menu object closes and the match goes on. True, used below, means
    // quit.
    menu.OnQuitChoiceButtonClicked(false);
    EXPECT_FALSE(menu.menuObject->ActiveSelf());
    EXPECT_EQ(ModeName(), "GameMode");
    menu.OnQuitChoiceButtonClicked(true);
    // Read straight after the click, before any frame runs: the state to open is stored first, and
    // the change of mode follows in later frames.
    EXPECT_EQ(Core::Instance().modeManager->targetStateOnModeChange, GameMode::MAIN_MENU_STATE);
    ASSERT_TRUE(RunUntil([] { return ModeName() == "StartMode"; }));
    EXPECT_EQ(Core::Instance().networkManager->ServerTime(), 0u) << "leaving a match resets the clock";
    EXPECT_TRUE(Core::Instance().teamManager->GetAllTeams().empty());
}

} // namespace
} // namespace morvale::testing
