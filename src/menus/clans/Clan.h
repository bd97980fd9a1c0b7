#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
struct Sprite;
}

namespace morvale
{

/// A clan member's rank; a higher value is a higher rank. Values the server sends outside the list are kept as they
/// are.
enum class EClanRole : int32_t
{
    Solitary = 0,
    Recruit = 1,
    Lieutenant = 10,
    Leader = 100,
};

/// The client's record of one clan and of the members known so far, filled from the home server's answers.
class Clan
{
public:
    static constexpr uint8_t MAX_MEMBER_COUNT = 50;

    struct Member
    {
        explicit Member(std::string a_guid) : guid(std::move(a_guid)) {}

        std::string guid;
        std::shared_ptr<engine::Sprite> icon;
        std::string name;
        EClanRole role = EClanRole::Solitary;
        uint8_t level = 0;
        /// Tchotcho points.
        int32_t tchotcho = 0;
    };

    explicit Clan(std::string a_guid) : guid(std::move(a_guid)) {}

    std::string guid;
    std::string name;
    std::shared_ptr<engine::Sprite> icon;
    uint8_t averageLevel = 0;
    /// Cannot be joined from the clan pop-up.
    bool isPrivate = false;
    /// The clan's region.
    std::string localization;
    uint8_t memberCount = 0;
    uint8_t minLevel = 0;

    std::shared_ptr<Member> GetMember(const std::string& a_guid) const;
    /// Adds the member when absent, then sets its details; a known member keeps its place.
    void UpdateMember(const std::string& a_guid, std::shared_ptr<engine::Sprite> a_icon, std::string a_name,
                      EClanRole a_role, uint8_t a_level, int32_t a_tchotcho);
    /// An unknown guid changes nothing.
    void SetMemberRole(const std::string& a_guid, EClanRole a_role);
    void RemoveMember(const std::string& a_guid);
    /// In the order first added; a member added after a removal takes the place of the last member removed.
    std::vector<std::shared_ptr<Member>> GetMembers() const;

private:
    // The order of the list is what the views show; the map finds a member by guid.
    std::vector<std::shared_ptr<Member>> m_order;
    std::map<std::string, std::shared_ptr<Member>> m_members;
    /// Places emptied by removals, most recent last.
    std::vector<size_t> m_freeSlots;
};

} // namespace morvale
