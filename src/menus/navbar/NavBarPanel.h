#pragma once

#include "core/ui/UIPanel.h"

#include <cstdint>
#include <string>

namespace engine
{
class Label;
}

namespace morvale
{

/// The bar along the bottom of the menus: one tab per front-end screen, the highlight of the current one, and the
/// player's thune and mojo. A tab button changes the start mode's state by the tab state's class name.
class NavBarPanel : public UIPanel
{
public:
    enum class ETabState : int32_t
    {
        None = 0,
        Shop = 1,
        HandEdit = 2,
        MainMenu = 3,
        Clan = 4,
    };

    engine::Ref<engine::Object> shopSelectionImage;
    engine::Ref<engine::Object> handEditSelectionImage;
    engine::Ref<engine::Object> mainMenuSelectionImage;
    engine::Ref<engine::Object> clanSelectionImage;
    engine::Ref<engine::Label> playerThune;
    engine::Ref<engine::Label> playerMojo;

    /// Asks the current mode for the state of that class name.
    void OnTabChange(const std::string& a_stateName);
    /// Shows the highlight of that tab alone; None hides all four, a value outside the enumeration changes nothing.
    void ChangeSelectedTab(ETabState a_tab);
    /// The thune and mojo counters, refreshed on display and on "PlayerDataUpdate".
    void UpdatePlayerData();

    /// Also shows the counters: the player's data may have come while the bar was hidden.
    void OnDisplay() override;

    void RegisterEvents() override;
    void UnregisterEvents() override;

    static void Describe(engine::Class<NavBarPanel>& a_class);

private:
    void ChangeSelectedTabByNumber(int a_tab) { ChangeSelectedTab(static_cast<ETabState>(a_tab)); }
};

} // namespace morvale
