/*
 * Shows two unrelated things on one bar: the highlight of a tab, set by number, and the player's
 * counters, pulled from the player manager. Pressing a tab does not move the highlight:
 * OnTabChange only asks the current mode for another state, and the highlight waits for a separate
 * call to ChangeSelectedTab.
 */
#include "menus/navbar/NavBarPanel.h"

#include "core/Core.h"
#include "core/events/EventManager.h"
#include "core/modes/AbstractMode.h"
#include "core/modes/ModeManager.h"
#include "engine/scene/Object.h"
#include "engine/ui/Label.h"
#include "match/PlayerManager.h"

namespace morvale
{

namespace
{

constexpr const char* PLAYER_DATA_EVENT = "PlayerDataUpdate";

} // namespace

void NavBarPanel::Describe(engine::Class<NavBarPanel>& a_class)
{
    a_class.Field("shopSelectionImage", &NavBarPanel::shopSelectionImage)
        .Field("handEditSelectionImage", &NavBarPanel::handEditSelectionImage)
        .Field("mainMenuSelectionImage", &NavBarPanel::mainMenuSelectionImage)
        .Field("clanSelectionImage", &NavBarPanel::clanSelectionImage)
        .Field("playerThune", &NavBarPanel::playerThune)
        .Field("playerMojo", &NavBarPanel::playerMojo)
        .Operation("OnTabChange", &NavBarPanel::OnTabChange)
        .Operation("ChangeSelectedTab", &NavBarPanel::ChangeSelectedTabByNumber)
        .Operation("UpdatePlayerData", &NavBarPanel::UpdatePlayerData);
}

void NavBarPanel::OnTabChange(const std::string& a_stateName)
{
    // Without a current mode the press is dropped.
    if (AbstractMode* mode = Core::Instance().modeManager->CurrentMode())
        mode->ChangeState(a_stateName);
}

void NavBarPanel::ChangeSelectedTab(ETabState a_tab)
{
    // ChangeSelectedTabByNumber casts its int unchecked, so values outside the enumeration do
    // arrive here; 7, for instance, returns before any image is touched.
    switch (a_tab)
    {
    case ETabState::None:
    case ETabState::Shop:
    case ETabState::HandEdit:
    case ETabState::MainMenu:
    case ETabState::Clan:
        break;
    default:
        return;
    }
    const auto show = [](const engine::Ref<engine::Object>& a_image, bool a_shown)
    {
        if (engine::Object* image = a_image.Get())
            image->SetActive(a_shown);
    };
    // Each image is compared by itself, so the former highlight goes without being remembered:
    // Clan (4) turns the first three off and the last on, and None matches no image.
    show(shopSelectionImage, a_tab == ETabState::Shop);
    show(handEditSelectionImage, a_tab == ETabState::HandEdit);
    show(mainMenuSelectionImage, a_tab == ETabState::MainMenu);
    show(clanSelectionImage, a_tab == ETabState::Clan);
}

void NavBarPanel::UpdatePlayerData()
{
    // The player manager must exist by the time the bar is displayed; the labels may be missing,
    // each without affecting the other.
    const PlayerManager& player = *Core::Instance().playerManager;
    if (engine::Label* thune = playerThune.Get())
        thune->SetText(std::to_string(player.thune));
    if (engine::Label* mojo = playerMojo.Get())
        mojo->SetText(std::to_string(player.mojo));
}

void NavBarPanel::OnDisplay()
{
    UIPanel::OnDisplay();
    UpdatePlayerData();
}

void NavBarPanel::RegisterEvents()
{
    UIPanel::RegisterEvents();
    Core::Instance().eventManager->RegisterEvent(PLAYER_DATA_EVENT, this, &NavBarPanel::UpdatePlayerData);
}

void NavBarPanel::UnregisterEvents()
{
    UIPanel::UnregisterEvents();
    // Names the same event, object and method as the registration. Unlike there, a missing event
    // manager is accepted here.
    if (EventManager* events = Core::Instance().eventManager.get())
        events->UnregisterEvent(PLAYER_DATA_EVENT, this, &NavBarPanel::UpdatePlayerData);
}

} // namespace morvale
