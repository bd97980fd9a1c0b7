/*
 * Builds and runs the local servers: an HTTP server on its own thread, and the home and game
 * listeners. Start brings up the listeners first, because the web API is given the home port and
 * the home service the game port. Restarts replace a listener while the state, the matches and the
 * services stay. Stop ends the HTTP thread first and then the listeners, and the destructor calls
 * it.
 */
#include "Backend.h"

#include "BackendState.h"
#include "ContentServer.h"
#include "HomeService.h"
#include "HttpServer.h"
#include "MatchRegistry.h"
#include "SessionListener.h"
#include "WebApi.h"
#include "game/GameService.h"

#include "net/native/DatagramSeal.h"

#include <algorithm>
#include <stdexcept>

namespace backend
{

// Members are built in the order declared, so the counters, the start time and the home service
// exist before the listeners that use them, and are destroyed after them.
struct Backend::Servers
{
    Servers(BackendState& a_state, MatchRegistry& a_matches, const Options& a_options)
        : homeService(a_state, a_matches, a_options.matchmakingAloneWait),
          home(SessionListener::EKind::Home, a_state, sealCounters, clockStart),
          game(SessionListener::EKind::Game, a_state, sealCounters, clockStart)
    {
        home.SetService(&homeService);
    }

    httplib::Server http;
    // One counter per key across both listeners: a token's keys seal the home and the game connection alike.
    morvale::SealCounters sealCounters;
    // One start time for both listeners, so their clocks agree.
    const std::chrono::steady_clock::time_point clockStart = std::chrono::steady_clock::now();
    // Before the listeners: a service outlives the thread of the listener it serves.
    HomeService homeService;
    SessionListener home;
    SessionListener game;
};

// Opens no port yet; that waits for Start. The options are moved in first, since the later members
// read them from m_options.
Backend::Backend(Options a_options)
    : m_options(std::move(a_options)),
      m_state(std::make_unique<BackendState>(
          m_options.stateDir, BackendState::Lifetimes{m_options.loginTokenLifetime, m_options.serverTokenLifetime})),
      m_matches(std::make_unique<MatchRegistry>(*m_state)),
      m_gameService(std::make_unique<GameService>(*m_state, *m_matches, m_options.game)),
      m_servers(std::make_unique<Servers>(*m_state, *m_matches, m_options))
{
}

// The HTTP thread must be joined before the members go: destroying a joinable std::thread ends the
// process.
Backend::~Backend()
{
    Stop();
}

void Backend::Start()
{
    m_servers->home.Start();
    m_servers->home.refuseEveryAuthentication = m_options.refuseHomeAuthentication;
    m_homePort = m_servers->home.Port();
    m_servers->game.SetService(m_gameService.get());
    m_servers->game.Start();
    m_gamePort = m_servers->game.Port();
    // An advertised port of 0 means the listener's own is used.
    m_servers->homeService.SetGamePort(m_options.advertisedGamePort ? m_options.advertisedGamePort : m_gamePort);

    httplib::Server& http = m_servers->http;
    AddWebApi(http,
              WebApiSettings{m_options.contentDir, m_options.refuseEveryVersion,
                             m_options.advertisedHomePort ? m_options.advertisedHomePort : m_homePort},
              *m_state);
    AddContentServer(http, m_options.contentDir, m_options.damagedBundle);
    http.set_logger(
        [this](const httplib::Request& a_request, const httplib::Response&)
        {
            // The logger runs on the HTTP server's threads while RequestCount reads the log from
            // the caller's.
            const std::lock_guard lock(m_logMutex);
            m_requestLog.push_back(a_request.path);
        });
    ServeHttp();
}

void Backend::ServeHttp()
{
    httplib::Server& http = m_servers->http;
    // bind_to_port returns a bool and bind_to_any_port a port or -1, so both are brought to a port
    // number, with -1 for failure.
    const int port = m_options.httpPort ? (http.bind_to_port("127.0.0.1", m_options.httpPort) ? m_options.httpPort : -1)
                                        : http.bind_to_any_port("127.0.0.1");
    if (port <= 0)
        throw std::runtime_error("Cannot listen on 127.0.0.1:" + std::to_string(m_options.httpPort));
    m_httpPort = static_cast<uint16_t>(port);
    // A restart serves on the same port.
    m_options.httpPort = m_httpPort;
    // Shared with the thread, so the flag outlives this call. It also ends the wait below if
    // listening fails at once.
    const auto ended = std::make_shared<std::atomic<bool>>(false);
    m_httpThread = std::thread(
        [&http, ended]
        {
            http.listen_after_bind();
            *ended = true;
        });
    // A stop that came before the server loop had started would be lost, and the thread would never end.
    while (!http.is_running() && !*ended)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void Backend::StopWebApi()
{
    // The join leaves the thread not joinable, which makes a second stop do nothing and tells
    // StartWebApi that it may serve again.
    if (m_httpThread.joinable())
    {
        m_servers->http.stop();
        m_httpThread.join();
    }
}

void Backend::StartWebApi()
{
    if (!m_httpThread.joinable())
        ServeHttp();
}

uint16_t Backend::RestartHome()
{
    m_servers->home.Stop(false);
    m_servers->home.Start();
    m_homePort = m_servers->home.Port();
    return m_homePort;
}

uint16_t Backend::RestartGame()
{
    m_servers->game.Stop(false);
    m_servers->game.Start();
    m_gamePort = m_servers->game.Port();
    // An advertised port stays in force, so a relay placed in front of the game listener is still
    // the one clients are sent to.
    if (!m_options.advertisedGamePort)
        m_servers->homeService.SetGamePort(m_gamePort);
    return m_gamePort;
}

std::string Backend::IssueSessionToken(const std::string& a_guid)
{
    return m_state->IssueSessionToken(a_guid);
}

void Backend::DropGameConnections()
{
    // Only raises a flag on the listener; the connections are not closed in this call.
    m_servers->game.dropEveryConnection = true;
}

void Backend::EndFights()
{
    m_gameService->EndFights();
}

std::vector<uint32_t> Backend::StandingUnits(uint8_t a_team) const
{
    return m_gameService->StandingUnits(a_team);
}

int Backend::HomeAuthenticationCount() const
{
    return m_servers->home.AuthenticationCount();
}

int Backend::RequestCount(const std::string& a_prefix) const
{
    // Taken in a const method, which is why the mutex is mutable.
    const std::lock_guard lock(m_logMutex);
    return static_cast<int>(std::count_if(m_requestLog.begin(), m_requestLog.end(),
                                          [&](const std::string& a_path) { return a_path.starts_with(a_prefix); }));
}

void Backend::Stop()
{
    StopWebApi();
    m_servers->home.Stop();
    m_servers->game.Stop();
}

} // namespace backend
