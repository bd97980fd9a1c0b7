/*
 * Fills a clan view from a Clan record and reuses member rows between displays. UpdateClanInfo
 * writes the header, creates or refreshes a row per member, destroys the rows of members no longer
 * listed and finally remembers the clan. A row's click returns with the guid stored in it, and
 * OnPlayerItemClicked resolves that guid against the remembered clan before opening the pop-up.
 */
#include "menus/clans/ClanInfoDisplayer.h"

#include "core/Core.h"
#include "core/ui/UIManager.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "menus/clans/ClanViews.h"
#include "menus/clans/PlayerInfoPopupPanel.h"

#include <fmt/format.h>

#include <set>

namespace morvale
{

using namespace clanviews;

// playerGuid is left out of the described fields because UpdateClanInfo fills it at run time.
void ClanMemberItem::Describe(engine::Class<ClanMemberItem>& a_class)
{
    a_class.Field("rank", &ClanMemberItem::rank)
        .Field("playerName", &ClanMemberItem::playerName)
        .Field("role", &ClanMemberItem::role)
        .Field("level", &ClanMemberItem::level)
        .Field("tchotcho", &ClanMemberItem::tchotcho)
        .Field("icon", &ClanMemberItem::icon)
        .Field("clanInfoDisplayer", &ClanMemberItem::clanInfoDisplayer)
        .Operation("OnItemClicked", &ClanMemberItem::OnItemClicked);
}

void ClanMemberItem::OnItemClicked()
{
    if (ClanInfoDisplayer* displayer = clanInfoDisplayer.Get())
        displayer->OnPlayerItemClicked(playerGuid);
}

void ClanInfoDisplayer::Describe(engine::Class<ClanInfoDisplayer>& a_class)
{
    a_class.Field("clanIcon", &ClanInfoDisplayer::clanIcon)
        .Field("clanName", &ClanInfoDisplayer::clanName)
        .Field("statText", &ClanInfoDisplayer::statText)
        .Field("memberItemTemplate", &ClanInfoDisplayer::memberItemTemplate)
        .Field("clanMemberItemContainer", &ClanInfoDisplayer::clanMemberItemContainer);
}

std::string ClanInfoDisplayer::RoleName(EClanRole a_role)
{
    switch (a_role)
    {
    case EClanRole::Solitary:
        return "Solitary";
    case EClanRole::Recruit:
        return "Recruit";
    case EClanRole::Lieutenant:
        return "Lieutenant";
    case EClanRole::Leader:
        return "Leader";
    }
    // Reached by values outside the enumerators, which the server may send: a role of 5 reads "5".
    return std::to_string(static_cast<int32_t>(a_role));
}

// Counts and averages the members known so far, not the clan's own memberCount and averageLevel.
// Two members of levels 10 and 15 give an average of 12.5 and "2/50 members".
std::string ClanInfoDisplayer::StatText(const Clan& a_clan)
{
    const std::vector<std::shared_ptr<Clan::Member>> members = a_clan.GetMembers();
    double levels = 0;
    for (const auto& member : members)
        levels += member->level;
    // A clan listed without members has no average: it reads 0.0.
    const double average = members.empty() ? 0.0 : levels / static_cast<double>(members.size());
    return fmt::format("avg level: {0}\n{1}/{2} members\n", OneDecimal(average), members.size(),
                       Clan::MAX_MEMBER_COUNT);
}

// a_clan must not be null, as it is dereferenced at once. Passing the same clan again refreshes
// its rows in place.
void ClanInfoDisplayer::UpdateClanInfo(const std::shared_ptr<Clan>& a_clan)
{
    const Clan& clan = *a_clan;
    SetSprite(clanIcon, clan.icon);
    SetLabel(clanName, clan.name);
    SetLabel(statText, StatText(clan));

    std::set<std::string> shown;
    int rankNumber = 0;
    for (const std::shared_ptr<Clan::Member>& member : clan.GetMembers())
    {
        ++rankNumber;
        shown.insert(member->guid);
        // Creates an empty reference for a guid not seen before, which the check below takes as
        // the sign to build a row.
        engine::Ref<ClanMemberItem>& slot = m_memberItems[member->guid];
        if (!slot)
        {
            engine::Object& container = *clanMemberItemContainer;
            engine::Object& copy = engine::World::Get().Copy(memberItemTemplate->GetObject(), &container);
            engine::Transform& transform = copy.GetTransform();
            transform.SetParent(&container.GetTransform());
            transform.SetLocalScale({1, 1, 1});
            transform.SetAsLastSibling();
            copy.SetActive(true);
            slot = copy.Get<ClanMemberItem>();
        }
        ClanMemberItem& row = *slot;
        // Runs for new and kept rows alike, so a changed role, level or rank number shows on an
        // existing row.
        SetLabel(row.rank, std::to_string(rankNumber));
        SetSprite(row.icon, member->icon);
        SetLabel(row.playerName, member->name);
        SetLabel(row.role, RoleName(member->role));
        SetLabel(row.level, std::to_string(member->level));
        SetLabel(row.tchotcho, std::to_string(member->tchotcho));
        // The row's only link to its member; OnItemClicked sends it back to the view.
        row.playerGuid = member->guid;
    }

    // Drops rows of members who left, or all the old ones when a clan with no common member is
    // shown. The iterator advances only on kept entries, since erase already returns the next one.
    for (auto entry = m_memberItems.begin(); entry != m_memberItems.end();)
    {
        if (shown.contains(entry->first))
        {
            ++entry;
            continue;
        }
        if (ClanMemberItem* row = entry->second.Get())
            row->GetObject().Destroy();
        entry = m_memberItems.erase(entry);
    }
    displayedClan = a_clan;
}

void ClanInfoDisplayer::OnPlayerItemClicked(const std::string& a_guid)
{
    if (!displayedClan)
        return;
    // Looked up anew at each click, so a member removed from the record since the last drawing
    // opens nothing. The shared pointer also keeps the member alive while the pop-up is displayed
    // and filled.
    const std::shared_ptr<Clan::Member> member = displayedClan->GetMember(a_guid);
    if (!member)
        return;
    UIManager& ui = *Core::Instance().uiManager;
    ui.DisplayPanel(MEMBER_POPUP);
    if (auto* popup = ui.GetPanel<PlayerInfoPopupPanel>(MEMBER_POPUP))
        popup->SetInfo(*member, displayedClan);
}

} // namespace morvale
