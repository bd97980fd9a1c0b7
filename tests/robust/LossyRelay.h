#pragma once

// A UDP relay on loopback between one client and one server, that loses, duplicates and delays datagrams as a bad
// network does. Its choices come from a seeded random source, drawn datagram by datagram as they arrive, so one seed
// gives one sequence of fates; its delays are counted on the time the test gives `Pump`. It reads the sequence number
// of every sealed datagram as it arrives, before any copy is made, so that a number a sender uses twice under one key
// is seen.

#include "engine/platform/Random.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace morvale::robust
{

/// What a bad network does to each datagram, in each direction.
struct Weather
{
    /// Shares of the datagrams lost, and of those sent twice.
    float loss = 0;
    float duplicate = 0;
    /// Each copy waits from 0 to this many milliseconds: a later datagram can overtake an earlier one.
    double jitterMs = 0;
};

/// The sequence numbers of sealed datagrams seen, one list per direction, shared by the relays of one client (its
/// home and game connections seal with the same keys).
class NonceLog
{
public:
    /// False when the number was seen before in that direction.
    bool Record(bool a_toServer, uint64_t a_sequence)
    {
        const std::lock_guard lock(m_mutex);
        const bool fresh = m_seen[a_toServer].insert(a_sequence).second;
        if (!fresh)
            m_repeats.push_back((a_toServer ? "to server #" : "to client #") + std::to_string(a_sequence));
        return fresh;
    }
    size_t Count(bool a_toServer) const
    {
        const std::lock_guard lock(m_mutex);
        return m_seen[a_toServer].size();
    }
    std::vector<std::string> Repeats() const
    {
        const std::lock_guard lock(m_mutex);
        return m_repeats;
    }

private:
    mutable std::mutex m_mutex;
    std::set<uint64_t> m_seen[2];
    std::vector<std::string> m_repeats;
};

class LossyRelay
{
public:
    LossyRelay(uint64_t a_seed, NonceLog& a_nonces) : m_random(a_seed), m_nonces(a_nonces)
    {
        m_front = Open();
        m_back = Open();
    }
    ~LossyRelay()
    {
        close(m_front);
        close(m_back);
    }
    LossyRelay(const LossyRelay&) = delete;
    LossyRelay& operator=(const LossyRelay&) = delete;

    /// The port the client is given.
    uint16_t Port() const { return PortOf(m_front); }
    /// Where datagrams from the client go; a server restarted on another port is followed here.
    void Target(uint16_t a_serverPort) { m_server = Loopback(a_serverPort); }

    Weather weather;

    /// Takes what arrived on both sides and sends on what is due at a_nowMs.
    void Pump(double a_nowMs)
    {
        Take(m_front, true, a_nowMs);
        Take(m_back, false, a_nowMs);
        for (auto due = m_queue.begin(); due != m_queue.end() && due->first <= a_nowMs; due = m_queue.erase(due))
        {
            const Pending& pending = due->second;
            if (pending.toServer && m_server)
                SendTo(m_back, *m_server, pending.bytes);
            else if (!pending.toServer && m_client)
                SendTo(m_front, *m_client, pending.bytes);
        }
    }

    struct Counts
    {
        int received = 0;
        int lost = 0;
        int duplicated = 0;
        int sealed = 0;
    };
    Counts counts;

private:
    struct Pending
    {
        bool toServer;
        std::vector<uint8_t> bytes;
    };

    static sockaddr_in Loopback(uint16_t a_port)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(a_port);
        return address;
    }

    static int Open()
    {
        const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
        sockaddr_in address = Loopback(0);
        if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
            throw std::runtime_error("cannot open a UDP socket on loopback");
        return fd;
    }

    static uint16_t PortOf(int a_fd)
    {
        sockaddr_in address{};
        socklen_t length = sizeof(address);
        getsockname(a_fd, reinterpret_cast<sockaddr*>(&address), &length);
        return ntohs(address.sin_port);
    }

    static void SendTo(int a_fd, const sockaddr_in& a_to, const std::vector<uint8_t>& a_bytes)
    {
        sendto(a_fd, a_bytes.data(), a_bytes.size(), 0, reinterpret_cast<const sockaddr*>(&a_to), sizeof(a_to));
    }

    void Take(int a_fd, bool a_toServer, double a_nowMs)
    {
        std::vector<uint8_t> buffer(65536);
        for (;;)
        {
            sockaddr_in from{};
            socklen_t length = sizeof(from);
            const ssize_t got =
                recvfrom(a_fd, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
            if (got < 0)
                return;
            if (a_toServer)
                m_client = from;
            std::vector<uint8_t> bytes(buffer.begin(), buffer.begin() + got);
            ++counts.received;
            RecordNonce(a_toServer, bytes);
            if (m_random.Value() < weather.loss)
            {
                ++counts.lost;
                continue;
            }
            const int copies = m_random.Value() < weather.duplicate ? 2 : 1;
            counts.duplicated += copies - 1;
            for (int copy = 0; copy < copies; ++copy)
                m_queue.emplace(a_nowMs + weather.jitterMs * m_random.Value(), Pending{a_toServer, bytes});
        }
    }

    // The wire header: the peer field (with the sealed and sent-time flags), then the sent time when flagged. A sealed
    // block starts with its 8-byte big-endian sequence number.
    void RecordNonce(bool a_toServer, const std::vector<uint8_t>& a_bytes)
    {
        constexpr uint16_t SEALED_FLAG = 1 << 14;
        constexpr uint16_t SENT_TIME_FLAG = 1 << 15;
        constexpr size_t SEQUENCE_SIZE = 8;
        if (a_bytes.size() < 2)
            return;
        const uint16_t field = static_cast<uint16_t>((a_bytes[0] << 8) | a_bytes[1]);
        if ((field & SEALED_FLAG) == 0)
            return;
        const size_t at = (field & SENT_TIME_FLAG) ? 4 : 2;
        if (a_bytes.size() < at + SEQUENCE_SIZE)
            return;
        uint64_t sequence = 0;
        for (size_t i = 0; i < SEQUENCE_SIZE; ++i)
            sequence = (sequence << 8) | a_bytes[at + i];
        ++counts.sealed;
        m_nonces.Record(a_toServer, sequence);
    }

    engine::Random m_random;
    NonceLog& m_nonces;
    int m_front = -1;
    int m_back = -1;
    std::optional<sockaddr_in> m_server;
    std::optional<sockaddr_in> m_client;
    std::multimap<double, Pending> m_queue;
};

} // namespace morvale::robust
