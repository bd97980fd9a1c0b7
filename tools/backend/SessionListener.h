#pragma once

#include "SessionService.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <thread>
#include <vector>

struct _ENetHost;
struct _ENetPeer;
struct _ENetPacket;

namespace morvale
{
class SealCounters;
}

namespace backend
{

class BackendState;

/// A server that the client holds a session with over ENet, on a free UDP port of 127.0.0.1: the home listener or
/// the game listener. A new connection must first authenticate, in clear: the home listener takes
/// `cts_AuthWithConnectToken`, the game listener `cts_AuthWithSession`, whose session token must belong to the
/// server token's account. On success the listener seals that connection from then on (sealing with the token's
/// server-to-client key, opening with its client-to-server key; the client follows once the first sealed datagram
/// reaches it) and answers `stc_AuthSuccess`, and the home listener adds `stc_Version`. On failure it answers
/// `stc_AuthFailure` in clear and leaves the connection open. Once authenticated, `cts_TimeSyncReq` is answered with
/// `stc_TimeSyncResp` (milliseconds on the backend's clock) and `cts_Ping` with `stc_Pong`, on the request's
/// channel. Anything else of an authenticated connection goes to the listener's service, if it has one.
///
/// The ENet host is serviced on the listener's own thread, which alone touches it and the connection records while it
/// runs.
class SessionListener : public SessionSender
{
public:
    enum class EKind
    {
        Home,
        Game,
    };

    /// `stc_AuthFailure::errorId` values.
    static constexpr uint8_t AUTH_SERVER_ERROR = 0;
    static constexpr uint8_t AUTH_ACCOUNT_DOESNT_EXIST = 1;
    static constexpr const char* SERVER_VERSION = "morvale-backend 1";

    /// a_clockStart is time 0 of the server clock, shared by the listeners.
    SessionListener(EKind a_kind, BackendState& a_state, morvale::SealCounters& a_counters,
                    std::chrono::steady_clock::time_point a_clockStart);
    ~SessionListener() override;
    SessionListener(const SessionListener&) = delete;
    SessionListener& operator=(const SessionListener&) = delete;

    /// Before `Start`. The service outlives the listener's thread.
    void SetService(SessionService* a_service);
    /// Binds a free port and starts the thread. Throws when no host can be created. May follow a `Stop`.
    void Start();
    /// Ends the thread and closes the host. a_tellPeers false drops the connections without a disconnection, as a
    /// server that dies would; their clients find out when their connections time out.
    void Stop(bool a_tellPeers = true);
    uint16_t Port() const { return m_port; }

    /// For tests of the client's retry limits: every authentication is refused and its connection closed.
    std::atomic<bool> refuseEveryAuthentication{false};
    /// For tests of the client's reconnection: every connection is closed on the listener's next turn.
    std::atomic<bool> dropEveryConnection{false};
    /// Authentication messages received so far.
    int AuthenticationCount() const { return m_authentications.load(); }

    void Send(uint32_t a_connection, const std::vector<uint8_t>& a_packet, uint8_t a_channel, bool a_reliable) override;
    void Disconnect(uint32_t a_connection) override;

private:
    struct Connection;

    void Run();
    void Receive(_ENetPeer* a_peer, uint8_t a_channel, const _ENetPacket* a_packet);
    void Authenticate(_ENetPeer* a_peer, Connection& a_connection, const std::vector<uint8_t>& a_bytes);
    void Send(_ENetPeer* a_peer, const std::vector<uint8_t>& a_packet, uint8_t a_channel, uint32_t a_flags);
    uint64_t ServerTimeMs() const;

    EKind m_kind;
    std::atomic<int> m_authentications{0};
    BackendState& m_state;
    morvale::SealCounters& m_counters;
    std::chrono::steady_clock::time_point m_clockStart;
    _ENetHost* m_host = nullptr;
    uint16_t m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
    // Network thread only, and after the thread has been joined.
    std::map<_ENetPeer*, std::unique_ptr<Connection>> m_connections;
    std::map<uint32_t, _ENetPeer*> m_peersById;
    uint32_t m_nextConnectionId = 1;
    SessionService* m_service = nullptr;
};

} // namespace backend
