#pragma once

#include "net/native/DatagramSeal.h"
#include "protocol/records/enums/TransportEnums.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

struct _ENetHost;
struct _ENetPeer;

namespace morvale
{

/// Where a connection record stands. `Null` is never stored: it is the answer for a server type without a record.
enum class EConnectionStatus : int32_t
{
    RequestConnection = 0,
    Connecting = 1,
    Connected = 2,
    RequestDisconnection = 3,
    Disconnecting = 4,
    Disconnected = 5,
    Null = 6,
};

const char* ServerTypeName(EServerType a_type);
const char* ConnectionStatusName(EConnectionStatus a_status);

/// The two 32-byte keys of the server token: the client seals with the first and opens with the second.
struct SessionKeys
{
    SealKey ctsKey{};
    SealKey stcKey{};
};

/// The client's record of one connection to one server: what opens it, the ENet peer of the attempt, its status,
/// whether the server accepted the authentication, and the connection's datagram seal. The network manager keeps at
/// most one per server type and drops it when the connection's end has been handled; holders of the shared record may
/// keep reading it for the rest of the frame.
///
/// Threads: the fixed fields are set before the record is shared. `peer` and the status are written under the peer-map
/// mutex and read from both threads, so they are atomic. The seal is used by the network thread alone.
class PeerStruct
{
public:
    PeerStruct(EServerType a_serverType, _ENetHost* a_client, std::string a_adress, uint16_t a_port,
               uint32_t a_channelCount, uint32_t a_data, uint32_t a_timeToConnect, const SessionKeys& a_keys,
               std::shared_ptr<SealCounter> a_counter);

    EServerType serverType() const { return m_serverType; }
    _ENetPeer* peer() const { return m_peer.load(); }
    _ENetPeer* oldPeer() const { return m_oldPeer.load(); }
    _ENetHost* client() const { return m_client; }
    const std::string& adress() const { return m_adress; }
    uint16_t port() const { return m_port; }
    uint32_t channelCount() const { return m_channelCount; }
    uint32_t data() const { return m_data; }
    /// Milliseconds, as asked; the transport leaves the time-out to ENet.
    uint32_t timeToConnect() const { return m_timeToConnect; }
    EConnectionStatus connectionStatus() const { return m_status.load(); }
    bool isAuth() const { return m_isAuth.load(); }
    bool encryptionActive() const { return m_seal.Active(); }
    /// The number the next sealed datagram will carry. Shared by every record sealing with the same key.
    uint64_t encryptionSequenceNumber() const { return m_seal.Counter().Peek(); }
    DatagramSeal& seal() { return m_seal; }

    /// No ENet peer yet, or the connection could not be started.
    bool IsNull() const { return peer() == nullptr; }
    /// Network thread: the connection's end has been seen. Its peer slot may already serve another record, so an ended
    /// record no longer answers for that peer.
    void MarkEnded() { m_ended = true; }
    bool Ended() const { return m_ended.load(); }
    void UpdateConnectionStatus(EConnectionStatus a_status) { m_status = a_status; }

    /// Network thread, peer-map mutex held. Starts the connection; false when it could not be started (no address
    /// ENet can reach, or no free peer slot), in which case the record has no peer and must be ended by its owner.
    bool Connect();
    /// Network thread, peer-map mutex held. A polite disconnection of a live peer; false, and nothing changes, when the
    /// record has none.
    bool Disconnect(uint32_t a_data);

    void Connected();
    void Disconnected();
    void Authenticated();
    void Unauthenticated();

private:
    const EServerType m_serverType;
    _ENetHost* const m_client;
    const std::string m_adress;
    const uint16_t m_port;
    const uint32_t m_channelCount;
    const uint32_t m_data;
    const uint32_t m_timeToConnect;
    std::atomic<_ENetPeer*> m_peer{nullptr};
    std::atomic<_ENetPeer*> m_oldPeer{nullptr};
    std::atomic<EConnectionStatus> m_status{EConnectionStatus::RequestConnection};
    std::atomic<bool> m_isAuth{false};
    std::atomic<bool> m_ended{false};
    DatagramSeal m_seal;
};

} // namespace morvale
