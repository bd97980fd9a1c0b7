/*
 * Runs both ends of a real ENet connection in one process. Each server-side connection gets a seal
 * of its own, hung on the ENet peer as user data, where the two compression callbacks find it to
 * seal and open datagrams. TransportFixture::Frame drives the exchange: the server handles what
 * has arrived, the engine clock catches up with real time, and the network manager takes its step,
 * with its reports landing in RecordingListener. The server does nothing between calls to Service,
 * so a test waits with RunUntil, not by sleeping.
 */
#pragma once

// A small game server for the transport's tests: an ENet host of the native layer on loopback that seals with a known
// key pair from the moment a client connects, reads what the client sends as client records, and answers with
// server records. Its owner services it from the test's thread, waiting on its socket.

#include "Loopback.h"
#include "core/Core.h"
#include "engine/platform/Clock.h"
#include "net/NetworkManager.h"
#include "net/SessionListener.h"
#include "protocol/PacketManager.h"
#include "protocol/records/OpcodeTable.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace morvale::test
{

// The seal of one server-side connection, with the sequence numbers of every block it opened.
struct ServerSeal
{
    ServerSeal(const SealKey& a_sealKey, const SealKey& a_openKey)
        : seal(a_sealKey, a_openKey, std::make_shared<SealCounter>())
    {
        seal.Activate();
    }

    DatagramSeal seal;
    // In order of arrival, and only for blocks that opened; the refused ones are counted in
    // `failures`.
    std::vector<uint64_t> openedSequences;
    size_t failures = 0;
};

inline size_t ServerCompress(void*, ENetPeer* a_peer, const void* a_buffers, size_t a_count, size_t a_inLimit,
                             uint8_t* a_out, size_t a_outLimit)
{
    auto* seal = static_cast<ServerSeal*>(enetx_peer_get_data(a_peer));
    // A peer has no seal until Service handles its connect event, and zero is how an ENet
    // compressor leaves a datagram as it was.
    return seal ? seal->seal.Seal(a_buffers, a_count, a_inLimit, a_out, a_outLimit).length : 0;
}

inline size_t ServerDecompress(void*, ENetPeer* a_peer, const uint8_t* a_in, size_t a_inLimit, uint8_t* a_out,
                               size_t a_outLimit)
{
    auto* seal = static_cast<ServerSeal*>(enetx_peer_get_data(a_peer));
    // No seal is not a failed opening, so `failures` stays as it is. Zero tells ENet that there is
    // nothing to read.
    if (seal == nullptr)
    {
        return 0;
    }
    const SealOutcome outcome = seal->seal.Open(a_peer, a_in, a_inLimit, a_out, a_outLimit);
    if (outcome.fault != ESealFault::None)
    {
        ++seal->failures;
        return 0;
    }
    uint64_t sequence = 0;
    // The block starts with its sequence number, high byte first: leading bytes that are all zero
    // but for a final 1 and 2 give 1 * 256 + 2 = 258.
    for (size_t i = 0; i < SEAL_SEQUENCE_SIZE; ++i)
    {
        sequence = (sequence << 8) | a_in[i];
    }
    seal->openedSequences.push_back(sequence);
    return outcome.length;
}

class TestServer
{
public:
    TestServer(const SealKey& a_sealKey, const SealKey& a_openKey) : m_sealKey(a_sealKey), m_openKey(a_openKey)
    {
        enetx_initialize();
        ENetAddress* address = enetx_address_create();
        enetx_address_set_host(address, "127.0.0.1");
        // Port 0 lets the system choose a free port, so test processes running side by side do not
        // collide; Port() tells which one it was.
        enetx_address_set_port(address, 0);
        m_host = enetx_host_create(address, 4, 2, 0, 0);
        enetx_address_destroy(address);
        if (m_host == nullptr)
        {
            throw std::runtime_error("cannot create the server host");
        }
        enetx_host_set_compress_callbacks(m_host, ServerCompress, ServerDecompress);
        m_event = enetx_event_create();
    }

    ~TestServer()
    {
        // The seals are members and outlive this body, so the peers' data pointers stay valid
        // until the host is gone.
        enetx_event_destroy(m_event);
        enetx_host_destroy(m_host);
        enetx_deinitialize();
    }

    uint16_t Port() const { return m_host->address.port; }

    // One service of the host, waiting up to a_timeoutMs for a datagram.
    void Service(uint32_t a_timeoutMs)
    {
        // Only the first call waits; the later ones take events already queued, until none is
        // left.
        for (int result = enetx_host_service(m_host, m_event, a_timeoutMs); result > 0;
             result = enetx_host_check_events(m_host, m_event))
        {
            ENetPeer* peer = enetx_event_get_peer(m_event);
            switch (enetx_event_get_type(m_event))
            {
            case ENET_EVENT_TYPE_CONNECT:
                // A new seal for each connection, so a reconnect starts with a new counter. It is
                // held by pointer because the peer keeps its address while the vector grows.
                seals.push_back(std::make_unique<ServerSeal>(m_sealKey, m_openKey));
                enetx_peer_set_data(peer, seals.back().get());
                client = peer;
                ++connects;
                break;
            case ENET_EVENT_TYPE_DISCONNECT:
                // The peer loses its seal, but the seal stays in `seals`, where a test can still
                // read its sequences and failures.
                enetx_peer_set_data(peer, nullptr);
                // If A connects, then B, and A ends afterwards, `client` is still B; only the end
                // of the current client clears it.
                client = client == peer ? nullptr : client;
                ++disconnects;
                break;
            case ENET_EVENT_TYPE_RECEIVE:
            {
                ENetPacket* packet = enetx_event_get_packet(m_event);
                const uint8_t* data = enetx_packet_get_data(packet);
                // The bytes are copied out first, as the packet's data goes with the packet.
                std::vector<uint8_t> bytes(data, data + enetx_packet_get_dataLength(packet));
                enetx_packet_destroy(packet);
                // Stored before the handler runs, so a handler that calls ReceivedOf finds this
                // packet too.
                received.push_back(bytes);
                if (onPacket)
                {
                    onPacket(peer, bytes);
                }
                break;
            }
            default:
                break;
            }
        }
    }

    void Send(const std::vector<uint8_t>& a_bytes, uint8_t a_channel = 0, uint32_t a_flags = ENET_PACKET_FLAG_RELIABLE)
    {
        Loopback::Send(client, std::string(a_bytes.begin(), a_bytes.end()), a_channel, a_flags);
    }

    template <class T>
    void SendRecord(const T& a_record, uint8_t a_channel = 0, uint32_t a_flags = ENET_PACKET_FLAG_RELIABLE)
    {
        Send(WritePacket(a_record), a_channel, a_flags);
    }

    // Client records of type T received so far.
    template <class T>
    std::vector<T> ReceivedOf() const
    {
        std::vector<T> records;
        for (const std::vector<uint8_t>& bytes : received)
        {
            if (!bytes.empty() && bytes[0] == T::OPCODE)
            {
                records.push_back(ReadPacket<T>(bytes));
            }
        }
        return records;
    }

    ENetHost* Host() const { return m_host; }

    ENetPeer* client = nullptr;
    int connects = 0;
    int disconnects = 0;
    std::vector<std::vector<uint8_t>> received;
    // One entry per connect, never removed: seals[0] belongs to the first connection, seals[1] to
    // the second.
    std::vector<std::unique_ptr<ServerSeal>> seals;
    std::function<void(ENetPeer*, const std::vector<uint8_t>&)> onPacket;

private:
    SealKey m_sealKey;
    SealKey m_openKey;
    ENetHost* m_host = nullptr;
    ENetEvent* m_event = nullptr;
};

// The session supervisor's side, written down.
class RecordingListener : public SessionListener
{
public:
    // Serves two lists: `data` is the disconnect data in `disconnected` and the error id in
    // `refused`.
    struct Ending
    {
        EServerType type;
        uint32_t data;
    };

    void OnServerConnected(const std::shared_ptr<PeerStruct>& a_record) override { connected.push_back(a_record); }
    void OnServerDisconnected(const std::shared_ptr<PeerStruct>& a_record, uint32_t a_data) override
    {
        // Written down before the hook runs, so DisconnectsOf called from the hook counts this
        // one.
        disconnected.push_back({a_record->serverType(), a_data});
        if (onDisconnected)
        {
            onDisconnected(a_record);
        }
    }
    void OnAuthSuccess(const std::shared_ptr<PeerStruct>& a_record) override { authenticated.push_back(a_record); }
    void OnAuthFailed(const std::shared_ptr<PeerStruct>& a_record, uint8_t a_errorId) override
    {
        refused.push_back({a_record->serverType(), a_errorId});
    }
    std::optional<SessionKeys> CurrentSessionKeys() override { return keys; }

    size_t DisconnectsOf(EServerType a_type) const
    {
        size_t count = 0;
        for (const Ending& ending : disconnected)
        {
            count += ending.type == a_type ? 1 : 0;
        }
        return count;
    }

    std::optional<SessionKeys> keys;
    std::vector<std::shared_ptr<PeerStruct>> connected;
    std::vector<Ending> disconnected;
    std::vector<std::shared_ptr<PeerStruct>> authenticated;
    std::vector<Ending> refused;
    std::function<void(const std::shared_ptr<PeerStruct>&)> onDisconnected;
};

// The client as the game runs it: Core with a packet manager and a network manager whose thread runs, a stepped
// engine clock for local time, and a server on loopback. A frame services the server (waiting on its socket), moves
// local time on and runs the network manager's per-frame step.
class TransportFixture : public ::testing::Test
{
protected:
    // The two keys share no byte, so a mix-up of directions cannot pass by accident.
    static constexpr SealKey CTS_KEY = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                        17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
    static constexpr SealKey STC_KEY = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116,
                                        117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132};

    explicit TransportFixture(uint32_t a_peerCount = NetworkManager::PEER_COUNT)
    {
        Core& core = Core::Instance();
        core.Reset();
        core.packetManager = std::make_unique<PacketManager>();
        core.networkManager = std::make_unique<NetworkManager>(a_peerCount);
        listener.keys = SessionKeys{CTS_KEY, STC_KEY};
        // The listener and its keys are in place before Enter, so nothing can be reported without
        // them.
        Network().sessionListener = &listener;
        Network().Enter();
    }

    // Core goes while the listener, a member the network manager points to, still exists.
    ~TransportFixture() override { Core::Instance().Reset(); }

    static NetworkManager& Network() { return *Core::Instance().networkManager; }
    static PacketManager& Packets() { return *Core::Instance().packetManager; }

    // Local time follows real time, as the server's clock does, plus any jump a test asks for.
    void Frame(double a_jumpSeconds = 0)
    {
        server.Service(2);
        const auto now = std::chrono::steady_clock::now();
        // With 4 ms since the last frame and a jump of 10, local time moves 10.004 s. m_lastFrame
        // takes the real time alone, so a jump counts once.
        clock.Advance(std::chrono::duration<double>(now - m_lastFrame).count() + a_jumpSeconds);
        m_lastFrame = now;
        Network().Manage();
    }

    // Frames until a_done holds; false after five seconds without.
    bool RunUntil(const std::function<bool()>& a_done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline)
        {
            // The frame comes before the check, so at least one runs even if a_done already holds.
            Frame();
            if (a_done())
            {
                return true;
            }
        }
        return false;
    }

    void ConnectHome()
    {
        Network().RequestConnection(EServerType::Home, "127.0.0.1", server.Port(), 3, 0, 3000);
        // Both ends are awaited, since the client can be connected before the server has handled
        // its own connect event. A failed ASSERT returns from this function only, not from the
        // test that called it.
        ASSERT_TRUE(RunUntil(
            [&]
            {
                return Network().GetPeerStructStatus(EServerType::Home) == EConnectionStatus::Connected &&
                       server.client != nullptr;
            }));
    }

    engine::Clock clock{engine::Clock::EMode::Stepped};
    std::chrono::steady_clock::time_point m_lastFrame = std::chrono::steady_clock::now();
    // The mirror of the client's SessionKeys: what one side seals with, the other opens with.
    TestServer server{STC_KEY, CTS_KEY};
    RecordingListener listener;
};

} // namespace morvale::test
