#pragma once

#include "core/modes/AbstractState.h"
#include "engine/scene/Ref.h"
#include "menus/mainmenu/MatchJoin.h"
#include "protocol/records/enums/TransportEnums.h"

#include <cstdint>
#include <string>

namespace morvale
{

struct EventArgs;
class MainMenuTabPanel;

/// The main menu's state: polls the home server for the open matches while it is current, asks again for its lists
/// when the home connection comes back, joins the selected one, runs matchmaking, and takes the player into the match
/// mode once the home server hands over a game server.
class MainMenuTabState : public AbstractState
{
public:
    /// Seconds between two match-list queries, and after a match-creation answer.
    static constexpr float SERVER_LIST_PERIOD = 5;
    static constexpr float SERVER_LIST_AFTER_CREATION = 2;

    void Enter() override;
    void Manage() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

    void OnClickFightButton();
    void OnServerSelected(EventArgs& a_args);
    void OnMatchCreationSuccess();
    void OnMatchCreationFailed();
    void StartMatchmaking();
    void CancelMatchmaking();
    void OnMatchmakingCanceled();
    void OnMatchmakingUpdate(EventArgs& a_args);
    void OnMatchJoinSuccess(std::string a_address, uint16_t a_port);
    void OnMatchJoinFailure(uint8_t a_errorId);
    /// A home session authenticated while the menu is up, after a lost connection: the menu's lists are asked again.
    void OnServerAuthSuccess(EServerType a_serverType);

    /// Null once the selected line has left the list.
    MainMenuMatchItem* selectedServer() const { return m_join.Selected(); }
    float nextServerListUpdate() const { return m_nextServerListUpdate; }

private:
    engine::Ref<MainMenuTabPanel> m_mainMenuTabPanel;
    MatchJoin m_join;
    float m_nextServerListUpdate = 0;
};

} // namespace morvale
