#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace backend
{

class BackendState;

/// One player's place in a match: the account, the game session it authenticates with, and its team (0 or 1).
struct MatchSeat
{
    std::string accountGuid;
    std::string session;
    uint8_t teamId = 0;
};

struct MatchEntry
{
    std::string guid;
    /// What a client names the match by when it joins it.
    std::string token;
    std::string name;
    std::string matchType;
    /// 1 is a duel. A seat that no client takes is played by the game server's computer player.
    uint8_t playersPerTeam = 1;
    std::vector<MatchSeat> seats;
    bool started = false;
    bool finished = false;
};

/// The matches the home server made and the game server plays, shared by both listeners' threads: every operation
/// locks, and what it gives back is a copy.
class MatchRegistry
{
public:
    explicit MatchRegistry(BackendState& a_state);

    /// A new match with no seat taken, under a fresh guid and token.
    MatchEntry Create(std::string a_name, std::string a_matchType, uint8_t a_playersPerTeam);
    /// The matches not finished, in creation order.
    std::vector<MatchEntry> List() const;
    /// Seats the account on the team with fewer players (team 0 on a tie), with a new game session; an account
    /// already seated gets its own seat back. None when the match is unknown or finished, or when it is full and
    /// the account has no seat in it.
    std::optional<MatchSeat> Join(const std::string& a_token, const std::string& a_accountGuid);
    /// The match a game session was seated in.
    std::optional<MatchEntry> FindBySession(const std::string& a_session) const;
    std::optional<MatchEntry> FindByGuid(const std::string& a_guid) const;
    void MarkStarted(const std::string& a_guid);
    /// A finished match is no longer listed nor joined; the game server still finds it.
    void MarkFinished(const std::string& a_guid);

private:
    MatchEntry* Find(const std::string& a_guid);

    BackendState& m_state;
    mutable std::mutex m_mutex;
    std::vector<MatchEntry> m_matches;
};

} // namespace backend
