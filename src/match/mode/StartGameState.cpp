/*
 * Drives the time before the fight from two events. Enter looks up the lobby and HUD panels once
 * and keeps references to them; "UpdateConnectedPlayers" then refreshes the lobby, while
 * "MatchUpdate" carries the match state as an integer and decides whether to wait, announce or
 * change state.
 */
#include "match/mode/StartGameState.h"

#include "core/Core.h"
#include "core/events/EventArgs.h"
#include "core/events/EventManager.h"
#include "core/overlays/MessageManager.h"
#include "core/ui/UIManager.h"
#include "match/hud/HUDPanel.h"
#include "match/lobby/GameLobbyPanel.h"
#include "match/mode/GameMode.h"

namespace morvale
{

namespace
{

/// Seconds the announcements stay on screen.
constexpr float ANNOUNCE_SECONDS = 3;

// Checks that the panel is loaded before asking for it, so a missing panel gives null.
template <class T>
T* LoadedPanel(const std::string& a_name)
{
    UIManager& ui = *Core::Instance().uiManager;
    return ui.IsLoaded(a_name) ? ui.GetPanel<T>(a_name) : nullptr;
}

} // namespace

void StartGameState::Enter()
{
    AbstractState::Enter();
    m_lobbyPanel = LoadedPanel<GameLobbyPanel>("GameLobbyPanel");
    m_hudPanel = LoadedPanel<HUDPanel>("HUDPanel");
    if (HUDPanel* hud = m_hudPanel.Get())
        hud->UpdateCards();
}

void StartGameState::Manage()
{
    AbstractState::Manage();
}

void StartGameState::Exit()
{
    AbstractState::Exit();
}

void StartGameState::RegisterEvents()
{
    EventManager& events = *Core::Instance().eventManager;
    events.RegisterEvent("MatchUpdate", this, &StartGameState::OnMatchUpdate);
    events.RegisterEvent("UpdateConnectedPlayers", this, &StartGameState::OnUpdateConnectedPlayers);
}

// Mirrors RegisterEvents pair by pair: an event added there needs its removal here, with the same
// name and method.
void StartGameState::UnregisterEvents()
{
    EventManager& events = *Core::Instance().eventManager;
    events.UnregisterEvent("MatchUpdate", this, &StartGameState::OnMatchUpdate);
    events.UnregisterEvent("UpdateConnectedPlayers", this, &StartGameState::OnUpdateConnectedPlayers);
    AbstractState::UnregisterEvents();
}

void StartGameState::OnMatchUpdate(EventArgs& a_args)
{
    MessageManager& messages = *Core::Instance().messageManager;
    // The state arrives as a plain integer; a value outside the enum lands in default and changes
    // nothing.
    switch (static_cast<EMatchState>(a_args.intArg))
    {
    case EMatchState::Finished:
        CurrentMode()->ChangeState("EndGameState");
        break;
    case EMatchState::InProgress:
        messages.DisplayNormalMessage("Fight !", ANNOUNCE_SECONDS);
        CurrentMode()->ChangeState("GameState");
        break;
    // Only announces: the lobby stays the current state until InProgress arrives.
    case EMatchState::Starting:
        messages.DisplayNormalMessage("La partie va commencer !", ANNOUNCE_SECONDS);
        break;
    case EMatchState::Lobby:
    case EMatchState::Waiting:
    default:
        break;
    }
}

void StartGameState::OnUpdateConnectedPlayers()
{
    m_lobbyPanel->UpdateAllTeamBoxes();
}

} // namespace morvale
