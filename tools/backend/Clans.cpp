/*
 * Keeps the clans in memory under the store's own mutex and mirrors them to one JSON file. Each
 * change takes the same path: lock, find the clan, refuse with an error code or alter the records,
 * save, and return a ClanChange. Refusals come before the first alteration, so a refused request
 * leaves both memory and file as they were. Create and Join turn away a player who is already in a
 * clan, and the lookups by member rely on that. Readers get copies, which stay usable after the
 * lock is released.
 */
#include "Clans.h"

#include "Encoding.h"
#include "StateFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace backend
{

namespace
{

bool IsMemberRole(uint8_t a_role)
{
    return a_role == ClanRole::RECRUIT || a_role == ClanRole::LIEUTENANT || a_role == ClanRole::LEADER;
}

/// Letters, not bytes: an accented letter is one.
size_t CodePointCount(const std::string& a_text)
{
    // Skips UTF-8 continuation bytes, which have the form 10xxxxxx. An e with an acute accent is
    // C3 A9: C3 is counted, A9 masks to 80 and is not, so the result is 1.
    return static_cast<size_t>(
        std::count_if(a_text.begin(), a_text.end(), [](char a_byte) { return (a_byte & 0xC0) != 0x80; }));
}

// Takes unsigned char because std::tolower is undefined for negative values other than EOF. It
// works byte by byte, so in the C locale accented UTF-8 letters keep their case and still differ.
std::string Lowered(std::string a_text)
{
    std::transform(a_text.begin(), a_text.end(), a_text.begin(),
                   [](unsigned char a_char) { return static_cast<char>(std::tolower(a_char)); });
    return a_text;
}

std::string Trimmed(const std::string& a_text)
{
    const size_t first = a_text.find_first_not_of(' ');
    // Removes spaces but not tabs. "  Slim " has its first letter at 2 and its last at 5, so 5 - 2
    // + 1 = 4 characters are kept. Text of nothing but spaces must be caught first, as substr
    // would throw on npos.
    return first == std::string::npos ? "" : a_text.substr(first, a_text.find_last_not_of(' ') - first + 1);
}

// A criterion is off when its text is empty or its number negative, and those that are on must all
// hold. The flags have three states: with isFull, -1 ignores it, 0 wants clans with room and 1
// wants full ones.
bool Passes(const ClanRecord& a_clan, const ClanFilter& a_filter)
{
    if (!a_filter.name.empty() && Lowered(a_clan.name).find(Lowered(a_filter.name)) == std::string::npos)
        return false;
    if (!a_filter.localization.empty() && a_clan.localization != a_filter.localization)
        return false;
    if (a_filter.minLevel >= 0 && a_clan.minLevel < a_filter.minLevel)
        return false;
    if (a_filter.averageLevel >= 0 && a_clan.AverageLevel() < a_filter.averageLevel)
        return false;
    // The test for a negative value must come before the cast, which would turn -1 into a huge
    // size that no clan reaches.
    if (a_filter.minMemberCount >= 0 && a_clan.members.size() < static_cast<size_t>(a_filter.minMemberCount))
        return false;
    if (a_filter.isFull >= 0 && a_clan.IsFull() != (a_filter.isFull > 0))
        return false;
    if (a_filter.isPrivate >= 0 && a_clan.isPrivate != (a_filter.isPrivate > 0))
        return false;
    return true;
}

// A template so that const and non-const methods share one search; the pointer is const when the
// list is. It points into the vector, so use it under the lock and not after clans are added or
// erased.
template <class Clans>
auto FindClan(Clans& a_clans, const std::string& a_clanGuid) -> decltype(&a_clans.front())
{
    const auto found = std::find_if(a_clans.begin(), a_clans.end(),
                                    [&](const ClanRecord& a_clan) { return a_clan.guid == a_clanGuid; });
    return found == a_clans.end() ? nullptr : &*found;
}

template <class Clans>
auto ClanOfMember(Clans& a_clans, const std::string& a_playerGuid) -> decltype(&a_clans.front())
{
    const auto found =
        std::find_if(a_clans.begin(), a_clans.end(),
                     [&](const ClanRecord& a_clan) { return a_clan.FindMember(a_playerGuid) != nullptr; });
    return found == a_clans.end() ? nullptr : &*found;
}

ClanChange Refused(uint8_t a_error)
{
    ClanChange change;
    change.error = a_error;
    return change;
}

nlohmann::json ToJson(const ClanRecord& a_clan)
{
    nlohmann::json members = nlohmann::json::array();
    for (const ClanMember& member : a_clan.members)
        members.push_back(
            {{"guid", member.guid}, {"role", member.role}, {"level", member.level}, {"name", member.name}});
    return {{"guid", a_clan.guid},     {"name", a_clan.name},         {"localization", a_clan.localization},
            {"blazon", a_clan.blazon}, {"minLevel", a_clan.minLevel}, {"isPrivate", a_clan.isPrivate},
            {"members", members}};
}

// A missing guid, name or member list throws, while the other fields fall back to a default. The
// default also sets the type that is read, hence uint8_t{0} and not a plain 0.
ClanRecord FromJson(const nlohmann::json& a_entry)
{
    ClanRecord clan;
    clan.guid = a_entry.at("guid");
    clan.name = a_entry.at("name");
    clan.localization = a_entry.value("localization", "");
    clan.blazon = a_entry.value("blazon", "");
    clan.minLevel = a_entry.value("minLevel", uint8_t{0});
    clan.isPrivate = a_entry.value("isPrivate", false);
    for (const nlohmann::json& member : a_entry.at("members"))
        clan.members.push_back({member.at("guid"), member.value("role", ClanRole::RECRUIT),
                                member.value("level", uint8_t{1}), member.value("name", "")});
    return clan;
}

ClanRecord SeededClan(const std::string& a_key, const std::string& a_name, const std::string& a_localization,
                      uint8_t a_minLevel, bool a_isPrivate,
                      const std::vector<std::pair<std::string, uint8_t>>& a_members)
{
    ClanRecord clan{"clan-" + a_key, a_name, a_localization, "", a_minLevel, a_isPrivate, {}};
    for (size_t index = 0; index < a_members.size(); ++index)
    {
        // The first member leads, the next two are lieutenants and the rest recruits: in Les
        // Hors-la-loi, Eloise leads, Gaspard and Noe are lieutenants and Zoe is a recruit.
        const uint8_t role = index == 0 ? ClanRole::LEADER : index < 3 ? ClanRole::LIEUTENANT : ClanRole::RECRUIT;
        clan.members.push_back({clan.guid + "-member-" + std::to_string(index + 1), role, a_members[index].second,
                                a_members[index].first});
    }
    return clan;
}

} // namespace

uint8_t ClanRecord::AverageLevel() const
{
    if (members.empty())
        return 0;
    unsigned total = 0;
    for (const ClanMember& member : members)
        total += member.level;
    // Adding half the count first rounds to the nearest level: 8, 6, 9 and 4 make 27, and (27 + 2)
    // / 4 gives 7, where plain division would give 6.
    return static_cast<uint8_t>((total + members.size() / 2) / members.size());
}

const ClanMember* ClanRecord::FindMember(const std::string& a_guid) const
{
    const auto found = std::find_if(members.begin(), members.end(),
                                    [&](const ClanMember& a_member) { return a_member.guid == a_guid; });
    return found == members.end() ? nullptr : &*found;
}

std::vector<ClanRecord> StartingClans()
{
    std::vector<std::pair<std::string, uint8_t>> crowd;
    // Fills one clan to MAX_MEMBERS. The levels cycle between 5 and 24: rider 1 gets 6, rider 20
    // gets 5.
    for (int index = 1; index <= static_cast<int>(ClanRecord::MAX_MEMBERS); ++index)
        crowd.push_back({"Rider " + std::to_string(index), static_cast<uint8_t>(5 + index % 20)});
    return {
        SeededClan("dust-devils", "Dust Devils", "EU", 1, false,
                   {{"Mad Maggie", 10}, {"Slim", 11}, {"Tumbleweed", 13}}),
        SeededClan("les-hors-la-loi", "Les Hors-la-loi de l'Etang", "EU", 1, false,
                   {{"Eloise", 8}, {"Gaspard", 6}, {"Noe", 9}, {"Zoe", 4}}),
        SeededClan("iron-horses", "Iron Horses", "NA", 5, false, {{"Big Iron", 21}, {"Cinder", 17}}),
        SeededClan("silver-spurs", "Silver Spurs", "SA", 1, true, {{"Rosa", 14}, {"Diego", 12}}),
        SeededClan("full-house", "Full House", "AS", 1, false, crowd),
        SeededClan("long-name", "<b>The Very Long Named Gang of the Western Plains</b>", "OC", 1, false,
                   {{"<i>Kid</i>", 3}}),
    };
}

// Runs without the lock, as no other thread can have the store yet. The starting clans are used
// when there is no text to read; a file with an empty list stays empty.
ClanStore::ClanStore(std::filesystem::path a_file) : m_file(std::move(a_file))
{
    const std::optional<std::string> text = ReadStateFile(m_file);
    if (!text)
    {
        m_clans = StartingClans();
        Save();
        return;
    }
    try
    {
        // Named: a range over a member of a temporary would outlive the temporary.
        const nlohmann::json document = nlohmann::json::parse(*text);
        for (const nlohmann::json& entry : document.at("clans"))
            m_clans.push_back(FromJson(entry));
    }
    catch (const nlohmann::json::exception& failure)
    {
        throw std::runtime_error("Cannot read the clans in " + m_file.string() + ": " + failure.what());
    }
}

std::optional<ClanRecord> ClanStore::Find(const std::string& a_clanGuid) const
{
    const std::lock_guard lock(m_mutex);
    const ClanRecord* clan = FindClan(m_clans, a_clanGuid);
    return clan ? std::optional<ClanRecord>(*clan) : std::nullopt;
}

std::string ClanStore::ClanOf(const std::string& a_playerGuid) const
{
    const std::lock_guard lock(m_mutex);
    const ClanRecord* clan = ClanOfMember(m_clans, a_playerGuid);
    return clan ? clan->guid : "";
}

std::optional<std::vector<ClanRecord>> ClanStore::Search(const ClanFilter& a_filter) const
{
    // Negative values are refused before the casts to size_t below. An empty optional means a bad
    // request, an empty list means no match.
    if (a_filter.firstIndex < 0 || a_filter.count < 0)
        return std::nullopt;
    std::vector<ClanRecord> found;
    {
        const std::lock_guard lock(m_mutex);
        std::copy_if(m_clans.begin(), m_clans.end(), std::back_inserter(found),
                     [&](const ClanRecord& a_clan) { return Passes(a_clan, a_filter); });
    }
    // Works on copies, outside the lock. The guid breaks the last ties, so clans keep the same
    // order from one page request to the next.
    std::sort(found.begin(), found.end(),
              [](const ClanRecord& a_left, const ClanRecord& a_right)
              {
                  if (a_left.members.size() != a_right.members.size())
                      return a_left.members.size() > a_right.members.size();
                  return std::tie(a_left.name, a_left.guid) < std::tie(a_right.name, a_right.guid);
              });
    // Clamping the start keeps the subtraction below from wrapping. With five matches, index 4
    // leaves one to return whatever the count asks, and index 9 becomes 5 and gives an empty page.
    const size_t first = std::min(found.size(), static_cast<size_t>(a_filter.firstIndex));
    const size_t count = std::min({found.size() - first, static_cast<size_t>(a_filter.count), MAX_SEARCH_COUNT});
    return std::vector<ClanRecord>(found.begin() + static_cast<std::ptrdiff_t>(first),
                                   found.begin() + static_cast<std::ptrdiff_t>(first + count));
}

ClanChange ClanStore::Create(const std::string& a_creatorGuid, uint8_t a_creatorLevel, const std::string& a_name,
                             const std::string& a_localization, const std::string& a_blazon, uint8_t a_minLevel,
                             bool a_isPrivate)
{
    // Trimmed before both the length check and the search for a taken name, so padding helps with
    // neither.
    const std::string name = Trimmed(a_name);
    const size_t length = CodePointCount(name);
    const std::lock_guard lock(m_mutex);
    if (ClanOfMember(m_clans, a_creatorGuid) != nullptr)
        return Refused(ClanError::CREATE_PLAYER_UPDATE);
    const bool taken = std::any_of(m_clans.begin(), m_clans.end(),
                                   [&](const ClanRecord& a_clan) { return Lowered(a_clan.name) == Lowered(name); });
    if (length < MIN_NAME_LENGTH || length > MAX_NAME_LENGTH || taken)
        return Refused(ClanError::CREATE_QUERY);
    ClanRecord clan{RandomGuid(), name, a_localization, a_blazon, a_minLevel, a_isPrivate, {}};
    clan.members.push_back({a_creatorGuid, ClanRole::LEADER, a_creatorLevel, ""});
    m_clans.push_back(clan);
    Save();
    return {0, clan.guid, {}, {}};
}

// The order of the checks decides the answer when several apply: a private clan that is also full
// reports JOIN_PRIVATE. A player already in this very clan gets JOIN_QUERY.
ClanChange ClanStore::Join(const std::string& a_playerGuid, uint8_t a_playerLevel, const std::string& a_clanGuid)
{
    const std::lock_guard lock(m_mutex);
    ClanRecord* clan = FindClan(m_clans, a_clanGuid);
    if (clan == nullptr)
        return Refused(ClanError::JOIN_CLAN_UNKNOWN);
    if (ClanOfMember(m_clans, a_playerGuid) != nullptr)
        return Refused(ClanError::JOIN_QUERY);
    if (clan->isPrivate)
        return Refused(ClanError::JOIN_PRIVATE);
    if (clan->IsFull())
        return Refused(ClanError::JOIN_FULL);
    if (a_playerLevel < clan->minLevel)
        return Refused(ClanError::JOIN_LEVEL);
    // Collected before the new member is added, so the joining player is not in the list.
    ClanChange change{0, clan->guid, GuidsOf(*clan), {}};
    clan->members.push_back({a_playerGuid, ClanRole::RECRUIT, a_playerLevel, ""});
    Save();
    return change;
}

ClanChange ClanStore::Exclude(const std::string& a_askerGuid, const std::string& a_targetGuid)
{
    const std::lock_guard lock(m_mutex);
    ClanRecord* clan = ClanOfMember(m_clans, a_askerGuid);
    if (clan == nullptr || clan->FindMember(a_targetGuid) == nullptr)
        return Refused(ClanError::EXCLUDE_PLAYER_UNKNOWN);
    const uint8_t askerRole = clan->FindMember(a_askerGuid)->role;
    const uint8_t targetRole = clan->FindMember(a_targetGuid)->role;
    // Naming yourself skips the role check, which is how a member leaves. Otherwise the asker must
    // rank strictly higher, so a lieutenant can remove a recruit but not another lieutenant.
    if (a_targetGuid != a_askerGuid && (askerRole < ClanRole::LIEUTENANT || targetRole >= askerRole))
        return Refused(ClanError::EXCLUDE_ROLE);

    // Taken before the removal, so the list still includes the member who goes.
    ClanChange change{0, clan->guid, GuidsOf(*clan), {}};
    std::erase_if(clan->members, [&](const ClanMember& a_member) { return a_member.guid == a_targetGuid; });
    if (clan->members.empty())
    {
        // A copy, because erasing moves or destroys the record that clan points to. The pointer
        // must not be used after the erase.
        const std::string gone = clan->guid;
        std::erase_if(m_clans, [&](const ClanRecord& a_clan) { return a_clan.guid == gone; });
    }
    else if (targetRole == ClanRole::LEADER)
    {
        // max_element keeps the first of equals: the member who joined first.
        ClanMember& successor = *std::max_element(clan->members.begin(), clan->members.end(),
                                                  [](const ClanMember& a_left, const ClanMember& a_right)
                                                  { return a_left.role < a_right.role; });
        // When Mad Maggie leaves the Dust Devils, Slim and Tumbleweed are both lieutenants, and
        // Slim, listed first, takes over.
        successor.role = ClanRole::LEADER;
        change.roles.emplace_back(successor.guid, ClanRole::LEADER);
    }
    Save();
    return change;
}

ClanChange ClanStore::ChangeRole(const std::string& a_askerGuid, const std::string& a_targetGuid, uint8_t a_role)
{
    const std::lock_guard lock(m_mutex);
    ClanRecord* clan = ClanOfMember(m_clans, a_askerGuid);
    if (clan == nullptr || clan->FindMember(a_targetGuid) == nullptr)
        return Refused(ClanError::ROLE_PLAYER_UNKNOWN);
    // FindMember returns a const pointer, so this finds the member again for writing. Both guids
    // are known to be in the clan by now, so the search cannot end empty.
    auto member = [&](const std::string& a_guid) -> ClanMember& {
        return *std::find_if(clan->members.begin(), clan->members.end(), [&](auto& a_m) { return a_m.guid == a_guid; });
    };
    ClanMember& asker = member(a_askerGuid);
    ClanMember& target = member(a_targetGuid);
    // Ranks must differ strictly, so nobody can change their own role. A lieutenant can raise a
    // recruit to lieutenant, but not to leader.
    if (!IsMemberRole(a_role) || asker.role < ClanRole::LIEUTENANT || target.role >= asker.role || a_role > asker.role)
        return Refused(ClanError::ROLE_QUERY);

    ClanChange change{0, clan->guid, GuidsOf(*clan), {}};
    target.role = a_role;
    change.roles.emplace_back(target.guid, a_role);
    if (a_role == ClanRole::LEADER)
    {
        // The check above lets nobody grant a role above their own, so the asker is the leader
        // here. Stepping down keeps the clan at one leader.
        asker.role = ClanRole::LIEUTENANT;
        change.roles.emplace_back(asker.guid, ClanRole::LIEUTENANT);
    }
    Save();
    return change;
}

ClanChange ClanStore::UpdateSettings(const std::string& a_askerGuid, const std::string& a_localization, int a_minLevel,
                                     const std::string& a_blazon, bool a_isPrivate)
{
    const std::lock_guard lock(m_mutex);
    ClanRecord* clan = ClanOfMember(m_clans, a_askerGuid);
    if (clan == nullptr)
        return Refused(ClanError::UPDATE_PLAYER_UNKNOWN);
    if (clan->FindMember(a_askerGuid)->role < ClanRole::LIEUTENANT)
        return Refused(ClanError::UPDATE_ROLE);
    // Checked while still an int: narrowed first, 256 would become 0 and pass.
    if (a_minLevel < 0 || a_minLevel > UINT8_MAX)
        return Refused(ClanError::UPDATE_QUERY);
    clan->localization = a_localization;
    clan->minLevel = static_cast<uint8_t>(a_minLevel);
    clan->blazon = a_blazon;
    clan->isPrivate = a_isPrivate;
    Save();
    return {0, clan->guid, GuidsOf(*clan), {}};
}

std::vector<std::string> ClanStore::GuidsOf(const ClanRecord& a_clan)
{
    std::vector<std::string> guids;
    for (const ClanMember& member : a_clan.members)
        guids.push_back(member.guid);
    return guids;
}

// Callers hold m_mutex, except the constructor. The whole list is rewritten on each save.
void ClanStore::Save() const
{
    nlohmann::json clans = nlohmann::json::array();
    for (const ClanRecord& clan : m_clans)
        clans.push_back(ToJson(clan));
    // Names and settings come from callers, and the strict handler would throw on invalid UTF-8
    // after the list in memory had already changed.
    WriteStateFile(m_file,
                   nlohmann::json{{"clans", clans}}.dump(1, ' ', false, nlohmann::json::error_handler_t::replace));
}

} // namespace backend
