/*
 * Runs an ENet host on a thread of its own and turns its events into calls on a service. A connect
 * event makes a record holding an empty seal; a good authentication message fills the seal, and
 * from then on the two datagram hooks find it through the peer and encrypt and decrypt with it.
 * The same seal doubles as the mark of an authenticated connection, which decides what is answered
 * and what the service hears of. Records are kept by peer and looked up by id for the service.
 * Stop joins the thread before it touches any of this, so the maps need no lock.
 */
#include "SessionListener.h"

#include "BackendState.h"

#include "net/native/DatagramSeal.h"
#include "net/native/Enetx.h"
#include "protocol/records/ClientMessages.h"
#include "protocol/records/OpcodeTable.h"
#include "protocol/records/SessionMessages.h"

#include <enet/enet.h>

#include <optional>
#include <stdexcept>

namespace backend
{

namespace
{

constexpr size_t PEER_LIMIT = 32;
// The client asks for 3 channels.
constexpr size_t CHANNEL_LIMIT = 3;
constexpr uint32_t SERVICE_TIMEOUT_MS = 5;
constexpr uint8_t RELIABLE_CHANNEL = 0;

} // namespace

struct SessionListener::Connection
{
    // Having a value means the connection is authenticated. The peer stores this member's address,
    // so the record must not move in memory while the connection lasts.
    std::optional<morvale::DatagramSeal> seal;
    // Kept beside the seal so that a repeated authentication can be compared with the first.
    morvale::SealKey ctsKey{};
    morvale::SealKey stcKey{};
    std::string guid;
    uint32_t id = 0;
};

namespace
{

// The connection's record rides on the peer; a peer without a sealed record sends and receives in clear.
morvale::DatagramSeal* SealOf(ENetPeer* a_peer)
{
    // The pointer is the one Run stores on a connect event and clears on a disconnect event, so
    // both a null pointer and an empty optional mean that there is no seal yet or any more.
    auto* seal = static_cast<std::optional<morvale::DatagramSeal>*>(enetx_peer_get_data(a_peer));
    return seal != nullptr && seal->has_value() ? &**seal : nullptr;
}

// ENet's compression hook serves as the encryption step, since it sees a whole outgoing datagram
// just before it is sent. A length of 0 reports that nothing was written to a_out.
size_t CompressHook(void*, ENetPeer* a_peer, const void* a_buffers, size_t a_count, size_t a_inLimit, uint8_t* a_out,
                    size_t a_outLimit)
{
    morvale::DatagramSeal* seal = SealOf(a_peer);
    return seal ? seal->Seal(a_buffers, a_count, a_inLimit, a_out, a_outLimit).length : 0;
}

// The reverse step for incoming datagrams; the peer is handed to Open along with the bytes.
size_t DecompressHook(void*, ENetPeer* a_peer, const uint8_t* a_in, size_t a_inLimit, uint8_t* a_out, size_t a_outLimit)
{
    morvale::DatagramSeal* seal = SealOf(a_peer);
    return seal ? seal->Open(a_peer, a_in, a_inLimit, a_out, a_outLimit).length : 0;
}

// Turns a malformed packet into an empty result. Without the catch, the exception would leave the
// listener's thread function and end the whole process.
template <class T>
std::optional<T> Read(const std::vector<uint8_t>& a_bytes)
{
    try
    {
        return morvale::ReadPacket<T>(a_bytes);
    }
    catch (const morvale::WireError&)
    {
        return std::nullopt;
    }
}

/// The server token's fields as an authentication message hands them back, and the game's session token.
struct Presented
{
    uint64_t expireTimestamp = 0;
    ServerTokens::Nonce nonce{};
    ServerTokens::PrivateData privateData{};
    std::string session;
};

/// None when the packet is not the listener's authentication message or cannot be read.
std::optional<Presented> ReadAuthentication(SessionListener::EKind a_kind, const std::vector<uint8_t>& a_bytes)
{
    // The home message carries no session, so that field stays empty, and the service later
    // receives the empty string.
    if (a_kind == SessionListener::EKind::Home)
    {
        const auto message = Read<morvale::cts_AuthWithConnectToken>(a_bytes);
        return message ? std::optional<Presented>(
                             Presented{message->expireTimestamp, message->nonce, message->tokenPrivateData, {}})
                       : std::nullopt;
    }
    const auto message = Read<morvale::cts_AuthWithSession>(a_bytes);
    return message ? std::optional<Presented>(Presented{message->expireTimestamp, message->nonce,
                                                        message->tokenPrivateData, message->playerSession})
                   : std::nullopt;
}

} // namespace

SessionListener::SessionListener(EKind a_kind, BackendState& a_state, morvale::SealCounters& a_counters,
                                 std::chrono::steady_clock::time_point a_clockStart)
    : m_kind(a_kind), m_state(a_state), m_counters(a_counters), m_clockStart(a_clockStart)
{
}

SessionListener::~SessionListener()
{
    // Destroying a std::thread that is still joinable ends the process, so the thread is joined
    // here if nobody has stopped the listener yet.
    Stop();
}

void SessionListener::SetService(SessionService* a_service)
{
    m_service = a_service;
    // Attached here, before the thread runs, so the service has its sender by the time the first
    // callback comes.
    if (m_service != nullptr)
        m_service->Attach(*this);
}

void SessionListener::Start()
{
    enetx_initialize();
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    // Port 0 lets the system choose, so a restart may land on another port and Port() must be read
    // again after each Start.
    address.port = 0;
    m_host = enetx_host_create(&address, PEER_LIMIT, CHANNEL_LIMIT, 0, 0);
    if (m_host == nullptr)
        throw std::runtime_error("Cannot open an ENet host on 127.0.0.1");
    // ENet reads back the port that the system picked.
    m_port = m_host->address.port;
    // Set before the thread exists, so no datagram is handled without the hooks.
    enetx_host_set_compress_callbacks(m_host, CompressHook, DecompressHook);
    m_thread = std::thread([this] { Run(); });
}

void SessionListener::Stop(bool a_tellPeers)
{
    // Not joinable means never started or already stopped, so a repeated call does nothing.
    if (!m_thread.joinable())
        return;
    // Run looks at the flag once per turn, so the join waits for the current turn to finish. The
    // flag is then lowered again, or the Run of a later Start would return at once.
    m_stopping = true;
    m_thread.join();
    m_stopping = false;
    // The peers belong to the host, so they are told before it is destroyed. This kind of
    // disconnection raises no event, which is why the service is informed by hand below.
    if (a_tellPeers)
        for (const auto& [peer, connection] : m_connections)
            enetx_peer_disconnect_now(peer, 0);
    enetx_host_destroy(m_host);
    m_host = nullptr;
    // The service forgets the connections as it would had each one ended, so that a restart starts clean.
    std::vector<uint32_t> authenticated;
    // The ids are collected before the records go, and the service is called only after both maps
    // are empty. If it answers from OnDisconnected, Send finds no such id and does nothing,
    // instead of using a peer of the destroyed host.
    for (const auto& [peer, connection] : m_connections)
        if (connection->seal.has_value())
            authenticated.push_back(connection->id);
    m_connections.clear();
    m_peersById.clear();
    if (m_service != nullptr)
        for (const uint32_t id : authenticated)
            m_service->OnDisconnected(id);
    enetx_deinitialize();
}

void SessionListener::Run()
{
    ENetEvent event{};
    while (!m_stopping)
    {
        // The first call waits up to 5 ms for traffic; the following ones take the events already
        // queued without waiting. An error, being negative, ends the loop just as having no event
        // does.
        for (int result = enetx_host_service(m_host, &event, SERVICE_TIMEOUT_MS); result > 0;
             result = enetx_host_check_events(m_host, &event))
        {
            switch (event.type)
            {
            case ENET_EVENT_TYPE_CONNECT:
            {
                auto connection = std::make_unique<Connection>();
                // ENet uses its peer slots again, so a pointer cannot tell an old connection from
                // a new one. The id can: it counts on from 1 and is not reset by Stop.
                connection->id = m_nextConnectionId++;
                m_peersById[connection->id] = event.peer;
                // The record lives on the heap, so moving the unique_ptr into the map on the next
                // line leaves this address valid.
                enetx_peer_set_data(event.peer, &connection->seal);
                m_connections[event.peer] = std::move(connection);
                break;
            }
            case ENET_EVENT_TYPE_RECEIVE:
                Receive(event.peer, event.channelID, event.packet);
                enetx_packet_destroy(event.packet);
                break;
            case ENET_EVENT_TYPE_DISCONNECT:
                // Cleared before the record is erased, so that the hooks cannot follow a pointer
                // to a destroyed seal.
                enetx_peer_set_data(event.peer, nullptr);
                if (const auto found = m_connections.find(event.peer); found != m_connections.end())
                {
                    const uint32_t id = found->second->id;
                    const bool authenticated = found->second->seal.has_value();
                    m_peersById.erase(id);
                    m_connections.erase(found);
                    // Only a connection the service was told about is reported as ended. Its
                    // record is already gone, so an answer sent to this id is dropped.
                    if (m_service != nullptr && authenticated)
                        m_service->OnDisconnected(id);
                }
                break;
            default:
                break;
            }
        }
        // The exchange reads and lowers the flag in one step, so one request drops the connections
        // once. Their records stay until the disconnect events arrive.
        if (dropEveryConnection.exchange(false))
            for (const auto& [peer, connection] : m_connections)
                enet_peer_disconnect(peer, 0);
        if (m_service != nullptr)
            m_service->Tick(ServerTimeMs());
    }
}

void SessionListener::Receive(ENetPeer* a_peer, uint8_t a_channel, const ENetPacket* a_packet)
{
    const auto found = m_connections.find(a_peer);
    // An empty packet has no opcode, and reading bytes[0] below would run past its end.
    if (found == m_connections.end() || a_packet->dataLength == 0)
        return;
    Connection& connection = *found->second;
    const std::vector<uint8_t> bytes(a_packet->data, a_packet->data + a_packet->dataLength);
    const uint8_t opcode = bytes[0];

    // Both opcodes lead here on either kind of listener, so a client that sends the wrong one is
    // still counted.
    if (opcode == morvale::cts_AuthWithConnectToken::OPCODE || opcode == morvale::cts_AuthWithSession::OPCODE)
    {
        Authenticate(a_peer, connection, bytes);
        return;
    }
    // Before authentication, any other message is dropped without an answer.
    if (!connection.seal)
        return;
    if (opcode == morvale::cts_TimeSyncReq::OPCODE)
    {
        if (const auto request = Read<morvale::cts_TimeSyncReq>(bytes))
        {
            morvale::stc_TimeSyncResp answer;
            answer.requestId = request->requestId;
            answer.serverTime = ServerTimeMs();
            // The answer is reliable exactly when the request was; the request's other flags are
            // not copied.
            Send(a_peer, morvale::WritePacket(answer), a_channel, a_packet->flags & ENET_PACKET_FLAG_RELIABLE);
        }
    }
    else if (opcode == morvale::cts_Ping::OPCODE)
    {
        Send(a_peer, morvale::WritePacket(morvale::stc_Pong{}), a_channel, a_packet->flags & ENET_PACKET_FLAG_RELIABLE);
    }
    else if (m_service != nullptr)
    {
        m_service->OnMessage(connection.id, bytes);
    }
}

void SessionListener::Authenticate(ENetPeer* a_peer, Connection& a_connection, const std::vector<uint8_t>& a_bytes)
{
    ++m_authentications;
    const std::optional<Presented> presented = ReadAuthentication(m_kind, a_bytes);
    // This code stands for an unreadable message, a deliberate refusal, a foreign session and
    // differing keys. Only a token that cannot be redeemed changes it.
    uint8_t failure = AUTH_SERVER_ERROR;
    std::optional<ServerTokens::Grant> grant;
    if (presented && !refuseEveryAuthentication)
    {
        grant = m_state.RedeemServerToken(presented->expireTimestamp, presented->nonce, presented->privateData);
        if (!grant)
            failure = AUTH_ACCOUNT_DOESNT_EXIST;
        // A game connection's session must be the token's account's.
        else if (m_kind == EKind::Game && m_state.AccountOfSession(presented->session) != grant->guid)
            grant.reset(); // NOLINT(bugprone-branch-clone): each refusal is a rule of its own
        // A sealed connection keeps its keys: a second authentication must bring the same token's.
        else if (a_connection.seal && (grant->ctsKey != a_connection.ctsKey || grant->stcKey != a_connection.stcKey))
            grant.reset();
    }
    // A refusal changes nothing in the record, so a connection that was already sealed keeps its
    // seal and its account.
    if (!grant)
    {
        morvale::stc_AuthFailure answer;
        answer.errorId = failure;
        Send(a_peer, morvale::WritePacket(answer), RELIABLE_CHANNEL, ENET_PACKET_FLAG_RELIABLE);
        // A server that refuses on purpose also lets the connection go, so that the client connects and tries again.
        if (refuseEveryAuthentication)
            enet_peer_disconnect_later(a_peer, 0);
        return;
    }
    // A repeated authentication skips this block and goes on with the running seal. The counters
    // are looked up by key, not kept in the connection, because a client that reconnects with the
    // same token brings the same key again.
    if (!a_connection.seal)
    {
        a_connection.ctsKey = grant->ctsKey;
        a_connection.stcKey = grant->stcKey;
        a_connection.guid = grant->guid;
        // The server seals first, beginning with the answer below; the connection still accepts the client's clear
        // datagrams until its first sealed one.
        a_connection.seal.emplace(grant->stcKey, grant->ctsKey, m_counters.For(grant->stcKey));
        a_connection.seal->Activate();
    }
    // Queued before the service is called, so whatever the service sends reliably on this channel
    // arrives after it.
    Send(a_peer, morvale::WritePacket(morvale::stc_AuthSuccess{}), RELIABLE_CHANNEL, ENET_PACKET_FLAG_RELIABLE);
    if (m_kind == EKind::Home)
    {
        morvale::stc_Version version;
        version.version = SERVER_VERSION;
        Send(a_peer, morvale::WritePacket(version), RELIABLE_CHANNEL, ENET_PACKET_FLAG_RELIABLE);
    }
    if (m_service != nullptr)
        m_service->OnAuthenticated(a_connection.id, a_connection.guid, presented->session);
}

void SessionListener::Send(uint32_t a_connection, const std::vector<uint8_t>& a_packet, uint8_t a_channel,
                           bool a_reliable)
{
    const auto found = m_peersById.find(a_connection);
    if (found != m_peersById.end())
        Send(found->second, a_packet, a_channel, a_reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
}

void SessionListener::Disconnect(uint32_t a_connection)
{
    const auto found = m_peersById.find(a_connection);
    // This form of disconnection waits until the queued packets have gone out, so a service can
    // send a last message and then disconnect.
    if (found != m_peersById.end())
        enet_peer_disconnect_later(found->second, 0);
}

void SessionListener::Send(ENetPeer* a_peer, const std::vector<uint8_t>& a_packet, uint8_t a_channel, uint32_t a_flags)
{
    // ENet copies the bytes into the packet and owns it once the send succeeds. When the send
    // fails, the packet still belongs to this method and must be destroyed here.
    ENetPacket* packet = enetx_packet_create(a_packet.data(), a_packet.size(), a_flags);
    if (enetx_peer_send(a_peer, a_channel, packet) < 0)
        enetx_packet_destroy(packet);
}

uint64_t SessionListener::ServerTimeMs() const
{
    // The steady clock never runs backwards, so neither does the server time, even if the system's
    // date is changed.
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_clockStart).count());
}

} // namespace backend
