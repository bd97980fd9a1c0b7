/*
 * Presents the clan the player belongs to and handles leaving it. Each display with a clan sends a
 * details request and shows the known name at once; UpdateClanInfo later fills in the rest and
 * sets the buttons from the player's role. Leaving goes through a yes/no pop-up whose answer comes
 * back to OnQuitClanResponse.
 */
#include "menus/clans/ClanInfoSubTab.h"

#include "core/Core.h"
#include "core/overlays/PopUpPanel.h"
#include "engine/scene/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "match/PlayerManager.h"
#include "menus/clans/Clan.h"
#include "menus/clans/ClanInfoDisplayer.h"
#include "menus/clans/ClanViews.h"
#include "protocol/records/ClientMessages.h"

namespace morvale
{

using namespace clanviews;

void ClanInfoSubTab::Describe(engine::Class<ClanInfoSubTab>& a_class)
{
    a_class.Field("clanInfoDisplayer", &ClanInfoSubTab::clanInfoDisplayer)
        .Field("loadingObject", &ClanInfoSubTab::loadingObject)
        .Field("quitClanButton", &ClanInfoSubTab::quitClanButton)
        .Field("settingsClanButton", &ClanInfoSubTab::settingsClanButton)
        .Operation("QuitClanButtonClicked", &ClanInfoSubTab::QuitClanButtonClicked);
}

void ClanInfoSubTab::OnDisplay()
{
    PlayerManager& player = Player();
    ClanInfoDisplayer* displayer = clanInfoDisplayer.Get();
    if (!player.clan)
    {
        if (displayer)
            displayer->GetObject().SetActive(false);
        return;
    }
    cts_GetClanInfo request;
    request.clanGuid = player.clanGuid;
    SendHome(request);
    // The loading object appears only until the first UpdateClanInfo; on later visits the former
    // details stay on view while the new answer is awaited.
    if (!m_isInit)
        SetActive(loadingObject, true);
    if (displayer)
    {
        SetLabel(displayer->clanName, player.clan->name);
        displayer->GetObject().SetActive(true);
    }
}

void ClanInfoSubTab::UpdateClanInfo(const std::shared_ptr<Clan>& a_clan)
{
    const PlayerManager& player = Player();
    // A null clan leaves the view as it was, yet still ends the loading state and hides the quit
    // button below.
    if (a_clan)
        clanInfoDisplayer->UpdateClanInfo(a_clan);
    SetActive(loadingObject, false);
    m_isInit = true;

    const bool manages = static_cast<int32_t>(player.clanRole) >= MANAGER_ROLE;
    SetActive(settingsClanButton, manages);
    if (engine::RectTransform* quit = quitClanButton.Get())
    {
        // Role 2 manages, so the quit button sits at -90 to leave room for the settings button;
        // role 1 puts it at -20. The vertical offset is kept.
        const float right = manages ? QUIT_OFFSET_WITH_SETTINGS : QUIT_OFFSET_ALONE;
        quit->SetOffsetMax({right, quit->OffsetMax().y});
        quit->GetObject().SetActive(a_clan && a_clan->guid == player.clanGuid);
    }
}

void ClanInfoSubTab::QuitClanButtonClicked()
{
    PopUpPanel& popup = *Core::Instance().popupPanel();
    engine::Ref<ClanInfoSubTab> self(this);
    popup.OnPopupResponse = [self](PopUpPanel::EResponse a_response)
    {
        // The answer comes later, so the tab is looked up through its Ref again and the answer is
        // dropped if it is gone.
        if (ClanInfoSubTab* tab = self.Get())
            tab->OnQuitClanResponse(static_cast<int>(a_response));
    };
    popup.DisplayPopUpWithOptions("Confirmation", "Do you really want to quit your clan ?", 700, 400, "Yes", "No");
}

void ClanInfoSubTab::OnQuitClanResponse(int a_response)
{
    if (a_response != static_cast<int>(PopUpPanel::EResponse::Valid))
        return;
    cts_ExcludeFromClan request;
    // Leaving is sent as an exclusion that names the player's own guid.
    request.playerGuid = Player().playerGuid();
    SendHome(request);
}

} // namespace morvale
