#pragma once

#include "core/ui/UIPanel.h"

#include <cstdint>

namespace engine
{
class Label;
}

namespace morvale
{

struct EventArgs;
class ClanInfoSubTab;
class EditClanSubTab;
class ListClanSubTab;
class Tab;
class TabGroup;

/// The clan tab: the player's own clan, the clan form (creation, or the settings of the player's clan) and the clan
/// search, one shown at a time under two tab buttons. The clan answers reach it through named events.
class ClanTabPanel : public UIPanel
{
public:
    enum class ClanTab : int32_t
    {
        None = 0,
        YourClan = 1,
        EditClan = 2,
        ListClan = 3,
    };

    static constexpr const char* PANEL_NAME = "ClanTabPanel";
    /// The own-clan tab button's text for a player without a clan, "Create clan" in English.
    static constexpr const char* CREATE_CLAN_KEY = "Clan_CreateClan";

    engine::Ref<engine::Label> yourClanText;
    engine::Ref<TabGroup> tabGroup;
    engine::Ref<Tab> yourClanTab;
    engine::Ref<Tab> listClanTab;
    engine::Ref<EditClanSubTab> editClanSubTab;
    engine::Ref<ClanInfoSubTab> yourClanInfoSubTab;
    engine::Ref<ListClanSubTab> listClanSubTab;

    void OnDisplay() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

    void DisplayTab(ClanTab a_tab);
    void OnYourClanTabSelected();
    void OnListClanTabSelected();
    /// True opens the clan form; false leaves it, for the own clan when there is one, else for the list.
    void DisplayClanSettings(bool a_open);

    void OnClanCreationResult(EventArgs& a_args);
    void OnClanEditionResult(EventArgs& a_args);
    void PlayerClanUpdated();
    void OnClanJoined();
    void OnClanQuit();

    ClanTab CurrentTab() const { return m_currentTab; }

    static void Describe(engine::Class<ClanTabPanel>& a_class);

private:
    void DisplayTabByNumber(int a_tab) { DisplayTab(static_cast<ClanTab>(a_tab)); }
    /// The clan's name, or the creation text in the current language.
    void ShowYourClanText();

    /// The tab button shows the creation text rather than a clan's name.
    bool m_showsCreateText = false;

    bool m_isInClanList = false;
    ClanTab m_currentTab = ClanTab::None;
};

} // namespace morvale
