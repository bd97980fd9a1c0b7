#pragma once

#include "core/collections/Tuple.h"
#include "engine/scene/Event.h"
#include "net/PeerStruct.h"
#include "net/ServerClock.h"
#include "protocol/records/enums/TransportEnums.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

struct _ENetEvent;
struct _ENetHost;
struct _ENetPeer;

namespace morvale
{

class SessionListener;

/// The host could not be made: no transport at all.
class NetworkFailure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// ENet's event kinds.
enum class EEnetEventType : uint32_t
{
    None = 0,
    Connect = 1,
    Disconnect = 2,
    Receive = 3,
};

/// Owns the client's one ENet host and the network thread that services it, the connection records of the two
/// servers, the queues between the threads, and the server clock.
///
/// The main thread asks for connections and disconnections, pushes outgoing packets, and once per frame (`Manage`)
/// applies the connection events, hands the received packets in arrival order to the packet manager, runs the delayed
/// actions that are due and steps the clock's synchronisation. The network thread applies the requests, services the
/// host, sends the queued packets and sleeps 16 ms per pass; the time-sync answer and the pong are handled on it at
/// once. Every record ends in exactly one disconnect event, so the session supervisor can always connect again.
///
/// Locks, always taken in this order: receive (packet and connection-event queues), send (outgoing queue), peer map
/// (the records and the update flag). The clock's lock is innermost. Only the network thread touches the host once it
/// runs; the main thread creates the host before and destroys it after.
class NetworkManager
{
public:
    using ReceivedPacket = Tuple<std::vector<uint8_t>, _ENetPeer*>;
    using OutgoingPacket = Tuple<EServerType, int64_t, std::vector<uint8_t>, int32_t, EEnetPacketFlag>;
    using ConnectionEvent = Tuple<EEnetEventType, std::shared_ptr<PeerStruct>, uint32_t>;

    static constexpr uint32_t PEER_COUNT = 3;
    static constexpr uint32_t CHANNEL_LIMIT = 2;
    /// Bytes per second.
    static constexpr uint32_t INCOMING_BANDWIDTH = 7200;
    static constexpr uint32_t OUTGOING_BANDWIDTH = 1800;
    static constexpr uint32_t THREAD_PASS_MS = 16;
    static constexpr uint32_t Poly1305MacSize = 16;

    /// a_peerCount: ENet peer slots of the host.
    explicit NetworkManager(uint32_t a_peerCount = PEER_COUNT);
    ~NetworkManager();
    NetworkManager(const NetworkManager&) = delete;
    NetworkManager& operator=(const NetworkManager&) = delete;

    const uint32_t peerCount;
    const uint32_t channelLimit = CHANNEL_LIMIT;
    const uint32_t incomingBandwidth = INCOMING_BANDWIDTH;
    const uint32_t outgoingBandwidth = OUTGOING_BANDWIDTH;

    /// Told of connections, disconnections and authentication answers, and asked for the session keys. Set by the
    /// session supervisor on the main thread before it asks for a connection.
    SessionListener* sessionListener = nullptr;

    /// Creates the host and starts the network thread. Throws `NetworkFailure` when ENet cannot start or the host
    /// cannot be made.
    void Enter();
    /// Once per frame: connection events, received packets, delayed actions, then the clock's synchronisation step.
    void Manage();
    /// Pause: closes every connection and lets the thread end after applying it. Resume: exactly one thread runs.
    void ApplicationPause(bool a_pause);
    /// Closes every connection, ends the thread once it has sent the disconnections, and destroys the host.
    void Exit();

    void RequestConnection(EServerType a_serverType, const std::string& a_url, uint16_t a_port, uint32_t a_channelCount,
                           uint32_t a_data, uint32_t a_timeToConnect);
    void RequestDisconnection(EServerType a_serverType, uint32_t a_data);
    void CloseAllConnection();
    /// Any thread. Queues the first a_packetDataLength bytes of a_packetData for the server's connection.
    void PushSendPacketData(EServerType a_serverType, int64_t a_packetDataLength, std::vector<uint8_t> a_packetData,
                            int32_t a_channelId, EEnetPacketFlag a_flag);
    void TreatReceivedPacket();

    std::shared_ptr<PeerStruct> GetPeerStruct(EServerType a_serverType) const;
    /// The record whose current ENet peer this is; none for a null pointer.
    std::shared_ptr<PeerStruct> GetPeerStruct(const _ENetPeer* a_peer) const;
    std::vector<std::shared_ptr<PeerStruct>> GetAllPeerStruct() const;
    bool ContainPeerStruct(EServerType a_serverType) const;
    EConnectionStatus GetPeerStructStatus(EServerType a_serverType) const;
    bool GetPeerStructAuth(EServerType a_serverType) const;
    size_t GetPeerStructCount() const;

    /// Raised on the main thread after each connect or disconnect event.
    engine::Event<std::shared_ptr<PeerStruct>> OnServerStatusChanged;

    // The server clock and ticks.
    ServerClock& Clock() { return m_clock; }
    const ServerClock& Clock() const { return m_clock; }
    uint64_t ServerTime() const { return m_clock.ServerTime(); }
    uint64_t ServerTimeWithPing() const { return m_clock.ServerTimeWithPing(); }
    uint64_t GetCurrentRealTick() const { return m_clock.GetCurrentRealTick(); }
    uint64_t GetRealTickFromTick(uint8_t a_tick) const { return m_clock.GetRealTickFromTick(a_tick); }
    uint64_t GetServerTimeFromTick(uint8_t a_tick) const { return m_clock.GetServerTimeFromTick(a_tick); }
    uint64_t GetServerTimeFromRealTick(uint64_t a_tick) const { return m_clock.GetServerTimeFromRealTick(a_tick); }
    void SetTickDuration(uint16_t a_tickDuration) { m_clock.SetTickDuration(a_tickDuration); }
    bool serverTimeInitialized() const { return m_clock.serverTimeInitialized(); }
    void StartSyncServer(EServerType a_serverType) { m_clock.StartSyncServer(a_serverType); }
    void ResetServerTime() { m_clock.ResetServerTime(); }
    void OnSyncPacketReceive(uint64_t a_serverTime, uint16_t a_syncId)
    {
        m_clock.OnSyncPacketReceive(a_serverTime, a_syncId);
    }
    engine::Event<>& OnFinishSyncAction() { return m_clock.OnFinishSyncAction; }

    /// Received packets waiting for the main thread.
    size_t QueuedPacketCount() const;
    /// Network threads started and not yet ended.
    int NetworkThreadCount() const { return m_liveThreads.load(); }
    _ENetHost* Host() const { return m_client; }

private:
    void Init();
    void Uninit();
    void StartThread();
    void StopThread();
    bool KeepRunning();
    void EnetThread();
    void CheckPeerStatusUpdate();
    void HostService(uint32_t a_timeoutMs);
    void HandleEvent();
    void SendQueuedPackets();
    void SendPacketData(EServerType a_serverType, int64_t a_packetDataLength, const std::vector<uint8_t>& a_packetData,
                        int32_t a_channelId, EEnetPacketFlag a_flag);
    void SendToUpdateRequested();

    static size_t CompressionCB(void* a_context, _ENetPeer* a_peer, const void* a_buffers, size_t a_bufferCount,
                                size_t a_inLimit, uint8_t* a_out, size_t a_outLimit);
    static size_t DecompressionCB(void* a_context, _ENetPeer* a_peer, const uint8_t* a_in, size_t a_inLimit,
                                  uint8_t* a_out, size_t a_outLimit);
    static NetworkManager* OfHost(const void* a_host);

    _ENetHost* m_client = nullptr;
    _ENetEvent* m_eventEN = nullptr;

    std::map<EServerType, std::shared_ptr<PeerStruct>> m_peerMap;
    bool m_updatePeerMap = false;
    std::deque<ReceivedPacket> m_receiveStack;
    std::deque<OutgoingPacket> m_sendStack;
    std::deque<ConnectionEvent> m_specialReceiveStack;

    mutable std::recursive_mutex m_sendMutex;
    mutable std::recursive_mutex m_receiveMutex;
    mutable std::recursive_mutex m_peerMapMutex;

    // The thread's life: the run flag, and whether the running thread has seen it cleared and is on its way out.
    std::thread m_EnetThread;
    std::mutex m_threadMutex;
    std::condition_variable m_threadWake;
    std::atomic<bool> m_runThread{false};
    bool m_threadLeaving = false;
    std::atomic<int> m_liveThreads{0};

    ServerClock m_clock;
};

} // namespace morvale
