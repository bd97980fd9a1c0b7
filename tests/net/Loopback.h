#pragma once

// Two ENet hosts of the native layer in one process, a client and a server, talking over loopback through a small UDP
// relay that records (and may alter or drop) every datagram. The hosts are serviced alternately with short time-outs.
// The server side seals from the moment it sees a connection, as a game server does; the client waits for the first
// sealed datagram, as the client does.

#include "net/native/DatagramSeal.h"
#include "net/native/Enetx.h"

#include <enet/enet.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace morvale::test
{

// A connection record as far as the seal goes: what the network manager's record holds, plus the faults its hooks saw.
struct SealRecord
{
    SealRecord(const SealKey& a_sealKey, const SealKey& a_openKey, std::shared_ptr<SealCounter> a_counter)
        : seal(a_sealKey, a_openKey, std::move(a_counter))
    {
    }

    DatagramSeal seal;
    std::vector<ESealFault> faults;
    // The commands of the last datagram this record opened, and the sealed block they came from.
    std::vector<uint8_t> lastOpened;
    std::vector<uint8_t> lastOpenedBlock;
};

// The hooks as the network manager installs them; here the record is found through the peer's data pointer.
inline size_t CompressHook(void*, ENetPeer* a_peer, const void* a_buffers, size_t a_count, size_t a_inLimit,
                           uint8_t* a_out, size_t a_outLimit)
{
    auto* record = static_cast<SealRecord*>(enetx_peer_get_data(a_peer));
    if (record == nullptr)
    {
        return 0;
    }
    const SealOutcome outcome = record->seal.Seal(a_buffers, a_count, a_inLimit, a_out, a_outLimit);
    if (outcome.fault != ESealFault::None)
    {
        record->faults.push_back(outcome.fault);
    }
    return outcome.length;
}

inline size_t DecompressHook(void*, ENetPeer* a_peer, const uint8_t* a_in, size_t a_inLimit, uint8_t* a_out,
                             size_t a_outLimit)
{
    auto* record = static_cast<SealRecord*>(enetx_peer_get_data(a_peer));
    if (record == nullptr)
    {
        return 0;
    }
    const SealOutcome outcome = record->seal.Open(a_peer, a_in, a_inLimit, a_out, a_outLimit);
    if (outcome.fault != ESealFault::None)
    {
        record->faults.push_back(outcome.fault);
    }
    else
    {
        record->lastOpened.assign(a_out, a_out + outcome.length);
        record->lastOpenedBlock.assign(a_in, a_in + a_inLimit);
    }
    return outcome.length;
}

struct Received
{
    ENetEventType type;
    ENetPeer* peer;
    uint8_t channel;
    uint32_t data;
    std::string bytes;
    uint32_t flags;
};

class UdpSocket
{
public:
    UdpSocket()
    {
        m_fd = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address = Loopback(0);
        if (m_fd < 0 || bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
        {
            throw std::runtime_error("cannot open a UDP socket on loopback");
        }
    }
    ~UdpSocket() { close(m_fd); }
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    static sockaddr_in Loopback(uint16_t a_port)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(a_port);
        return address;
    }

    uint16_t Port() const
    {
        sockaddr_in address{};
        socklen_t length = sizeof(address);
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
        return ntohs(address.sin_port);
    }

    void SendTo(const sockaddr_in& a_to, const std::vector<uint8_t>& a_bytes) const
    {
        sendto(m_fd, a_bytes.data(), a_bytes.size(), 0, reinterpret_cast<const sockaddr*>(&a_to), sizeof(a_to));
    }

    std::optional<std::vector<uint8_t>> Receive(sockaddr_in& a_from) const
    {
        std::vector<uint8_t> bytes(65536);
        socklen_t length = sizeof(a_from);
        const ssize_t got =
            recvfrom(m_fd, bytes.data(), bytes.size(), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&a_from), &length);
        if (got < 0)
        {
            return std::nullopt;
        }
        bytes.resize(static_cast<size_t>(got));
        return bytes;
    }

private:
    int m_fd = -1;
};

struct Datagram
{
    bool toServer;
    std::vector<uint8_t> bytes;
    bool dropped = false;
};

// Forwards between one client and the server. `alter` may change a datagram, or answer false to drop it.
class Relay
{
public:
    explicit Relay(uint16_t a_serverPort) : m_server(UdpSocket::Loopback(a_serverPort)) {}

    uint16_t Port() const { return m_front.Port(); }

    void Pump()
    {
        sockaddr_in from{};
        while (auto bytes = m_front.Receive(from))
        {
            m_client = from;
            Forward(Datagram{true, std::move(*bytes)});
        }
        while (auto bytes = m_back.Receive(from))
        {
            Forward(Datagram{false, std::move(*bytes)});
        }
    }

    std::vector<Datagram> log;
    std::function<bool(Datagram&)> alter;

private:
    void Forward(Datagram a_datagram)
    {
        if (alter && !alter(a_datagram))
        {
            a_datagram.dropped = true;
            log.push_back(std::move(a_datagram));
            return;
        }
        if (a_datagram.toServer)
        {
            m_back.SendTo(m_server, a_datagram.bytes);
        }
        else if (m_client)
        {
            m_front.SendTo(*m_client, a_datagram.bytes);
        }
        log.push_back(std::move(a_datagram));
    }

    UdpSocket m_front;
    UdpSocket m_back;
    sockaddr_in m_server;
    std::optional<sockaddr_in> m_client;
};

// The clear header of a datagram on the wire.
struct WireHeader
{
    bool marked;
    size_t size;
};

inline WireHeader ReadWireHeader(const std::vector<uint8_t>& a_bytes)
{
    const uint16_t field = static_cast<uint16_t>((a_bytes.at(0) << 8) | a_bytes.at(1));
    return {(field & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) != 0,
            (field & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) ? sizeof(ENetProtocolHeader) : 2};
}

inline uint64_t SequenceOf(const std::vector<uint8_t>& a_bytes)
{
    const size_t at = ReadWireHeader(a_bytes).size;
    uint64_t number = 0;
    for (size_t i = 0; i < SEAL_SEQUENCE_SIZE; ++i)
    {
        number = (number << 8) | a_bytes.at(at + i);
    }
    return number;
}

inline SealKey KeyOf(uint8_t a_seed)
{
    SealKey key{};
    for (size_t i = 0; i < key.size(); ++i)
    {
        key[i] = static_cast<uint8_t>(a_seed + 7 * i);
    }
    return key;
}

class Loopback
{
public:
    Loopback()
    {
        enetx_initialize();
        enetx_debug_enable_log(getenv("ENETX_LOG") != nullptr, false);
        ENetAddress* address = enetx_address_create();
        enetx_address_set_host(address, "127.0.0.1");
        enetx_address_set_port(address, 0);
        server = enetx_host_create(address, 4, 2, 0, 0);
        enetx_address_destroy(address);
        client = enetx_host_create(nullptr, 3, 2, 0, 0);
        if (server == nullptr || client == nullptr)
        {
            throw std::runtime_error("cannot create the ENet hosts");
        }
        enetx_host_set_compress_callbacks(server, CompressHook, DecompressHook);
        enetx_host_set_compress_callbacks(client, CompressHook, DecompressHook);
        relay.emplace(server->address.port);
        m_clientEvent = enetx_event_create();
        m_serverEvent = enetx_event_create();
    }

    ~Loopback()
    {
        enetx_event_destroy(m_clientEvent);
        enetx_event_destroy(m_serverEvent);
        enetx_host_destroy(client);
        enetx_host_destroy(server);
        enetx_deinitialize();
    }

    // Starts a connection through the relay, with a new client record on the client's counters.
    ENetPeer* Connect(const SealKey& a_ctsKey, const SealKey& a_stcKey)
    {
        clientRecords.push_back(std::make_unique<SealRecord>(a_ctsKey, a_stcKey, clientCounters.For(a_ctsKey)));
        ENetAddress* address = enetx_address_create();
        enetx_address_set_host(address, "127.0.0.1");
        enetx_address_set_port(address, relay->Port());
        ENetPeer* peer = enetx_host_connect(client, address, 2, 0);
        enetx_address_destroy(address);
        enetx_peer_set_data(peer, clientRecords.back().get());
        serverPeer = nullptr;
        return peer;
    }

    // Runs both hosts and the relay until a_done holds; false when it never did.
    bool PumpUntil(const std::function<bool()>& a_done, int a_rounds = 4000)
    {
        for (int round = 0; round < a_rounds; ++round)
        {
            Service(client, m_clientEvent, clientEvents);
            relay->Pump();
            Service(server, m_serverEvent, serverEvents);
            relay->Pump();
            if (a_done())
            {
                return true;
            }
        }
        return false;
    }

    void PumpRounds(int a_rounds)
    {
        PumpUntil([] { return false; }, a_rounds);
    }

    // Connects and brings both sides to sealing: the server seals from its connect event, the client from the first
    // sealed datagram it receives (here a reliable greeting on channel 0).
    ENetPeer* ConnectSealed(const SealKey& a_ctsKey, const SealKey& a_stcKey)
    {
        ENetPeer* peer = Connect(a_ctsKey, a_stcKey);
        const size_t before = clientEvents.size();
        if (!PumpUntil(
                [&] { return CountOf(clientEvents, ENET_EVENT_TYPE_CONNECT, before) == 1 && serverPeer != nullptr; }))
        {
            throw std::runtime_error("no connection");
        }
        SendFromServer("greeting", 0, ENET_PACKET_FLAG_RELIABLE);
        PumpUntil([&] { return clientRecords.back()->seal.Active(); });
        return peer;
    }

    void SendFromServer(const std::string& a_bytes, uint8_t a_channel, uint32_t a_flags)
    {
        Send(serverPeer, a_bytes, a_channel, a_flags);
    }

    static void Send(ENetPeer* a_peer, const std::string& a_bytes, uint8_t a_channel, uint32_t a_flags)
    {
        ENetPacket* packet = enetx_packet_create(a_bytes.data(), a_bytes.size(), a_flags);
        if (enetx_peer_send(a_peer, a_channel, packet) < 0)
        {
            enetx_packet_destroy(packet);
            throw std::runtime_error("send refused");
        }
    }

    static size_t CountOf(const std::vector<Received>& a_events, ENetEventType a_type, size_t a_from = 0)
    {
        size_t count = 0;
        for (size_t i = a_from; i < a_events.size(); ++i)
        {
            count += a_events[i].type == a_type ? 1 : 0;
        }
        return count;
    }

    static std::vector<std::string> PacketsOf(const std::vector<Received>& a_events, size_t a_from = 0)
    {
        std::vector<std::string> packets;
        for (size_t i = a_from; i < a_events.size(); ++i)
        {
            if (a_events[i].type == ENET_EVENT_TYPE_RECEIVE)
            {
                packets.push_back(a_events[i].bytes);
            }
        }
        return packets;
    }

    EnetxStats Stats(ENetHost* a_host) const
    {
        EnetxStats stats{};
        enetx_host_get_stats(a_host, &stats);
        return stats;
    }

    ENetHost* server = nullptr;
    ENetHost* client = nullptr;
    std::optional<Relay> relay;
    SealCounters clientCounters;
    SealCounters serverCounters;
    std::vector<std::unique_ptr<SealRecord>> clientRecords;
    std::vector<std::unique_ptr<SealRecord>> serverRecords;
    // The server's keys for the next connection it sees: it seals with the first and opens with the second.
    SealKey serverSealKey = KeyOf(2);
    SealKey serverOpenKey = KeyOf(1);
    ENetPeer* serverPeer = nullptr;
    std::vector<Received> clientEvents;
    std::vector<Received> serverEvents;

private:
    void Service(ENetHost* a_host, ENetEvent* a_event, std::vector<Received>& a_events)
    {
        for (int result = enetx_host_service(a_host, a_event, 1); result > 0;
             result = enetx_host_check_events(a_host, a_event))
        {
            Received received{a_event->type, a_event->peer, a_event->channelID, a_event->data, {}, 0};
            if (ENetPacket* packet = enetx_event_get_packet(a_event))
            {
                received.bytes.assign(reinterpret_cast<const char*>(enetx_packet_get_data(packet)),
                                      enetx_packet_get_dataLength(packet));
                received.flags = enetx_packet_get_flags(packet);
                enetx_packet_destroy(packet);
            }
            if (a_host == server && a_event->type == ENET_EVENT_TYPE_CONNECT)
            {
                OnServerConnect(a_event->peer);
            }
            if (a_event->type == ENET_EVENT_TYPE_DISCONNECT)
            {
                // The record has ended with its connection; the peer slot may serve another one.
                enetx_peer_set_data(a_event->peer, nullptr);
            }
            a_events.push_back(std::move(received));
        }
    }

    void OnServerConnect(ENetPeer* a_peer)
    {
        serverRecords.push_back(
            std::make_unique<SealRecord>(serverSealKey, serverOpenKey, serverCounters.For(serverSealKey)));
        enetx_peer_set_data(a_peer, serverRecords.back().get());
        serverRecords.back()->seal.Activate();
        serverPeer = a_peer;
    }

    ENetEvent* m_clientEvent = nullptr;
    ENetEvent* m_serverEvent = nullptr;
};

} // namespace morvale::test
