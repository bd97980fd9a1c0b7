#pragma once

#include "game/GameOptions.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace backend
{

class BackendState;
class GameService;
class MatchRegistry;

/// Stand-in servers on loopback, for playing locally and for tests: the web API and the content server on one HTTP
/// port, and the home and game listeners on UDP ports of their own. Only what the client needs is answered. Accounts,
/// hands and clans are kept in the state folder across restarts; tokens and sessions live as long as the process.
class Backend
{
public:
    struct Options
    {
        /// The packed content: holds AssetBundles/<version>/Android/.
        std::filesystem::path contentDir;
        /// Where the servers keep what must survive a restart.
        std::filesystem::path stateDir;
        /// 0 picks a free port.
        uint16_t httpPort = 0;
        /// For tests of the client's failures: the version check refuses every version, and this bundle's bytes
        /// are served damaged.
        bool refuseEveryVersion = false;
        /// The home server refuses every authentication.
        bool refuseHomeAuthentication = false;
        std::string damagedBundle;
        /// How long a login token and a server token stay good. Tests give 0 to make expired tokens.
        std::chrono::seconds loginTokenLifetime = std::chrono::hours(24);
        std::chrono::seconds serverTokenLifetime = std::chrono::hours(24);
        /// How long a player waits in the matchmaking queue before it plays the computer.
        std::chrono::milliseconds matchmakingAloneWait = std::chrono::seconds(3);
        /// The game server's durations and switches.
        GameOptions game;
        /// The ports that server tokens and match joins name, in place of the listeners' own (0 keeps those):
        /// tests put a relay between the client and a listener.
        uint16_t advertisedHomePort = 0;
        uint16_t advertisedGamePort = 0;
    };

    explicit Backend(Options a_options);
    ~Backend();

    /// Binds and starts serving on a thread of its own. Throws when the port cannot be bound.
    void Start();
    void Stop();

    uint16_t HttpPort() const { return m_httpPort; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_httpPort); }
    /// The home listener's UDP port on 127.0.0.1, as the server tokens name it; 0 before `Start`.
    uint16_t HomePort() const { return m_homePort; }
    /// Authentication messages the home server received.
    int HomeAuthenticationCount() const;
    /// Closes every connection of the game listener, as a lost network would; the clients may connect again.
    void DropGameConnections();
    /// Stops the home or the game listener as a dying server would, without a word to its clients, and starts it again
    /// on a new port; a service's state (the menus, the matches) is kept. Returns the new port.
    uint16_t RestartHome();
    uint16_t RestartGame();
    /// Stops answering the web API and the content server; `StartWebApi` serves again on the same port.
    void StopWebApi();
    void StartWebApi();
    /// Every fight in progress ends now, as if its time had run out.
    void EndFights();
    /// The ids of a team's units standing in the fights in progress, as the game server last stepped them.
    std::vector<uint32_t> StandingUnits(uint8_t a_team) const;
    /// The game listener's UDP port on 127.0.0.1; joining a match will hand it to the client.
    uint16_t GamePort() const { return m_gamePort; }
    /// The accounts, tokens and sessions, for tests and for the servers' own use.
    BackendState& State() { return *m_state; }
    /// The matches made by the home server and played by the game server.
    MatchRegistry& Matches() { return *m_matches; }

    /// A match session token for an account, as joining a match gives one; the game listener accepts it with that
    /// account's server token.
    std::string IssueSessionToken(const std::string& a_guid);

    /// How many requests for a path starting with a_prefix were answered.
    int RequestCount(const std::string& a_prefix) const;

private:
    struct Servers;

    void ServeHttp();

    Options m_options;
    // Outlives the servers, whose threads use it.
    std::unique_ptr<BackendState> m_state;
    std::unique_ptr<MatchRegistry> m_matches;
    // Outlives the game listener, whose thread calls it.
    std::unique_ptr<GameService> m_gameService;
    std::unique_ptr<Servers> m_servers;
    std::thread m_httpThread;
    uint16_t m_httpPort = 0;
    uint16_t m_homePort = 0;
    uint16_t m_gamePort = 0;
    mutable std::mutex m_logMutex;
    std::vector<std::string> m_requestLog;
};

} // namespace backend
