#pragma once

#include "core/modes/AbstractState.h"
#include "engine/scene/Ref.h"
#include "menus/mainmenu/MatchJoin.h"

#include <cstdint>
#include <string>

namespace morvale
{

struct EventArgs;
class MainMenuMatchItem;
class PokemapPanel;

/// The faction match list's state: polls the home server for the open matches while it is current, joins the
/// selected poke line's match and follows the home server into the match mode, as the main menu does.
class PokemapTabState : public AbstractState
{
public:
    /// Seconds of frame time between two match-list queries.
    static constexpr float SERVER_LIST_PERIOD = 10;
    static constexpr int REFUSAL_WIDTH = 400;
    static constexpr int REFUSAL_HEIGHT = 150;

    void Enter() override;
    void Manage() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

    void OnClickFightButton();
    void OnServerSelected(EventArgs& a_args);
    /// The faction swap: nothing to swap to yet.
    void SwapFaction();
    void OnMatchJoinSuccess(std::string a_address, uint16_t a_port);
    void OnMatchJoinFailure(uint8_t a_errorId);

    /// Null once the selected line has left the list.
    MainMenuMatchItem* selectedServer() const { return m_join.Selected(); }
    uint8_t nextRequestId() const { return m_join.nextRequestId(); }
    float lastServerListUpdate() const { return m_lastServerListUpdate; }

private:
    engine::Ref<PokemapPanel> m_pokemapPanel;
    MatchJoin m_join;
    float m_lastServerListUpdate = 0;
};

} // namespace morvale
