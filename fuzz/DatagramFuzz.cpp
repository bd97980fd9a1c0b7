// Raw datagrams into the client's side of a sealed connection, and received packets into the codec.
//
// A server host and a client host of the native layer are connected over loopback once and brought to sealing, as a
// game server and the client are. Each input is then one of: a datagram sent as it stands from the server's socket to
// the client's (the intercept sees it first); ENet commands sealed with the connection's key under a short or a long
// header (so that they reach ENet's own reading, then the client's packets); or a packet given straight to the codec.
// Every packet the client host delivers is read by the codec too. A connection the input ends is made again.
#include "net/native/DatagramSeal.h"
#include "net/native/Enetx.h"
#include "protocol/records/OpcodeTable.h"
#include "protocol/records/wire/WireReader.h"

#include <enet/enet.h>
#include <sodium.h>
#include <sys/socket.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace
{

using namespace morvale;

SealKey KeyOf(uint8_t a_seed)
{
    SealKey key{};
    for (size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<uint8_t>(a_seed + 7 * i);
    return key;
}

const SealKey CTS_KEY = KeyOf(1);
const SealKey STC_KEY = KeyOf(2);

size_t Compress(void*, ENetPeer* a_peer, const void* a_buffers, size_t a_count, size_t a_inLimit, uint8_t* a_out,
                size_t a_outLimit)
{
    auto* seal = static_cast<DatagramSeal*>(enetx_peer_get_data(a_peer));
    return seal ? seal->Seal(a_buffers, a_count, a_inLimit, a_out, a_outLimit).length : 0;
}

size_t Decompress(void*, ENetPeer* a_peer, const uint8_t* a_in, size_t a_inLimit, uint8_t* a_out, size_t a_outLimit)
{
    auto* seal = static_cast<DatagramSeal*>(enetx_peer_get_data(a_peer));
    return seal ? seal->Open(a_peer, a_in, a_inLimit, a_out, a_outLimit).length : 0;
}

/// Reads a packet as the client does, and checks that what was read writes back to bytes that read the same.
void ReadPacket(const uint8_t* a_data, size_t a_size)
{
    const std::span<const uint8_t> packet(a_data, a_size);
    try
    {
        const std::unique_ptr<ServerToClientInfo> record = ReadServerPacket(packet);
        if (!record)
            return;
        const ServerMessageEntry* entry = FindServerMessage(Opcode{packet[0]});
        WireWriter first;
        first.PutByte(packet[0]);
        entry->write(first, *record);
        const std::vector<uint8_t> written = first.TakeBytes();
        const std::unique_ptr<ServerToClientInfo> again = ReadServerPacket(written);
        WireWriter second;
        second.PutByte(packet[0]);
        entry->write(second, *again);
        if (second.TakeBytes() != written)
            std::abort();
    }
    catch (const WireError&)
    {
        // A body that does not read; the client drops it.
    }
}

class Connection
{
public:
    Connection()
    {
        if (enetx_initialize() != 0)
            throw std::runtime_error("no ENet");
        ENetAddress* address = enetx_address_create();
        enetx_address_set_host(address, "127.0.0.1");
        enetx_address_set_port(address, 0);
        m_server = enetx_host_create(address, 2, 2, 0, 0);
        m_client = enetx_host_create(nullptr, 2, 2, 0, 0);
        if (!m_server || !m_client)
            throw std::runtime_error("no ENet hosts");
        enetx_host_set_compress_callbacks(m_server, Compress, Decompress);
        enetx_host_set_compress_callbacks(m_client, Compress, Decompress);
        m_event = enetx_event_create();
        sockaddr_in local{};
        socklen_t length = sizeof(local);
        getsockname(m_client->socket, reinterpret_cast<sockaddr*>(&local), &length);
        m_clientAddress.host = htonl(INADDR_LOOPBACK);
        m_clientAddress.port = ntohs(local.sin_port);

        m_clientSeal = std::make_unique<DatagramSeal>(CTS_KEY, STC_KEY, m_clientCounters.For(CTS_KEY));
        enetx_address_set_port(address, m_server->address.port);
        m_clientPeer = enetx_host_connect(m_client, address, 2, 0);
        enetx_address_destroy(address);
        enetx_peer_set_data(m_clientPeer, m_clientSeal.get());
        for (int round = 0; round < 2000 && !(m_serverPeer && Connected()); ++round)
            Pump(1);
        if (!m_serverPeer || !Connected())
            throw std::runtime_error("no connection");
        // The client seals from the server's first sealed datagram.
        ENetPacket* greeting = enetx_packet_create("hello", 5, ENET_PACKET_FLAG_RELIABLE);
        enetx_peer_send(m_serverPeer, 0, greeting);
        for (int round = 0; round < 2000 && !m_clientSeal->Active(); ++round)
            Pump(1);
        if (!m_clientSeal->Active())
            throw std::runtime_error("the connection never sealed");
    }

    ~Connection()
    {
        enetx_event_destroy(m_event);
        enetx_host_destroy(m_client);
        enetx_host_destroy(m_server);
        enetx_deinitialize();
    }

    bool Connected() const { return enetx_peer_get_state(m_clientPeer) == ENET_PEER_STATE_CONNECTED && !m_ended; }

    /// Sends a datagram from the server's socket to the client, as the server would.
    void SendRaw(const std::vector<uint8_t>& a_datagram)
    {
        ENetBuffer buffer;
        buffer.data = const_cast<uint8_t*>(a_datagram.data());
        buffer.dataLength = a_datagram.size();
        enet_socket_send(m_server->socket, &m_clientAddress, &buffer, 1);
    }

    /// The server's header for the client's peer, marked as sealed, then the commands in a sealed block.
    void SendSealed(const uint8_t* a_commands, size_t a_size, bool a_sentTime, uint64_t a_sequence)
    {
        const size_t at = a_sentTime ? 4 : 2;
        std::vector<uint8_t> datagram(at + SEAL_SEQUENCE_SIZE + a_size + SEAL_TAG_SIZE);
        uint16_t peerField = static_cast<uint16_t>(
            m_serverPeer->outgoingPeerID | (m_serverPeer->outgoingSessionID << ENET_PROTOCOL_HEADER_SESSION_SHIFT) |
            ENET_PROTOCOL_HEADER_FLAG_COMPRESSED);
        if (a_sentTime)
            peerField |= ENET_PROTOCOL_HEADER_FLAG_SENT_TIME;
        datagram[0] = static_cast<uint8_t>(peerField >> 8);
        datagram[1] = static_cast<uint8_t>(peerField);
        if (a_sentTime)
        {
            const uint16_t sent = static_cast<uint16_t>(enet_time_get());
            datagram[2] = static_cast<uint8_t>(sent >> 8);
            datagram[3] = static_cast<uint8_t>(sent);
        }
        for (size_t i = 0; i < SEAL_SEQUENCE_SIZE; ++i)
            datagram[at + i] = static_cast<uint8_t>(a_sequence >> (8 * (SEAL_SEQUENCE_SIZE - 1 - i)));
        const auto nonce = DatagramSeal::Nonce(&datagram[at]);
        unsigned long long sealedLength = 0;
        crypto_aead_chacha20poly1305_ietf_encrypt(&datagram[at + SEAL_SEQUENCE_SIZE], &sealedLength, a_commands, a_size,
                                                  nullptr, 0, nullptr, nonce.data(), STC_KEY.data());
        SendRaw(datagram);
    }

    /// Services both hosts; the client's packets go to the codec.
    void Pump(uint32_t a_timeoutMs)
    {
        for (int result = enetx_host_service(m_client, m_event, a_timeoutMs); result > 0;
             result = enetx_host_check_events(m_client, m_event))
        {
            const uint32_t type = enetx_event_get_type(m_event);
            if (ENetPacket* packet = enetx_event_get_packet(m_event))
            {
                ReadPacket(enetx_packet_get_data(packet), enetx_packet_get_dataLength(packet));
                enetx_packet_destroy(packet);
            }
            if (type == ENET_EVENT_TYPE_DISCONNECT)
                m_ended = true;
        }
        for (int result = enetx_host_service(m_server, m_event, 0); result > 0;
             result = enetx_host_check_events(m_server, m_event))
        {
            if (enetx_event_get_type(m_event) == ENET_EVENT_TYPE_CONNECT)
            {
                m_serverPeer = enetx_event_get_peer(m_event);
                m_serverSeal = std::make_unique<DatagramSeal>(STC_KEY, CTS_KEY, m_serverCounters.For(STC_KEY));
                m_serverSeal->Activate();
                enetx_peer_set_data(m_serverPeer, m_serverSeal.get());
            }
            enetx_packet_destroy(enetx_event_get_packet(m_event));
        }
    }

private:
    ENetHost* m_server = nullptr;
    ENetHost* m_client = nullptr;
    ENetEvent* m_event = nullptr;
    ENetAddress m_clientAddress{};
    ENetPeer* m_clientPeer = nullptr;
    ENetPeer* m_serverPeer = nullptr;
    SealCounters m_clientCounters;
    SealCounters m_serverCounters;
    std::unique_ptr<DatagramSeal> m_clientSeal;
    std::unique_ptr<DatagramSeal> m_serverSeal;
    bool m_ended = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_data, size_t a_size)
{
    if (a_size < 1)
        return 0;
    const uint8_t mode = a_data[0] % 4;
    const uint8_t* body = a_data + 1;
    const size_t size = a_size - 1;
    if (mode == 3)
    {
        ReadPacket(body, size);
        return 0;
    }
    // A datagram longer than ENet ever receives is cut by the socket; it is not worth sending.
    if (size > ENET_PROTOCOL_MAXIMUM_MTU)
        return 0;
    static std::unique_ptr<Connection> connection;
    static uint64_t sequence = 0;
    if (!connection || !connection->Connected())
    {
        connection.reset();
        connection = std::make_unique<Connection>();
    }
    if (mode == 0)
        connection->SendRaw(std::vector<uint8_t>(body, body + size));
    else
        connection->SendSealed(body, size, mode == 2, ++sequence);
    connection->Pump(0);
    connection->Pump(0);
    return 0;
}
