/*
 * Runs the faction match list while it is the current state: it asks the home server for matches
 * on entry and then at a fixed period, and passes clicks and join answers on to MatchJoin. Queries
 * leave through the packet manager, and answers to a join come back through its success and
 * failure events. RegisterEvents and UnregisterEvents have to stay mirror images, because both
 * managers are given this object as the listener.
 */
#include "menus/faction/PokemapTabState.h"

#include "core/Core.h"
#include "core/events/EventManager.h"
#include "core/loc/LocalizationManager.h"
#include "core/overlays/PopUpPanel.h"
#include "core/ui/UIManager.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Object.h"
#include "menus/faction/PokemapPanel.h"
#include "menus/mainmenu/MainMenuMatchItem.h"
#include "menus/navbar/NavBarPanel.h"
#include "protocol/PacketManager.h"
#include "protocol/records/ClientMessages.h"

#include <fmt/format.h>

namespace morvale
{

namespace
{

constexpr const char* FIGHT_EVENT = "OnClickFightButton";
constexpr const char* SWAP_FACTION_EVENT = "SwapFaction";

NavBarPanel* NavBar()
{
    UIManager* ui = Core::Instance().uiManager.get();
    // The loaded check comes first, so a bar that is not loaded gives null and GetPanel is not
    // called for it.
    return ui && ui->IsLoaded("NavBarPanel") ? ui->GetPanel<NavBarPanel>("NavBarPanel") : nullptr;
}

} // namespace

void PokemapTabState::Enter()
{
    AbstractState::Enter();
    m_pokemapPanel = Core::Instance().uiManager->GetPanel<PokemapPanel>("PokemapPanel");
    // The faction list has no tab of its own on the bar: none is lit while it is current.
    if (NavBarPanel* navBar = NavBar())
        navBar->ChangeSelectedTab(NavBarPanel::ETabState::None);
    Core::Instance().packetManager->SendClientToServerInfo(EServerType::Home, cts_QueryMatchList{}, 0,
                                                           EEnetPacketFlag::Reliable);
    // Entry has just sent a query, so the next one is a full period away.
    m_lastServerListUpdate = 0;
}

void PokemapTabState::Manage()
{
    // Counts frame time rather than calls, so the period does not depend on the frame rate. At
    // 9.99 seconds a frame of 0.02 gives 10.01, which sends a query and starts again from 0.
    m_lastServerListUpdate += engine::Clock::Get().DeltaTime();
    if (m_lastServerListUpdate >= SERVER_LIST_PERIOD)
    {
        Core::Instance().packetManager->SendClientToServerInfo(EServerType::Home, cts_QueryMatchList{}, 0,
                                                               EEnetPacketFlag::Reliable);
        // What ran past the period is dropped, not carried into the next one.
        m_lastServerListUpdate = 0;
    }
}

void PokemapTabState::RegisterEvents()
{
    EventManager& events = *Core::Instance().eventManager;
    events.RegisterEvent(FIGHT_EVENT, this, &PokemapTabState::OnClickFightButton);
    events.RegisterEvent(MainMenuMatchItem::SELECTED_EVENT, this, &PokemapTabState::OnServerSelected);
    events.RegisterEvent(SWAP_FACTION_EVENT, this, &PokemapTabState::SwapFaction);
    PacketManager& packets = *Core::Instance().packetManager;
    packets.OnMatchJoinSuccess.Add(this, &PokemapTabState::OnMatchJoinSuccess);
    packets.OnMatchJoinFailure.Add(this, &PokemapTabState::OnMatchJoinFailure);
}

void PokemapTabState::UnregisterEvents()
{
    // Both managers are tested for null here, whereas RegisterEvents needs both to exist. Each
    // removal names the same listener and method as its counterpart there.
    if (PacketManager* packets = Core::Instance().packetManager.get())
    {
        packets->OnMatchJoinSuccess.Remove(this, &PokemapTabState::OnMatchJoinSuccess);
        packets->OnMatchJoinFailure.Remove(this, &PokemapTabState::OnMatchJoinFailure);
    }
    if (EventManager* events = Core::Instance().eventManager.get())
    {
        events->UnregisterEvent(FIGHT_EVENT, this, &PokemapTabState::OnClickFightButton);
        events->UnregisterEvent(MainMenuMatchItem::SELECTED_EVENT, this, &PokemapTabState::OnServerSelected);
        events->UnregisterEvent(SWAP_FACTION_EVENT, this, &PokemapTabState::SwapFaction);
    }
}

void PokemapTabState::OnClickFightButton()
{
    m_join.Fight();
}

void PokemapTabState::OnServerSelected(EventArgs& a_args)
{
    m_join.OnServerSelected(a_args);
}

void PokemapTabState::SwapFaction() {}

// The signature of the packet manager's event.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void PokemapTabState::OnMatchJoinSuccess(std::string a_address, uint16_t a_port)
{
    MatchJoin::HandOver(*this, a_address, a_port);
}

void PokemapTabState::OnMatchJoinFailure(uint8_t a_errorId)
{
    const LocalizationManager& loc = LocalizationManager::Instance();
    // fmt::runtime is needed because the pattern is a localized text known only at run time. Its
    // placeholders must fit the single integer argument, as fmt throws on a pattern that does not.
    const std::string text = fmt::format(fmt::runtime(loc.GetLoc("Faction_JoinRefused")), static_cast<int>(a_errorId));
    Core::Instance().popupPanel()->DisplayPopUp(loc.GetLoc("Popup_Error_Title"), text, REFUSAL_WIDTH, REFUSAL_HEIGHT);
    MatchJoin::Refused();
}

} // namespace morvale
