/*
 * Switches between the own-clan page, the clan form and the search list, and keeps the text of the
 * own-clan tab button up to date. Tab presses, the settings button and clan events all end in
 * DisplayTab, which shows one page, runs its OnDisplay and records the choice. Two pieces of state
 * steer the rest: m_isInClanList decides which page a later display opens, and m_showsCreateText
 * decides whether the button reads as a clan name or as the creation text.
 */
#include "menus/clans/ClanTabPanel.h"

#include "core/Core.h"
#include "core/events/EventArgs.h"
#include "core/events/EventManager.h"
#include "core/loc/LocalizationManager.h"
#include "core/widgets/Tab.h"
#include "engine/scene/Object.h"
#include "engine/ui/Label.h"
#include "match/PlayerManager.h"
#include "menus/clans/Clan.h"
#include "menus/clans/ClanInfoSubTab.h"
#include "menus/clans/ClanViews.h"
#include "menus/clans/EditClanSubTab.h"
#include "menus/clans/ListClanSubTab.h"

namespace morvale
{

using namespace clanviews;

namespace
{

constexpr const char* CREATION_RESULT_EVENT = "ClanCreationResult";
constexpr const char* EDITION_RESULT_EVENT = "ClanEditionResult";
constexpr const char* CLAN_UPDATED_EVENT = "PlayerClanUpdated";
constexpr const char* JOINED_EVENT = "OnClanJoined";
constexpr const char* QUIT_EVENT = "OnClanQuit";

// Shows or hides the object that carries the component; an unset reference is skipped.
template <class T>
void ShowComponent(const engine::Ref<T>& a_component, bool a_show)
{
    if (T* component = a_component.Get())
        component->GetObject().SetActive(a_show);
}

} // namespace

// The operation named DisplayTab is bound to DisplayTabByNumber, which casts a plain int to
// ClanTab, so 3 opens the list.
void ClanTabPanel::Describe(engine::Class<ClanTabPanel>& a_class)
{
    a_class.Field("yourClanText", &ClanTabPanel::yourClanText)
        .Field("tabGroup", &ClanTabPanel::tabGroup)
        .Field("yourClanTab", &ClanTabPanel::yourClanTab)
        .Field("listClanTab", &ClanTabPanel::listClanTab)
        .Field("editClanSubTab", &ClanTabPanel::editClanSubTab)
        .Field("yourClanInfoSubTab", &ClanTabPanel::yourClanInfoSubTab)
        .Field("listClanSubTab", &ClanTabPanel::listClanSubTab)
        .Operation("OnYourClanTabSelected", &ClanTabPanel::OnYourClanTabSelected)
        .Operation("OnListClanTabSelected", &ClanTabPanel::OnListClanTabSelected)
        .Operation("DisplayClanSettings", &ClanTabPanel::DisplayClanSettings)
        .Operation("DisplayTab", &ClanTabPanel::DisplayTabByNumber);
}

void ClanTabPanel::OnDisplay()
{
    UIPanel::OnDisplay();
    const PlayerManager& player = Player();
    // hasClan may be true while the clan record is still null. The button then shows the creation
    // text until PlayerClanUpdated brings the name.
    m_showsCreateText = !(player.hasClan && player.clan);
    ShowYourClanText();
    // A player who has a clan but last viewed the list returns to the list; one without a clan
    // lands there in any case.
    DisplayTab(player.hasClan && !m_isInClanList ? ClanTab::YourClan : ClanTab::ListClan);
}

void ClanTabPanel::RegisterEvents()
{
    UIPanel::RegisterEvents();
    EventManager& events = *Core::Instance().eventManager;
    events.RegisterEvent(CREATION_RESULT_EVENT, this, &ClanTabPanel::OnClanCreationResult);
    events.RegisterEvent(EDITION_RESULT_EVENT, this, &ClanTabPanel::OnClanEditionResult);
    events.RegisterEvent(CLAN_UPDATED_EVENT, this, &ClanTabPanel::PlayerClanUpdated);
    events.RegisterEvent(JOINED_EVENT, this, &ClanTabPanel::OnClanJoined);
    events.RegisterEvent(QUIT_EVENT, this, &ClanTabPanel::OnClanQuit);
    // The button text is set from code, so it must be looked up again when the language changes.
    LocalizationManager::Instance().OnLanguageChange.Add(this, &ClanTabPanel::ShowYourClanText);
}

void ClanTabPanel::UnregisterEvents()
{
    UIPanel::UnregisterEvents();
    // Removed before the event manager is tested, since the early return below would otherwise
    // leave this handler registered.
    LocalizationManager::Instance().OnLanguageChange.Remove(this, &ClanTabPanel::ShowYourClanText);
    EventManager* events = Core::Instance().eventManager.get();
    if (!events)
        return;
    events->UnregisterEvent(CREATION_RESULT_EVENT, this, &ClanTabPanel::OnClanCreationResult);
    events->UnregisterEvent(EDITION_RESULT_EVENT, this, &ClanTabPanel::OnClanEditionResult);
    events->UnregisterEvent(CLAN_UPDATED_EVENT, this, &ClanTabPanel::PlayerClanUpdated);
    events->UnregisterEvent(JOINED_EVENT, this, &ClanTabPanel::OnClanJoined);
    events->UnregisterEvent(QUIT_EVENT, this, &ClanTabPanel::OnClanQuit);
}

void ClanTabPanel::ShowYourClanText()
{
    const PlayerManager& player = Player();
    // The flag takes priority over the record: while it is set, the creation text shows even if
    // player.clan exists.
    if (m_showsCreateText || !player.clan)
        SetLabel(yourClanText, LocalizationManager::Instance().GetLoc(CREATE_CLAN_KEY));
    else
        SetLabel(yourClanText, player.clan->name);
}

void ClanTabPanel::DisplayTab(ClanTab a_tab)
{
    TabGroup* group = tabGroup.Get();
    // The form shares the own-clan tab button, so both YourClan and EditClan light yourClanTab.
    const bool ownSide = a_tab == ClanTab::YourClan || a_tab == ClanTab::EditClan;
    if (group && a_tab != ClanTab::None)
        group->SelectTab(ownSide ? yourClanTab.Get() : listClanTab.Get());
    // Visibility is settled for all three pages before the chosen page's OnDisplay runs, so that
    // page is already active when it fills itself. None hides all three.
    ShowComponent(yourClanInfoSubTab, a_tab == ClanTab::YourClan);
    ShowComponent(editClanSubTab, a_tab == ClanTab::EditClan);
    ShowComponent(listClanSubTab, a_tab == ClanTab::ListClan);
    switch (a_tab)
    {
    case ClanTab::YourClan:
        yourClanInfoSubTab->OnDisplay();
        m_isInClanList = false;
        break;
    case ClanTab::EditClan:
        editClanSubTab->OnDisplay();
        m_isInClanList = false;
        break;
    case ClanTab::ListClan:
        listClanSubTab->OnDisplay();
        m_isInClanList = true;
        break;
    // Leaves the tab buttons as they are and counts as the list, so the next OnDisplay opens the
    // list.
    case ClanTab::None:
        m_isInClanList = true;
        break;
    }
    m_currentTab = a_tab;
}

void ClanTabPanel::OnYourClanTabSelected()
{
    // Without a clan this same button leads to the creation form, matching its creation text.
    DisplayTab(Player().hasClan ? ClanTab::YourClan : ClanTab::EditClan);
}

void ClanTabPanel::OnListClanTabSelected()
{
    DisplayTab(ClanTab::ListClan);
}

void ClanTabPanel::DisplayClanSettings(bool a_open)
{
    if (a_open)
        DisplayTab(ClanTab::EditClan);
    else
        DisplayTab(Player().clan ? ClanTab::YourClan : ClanTab::ListClan);
}

void ClanTabPanel::OnClanCreationResult(EventArgs& a_args)
{
    // The loading object was shown by CreateClan and is hidden for either result. A failure leaves
    // the form open for another try.
    if (EditClanSubTab* edit = editClanSubTab.Get())
        SetActive(edit->loadingObject, false);
    if (a_args.boolArg)
        DisplayTab(ClanTab::YourClan);
}

void ClanTabPanel::OnClanEditionResult(EventArgs&)
{
    if (EditClanSubTab* edit = editClanSubTab.Get())
        SetActive(edit->loadingObject, false);
}

void ClanTabPanel::PlayerClanUpdated()
{
    const PlayerManager& player = Player();
    if (!player.clan)
    {
        DisplayTab(ClanTab::ListClan);
        return;
    }
    // Must be cleared before ShowYourClanText, which would otherwise keep the creation text and
    // ignore the new name.
    m_showsCreateText = false;
    ShowYourClanText();
    // The page is updated even when another tab is shown, and the current tab does not change.
    if (ClanInfoSubTab* info = yourClanInfoSubTab.Get())
        info->UpdateClanInfo(player.clan);
}

void ClanTabPanel::OnClanJoined()
{
    DisplayTab(ClanTab::YourClan);
}

void ClanTabPanel::OnClanQuit()
{
    if (m_currentTab != ClanTab::YourClan)
        return;
    // Set so that the button drops the clan's name even if the player record still holds the clan
    // at this point.
    m_showsCreateText = true;
    ShowYourClanText();
    DisplayTab(ClanTab::ListClan);
}

} // namespace morvale
