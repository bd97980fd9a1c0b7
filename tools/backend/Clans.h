#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace backend
{

/// A member's rank in a clan, as the wire carries it: a higher value is a higher rank.
namespace ClanRole
{
constexpr uint8_t SOLITARY = 0;
constexpr uint8_t RECRUIT = 1;
constexpr uint8_t LIEUTENANT = 10;
constexpr uint8_t LEADER = 100;
} // namespace ClanRole

/// Why a clan request was refused: the `errorId` of the failure answer.
namespace ClanError
{
constexpr uint8_t CREATE_QUERY = 1; // a name that is too short, too long or taken
constexpr uint8_t CREATE_PLAYER_UNKNOWN = 2;
constexpr uint8_t CREATE_PLAYER_UPDATE = 3; // the creator is in a clan already
constexpr uint8_t SEARCH_QUERY = 4;         // a negative first index or count
constexpr uint8_t INFO_QUERY = 5;
constexpr uint8_t INFO_CLAN_UNKNOWN = 6;
constexpr uint8_t JOIN_QUERY = 7; // the player is in a clan already
constexpr uint8_t JOIN_CLAN_UNKNOWN = 8;
constexpr uint8_t JOIN_PLAYER_UNKNOWN = 9;
constexpr uint8_t JOIN_PRIVATE = 10;
constexpr uint8_t JOIN_FULL = 11;
constexpr uint8_t JOIN_LEVEL = 12;
constexpr uint8_t ROLE_QUERY = 13; // not a member's role, or beyond the asker's rights
constexpr uint8_t ROLE_PLAYER_UNKNOWN = 14;
constexpr uint8_t EXCLUDE_QUERY = 15;
constexpr uint8_t EXCLUDE_PLAYER_UNKNOWN = 16;
constexpr uint8_t EXCLUDE_ROLE = 17;
constexpr uint8_t UPDATE_QUERY = 18; // a negative minimum level
constexpr uint8_t UPDATE_CLAN_UNKNOWN = 19;
constexpr uint8_t UPDATE_PLAYER_UNKNOWN = 20;
constexpr uint8_t UPDATE_ROLE = 21;
} // namespace ClanError

struct ClanMember
{
    std::string guid;
    uint8_t role = ClanRole::RECRUIT;
    uint8_t level = 1;
    /// The name of a member without an account (the clans that a new state folder starts with); an account's
    /// member is named by its nickname.
    std::string name;
};

struct ClanRecord
{
    static constexpr size_t MAX_MEMBERS = 50;

    std::string guid;
    std::string name;
    std::string localization;
    std::string blazon;
    uint8_t minLevel = 0;
    bool isPrivate = false;
    /// In the order they joined.
    std::vector<ClanMember> members;

    /// The members' mean level, rounded; 0 for a clan without members.
    uint8_t AverageLevel() const;
    bool IsFull() const { return members.size() >= MAX_MEMBERS; }
    const ClanMember* FindMember(const std::string& a_guid) const;
};

/// What a clan search asks for. Each whole-number filter is -1 when it is not used; `isFull` and `isPrivate` are 0
/// for no, anything above for yes.
struct ClanFilter
{
    /// Part of the name, in any case; empty for any name.
    std::string name;
    /// The exact region; empty for any region.
    std::string localization;
    int minLevel = -1;
    int averageLevel = -1;
    int minMemberCount = -1;
    int isFull = -1;
    int isPrivate = -1;
    int32_t firstIndex = 0;
    int32_t count = 25;
};

/// What a change of clans did: refused with `error`, or done (error 0) on the clan `clanGuid`.
struct ClanChange
{
    uint8_t error = 0;
    std::string clanGuid;
    /// The clan's members before the change: whom to tell.
    std::vector<std::string> members;
    /// The roles that changed, in the order they changed.
    std::vector<std::pair<std::string, uint8_t>> roles;
};

/// The clans and their members, kept in one JSON file of the state folder and rewritten whole after every change.
/// A new state folder starts with a few clans to find. A player is in one clan at most; a clan always has one leader
/// while it has members, and a clan that its last member leaves is gone. Safe to call from any thread.
class ClanStore
{
public:
    static constexpr size_t MIN_NAME_LENGTH = 4;
    static constexpr size_t MAX_NAME_LENGTH = 32;
    /// A search answer's array holds 255 items at most.
    static constexpr size_t MAX_SEARCH_COUNT = 255;

    /// Reads the file, or writes the starting clans when it does not exist. Throws when it cannot be read.
    explicit ClanStore(std::filesystem::path a_file);

    std::optional<ClanRecord> Find(const std::string& a_clanGuid) const;
    /// The guid of the player's clan; empty when it has none.
    std::string ClanOf(const std::string& a_playerGuid) const;
    /// The clans that pass the filter, the fullest first, then by name; none with `SEARCH_QUERY` for a negative first
    /// index or count.
    std::optional<std::vector<ClanRecord>> Search(const ClanFilter& a_filter) const;

    /// A new clan led by its creator.
    ClanChange Create(const std::string& a_creatorGuid, uint8_t a_creatorLevel, const std::string& a_name,
                      const std::string& a_localization, const std::string& a_blazon, uint8_t a_minLevel,
                      bool a_isPrivate);
    /// The player joins a public clan as a recruit.
    ClanChange Join(const std::string& a_playerGuid, uint8_t a_playerLevel, const std::string& a_clanGuid);
    /// The asker leaves its clan (a_targetGuid is its own), or excludes a member of lower rank as a lieutenant or
    /// the leader. A leader who leaves hands the clan to the highest-ranked member who joined first.
    ClanChange Exclude(const std::string& a_askerGuid, const std::string& a_targetGuid);
    /// The asker, a lieutenant or the leader, gives a member of lower rank a role up to its own. A leader who makes
    /// another member leader becomes a lieutenant.
    ClanChange ChangeRole(const std::string& a_askerGuid, const std::string& a_targetGuid, uint8_t a_role);
    /// A lieutenant or the leader changes the clan's region, minimum level, blazon and privacy.
    ClanChange UpdateSettings(const std::string& a_askerGuid, const std::string& a_localization, int a_minLevel,
                              const std::string& a_blazon, bool a_isPrivate);

private:
    static std::vector<std::string> GuidsOf(const ClanRecord& a_clan);
    void Save() const;

    mutable std::mutex m_mutex;
    std::filesystem::path m_file;
    std::vector<ClanRecord> m_clans;
};

/// The clans a new state folder starts with.
std::vector<ClanRecord> StartingClans();

} // namespace backend
