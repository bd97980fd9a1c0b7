#pragma once

#include "GameOptions.h"
#include "Match.h"
#include "SessionService.h"

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace backend
{

class BackendState;
class MatchRegistry;

/// The game server: plays the matches that the home server made. A match opens when its first player authenticates
/// with a session of it, and is forgotten a while after its results went out. Runs on the game listener's thread.
class GameService : public SessionService
{
public:
    GameService(BackendState& a_state, MatchRegistry& a_matches, GameOptions a_options);

    void Attach(SessionSender& a_sender) override;
    void OnAuthenticated(uint32_t a_connection, const std::string& a_accountGuid,
                         const std::string& a_session) override;
    void OnMessage(uint32_t a_connection, const std::vector<uint8_t>& a_packet) override;
    void OnDisconnected(uint32_t a_connection) override;
    void Tick(uint64_t a_serverTimeMs) override;

    /// For tests: every fight in progress ends on the listener's next turn, as if its time had run out. Any thread.
    void EndFights() { m_endFights = true; }
    /// For tests: the ids of a team's units standing in the fights in progress, as of the listener's last turn. Any
    /// thread.
    std::vector<uint32_t> StandingUnits(uint8_t a_team) const;

private:
    struct Running
    {
        std::unique_ptr<Match> match;
        /// When a finished match is dropped; 0 while it runs.
        uint64_t forgetAt = 0;
    };

    Match* MatchOf(uint32_t a_connection);

    BackendState& m_state;
    MatchRegistry& m_registry;
    GameOptions m_options;
    SessionSender* m_sender = nullptr;
    std::map<std::string, Running> m_matches;
    std::map<uint32_t, std::string> m_connections;
    uint64_t m_now = 0;
    std::atomic<bool> m_endFights{false};
    mutable std::mutex m_standingMutex;
    /// By team, refreshed at each turn.
    std::array<std::vector<uint32_t>, 2> m_standing;
};

} // namespace backend
