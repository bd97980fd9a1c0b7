/*
 * Stores a clan's members twice: a map finds them by guid and a list of places gives their display
 * order. Both hold the same Member objects, so an update made through one is seen through the
 * other. Removal leaves a hole in the list, which the next new member fills.
 */
#include "menus/clans/Clan.h"

#include <algorithm>

namespace morvale
{

std::shared_ptr<Clan::Member> Clan::GetMember(const std::string& a_guid) const
{
    const auto found = m_members.find(a_guid);
    return found == m_members.end() ? nullptr : found->second;
}

void Clan::UpdateMember(const std::string& a_guid, std::shared_ptr<engine::Sprite> a_icon, std::string a_name,
                        EClanRole a_role, uint8_t a_level, int32_t a_tchotcho)
{
    std::shared_ptr<Member>& member = m_members[a_guid];
    if (!member)
    {
        member = std::make_shared<Member>(a_guid);
        if (m_freeSlots.empty())
            m_order.push_back(member);
        else
        {
            // The most recently freed place goes first: after removing places 0 and then 1, the
            // next new member gets 1 and the one after gets 0.
            m_order[m_freeSlots.back()] = member;
            m_freeSlots.pop_back();
        }
    }
    member->icon = std::move(a_icon);
    member->name = std::move(a_name);
    member->role = a_role;
    member->level = a_level;
    member->tchotcho = a_tchotcho;
}

void Clan::SetMemberRole(const std::string& a_guid, EClanRole a_role)
{
    if (const std::shared_ptr<Member> member = GetMember(a_guid))
        member->role = a_role;
}

void Clan::RemoveMember(const std::string& a_guid)
{
    const auto found = m_members.find(a_guid);
    if (found == m_members.end())
        return;
    // Every member in the map has a place in the list, so the search succeeds. The place is
    // nulled, not erased, so that the indices in m_freeSlots stay right.
    const auto place = std::find(m_order.begin(), m_order.end(), found->second);
    *place = nullptr;
    m_freeSlots.push_back(static_cast<size_t>(place - m_order.begin()));
    m_members.erase(found);
}

std::vector<std::shared_ptr<Clan::Member>> Clan::GetMembers() const
{
    std::vector<std::shared_ptr<Member>> members;
    for (const auto& member : m_order)
        if (member)
            members.push_back(member);
    return members;
}

} // namespace morvale
