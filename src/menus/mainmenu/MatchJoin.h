#pragma once

#include "engine/scene/Ref.h"

#include <cstdint>
#include <string>

namespace morvale
{

struct EventArgs;
class AbstractState;
class MainMenuMatchItem;

/// What a match-list state does with its lines: keeps the selected line, joins its match, and follows the home
/// server's answer into the match mode. The main menu and the faction list each keep one, so each has its own
/// selection and its own request ids.
class MatchJoin
{
public:
    static constexpr int WARNING_WIDTH = 700;
    static constexpr int WARNING_HEIGHT = 125;
    static constexpr const char* MATCH_MODE = "GameMode";

    /// The event's line (a `Ref<MainMenuMatchItem>` in its object argument) becomes the selection, shown selected,
    /// and the former one is shown unselected; an event without a line clears the selection.
    void OnServerSelected(EventArgs& a_args);
    void Select(MainMenuMatchItem* a_line);
    /// Null once the selected line has been removed from its list.
    MainMenuMatchItem* Selected() const;

    /// Without a selection, or with a hand that is not valid, a warning pop-up and false. Otherwise keeps the line's
    /// match as the player's, sends `cts_MatchJoinRequest` to the home server with the next request id, shows the
    /// loading screen and returns true.
    bool Fight();

    /// The home server hands over a game server: keeps its address, shows the loading screen and changes to the
    /// match mode, at once when the entity templates are loaded, else from a routine of a_owner once they are.
    static void HandOver(AbstractState& a_owner, const std::string& a_address, uint16_t a_port);
    /// A refused join: the loading screen goes; the refusal's own pop-up is the protocol's.
    static void Refused();

    uint8_t nextRequestId() const { return m_matchJoinRequestId; }

private:
    engine::Ref<MainMenuMatchItem> m_selectedServer;
    uint8_t m_matchJoinRequestId = 0;
};

} // namespace morvale
