/*
 * Carries the match from state changes and roster updates through to its results. State updates go
 * to the current match mode, roster changes to the team manager, and both roster and option
 * updates are then announced as events. The results arrive in two messages that fill the same
 * panel: the summary switches the mode to its end state and requires the panel, while the ending
 * info is dropped if the panel is not loaded.
 */
#include "handlers/HandlerGroups.h"

#include "core/Core.h"
#include "core/events/EventArgs.h"
#include "core/events/EventManager.h"
#include "core/ui/UIManager.h"
#include "match/mode/GameMode.h"
#include "match/results/EndGamePanel.h"
#include "match/teams/PlayerInfo.h"
#include "match/teams/TeamManager.h"
#include "protocol/records/MatchFlowMessages.h"
#include "protocol/records/MatchSetupMessages.h"

#include <stdexcept>

namespace morvale
{

namespace
{

constexpr const char* END_GAME_PANEL = "EndGamePanel";

// Turns a missing match mode into an exception that names the message, which the guard from Bind
// then reports.
GameMode& RequireMatchMode(const char* a_message)
{
    GameMode* mode = GameMode::Current();
    if (!mode)
        throw std::runtime_error(std::string(a_message) + " outside the match mode");
    return *mode;
}

// Asks IsLoaded first, so GetPanel is called only for a loaded panel. Null is a normal result, and
// each caller decides whether it is a failure.
EndGamePanel* LoadedResults()
{
    UIManager& ui = Need(Core::Instance().uiManager, "panel manager");
    return ui.IsLoaded(END_GAME_PANEL) ? ui.GetPanel<EndGamePanel>(END_GAME_PANEL) : nullptr;
}

} // namespace

void PacketManager::stc_MatchStateUpdate_Action(const stc_MatchStateUpdate& a_message, _ENetPeer*)
{
    RequireMatchMode(stc_MatchStateUpdate::NAME).MatchUpdate(static_cast<EMatchState>(a_message.state), a_message.time);
}

void PacketManager::stc_UpdateConnectedPlayers_Action(const stc_UpdateConnectedPlayers& a_message, _ENetPeer*)
{
    // Removals run before additions, so a player in both lists ends up present with fresh data.
    // The event fires last, when listeners can read the finished roster.
    Core& core = Core::Instance();
    TeamManager& teams = Need(core.teamManager, "team register");
    for (const stc_UpdateConnectedPlayers::PlayerGuid& gone : a_message.disconnectedPlayers)
        teams.RemovePlayerByGuid(gone.guid);
    for (const stc_UpdateConnectedPlayers::PlayerData& player : a_message.connectedPlayers)
        teams.AddPlayer(std::make_shared<PlayerInfo>(player));
    Need(core.eventManager, "event manager").FireEvent("UpdateConnectedPlayers");
}

void PacketManager::stc_OptionUpdate_Action(const stc_OptionUpdate& a_message, _ENetPeer*)
{
    // The arguments live on the stack: the pointer given to the event is valid only until this
    // handler returns.
    EventArgs args(static_cast<int32_t>(a_message.options));
    Need(Core::Instance().eventManager, "event manager").FireEvent("OnPlayerOptionReceive", &args);
}

void PacketManager::stc_MatchSummary_Action(const stc_MatchSummary& a_message, _ENetPeer*)
{
    // Outside a match the current mode has no results state: changing to it would leave the menus without any.
    GameMode& mode = RequireMatchMode(stc_MatchSummary::NAME);
    // The panel is looked up only after the state change, so if it is not loaded the handler fails
    // with the mode already switched.
    mode.ChangeState("EndGameState");
    EndGamePanel* results = LoadedResults();
    if (!results)
        throw std::runtime_error("No panel EndGamePanel is loaded");
    results->SetStats(a_message);
}

void PacketManager::stc_EndingMatchInfo_Action(const stc_EndingMatchInfo& a_message, _ENetPeer*)
{
    if (EndGamePanel* results = LoadedResults())
        results->SetEndingMatchInfo(a_message.rank, a_message.tchotcho, a_message.xp, a_message.teamScore,
                                    a_message.matchDuration);
}

void BindMatchFlowHandlers(PacketManager& a_packets)
{
    Bind(a_packets, &PacketManager::stc_MatchStateUpdate_Action);
    Bind(a_packets, &PacketManager::stc_UpdateConnectedPlayers_Action);
    Bind(a_packets, &PacketManager::stc_OptionUpdate_Action);
    Bind(a_packets, &PacketManager::stc_MatchSummary_Action);
    Bind(a_packets, &PacketManager::stc_EndingMatchInfo_Action);
}

} // namespace morvale
