/*
 * Turns the server's answers about match lists, creation, joining and matchmaking into panel
 * updates, pop-ups and events. A successful join and a matchmaking response take the same route:
 * the session token is stored with the player manager, then the address and port are raised
 * through OnMatchJoinSuccess. Failures notify listeners before they show a pop-up. The helpers
 * throw when a manager or panel they need is absent, which ends the handler but leaves its earlier
 * steps in effect.
 */
#include "core/Core.h"
#include "core/events/EventManager.h"
#include "core/overlays/PopUpPanel.h"
#include "core/ui/UIManager.h"
#include "core/util/TempStorage.h"
#include "handlers/HandlerGroups.h"
#include "match/PlayerManager.h"
#include "menus/faction/PokemapPanel.h"
#include "menus/mainmenu/MainMenuMatchItem.h"
#include "menus/mainmenu/MainMenuTabPanel.h"
#include "menus/mainmenu/MatchLineList.h"
#include "protocol/records/HomeMessages.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace morvale
{

namespace
{

constexpr int RESULT_POPUP_WIDTH = 400;
constexpr int RESULT_POPUP_HEIGHT = 150;
constexpr int MATCHMAKING_POPUP_WIDTH = 500;
constexpr int MATCHMAKING_POPUP_HEIGHT = 200;
/// The failure of a matchmaking that the player cancelled: the waiting sheet closes without a word.
constexpr uint8_t MATCHMAKING_CANCELLED = 1;

/// A manager of the core, or a failure of the message when it is not there.
EventManager& Events()
{
    return Need(Core::Instance().eventManager.get(), "event manager");
}

/// The text of a refusal by its number: the known ones by name, any other as "Reason #n".
std::string Reason(uint8_t a_errorId, std::initializer_list<const char*> a_known)
{
    // The number is an index into the list: with {"Server error", "Invalid match"}, 1 gives
    // "Invalid match" and 2 gives "Reason #2". The text is copied into the returned string, so the
    // temporary list need not outlive the call.
    if (a_errorId < a_known.size())
        return a_known.begin()[a_errorId];
    return fmt::format("Reason #{0}", static_cast<int>(a_errorId));
}

void PopUp(const std::string& a_title, const std::string& a_text, int a_width, int a_height)
{
    Need(Core::Instance().popupPanel(), "pop-up panel").DisplayPopUp(a_title, a_text, a_width, a_height);
}

MainMenuTabPanel& MainMenu()
{
    // Throws instead of returning null, so handlers can use the panel without a check of their
    // own.
    UIManager& ui = Need(Core::Instance().uiManager.get(), "panel manager");
    MainMenuTabPanel* panel = ui.GetPanel<MainMenuTabPanel>("MainMenuTabPanel");
    if (!panel)
        throw std::runtime_error("No panel MainMenuTabPanel");
    return *panel;
}

void Fire(const char* a_event)
{
    Events().FireEvent(a_event);
}

/// A join answer and a matchmaking result both hand over a game server.
void HandOverGameServer(PacketManager& a_packets, const std::string& a_address, uint16_t a_port,
                        const std::string& a_token)
{
    // The token is stored before the event is raised, so a listener that connects at once finds
    // the token of this match. It is stored even when nobody listens.
    Need(Core::Instance().playerManager.get(), "player manager").matchSessionToken = a_token;
    if (a_packets.OnMatchJoinSuccess.Count() > 0)
        a_packets.OnMatchJoinSuccess.Raise(a_address, a_port);
}

} // namespace

void BindMatchmakingHandlers(PacketManager& a_packets)
{
    Bind(a_packets, &PacketManager::stc_MatchList_Action);
    Bind(a_packets, &PacketManager::stc_MatchTypeList_Action);
    Bind(a_packets, &PacketManager::stc_MatchCreateSuccess_Action);
    Bind(a_packets, &PacketManager::stc_MatchCreateFailure_Action);
    Bind(a_packets, &PacketManager::stc_MatchJoinSuccess_Action);
    Bind(a_packets, &PacketManager::stc_MatchJoinFailure_Action);
    Bind(a_packets, &PacketManager::stc_MatchmakingResponse_Action);
    Bind(a_packets, &PacketManager::stc_MatchmakingUpdate_Action);
    Bind(a_packets, &PacketManager::stc_MatchmakingFailure_Action);
    Bind(a_packets, &PacketManager::stc_MatchmakingOptionList_Action);
}

void PacketManager::stc_MatchList_Action(const stc_MatchList& a_message, _ENetPeer*)
{
    // This call must stay first: MainMenu() throws when there is no UI manager, which is why the
    // lookup below uses it without a check. The main menu panel is required, the faction panel
    // optional.
    ShowMatchList(MainMenu(), a_message.matches);
    // The faction list shows the same matches, when the menus have it.
    if (PokemapPanel* faction = Core::Instance().uiManager->GetPanel<PokemapPanel>("PokemapPanel"))
        ShowMatchList(*faction, a_message.matches);
}

void PacketManager::stc_MatchTypeList_Action(const stc_MatchTypeList& a_message, _ENetPeer*)
{
    // Also fails when the main menu panel is absent; the types are not kept for later.
    MainMenu().SetMatchTypeList(a_message.matchTypes);
}

void PacketManager::stc_MatchCreateSuccess_Action(const stc_MatchCreateSuccess&, _ENetPeer*)
{
    PopUp("Success", "Match creation success !", RESULT_POPUP_WIDTH, RESULT_POPUP_HEIGHT);
    Fire("OnMatchCreationSuccess");
}

void PacketManager::stc_MatchCreateFailure_Action(const stc_MatchCreateFailure& a_message, _ENetPeer*)
{
    // The event comes first, so listeners learn of the failure even if the pop-up cannot be shown.
    Fire("OnMatchCreationFailed");
    // Refusal numbers are specific to each message: 1 means exceeded capacity here, but an invalid
    // match in a join failure.
    const std::string reason = Reason(a_message.errorId, {"Server error", "Resource capacity exceeded"});
    PopUp("Error", fmt::format("Fail to create match.\n{0}", reason), RESULT_POPUP_WIDTH, RESULT_POPUP_HEIGHT);
}

void PacketManager::stc_MatchJoinSuccess_Action(const stc_MatchJoinSuccess& a_message, _ENetPeer*)
{
    HandOverGameServer(*this, a_message.address, a_message.port, a_message.token);
}

void PacketManager::stc_MatchmakingResponse_Action(const stc_MatchmakingResponse& a_message, _ENetPeer*)
{
    HandOverGameServer(*this, a_message.address, a_message.port, a_message.token);
}

void PacketManager::stc_MatchJoinFailure_Action(const stc_MatchJoinFailure& a_message, _ENetPeer*)
{
    // Listeners receive the raw error number, while the player sees it as text in the pop-up.
    if (OnMatchJoinFailure.Count() > 0)
        OnMatchJoinFailure.Raise(a_message.errorId);
    const std::string reason = Reason(a_message.errorId, {"Server error", "Invalid match"});
    PopUp("Error", fmt::format("Fail to join match.\n{0}", reason), RESULT_POPUP_WIDTH, RESULT_POPUP_HEIGHT);
}

void PacketManager::stc_MatchmakingOptionList_Action(const stc_MatchmakingOptionList& a_message, _ENetPeer*)
{
    TempStorage& storage = Need(Core::Instance().tempStorage.get(), "temporary storage");
    // The message replaces the stored options as a whole, so an empty list leaves none. A game
    // type without options adds nothing and thus disappears from the storage.
    storage.ClearAllMatchmakingOptions();
    for (const stc_MatchmakingOptionList::Gametype& gametype : a_message.gametypes)
        for (const stc_MatchmakingOptionList::Gametype::OptionName& option : gametype.options)
            storage.AddMatchmakingOption(gametype.gametypeName, option.optionName);
    // Fired after the last option is added, so listeners never read a half-filled list.
    Fire("MatchmakingOptionListUpdate");
}

void PacketManager::stc_MatchmakingUpdate_Action(const stc_MatchmakingUpdate& a_message, _ENetPeer*)
{
    // Stays empty for an unknown step; the time left is then still shown, below a blank first
    // line.
    std::string step;
    switch (a_message.step)
    {
    case 0:
        step = "Waiting...";
        break;
    case 1:
        step = fmt::format("Waiting for players... ({0})", a_message.waitingPlayers);
        break;
    case 2:
        step = "Match found !";
        break;
    default:
        break;
    }
    // Step 1 with 3 waiting players and an estimate of 20 gives "Waiting for players... (3)", then
    // "Time left: ~20s" on the next line.
    const std::string text = fmt::format("{0}\nTime left: ~{1}s", step, a_message.estimatedWaitTime);
    Events().FireEvent("OnMatchmakingUpdate", EventArgs(text, 0, 0, false, {}));
}

void PacketManager::stc_MatchmakingFailure_Action(const stc_MatchmakingFailure& a_message, _ENetPeer*)
{
    // Fired for every failure, cancellation included, because closing the waiting sheet must not
    // depend on whether a pop-up follows.
    Fire("OnMatchmakingCanceled");
    if (a_message.errorId == MATCHMAKING_CANCELLED)
        return;
    // Cancelled (1) never reaches the pop-up, so its place among the known reasons stays empty.
    const std::string reason = Reason(a_message.errorId, {"Server Error", "", "No match found"});
    // Error 2 shows "No match found", and a number beyond the list, such as 5, shows "Reason #5".
    PopUp("Erreur !", fmt::format("Matchmaking failed\n{0}", reason), MATCHMAKING_POPUP_WIDTH,
          MATCHMAKING_POPUP_HEIGHT);
}

} // namespace morvale
