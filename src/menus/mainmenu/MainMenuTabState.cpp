/*
 * Runs the main menu while it is the active state, linking the panel to the home server. Enter
 * finds the panel and asks for the matchmaking options, and Manage asks for the match list on a
 * countdown that other handlers shorten or restart. Button events become requests, and the answers
 * come back as events that open or close the panel's waiting sheets. Selecting and joining a match
 * is left to m_join and MatchJoin, to which this state passes the selection, the fight click and
 * the server's reply.
 */
#include "menus/mainmenu/MainMenuTabState.h"

#include "core/Core.h"
#include "core/events/EventManager.h"
#include "core/modes/ModeManager.h"
#include "core/overlays/LoadingPanel.h"
#include "core/ui/UIManager.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Object.h"
#include "menus/mainmenu/MainMenuMatchItem.h"
#include "menus/mainmenu/MainMenuTabPanel.h"
#include "menus/navbar/NavBarPanel.h"
#include "net/ServerManager.h"
#include "protocol/PacketManager.h"
#include "protocol/records/ClientMessages.h"

namespace morvale
{

namespace
{

// RegisterEvents and UnregisterEvents share these names, so each handler is removed under the name
// it was added with.
constexpr const char* FIGHT_EVENT = "OnClickFightButton";
constexpr const char* CREATION_SUCCESS_EVENT = "OnMatchCreationSuccess";
constexpr const char* CREATION_FAILED_EVENT = "OnMatchCreationFailed";
constexpr const char* START_MATCHMAKING_EVENT = "StartMatchmaking";
constexpr const char* CANCEL_MATCHMAKING_EVENT = "CancelMatchmaking";
constexpr const char* MATCHMAKING_CANCELED_EVENT = "OnMatchmakingCanceled";
constexpr const char* MATCHMAKING_UPDATE_EVENT = "OnMatchmakingUpdate";

void SendHome(const ClientToServerInfo& a_record)
{
    Core::Instance().packetManager->SendClientToServerInfo(EServerType::Home, a_record, 0, EEnetPacketFlag::Reliable);
}

} // namespace

void MainMenuTabState::Enter()
{
    AbstractState::Enter();
    m_mainMenuTabPanel = Core::Instance().uiManager->GetPanel<MainMenuTabPanel>("MainMenuTabPanel");
    UIManager& ui = *Core::Instance().uiManager;
    if (ui.IsLoaded("NavBarPanel"))
        if (NavBarPanel* navBar = ui.GetPanel<NavBarPanel>("NavBarPanel"))
            navBar->ChangeSelectedTab(NavBarPanel::ETabState::MainMenu);
    if (LoadingPanel* loading = Core::Instance().loadingPanel())
        loading->Hide();
    // At zero, the first frame with any time on its clock takes the countdown below zero, and
    // Manage sends the first list query at once.
    m_nextServerListUpdate = 0;
    SendHome(cts_QueryMatchmakingOptionList{});
}

void MainMenuTabState::OnServerAuthSuccess(EServerType a_serverType)
{
    // What was asked on a connection that has since been lost went with it, and a restarted server may offer other
    // game types: a new home session asks again, or the quick match would stay without its lists.
    if (a_serverType != EServerType::Home)
        return;
    m_nextServerListUpdate = 0;
    SendHome(cts_QueryMatchmakingOptionList{});
}

// The countdown is set anew, not added to, so a frame longer than several periods sends one query
// instead of a burst.
void MainMenuTabState::Manage()
{
    m_nextServerListUpdate -= engine::Clock::Get().DeltaTime();
    if (m_nextServerListUpdate < 0)
    {
        SendHome(cts_QueryMatchList{});
        m_nextServerListUpdate = SERVER_LIST_PERIOD;
    }
}

void MainMenuTabState::RegisterEvents()
{
    EventManager& events = *Core::Instance().eventManager;
    events.RegisterEvent(FIGHT_EVENT, this, &MainMenuTabState::OnClickFightButton);
    events.RegisterEvent(MainMenuMatchItem::SELECTED_EVENT, this, &MainMenuTabState::OnServerSelected);
    events.RegisterEvent(CREATION_SUCCESS_EVENT, this, &MainMenuTabState::OnMatchCreationSuccess);
    events.RegisterEvent(CREATION_FAILED_EVENT, this, &MainMenuTabState::OnMatchCreationFailed);
    events.RegisterEvent(START_MATCHMAKING_EVENT, this, &MainMenuTabState::StartMatchmaking);
    events.RegisterEvent(CANCEL_MATCHMAKING_EVENT, this, &MainMenuTabState::CancelMatchmaking);
    events.RegisterEvent(MATCHMAKING_CANCELED_EVENT, this, &MainMenuTabState::OnMatchmakingCanceled);
    events.RegisterEvent(MATCHMAKING_UPDATE_EVENT, this, &MainMenuTabState::OnMatchmakingUpdate);
    PacketManager& packets = *Core::Instance().packetManager;
    packets.OnMatchJoinSuccess.Add(this, &MainMenuTabState::OnMatchJoinSuccess);
    packets.OnMatchJoinFailure.Add(this, &MainMenuTabState::OnMatchJoinFailure);
    if (ServerManager* servers = Core::Instance().serverManager.get())
        servers->OnServerAuthSuccessAction.Add(this, &MainMenuTabState::OnServerAuthSuccess);
}

// Each manager is tested by itself, since one may be gone while the others still hold handlers of
// this state. The event manager comes last because its absence ends the method.
void MainMenuTabState::UnregisterEvents()
{
    if (ServerManager* servers = Core::Instance().serverManager.get())
        servers->OnServerAuthSuccessAction.Remove(this, &MainMenuTabState::OnServerAuthSuccess);
    if (PacketManager* packets = Core::Instance().packetManager.get())
    {
        packets->OnMatchJoinSuccess.Remove(this, &MainMenuTabState::OnMatchJoinSuccess);
        packets->OnMatchJoinFailure.Remove(this, &MainMenuTabState::OnMatchJoinFailure);
    }
    EventManager* events = Core::Instance().eventManager.get();
    if (!events)
        return;
    events->UnregisterEvent(FIGHT_EVENT, this, &MainMenuTabState::OnClickFightButton);
    events->UnregisterEvent(MainMenuMatchItem::SELECTED_EVENT, this, &MainMenuTabState::OnServerSelected);
    events->UnregisterEvent(CREATION_SUCCESS_EVENT, this, &MainMenuTabState::OnMatchCreationSuccess);
    events->UnregisterEvent(CREATION_FAILED_EVENT, this, &MainMenuTabState::OnMatchCreationFailed);
    events->UnregisterEvent(START_MATCHMAKING_EVENT, this, &MainMenuTabState::StartMatchmaking);
    events->UnregisterEvent(CANCEL_MATCHMAKING_EVENT, this, &MainMenuTabState::CancelMatchmaking);
    events->UnregisterEvent(MATCHMAKING_CANCELED_EVENT, this, &MainMenuTabState::OnMatchmakingCanceled);
    events->UnregisterEvent(MATCHMAKING_UPDATE_EVENT, this, &MainMenuTabState::OnMatchmakingUpdate);
}

// The click carries no line; the selection reached m_join earlier through OnServerSelected.
void MainMenuTabState::OnClickFightButton()
{
    m_join.Fight();
}

void MainMenuTabState::OnServerSelected(EventArgs& a_args)
{
    m_join.OnServerSelected(a_args);
}

void MainMenuTabState::OnMatchCreationSuccess()
{
    m_mainMenuTabPanel->MatchCreationResult(true);
    // Replaces whatever was left of the running period, so the next list query is timed from this
    // answer. A failed creation does the same.
    m_nextServerListUpdate = SERVER_LIST_AFTER_CREATION;
}

void MainMenuTabState::OnMatchCreationFailed()
{
    m_mainMenuTabPanel->MatchCreationResult(false);
    m_nextServerListUpdate = SERVER_LIST_AFTER_CREATION;
}

void MainMenuTabState::StartMatchmaking()
{
    MainMenuTabPanel& panel = *m_mainMenuTabPanel;
    cts_MatchmakingRequest request;
    request.gametype = panel.SelectedGametype();
    request.option = panel.SelectedGametypeOption();
    // Without both choices nothing is sent and no sheet opens, as no answer would come to close
    // it.
    if (request.gametype.empty() || request.option.empty())
        return;
    SendHome(request);
    // The sheet opens with an empty text, which OnMatchmakingUpdate fills with the server's words.
    panel.ShowMatchmakingWaiting(true, "");
}

void MainMenuTabState::CancelMatchmaking()
{
    // The waiting sheet stays until the server confirms.
    SendHome(cts_CancelMatchmaking{});
}

// The counterpart of StartMatchmaking's sheet, which closes here and not on the cancel click.
void MainMenuTabState::OnMatchmakingCanceled()
{
    m_mainMenuTabPanel->ShowMatchmakingWaiting(false);
}

// Shows the sheet as well as its text, so an update arriving while it is hidden opens it again.
void MainMenuTabState::OnMatchmakingUpdate(EventArgs& a_args)
{
    m_mainMenuTabPanel->ShowMatchmakingWaiting(true, a_args.strArg);
}

// The signature of the packet manager's event.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void MainMenuTabState::OnMatchJoinSuccess(std::string a_address, uint16_t a_port)
{
    // Passes this state along with the address and port from the server's reply; the selection
    // kept in m_join is not consulted here.
    MatchJoin::HandOver(*this, a_address, a_port);
}

// The byte that comes with the refusal is not used, so each refusal is handled the same way.
void MainMenuTabState::OnMatchJoinFailure(uint8_t)
{
    MatchJoin::Refused();
}

} // namespace morvale
