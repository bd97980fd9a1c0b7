/*
 * Shows one clan member in a pop-up and lets a higher-ranked viewer from the same clan change that
 * member's role or exclude them. OnDisplay raises the loading view, and SetInfo fills the labels
 * and lowers it again, so SetInfo has to come after the display. SetInfo also decides whether the
 * member can be managed and records that in m_managedGuid, m_offeredRoles and m_shownPosition. The
 * exclude and role handlers work from that state, so an empty guid turns both of them off.
 */
#include "menus/clans/PlayerInfoPopupPanel.h"

#include "core/Core.h"
#include "core/ui/UIManager.h"
#include "engine/scene/Object.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "match/PlayerManager.h"
#include "menus/clans/ClanInfoDisplayer.h"
#include "menus/clans/ClanViews.h"
#include "protocol/records/ClientMessages.h"

#include <array>

namespace morvale
{

using namespace clanviews;

namespace
{

constexpr std::array ALL_ROLES = {EClanRole::Solitary, EClanRole::Recruit, EClanRole::Lieutenant, EClanRole::Leader};

void ShowDropdown(const engine::Ref<engine::Dropdown>& a_dropdown, bool a_show)
{
    if (engine::Dropdown* dropdown = a_dropdown.Get())
        dropdown->GetObject().SetActive(a_show);
}

} // namespace

void PlayerInfoPopupPanel::Describe(engine::Class<PlayerInfoPopupPanel>& a_class)
{
    a_class.Field("loadingObj", &PlayerInfoPopupPanel::loadingObj)
        .Field("infosObj", &PlayerInfoPopupPanel::infosObj)
        .Field("iconImage", &PlayerInfoPopupPanel::iconImage)
        .Field("levelText", &PlayerInfoPopupPanel::levelText)
        .Field("nameText", &PlayerInfoPopupPanel::nameText)
        .Field("clanImage", &PlayerInfoPopupPanel::clanImage)
        .Field("clanText", &PlayerInfoPopupPanel::clanText)
        .Field("tchotchoText", &PlayerInfoPopupPanel::tchotchoText)
        .Field("scrollrect", &PlayerInfoPopupPanel::scrollrect)
        .Field("excludeButton", &PlayerInfoPopupPanel::excludeButton)
        .Field("roleDropdown", &PlayerInfoPopupPanel::roleDropdown)
        .Field("roleDisplayer", &PlayerInfoPopupPanel::roleDisplayer)
        .Field("roleText", &PlayerInfoPopupPanel::roleText)
        .Operation("ClosePopup", &PlayerInfoPopupPanel::ClosePopup)
        .Operation("OnExcludeClicked", &PlayerInfoPopupPanel::OnExcludeClicked)
        .Operation("OnRoleSelected", &PlayerInfoPopupPanel::OnRoleSelected);
}

void PlayerInfoPopupPanel::OnDisplay()
{
    UIPanel::OnDisplay();
    SetloadingState(true);
    if (engine::ScrollRect* scroll = scrollrect.Get())
        scroll->SetNormalizedPosition({scroll->NormalizedPosition().x, 1});
}

void PlayerInfoPopupPanel::SetloadingState(bool a_loading)
{
    SetActive(loadingObj, a_loading);
    SetActive(infosObj, !a_loading);
}

void PlayerInfoPopupPanel::ClosePopup()
{
    Core::Instance().uiManager->HidePanel(PANEL_NAME);
}

void PlayerInfoPopupPanel::SetInfo(const Clan::Member& a_member, const std::shared_ptr<Clan>& a_clan)
{
    SetLabel(nameText, a_member.name);
    SetLabel(levelText, std::to_string(a_member.level));
    SetLabel(tchotchoText, "- Tchotcho");
    SetLabel(roleText, ClanInfoDisplayer::RoleName(a_member.role));
    // Cleared before the early return below, so the handlers cannot act on the member shown before
    // this one.
    m_managedGuid.clear();
    m_offeredRoles.clear();
    m_shownPosition = -1;

    if (!a_clan)
    {
        SetLabel(clanText, "-");
        SetSprite(clanImage, nullptr);
        SetActive(excludeButton, false);
        ShowDropdown(roleDropdown, false);
        SetActive(roleDisplayer, false);
        SetloadingState(false);
        return;
    }

    SetLabel(clanText, a_clan->name);
    SetSprite(clanImage, a_clan->icon);
    const PlayerManager& viewer = Player();
    const auto viewerRole = static_cast<int32_t>(viewer.clanRole);
    // The comparison is strict: a viewer cannot manage a member of equal rank, and so not
    // themselves either. The guid comparison counts only when the viewer has a clan.
    const bool lowerInOwnClan =
        viewer.hasClan && a_clan->guid == viewer.clanGuid && static_cast<int32_t>(a_member.role) < viewerRole;
    if (lowerInOwnClan)
    {
        std::vector<std::string> names;
        // The viewer's own role is included here, unlike in the test above. Roles and names are
        // filled side by side, so a dropdown position is also an index into m_offeredRoles.
        for (const EClanRole role : ALL_ROLES)
            if (static_cast<int32_t>(role) <= viewerRole)
            {
                m_offeredRoles.push_back(role);
                names.push_back(ClanInfoDisplayer::RoleName(role));
            }
        // The dropdown starts on the member's own role; a role outside the list starts on the first.
        int start = 0;
        for (size_t i = 0; i < m_offeredRoles.size(); ++i)
            if (m_offeredRoles[i] == a_member.role)
                start = static_cast<int>(i);
        // Guid and position are stored before the dropdown is touched: should SetValue report a
        // change, OnRoleSelected would find the position already shown and send nothing.
        m_managedGuid = a_member.guid;
        m_shownPosition = start;
        if (engine::Dropdown* dropdown = roleDropdown.Get())
        {
            dropdown->options.clear();
            for (const std::string& name : names)
                dropdown->options.push_back({name, nullptr});
            dropdown->SetValue(start);
            dropdown->RefreshShownValue();
        }
    }
    // The dropdown and the read-only role swap places, so one role control shows at a time.
    SetActive(excludeButton, lowerInOwnClan);
    ShowDropdown(roleDropdown, lowerInOwnClan);
    SetActive(roleDisplayer, !lowerInOwnClan);
    SetloadingState(false);
}

void PlayerInfoPopupPanel::OnExcludeClicked()
{
    // Empty unless SetInfo found the member manageable.
    if (m_managedGuid.empty())
        return;
    cts_ExcludeFromClan request;
    request.playerGuid = m_managedGuid;
    SendHome(request);
    ClosePopup();
}

void PlayerInfoPopupPanel::OnRoleSelected(int a_position)
{
    // With three roles offered and position 1 shown, 0 and 2 are sent, while -1, 1 and 3 are
    // dropped.
    if (m_managedGuid.empty() || a_position < 0 || static_cast<size_t>(a_position) >= m_offeredRoles.size() ||
        a_position == m_shownPosition)
        return;
    // Moves with each accepted choice, so going back to the earlier role is sent as a new request.
    // The position changes at once, without waiting for an answer.
    m_shownPosition = a_position;
    cts_ChangeClanRole request;
    request.playerGuid = m_managedGuid;
    request.role = static_cast<uint8_t>(m_offeredRoles[static_cast<size_t>(a_position)]);
    SendHome(request);
}

} // namespace morvale
