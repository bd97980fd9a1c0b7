#pragma once

#include "core/modes/AbstractState.h"
#include "engine/scene/Ref.h"

namespace morvale
{

struct EventArgs;
class GameLobbyPanel;
class HUDPanel;

/// Before the fight: the lobby. Redraws the team boxes when players come and go, announces the start, and hands over
/// to the fight or, for a match that ends before it began, to the results.
class StartGameState : public AbstractState
{
public:
    void Enter() override;
    void Manage() override;
    void Exit() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

    void OnMatchUpdate(EventArgs& a_args);
    void OnUpdateConnectedPlayers();

    static void Describe(engine::Class<StartGameState>&) {}

private:
    engine::Ref<GameLobbyPanel> m_lobbyPanel;
    engine::Ref<HUDPanel> m_hudPanel;
};

} // namespace morvale
