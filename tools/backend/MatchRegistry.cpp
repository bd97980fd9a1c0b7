/*
 * Keeps the matches in one vector behind one mutex. A match starts with no seats and gains them
 * through Join, and the session stored in a seat later leads back to its match through
 * FindBySession. Finishing a match only sets a flag, and no entry is erased here, so List and Join
 * have to skip finished matches themselves.
 */
#include "MatchRegistry.h"

#include "BackendState.h"
#include "Encoding.h"

#include <algorithm>

namespace backend
{

namespace
{

// A multiple of three, so the base64 text is exactly 24 characters and needs no padding.
constexpr size_t MATCH_TOKEN_BYTES = 18;
constexpr uint8_t TEAM_COUNT = 2;

} // namespace

MatchRegistry::MatchRegistry(BackendState& a_state) : m_state(a_state) {}

MatchEntry MatchRegistry::Create(std::string a_name, std::string a_matchType, uint8_t a_playersPerTeam)
{
    // The entry is filled before the lock is taken, so drawing the random values holds up no other
    // thread.
    MatchEntry entry;
    entry.guid = RandomGuid();
    entry.token = Base64Url(RandomBytes(MATCH_TOKEN_BYTES));
    entry.name = std::move(a_name);
    entry.matchType = std::move(a_matchType);
    // Zero would give the match no capacity and make every Join fail.
    entry.playersPerTeam = std::max<uint8_t>(a_playersPerTeam, 1);
    const std::lock_guard lock(m_mutex);
    m_matches.push_back(entry);
    return entry;
}

std::vector<MatchEntry> MatchRegistry::List() const
{
    const std::lock_guard lock(m_mutex);
    std::vector<MatchEntry> open;
    std::copy_if(m_matches.begin(), m_matches.end(), std::back_inserter(open),
                 [](const MatchEntry& a_entry) { return !a_entry.finished; });
    return open;
}

std::optional<MatchSeat> MatchRegistry::Join(const std::string& a_token, const std::string& a_accountGuid)
{
    const std::lock_guard lock(m_mutex);
    const auto match = std::find_if(m_matches.begin(), m_matches.end(),
                                    [&](const MatchEntry& a_entry) { return a_entry.token == a_token; });
    if (match == m_matches.end() || match->finished)
        return std::nullopt;
    // Searched before the capacity check, so a player who joins again gets the same seat and
    // session even when the match is full.
    for (const MatchSeat& seat : match->seats)
    {
        if (seat.accountGuid == a_accountGuid)
            return seat;
    }
    if (match->seats.size() >= size_t(match->playersPerTeam) * TEAM_COUNT)
        return std::nullopt;
    const auto onTeam = [&](uint8_t a_team)
    {
        return std::count_if(match->seats.begin(), match->seats.end(),
                             [&](const MatchSeat& a_seat) { return a_seat.teamId == a_team; });
    };
    MatchSeat seat;
    seat.accountGuid = a_accountGuid;
    // Seats fill in the order 0, 1, 0, 1: a tie goes to team 0, and the next player then finds
    // team 1 smaller. With the capacity check above, this keeps either team from exceeding
    // playersPerTeam.
    seat.teamId = onTeam(1) < onTeam(0) ? 1 : 0;
    // The state has a lock of its own, never taken while waiting for this one.
    seat.session = m_state.IssueSessionToken(a_accountGuid);
    match->seats.push_back(seat);
    return seat;
}

std::optional<MatchEntry> MatchRegistry::FindBySession(const std::string& a_session) const
{
    const std::lock_guard lock(m_mutex);
    for (const MatchEntry& entry : m_matches)
    {
        if (std::any_of(entry.seats.begin(), entry.seats.end(),
                        [&](const MatchSeat& a_seat) { return a_seat.session == a_session; }))
            return entry;
    }
    return std::nullopt;
}

std::optional<MatchEntry> MatchRegistry::FindByGuid(const std::string& a_guid) const
{
    const std::lock_guard lock(m_mutex);
    const auto match = std::find_if(m_matches.begin(), m_matches.end(),
                                    [&](const MatchEntry& a_entry) { return a_entry.guid == a_guid; });
    return match == m_matches.end() ? std::nullopt : std::optional<MatchEntry>(*match);
}

// The caller must hold m_mutex, which this does not lock because a std::mutex cannot be taken
// twice by one thread. The pointer must not be used after the lock is released, since Create may
// make the vector move its entries.
MatchEntry* MatchRegistry::Find(const std::string& a_guid)
{
    const auto match = std::find_if(m_matches.begin(), m_matches.end(),
                                    [&](const MatchEntry& a_entry) { return a_entry.guid == a_guid; });
    return match == m_matches.end() ? nullptr : &*match;
}

// An unknown guid is ignored. Join does not look at this flag, so a started match with a free seat
// can still be joined.
void MatchRegistry::MarkStarted(const std::string& a_guid)
{
    const std::lock_guard lock(m_mutex);
    if (MatchEntry* entry = Find(a_guid))
        entry->started = true;
}

void MatchRegistry::MarkFinished(const std::string& a_guid)
{
    const std::lock_guard lock(m_mutex);
    if (MatchEntry* entry = Find(a_guid))
        entry->finished = true;
}

} // namespace backend
