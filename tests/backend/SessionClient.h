#pragma once

// A client of the home and game listeners, as the game's network layer is one: an ENet host of the native layer whose
// connection record seals with the server token's client-to-server key once the first sealed datagram has come in.

#include "net/native/DatagramSeal.h"
#include "net/native/Enetx.h"
#include "protocol/records/ClientMessages.h"
#include "protocol/records/OpcodeTable.h"

#include <enet/enet.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <vector>

namespace backend::test
{

/// The fields of a 512-byte server token that a client uses.
struct ParsedToken
{
    uint16_t port = 0;
    uint64_t expiry = 0;
    std::array<uint8_t, 24> nonce{};
    morvale::SealKey ctsKey{};
    morvale::SealKey stcKey{};
    std::array<uint8_t, 256> privateData{};

    explicit ParsedToken(const std::vector<uint8_t>& a_token)
    {
        port = static_cast<uint16_t>((a_token.at(54) << 8) | a_token.at(55));
        for (size_t i = 0; i < 8; ++i)
            expiry = (expiry << 8) | a_token.at(17 + i);
        std::copy_n(a_token.begin() + 25, nonce.size(), nonce.begin());
        std::copy_n(a_token.begin() + 56, ctsKey.size(), ctsKey.begin());
        std::copy_n(a_token.begin() + 88, stcKey.size(), stcKey.begin());
        std::copy_n(a_token.begin() + 120, privateData.size(), privateData.begin());
    }

    morvale::cts_AuthWithConnectToken HomeAuthentication() const
    {
        morvale::cts_AuthWithConnectToken message;
        message.expireTimestamp = expiry;
        message.nonce = nonce;
        message.tokenPrivateData = privateData;
        return message;
    }

    morvale::cts_AuthWithSession GameAuthentication(const std::string& a_session) const
    {
        morvale::cts_AuthWithSession message;
        message.playerSession = a_session;
        message.expireTimestamp = expiry;
        message.nonce = nonce;
        message.tokenPrivateData = privateData;
        return message;
    }
};

class SessionClient
{
public:
    static constexpr uint8_t RELIABLE_CHANNEL = 0;
    static constexpr uint8_t UNRELIABLE_CHANNEL = 1;

    SessionClient(uint16_t a_port, const ParsedToken& a_token)
        : m_seal(a_token.ctsKey, a_token.stcKey, m_counters.For(a_token.ctsKey))
    {
        enetx_initialize();
        m_host = enetx_host_create(nullptr, 1, 3, 0, 0);
        if (m_host == nullptr)
            throw std::runtime_error("cannot create a client host");
        enetx_host_set_compress_callbacks(m_host, Compress, Decompress);
        ENetAddress address{};
        enet_address_set_host_ip(&address, "127.0.0.1");
        address.port = a_port;
        m_peer = enetx_host_connect(m_host, &address, 3, 0);
        enetx_peer_set_data(m_peer, &m_seal);
    }

    // Says goodbye, so that the listener drops the connection at once: ENet tells a client host's connections apart
    // by a number drawn from the host's address and the time, which a host made next in the same second may repeat.
    ~SessionClient()
    {
        enetx_peer_disconnect_now(m_peer, 0);
        enetx_host_destroy(m_host);
        enetx_deinitialize();
    }

    SessionClient(const SessionClient&) = delete;
    SessionClient& operator=(const SessionClient&) = delete;

    /// Services the host until connected; false after a_limit.
    bool WaitConnected(std::chrono::milliseconds a_limit = std::chrono::seconds(5))
    {
        return PumpUntil([&] { return m_connected; }, a_limit);
    }

    template <class T>
    void Send(const T& a_message, uint8_t a_channel = RELIABLE_CHANNEL, uint32_t a_flags = ENET_PACKET_FLAG_RELIABLE)
    {
        const std::vector<uint8_t> bytes = morvale::WritePacket(a_message);
        ENetPacket* packet = enetx_packet_create(bytes.data(), bytes.size(), a_flags);
        if (enetx_peer_send(m_peer, a_channel, packet) < 0)
            enetx_packet_destroy(packet);
    }

    /// The next packet received, read as the message T; none when no packet came within a_limit or it is another
    /// message.
    template <class T>
    std::optional<T> Receive(std::chrono::milliseconds a_limit = std::chrono::seconds(5))
    {
        if (!PumpUntil([&] { return !m_packets.empty(); }, a_limit))
            return std::nullopt;
        const std::vector<uint8_t> bytes = std::move(m_packets.front());
        m_packets.erase(m_packets.begin());
        if (bytes.empty() || bytes[0] != T::OPCODE)
            return std::nullopt;
        return morvale::ReadPacket<T>(bytes);
    }

    /// The next message T, skipping any other that comes first; none when none came within a_limit.
    template <class T>
    std::optional<T> Next(std::chrono::milliseconds a_limit = std::chrono::seconds(5))
    {
        const auto end = std::chrono::steady_clock::now() + a_limit;
        for (auto now = std::chrono::steady_clock::now(); now < end; now = std::chrono::steady_clock::now())
        {
            if (auto message = Receive<T>(std::chrono::duration_cast<std::chrono::milliseconds>(end - now)))
                return message;
        }
        return std::nullopt;
    }

    /// Whether the listener has sealed this connection (the client seals too from then on).
    bool Sealed() const { return m_seal.Active(); }
    EnetxStats Stats() const
    {
        EnetxStats stats{};
        enetx_host_get_stats(m_host, &stats);
        return stats;
    }

private:
    template <class Done>
    bool PumpUntil(Done a_done, std::chrono::milliseconds a_limit)
    {
        const auto end = std::chrono::steady_clock::now() + a_limit;
        while (!a_done())
        {
            if (std::chrono::steady_clock::now() > end)
                return false;
            ENetEvent event{};
            for (int result = enetx_host_service(m_host, &event, 5); result > 0;
                 result = enetx_host_check_events(m_host, &event))
            {
                if (event.type == ENET_EVENT_TYPE_CONNECT)
                    m_connected = true;
                else if (event.type == ENET_EVENT_TYPE_RECEIVE)
                {
                    m_packets.emplace_back(event.packet->data, event.packet->data + event.packet->dataLength);
                    enetx_packet_destroy(event.packet);
                }
            }
        }
        return true;
    }

    static size_t Compress(void*, ENetPeer* a_peer, const void* a_buffers, size_t a_count, size_t a_inLimit,
                           uint8_t* a_out, size_t a_outLimit)
    {
        auto* seal = static_cast<morvale::DatagramSeal*>(enetx_peer_get_data(a_peer));
        return seal ? seal->Seal(a_buffers, a_count, a_inLimit, a_out, a_outLimit).length : 0;
    }

    static size_t Decompress(void*, ENetPeer* a_peer, const uint8_t* a_in, size_t a_inLimit, uint8_t* a_out,
                             size_t a_outLimit)
    {
        auto* seal = static_cast<morvale::DatagramSeal*>(enetx_peer_get_data(a_peer));
        return seal ? seal->Open(a_peer, a_in, a_inLimit, a_out, a_outLimit).length : 0;
    }

    morvale::SealCounters m_counters;
    morvale::DatagramSeal m_seal;
    ENetHost* m_host = nullptr;
    ENetPeer* m_peer = nullptr;
    bool m_connected = false;
    std::vector<std::vector<uint8_t>> m_packets;
};

} // namespace backend::test
