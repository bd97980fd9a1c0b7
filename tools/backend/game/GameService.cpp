/*
 * Connects the game listener to the running matches: it opens a match when a session of it
 * authenticates, passes on messages and disconnects, and drives time. OnAuthenticated looks the
 * session up in the registry, creates the Match if needed, fills its seats and records which match
 * the connection belongs to; MatchOf follows that record for later calls. Tick stores the server
 * time that the other handlers use, steps the matches and erases those whose forgetting time has
 * come. Only the end-of-fights flag and the mutex-guarded list of standing units are meant for
 * other threads.
 */
#include "GameService.h"

#include "BackendState.h"
#include "HomeService.h"
#include "MatchRegistry.h"

#include <algorithm>
#include <exception>
#include <iterator>

namespace backend
{

namespace
{

// How long a finished match stays, so that its players can still read their results: a client whose connection took
// long to die, and then to be made again, is sent them when it comes back, and would wait in the fight for ever if the
// match were gone.
constexpr uint64_t FORGET_AFTER_MS = 600000;
constexpr uint8_t RELIABLE_CHANNEL = 0;
constexpr uint8_t UNRELIABLE_CHANNEL = 1;

} // namespace

GameService::GameService(BackendState& a_state, MatchRegistry& a_matches, GameOptions a_options)
    : m_state(a_state), m_registry(a_matches), m_options(a_options)
{
}

// Keeps a plain pointer, so the sender must outlive the service. The matches' send callback reads
// it at each packet and drops the packet while none is attached.
void GameService::Attach(SessionSender& a_sender)
{
    m_sender = &a_sender;
}

void GameService::OnAuthenticated(uint32_t a_connection, const std::string& a_accountGuid, const std::string& a_session)
{
    const std::optional<MatchEntry> entry = m_registry.FindBySession(a_session);
    // An unknown session leaves no entry in m_connections, so later messages on that connection
    // are ignored.
    if (!entry)
        return;
    auto running = m_matches.find(entry->guid);
    if (running == m_matches.end())
    {
        // Finished and already forgotten: the match is not opened again. While a finished one is
        // still in m_matches, the player reaches it and is sent the results.
        if (entry->finished)
            return;
        auto match = std::make_unique<Match>(
            entry->guid, entry->playersPerTeam, m_options,
            [this](uint32_t a_to, const std::vector<uint8_t>& a_packet, bool a_reliable)
            {
                if (m_sender != nullptr)
                    m_sender->Send(a_to, a_packet, a_reliable ? RELIABLE_CHANNEL : UNRELIABLE_CHANNEL, a_reliable);
            },
            m_now);
        // The callbacks outlive this call and the local entry, so they capture their own copy of
        // the guid.
        const std::string guid = entry->guid;
        match->onStarted = [this, guid] { m_registry.MarkStarted(guid); };
        match->chooseHand = [this](const std::string& a_guid, const std::string& a_mode,
                                   uint8_t a_index) -> std::optional<std::vector<HandSlot>>
        {
            if (a_mode != HomeService::HAND_MODE || !m_state.SelectHand(a_guid, a_index))
                return std::nullopt;
            return m_state.HandOf(a_guid);
        };
        match->onFinished = [this, guid]
        {
            m_registry.MarkFinished(guid);
            // Only sets a time, because the match calling this is still running its own code and
            // must not be destroyed under it. A match that ends at 500000 is erased by the first
            // Tick at or after 1100000.
            m_matches[guid].forgetAt = m_now + FORGET_AFTER_MS;
        };
        running = m_matches.emplace(entry->guid, Running{std::move(match), 0}).first;
    }
    // The seats are filled again at each authentication; TakeSeat leaves an account that is
    // already seated as it is. It has to come before Connect, which looks only among taken seats.
    Match& match = *running->second.match;
    // Every client that joined holds a seat, connected or not yet.
    for (const MatchSeat& seat : entry->seats)
    {
        Match::Player player;
        player.guid = seat.accountGuid;
        if (const std::optional<Account> account = m_state.FindAccount(seat.accountGuid))
        {
            player.nickname = account->nickname;
            player.portrait = account->avatarPortrait;
            player.frame = account->avatarFrame;
        }
        if (player.nickname.empty())
            player.nickname = "Player";
        player.hand = m_state.HandOf(seat.accountGuid);
        match.TakeSeat(player, seat.teamId);
    }
    m_connections[a_connection] = entry->guid;
    match.Connect(a_accountGuid, a_connection, m_now);
}

Match* GameService::MatchOf(uint32_t a_connection)
{
    const auto connection = m_connections.find(a_connection);
    if (connection == m_connections.end())
        return nullptr;
    const auto running = m_matches.find(connection->second);
    return running == m_matches.end() ? nullptr : running->second.match.get();
}

void GameService::OnMessage(uint32_t a_connection, const std::vector<uint8_t>& a_packet)
{
    Match* match = MatchOf(a_connection);
    if (match == nullptr)
        return;
    try
    {
        match->Receive(a_connection, a_packet, m_now);
    }
    catch (const std::exception&)
    {
        // A message that cannot be read is dropped; the match goes on.
    }
}

void GameService::OnDisconnected(uint32_t a_connection)
{
    if (Match* match = MatchOf(a_connection))
        match->Disconnect(a_connection);
    m_connections.erase(a_connection);
}

void GameService::Tick(uint64_t a_serverTimeMs)
{
    // Set before the matches run, since onFinished reads m_now from inside their Tick.
    m_now = a_serverTimeMs;
    // Reads and clears the flag in one step, so a request arriving meanwhile from another thread
    // is kept for the next turn.
    const bool endFights = m_endFights.exchange(false);
    std::array<std::vector<uint32_t>, 2> standing;
    for (auto running = m_matches.begin(); running != m_matches.end();)
    {
        if (endFights)
            running->second.match->TimeUp(a_serverTimeMs);
        running->second.match->Tick(a_serverTimeMs);
        if (running->second.match->State() == Match::EState::InProgress)
            for (size_t team = 0; team < standing.size(); ++team)
                std::ranges::copy(running->second.match->StandingUnits(static_cast<uint8_t>(team)),
                                  std::back_inserter(standing[team]));
        if (running->second.forgetAt != 0 && a_serverTimeMs >= running->second.forgetAt)
        {
            // Drops the records that point at this match while its key can still be read; the
            // erase below invalidates it.
            std::erase_if(m_connections, [&](const auto& a_entry) { return a_entry.second == running->first; });
            running = m_matches.erase(running);
        }
        else
            ++running;
    }
    // The lists are gathered without the lock, which covers just the hand-over to readers on other
    // threads.
    const std::lock_guard lock(m_standingMutex);
    m_standing = std::move(standing);
}

std::vector<uint32_t> GameService::StandingUnits(uint8_t a_team) const
{
    const std::lock_guard lock(m_standingMutex);
    return a_team < m_standing.size() ? m_standing[a_team] : std::vector<uint32_t>{};
}

} // namespace backend
