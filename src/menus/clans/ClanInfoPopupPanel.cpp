/*
 * Shows one clan's details in a pop-up and lets a player without a clan ask to join it. OnDisplay
 * starts in the loading state, UpdateClanInfo fills the view and decides on the join button, and a
 * press checks the displayed clan before sending the request. The pop-up stays open after that
 * request; the joined event closes it and shows a message.
 */
#include "menus/clans/ClanInfoPopupPanel.h"

#include "core/Core.h"
#include "core/events/EventManager.h"
#include "core/overlays/MessageManager.h"
#include "core/overlays/PopUpPanel.h"
#include "core/ui/UIManager.h"
#include "engine/scene/Object.h"
#include "match/PlayerManager.h"
#include "menus/clans/Clan.h"
#include "menus/clans/ClanInfoDisplayer.h"
#include "menus/clans/ClanViews.h"
#include "protocol/records/ClientMessages.h"

namespace morvale
{

using namespace clanviews;

namespace
{

constexpr float JOINED_MESSAGE_SECONDS = 3;

void Refuse(const std::string& a_text)
{
    Core::Instance().popupPanel()->DisplayPopUp("Erreur !", a_text, 500, 200);
}

} // namespace

void ClanInfoPopupPanel::Describe(engine::Class<ClanInfoPopupPanel>& a_class)
{
    a_class.Field("loadingObj", &ClanInfoPopupPanel::loadingObj)
        .Field("clanInfoDisplayer", &ClanInfoPopupPanel::clanInfoDisplayer)
        .Field("joinClanButton", &ClanInfoPopupPanel::joinClanButton)
        .Operation("ClosePopup", &ClanInfoPopupPanel::ClosePopup)
        .Operation("OnJoinClanButton", &ClanInfoPopupPanel::OnJoinClanButton);
}

void ClanInfoPopupPanel::OnDisplay()
{
    UIPanel::OnDisplay();
    SetloadingState(true);
}

void ClanInfoPopupPanel::RegisterEvents()
{
    UIPanel::RegisterEvents();
    Core::Instance().eventManager->RegisterEvent(JOINED_EVENT, this, &ClanInfoPopupPanel::OnClanJoined);
}

void ClanInfoPopupPanel::UnregisterEvents()
{
    UIPanel::UnregisterEvents();
    // The event manager is tested here, unlike in RegisterEvents, so that the panel can still
    // unregister when the manager no longer exists.
    if (EventManager* events = Core::Instance().eventManager.get())
        events->UnregisterEvent(JOINED_EVENT, this, &ClanInfoPopupPanel::OnClanJoined);
}

void ClanInfoPopupPanel::SetloadingState(bool a_loading)
{
    SetActive(loadingObj, a_loading);
    if (ClanInfoDisplayer* displayer = clanInfoDisplayer.Get())
        displayer->GetObject().SetActive(!a_loading);
    // While another clan loads, the button would act on the clan shown before.
    if (a_loading)
        SetActive(joinClanButton, false);
}

void ClanInfoPopupPanel::UpdateClanInfo(const std::shared_ptr<Clan>& a_clan)
{
    clanInfoDisplayer->UpdateClanInfo(a_clan);
    // The view is filled before it is shown, so the former clan's details do not appear. Leaving
    // the loading state does not bring the join button back; the next step alone decides that.
    SetloadingState(false);
    // Shown only to a player without a clan, and only for a clan that is not private. a_clan is
    // dereferenced, so it must not be null.
    SetActive(joinClanButton, !Player().hasClan && !a_clan->isPrivate);
}

void ClanInfoPopupPanel::ClosePopup()
{
    Core::Instance().uiManager->HidePanel(PANEL_NAME);
}

void ClanInfoPopupPanel::OnJoinClanButton()
{
    const ClanInfoDisplayer* displayer = clanInfoDisplayer.Get();
    if (!displayer || !displayer->displayedClan)
        return;
    const Clan& clan = *displayer->displayedClan;
    // A level equal to the minimum passes: with minLevel 10, level 9 is refused and level 10 goes
    // on.
    if (Player().level < clan.minLevel)
    {
        Refuse("You don't have the required level to join this clan !");
        return;
    }
    if (clan.memberCount >= Clan::MAX_MEMBER_COUNT)
    {
        Refuse("The clan is full !");
        return;
    }
    cts_JoinClan request;
    request.clanGuid = clan.guid;
    SendHome(request);
}

void ClanInfoPopupPanel::OnClanJoined()
{
    // The player's new clan record holds only its guid until its details arrive: the name is the one shown here.
    const ClanInfoDisplayer* displayer = clanInfoDisplayer.Get();
    const std::string name = displayer && displayer->displayedClan ? displayer->displayedClan->name : std::string{};
    // Closed only once the name is copied, so the message does not depend on what the displayer
    // holds afterwards.
    ClosePopup();
    Core::Instance().messageManager->DisplayNormalMessage("You joined the clan " + name, JOINED_MESSAGE_SECONDS);
}

} // namespace morvale
