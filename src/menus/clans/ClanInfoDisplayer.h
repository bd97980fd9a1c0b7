#pragma once

#include "engine/scene/Component.h"
#include "menus/clans/Clan.h"

#include <map>
#include <memory>
#include <string>

namespace engine
{
class Image;
class Label;
} // namespace engine

namespace morvale
{

class ClanInfoDisplayer;

/// One member row of a clan view: rank, name, role, level and tchotcho. Pressing it opens the member pop-up.
class ClanMemberItem : public engine::Component
{
public:
    engine::Ref<engine::Label> rank;
    engine::Ref<engine::Label> playerName;
    engine::Ref<engine::Label> role;
    engine::Ref<engine::Label> level;
    engine::Ref<engine::Label> tchotcho;
    engine::Ref<engine::Image> icon;
    /// The view the row belongs to, set with the template.
    engine::Ref<ClanInfoDisplayer> clanInfoDisplayer;
    std::string playerGuid;

    /// Bound to the row.
    void OnItemClicked();

    static void Describe(engine::Class<ClanMemberItem>& a_class);
};

/// Draws one clan: its shield, name, statistics and a row per member. The own-clan page and the clan pop-up each
/// have one; the rows are kept by member guid from one display to the next, so a row keeps its place in the list.
class ClanInfoDisplayer : public engine::Component
{
public:
    static constexpr const char* MEMBER_POPUP = "PlayerInfoPopupPanel";

    engine::Ref<engine::Image> clanIcon;
    engine::Ref<engine::Label> clanName;
    engine::Ref<engine::Label> statText;
    engine::Ref<ClanMemberItem> memberItemTemplate;
    engine::Ref<engine::Object> clanMemberItemContainer;
    /// The clan shown last, or none.
    std::shared_ptr<Clan> displayedClan;

    void UpdateClanInfo(const std::shared_ptr<Clan>& a_clan);
    /// Opens the member pop-up for a member of the displayed clan; any other guid opens nothing.
    void OnPlayerItemClicked(const std::string& a_guid);

    /// "Solitary", "Recruit", "Lieutenant", "Leader", or the number of a role outside the list.
    static std::string RoleName(EClanRole a_role);
    /// The statistics block: the members' average level with one decimal (0.0 without members) and their count.
    static std::string StatText(const Clan& a_clan);

    const std::map<std::string, engine::Ref<ClanMemberItem>>& MemberItems() const { return m_memberItems; }

    static void Describe(engine::Class<ClanInfoDisplayer>& a_class);

private:
    std::map<std::string, engine::Ref<ClanMemberItem>> m_memberItems;
};

} // namespace morvale
