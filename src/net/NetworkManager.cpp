/*
 * Runs the ENet client host on a thread of its own and exchanges work with the thread that calls
 * Manage through queues. Requests mark records in m_peerMap and outgoing packets wait in
 * m_sendStack; EnetThread applies both and services the host. What arrives goes to
 * m_specialReceiveStack for connection events and to m_receiveStack for packets, and Manage hands
 * them to the listener and the packet manager. ENet's compression hooks seal and open each
 * datagram with the keys of the peer's record. m_receiveMutex and m_sendMutex are taken before
 * m_peerMapMutex, never after it. Enter comes first and Exit last.
 */
#include "net/NetworkManager.h"

#include "core/Core.h"
#include "core/events/EventManager.h"
#include "core/log/Logger.h"
#include "core/modes/AbstractMode.h"
#include "core/modes/ModeManager.h"
#include "net/SessionListener.h"
#include "net/native/Enetx.h"
#include "protocol/PacketManager.h"
#include "protocol/records/ClientMessages.h"
#include "protocol/records/OpcodeTable.h"

#include <chrono>
#include <exception>

namespace morvale
{

namespace
{

constexpr const char* LOG_PREFIX = "net";
constexpr uint8_t SYNC_CHANNEL = 1;
constexpr const char* START_MODE = "StartMode";
constexpr const char* UPDATE_REQUESTED_STATE = "UpdateRequestedState";

// The seal's counters: one per key for the whole process, so that no reconnection and neither server ever reuses a
// sequence number under a key.
SealCounters& ProcessSealCounters()
{
    // Built on the first call and kept until the process ends, so it outlives each manager and its
    // records.
    static SealCounters counters;
    return counters;
}

// The hooks get the host, not the manager; each host is registered here for as long as it exists.
std::mutex s_hostsMutex;
std::map<const void*, NetworkManager*> s_hosts;

std::string PointerText(const void* a_pointer)
{
    return std::to_string(reinterpret_cast<uintptr_t>(a_pointer));
}

std::string FailureText(const std::exception_ptr& a_failure)
{
    // Rethrowing is the way to look inside an exception_ptr. The pointer must not be null, so call
    // this from a catch block with the current exception.
    try
    {
        std::rethrow_exception(a_failure);
    }
    catch (const std::exception& failure)
    {
        return failure.what();
    }
    catch (...)
    {
        return "Unknown exception";
    }
}

} // namespace

NetworkManager::NetworkManager(uint32_t a_peerCount)
    : peerCount(a_peerCount),
      m_clock(
          [](EServerType a_serverType, uint16_t a_requestId)
          {
              // Runs inside m_clock.Update, so the exception below ends up in Manage's second
              // catch and is reported there.
              PacketManager* packets = Core::Instance().packetManager.get();
              if (packets == nullptr)
              {
                  throw std::logic_error("no packet manager to send the time-sync request");
              }
              cts_TimeSyncReq request;
              request.requestId = a_requestId;
              packets->SendClientToServerInfo(a_serverType, request, SYNC_CHANNEL, EEnetPacketFlag::None);
          })
{
}

NetworkManager::~NetworkManager()
{
    // The thread uses the host until it ends, so it is joined before the host is destroyed. After
    // Exit both calls find nothing left to do.
    StopThread();
    Uninit();
}

void NetworkManager::Enter()
{
    // The thread works on m_client and m_eventEN without testing them, so both must exist before
    // it starts. If Init throws, no thread is started.
    Init();
    StartThread();
    enetx_debug_enable_log(false, false);
}

void NetworkManager::Init()
{
    if (m_client != nullptr)
    {
        return;
    }
    if (enetx_initialize() != 0)
    {
        throw NetworkFailure("ENet could not be initialised");
    }
    m_client = enetx_host_create(nullptr, peerCount, channelLimit, incomingBandwidth, outgoingBandwidth);
    if (m_client == nullptr)
    {
        // Balances the successful initialisation above. m_client is still null, so Uninit will not
        // do it a second time and Init may be tried again.
        enetx_deinitialize();
        throw NetworkFailure("the ENet client host could not be created");
    }
    {
        // Registered before the hooks are installed, because they find their manager through this
        // map.
        const std::lock_guard lock(s_hostsMutex);
        s_hosts[m_client] = this;
    }
    enetx_host_set_compress_callbacks(m_client, &NetworkManager::CompressionCB, &NetworkManager::DecompressionCB);
    m_eventEN = enetx_event_create();
}

void NetworkManager::Uninit()
{
    if (m_client == nullptr)
    {
        return;
    }
    enetx_event_destroy(m_eventEN);
    m_eventEN = nullptr;
    {
        // The entry goes before the host does, so that OfHost cannot answer for a destroyed host,
        // or for a later one created at the same address.
        const std::lock_guard lock(s_hostsMutex);
        s_hosts.erase(m_client);
    }
    enetx_host_destroy(m_client);
    m_client = nullptr;
    enetx_deinitialize();
}

void NetworkManager::Manage()
{
    // Two separate try blocks: a failure while treating packets does not stop the clock. It does
    // skip the delayed actions for this call, and packets still queued wait for the next one.
    try
    {
        TreatReceivedPacket();
        if (PacketManager* packets = Core::Instance().packetManager.get())
        {
            packets->TreatDelayedActions();
        }
    }
    catch (...)
    {
        Logger::ReportException("TreatReceivedPacket", std::current_exception(), "");
    }
    try
    {
        m_clock.Update();
    }
    catch (...)
    {
        Logger::ReportException("SyncServerRoutine", std::current_exception(), "");
    }
}

void NetworkManager::ApplicationPause(bool a_pause)
{
    if (a_pause)
    {
        // The requests must be in place before the flag is cleared, since the leaving thread looks
        // at the peer map one last time. The thread is not joined here, so the caller does not
        // wait for it; StartThread or StopThread does that later.
        CloseAllConnection();
        const std::lock_guard lock(m_threadMutex);
        m_runThread = false;
        m_threadWake.notify_all();
        return;
    }
    if (m_client != nullptr)
    {
        StartThread();
    }
}

void NetworkManager::Exit()
{
    // The order matters: the disconnections are asked for, the thread sends them in its last pass
    // and is joined, and then the host is destroyed.
    CloseAllConnection();
    StopThread();
    Uninit();
}

void NetworkManager::StartThread()
{
    {
        std::unique_lock lock(m_threadMutex);
        // Set under the same mutex KeepRunning uses. Either the running thread sees the flag true
        // again and stays, or it has already set m_threadLeaving and has to be replaced.
        m_runThread = true;
        // A thread still inside its loop has not seen the flag cleared, and simply carries on.
        if (m_EnetThread.joinable() && !m_threadLeaving)
        {
            return;
        }
    }
    // Waits for a thread on its way out. Assigning to a std::thread that is still joinable would
    // terminate the process. The mutex is free here because the leaving thread may still need it.
    if (m_EnetThread.joinable())
    {
        m_EnetThread.join();
    }
    {
        const std::lock_guard lock(m_threadMutex);
        // Cleared after the join and before the new thread starts; left true, it would make the
        // next StartThread join a thread that is still looping.
        m_threadLeaving = false;
    }
    ++m_liveThreads;
    m_EnetThread = std::thread(&NetworkManager::EnetThread, this);
}

void NetworkManager::StopThread()
{
    {
        const std::lock_guard lock(m_threadMutex);
        m_runThread = false;
        // Wakes the thread from its wait between passes, so that the join does not last a whole
        // pass.
        m_threadWake.notify_all();
    }
    if (m_EnetThread.joinable())
    {
        m_EnetThread.join();
    }
}

bool NetworkManager::KeepRunning()
{
    const std::lock_guard lock(m_threadMutex);
    if (!m_runThread)
    {
        // Decided in the same locked step as the test of m_runThread. Were it set later,
        // StartThread could raise the flag in between, take the thread for a running one and leave
        // the manager with none.
        m_threadLeaving = true;
        return false;
    }
    return true;
}

void NetworkManager::EnetThread()
{
    while (KeepRunning())
    {
        // The catch is inside the loop, so a failed step costs the rest of this pass but not the
        // thread. Packets handed to ENet by the last step leave with the next pass's service, or
        // with the final flush.
        try
        {
            CheckPeerStatusUpdate();
            HostService(0);
            SendQueuedPackets();
        }
        catch (...)
        {
            Logger::ReportException("EnetThread", std::current_exception(), "");
        }
        std::unique_lock lock(m_threadMutex);
        // HostService(0) does not block, so this wait sets the pace of the loop. The predicate
        // ends it at once if the flag was cleared before the wait began.
        m_threadWake.wait_for(lock, std::chrono::milliseconds(THREAD_PASS_MS), [this] { return !m_runThread; });
    }
    try
    {
        // Disconnections asked just before the stop still reach the servers.
        CheckPeerStatusUpdate();
        enetx_host_flush(m_client);
    }
    catch (...)
    {
        Logger::ReportException("EnetThread", std::current_exception(), "");
    }
    --m_liveThreads;
}

void NetworkManager::RequestConnection(EServerType a_serverType, const std::string& a_url, uint16_t a_port,
                                       uint32_t a_channelCount, uint32_t a_data, uint32_t a_timeToConnect)
{
    // Held for the whole call, the listener's CurrentSessionKeys included, so that two requests
    // for one server cannot both find the place empty.
    const std::lock_guard lock(m_peerMapMutex);
    const auto found = m_peerMap.find(a_serverType);
    // A record in any state refuses the request, even one that is disconnecting. A reconnection
    // has to wait until TreatReceivedPacket has handled the disconnect event and erased the old
    // record.
    if (found != m_peerMap.end())
    {
        Logger::Log(std::string("Can't connect Peer ") + ServerTypeName(a_serverType) + ", currently " +
                        ConnectionStatusName(found->second->connectionStatus()),
                    LOG_PREFIX, EColorLog::orange);
        return;
    }
    const std::optional<SessionKeys> keys = sessionListener ? sessionListener->CurrentSessionKeys() : std::nullopt;
    if (!keys)
    {
        Logger::LogError(std::string("Can't connect Peer ") + ServerTypeName(a_serverType) + ": no session keys",
                         LOG_PREFIX, EColorLog::red);
        return;
    }
    // This stores the request and nothing more; the network thread calls Connect in
    // CheckPeerStatusUpdate, as an ENet host is not meant to be used from two threads at once.
    m_peerMap[a_serverType] =
        std::make_shared<PeerStruct>(a_serverType, m_client, a_url, a_port, a_channelCount, a_data, a_timeToConnect,
                                     *keys, ProcessSealCounters().For(keys->ctsKey));
    m_updatePeerMap = true;
}

void NetworkManager::RequestDisconnection(EServerType a_serverType, uint32_t)
{
    Logger::Log(std::string("RequestDisconnection ") + ServerTypeName(a_serverType), LOG_PREFIX, EColorLog::navy);
    const std::lock_guard lock(m_peerMapMutex);
    const auto found = m_peerMap.find(a_serverType);
    if (found == m_peerMap.end())
    {
        Logger::Log(std::string("Can't disconnect Peer ") + ServerTypeName(a_serverType) +
                        ", because it doesn't exist.",
                    LOG_PREFIX, EColorLog::orange);
        return;
    }
    // The record stays in the map until its disconnect event is treated. From now on
    // TreatReceivedPacket drops the packets queued from this peer.
    found->second->UpdateConnectionStatus(EConnectionStatus::RequestDisconnection);
    m_updatePeerMap = true;
}

void NetworkManager::CloseAllConnection()
{
    RequestDisconnection(EServerType::Home, 0);
    RequestDisconnection(EServerType::Game, 0);
}

void NetworkManager::PushSendPacketData(EServerType a_serverType, int64_t a_packetDataLength,
                                        std::vector<uint8_t> a_packetData, int32_t a_channelId, EEnetPacketFlag a_flag)
{
    try
    {
        // The length may be smaller than the vector: 12 with a 64-byte buffer sends the first 12
        // bytes. The negative test comes first because the cast would turn -1 into a huge number.
        // The caller gets no sign of a refusal, which is reported in the log.
        if (a_packetDataLength < 0 || static_cast<uint64_t>(a_packetDataLength) > a_packetData.size())
        {
            throw std::out_of_range("packet length " + std::to_string(a_packetDataLength) + " outside its " +
                                    std::to_string(a_packetData.size()) + " bytes");
        }
        const std::lock_guard lock(m_sendMutex);
        m_sendStack.emplace_back(a_serverType, a_packetDataLength, std::move(a_packetData), a_channelId, a_flag);
    }
    catch (...)
    {
        Logger::ReportException("PushSendPacketData", std::current_exception(), "");
    }
}

void NetworkManager::CheckPeerStatusUpdate()
{
    // Records that cannot reach ENet are ended here with a disconnect event of their own, so that none stays in the
    // map for ever; the events are queued after the peer-map mutex is released, to keep the lock order.
    std::vector<std::shared_ptr<PeerStruct>> ended;
    {
        const std::lock_guard lock(m_peerMapMutex);
        if (!m_updatePeerMap)
        {
            return;
        }
        for (auto& [type, record] : m_peerMap)
        {
            switch (record->connectionStatus())
            {
            case EConnectionStatus::RequestConnection:
                if (!record->Connect())
                {
                    // Moves the record out of the two states handled here, so that later passes
                    // leave it alone while its event waits.
                    record->UpdateConnectionStatus(EConnectionStatus::Disconnecting);
                    ended.push_back(record);
                }
                break;
            case EConnectionStatus::RequestDisconnection:
                if (!record->Disconnect(0))
                {
                    record->UpdateConnectionStatus(EConnectionStatus::Disconnecting);
                    ended.push_back(record);
                }
                break;
            default:
                break;
            }
        }
        // Reset after the loop and under the same lock. A request made meanwhile waits for the
        // lock and raises it again, and an exception from the loop leaves it set for another try.
        m_updatePeerMap = false;
    }
    if (!ended.empty())
    {
        const std::lock_guard lock(m_receiveMutex);
        for (auto& record : ended)
        {
            // From here the search by peer skips this record, so an ENet event for the same peer
            // cannot queue a second ending through it.
            record->MarkEnded();
            m_specialReceiveStack.emplace_back(EEnetEventType::Disconnect, std::move(record), 0u);
        }
    }
}

void NetworkManager::HostService(uint32_t a_timeoutMs)
{
    // The first call does the network work and gives at most one event; the check calls then drain
    // the events already received without reading the socket again. An error, being negative, ends
    // the loop like an empty queue. No mutex is held here, because the hooks called from inside
    // take m_peerMapMutex.
    for (int result = enetx_host_service(m_client, m_eventEN, a_timeoutMs); result > 0;
         result = enetx_host_check_events(m_client, m_eventEN))
    {
        HandleEvent();
    }
}

void NetworkManager::HandleEvent()
{
    const auto type = static_cast<EEnetEventType>(enetx_event_get_type(m_eventEN));
    ENetPeer* peer = enetx_event_get_peer(m_eventEN);
    ENetPacket* packet = type == EEnetEventType::Receive ? enetx_event_get_packet(m_eventEN) : nullptr;
    try
    {
        const std::lock_guard lock(m_receiveMutex);
        switch (type)
        {
        case EEnetEventType::Connect:
        case EEnetEventType::Disconnect:
            // An event of a peer that no record holds (a record already ended) is dropped.
            if (std::shared_ptr<PeerStruct> record = GetPeerStruct(peer))
            {
                // Read before HandleEvent returns, since the next service or check call overwrites
                // m_eventEN.
                const uint32_t data = type == EEnetEventType::Disconnect ? enetx_event_get_data(m_eventEN) : 0;
                if (type == EEnetEventType::Disconnect)
                {
                    // ENet may give the same peer to a later connection. An ended record no longer
                    // matches it, so new events and datagrams go to the new record.
                    record->MarkEnded();
                }
                m_specialReceiveStack.emplace_back(type, std::move(record), data);
            }
            break;
        case EEnetEventType::Receive:
        {
            const uint8_t* data = packet ? enetx_packet_get_data(packet) : nullptr;
            std::vector<uint8_t> bytes;
            if (data != nullptr)
            {
                bytes.assign(data, data + enetx_packet_get_dataLength(packet));
            }
            // The emptiness test protects bytes[0]; an empty packet takes the other branch and is
            // queued like the rest. Opcodes handled at once run on the network thread with
            // m_receiveMutex held, so their handlers must not wait for the thread that calls
            // Manage.
            if (!bytes.empty() && IsNetworkThreadOpcode(bytes[0]))
            {
                // Round trips are measured here rather than a frame later.
                if (PacketManager* packets = Core::Instance().packetManager.get())
                {
                    packets->ReceivePacketData(bytes, peer);
                }
            }
            else
            {
                m_receiveStack.emplace_back(std::move(bytes), peer);
            }
            break;
        }
        case EEnetEventType::None:
            break;
        }
    }
    catch (...)
    {
        Logger::Log("HostService Failed: \n" + FailureText(std::current_exception()), LOG_PREFIX, EColorLog::red);
    }
    // Placed after the try so that an exception above does not leak the packet. The queue holds a
    // copy of its bytes.
    enetx_packet_destroy(packet);
}

void NetworkManager::SendQueuedPackets()
{
    const std::lock_guard lock(m_sendMutex);
    while (!m_sendStack.empty())
    {
        // A reference into the queue, so the entry is removed after the send. If SendPacketData
        // throws, the entry stays in front and is tried again on the next pass; a missing peer or
        // a refused send is logged and the entry is dropped.
        const OutgoingPacket& entry = m_sendStack.front();
        SendPacketData(entry.item1(), entry.item2(), entry.item3(), entry.item4(), entry.item5());
        m_sendStack.pop_front();
    }
}

void NetworkManager::SendPacketData(EServerType a_serverType, int64_t a_packetDataLength,
                                    const std::vector<uint8_t>& a_packetData, int32_t a_channelId,
                                    EEnetPacketFlag a_flag)
{
    const std::lock_guard lock(m_peerMapMutex);
    const auto found = m_peerMap.find(a_serverType);
    if (found == m_peerMap.end() || found->second->IsNull())
    {
        Logger::Log(std::string("Peer \"") + ServerTypeName(a_serverType) + "\" doesn't exist (SendPacketData)",
                    LOG_PREFIX, EColorLog::orange);
        return;
    }
    // With NoAllocate ENet would keep a pointer to a_packetData, which is freed as soon as the
    // queue entry is popped. Clearing the flag makes it take a copy.
    const uint32_t flags = static_cast<uint32_t>(a_flag) & ~static_cast<uint32_t>(EEnetPacketFlag::NoAllocate);
    ENetPacket* packet = enetx_packet_create(a_packetData.data(), static_cast<size_t>(a_packetDataLength), flags);
    if (packet == nullptr)
    {
        throw std::bad_alloc();
    }
    // An accepted packet belongs to ENet from here on; a refused one is still ours to destroy.
    // Channel numbers are one byte, so 257 would go out on channel 1.
    if (enetx_peer_send(found->second->peer(), static_cast<uint8_t>(a_channelId & 0xFF), packet) < 0)
    {
        enetx_packet_destroy(packet);
        Logger::Log("send packet failed - opcode =  " +
                        std::to_string(a_packetData.empty() ? -1 : static_cast<int>(a_packetData[0])),
                    LOG_PREFIX, EColorLog::orange);
    }
}

void NetworkManager::TreatReceivedPacket()
{
    const std::lock_guard lock(m_receiveMutex);
    Core& core = Core::Instance();
    // Connection events go before packets, so handlers see the current state of the connections.
    // Each entry is taken out before it is handled, so one that throws is not met again on the
    // next call.
    while (!m_specialReceiveStack.empty())
    {
        const ConnectionEvent event = std::move(m_specialReceiveStack.front());
        m_specialReceiveStack.pop_front();
        const std::shared_ptr<PeerStruct>& record = event.item2();
        if (event.item1() == EEnetEventType::Disconnect)
        {
            {
                // Locked for the lookup and the erase alone. The listener is called after the
                // release and with the place already empty, so it can ask for a new connection to
                // the same server.
                const std::lock_guard peers(m_peerMapMutex);
                const auto found = m_peerMap.find(record->serverType());
                // A record ends once: a second event for it (its own disconnection racing a synthetic one) is dropped.
                if (found == m_peerMap.end() || found->second != record)
                {
                    continue;
                }
                m_peerMap.erase(found);
            }
            record->Disconnected();
            if (sessionListener)
            {
                sessionListener->OnServerDisconnected(record, event.item3());
            }
            if (const ENetPeer* peer = record->peer())
            {
                // Packets still queued from this peer are thrown away, even those that came before
                // the disconnection. ENet may reuse the peer, and they would then pass for packets
                // of the next connection.
                std::erase_if(m_receiveStack,
                              [peer](const ReceivedPacket& a_packet) { return a_packet.item2() == peer; });
            }
        }
        else
        {
            record->Connected();
            if (sessionListener)
            {
                sessionListener->OnServerConnected(record);
            }
        }
        if (OnServerStatusChanged.HasHandlers())
        {
            OnServerStatusChanged.Raise(record);
        }
        if (core.eventManager)
        {
            core.eventManager->FireEvent("RefreshVersionPanel");
        }
    }

    PacketManager* packets = core.packetManager.get();
    while (!m_receiveStack.empty())
    {
        const ReceivedPacket packet = std::move(m_receiveStack.front());
        m_receiveStack.pop_front();
        // A connection the client has asked to close delivers nothing more: what it still brings belongs to what the
        // client has let go (a pause releases the whole map), and the next connection sends all of it again.
        const std::shared_ptr<PeerStruct> from = GetPeerStruct(packet.item2());
        // The test needs a record: a packet whose peer matches none is still passed on.
        if (from && (from->connectionStatus() == EConnectionStatus::RequestDisconnection ||
                     from->connectionStatus() == EConnectionStatus::Disconnecting))
        {
            continue;
        }
        // A missing packet manager is treated like an unreadable message. The whole queue is
        // dropped, the other server's packets included.
        if (packets == nullptr || !packets->ReceivePacketData(packet.item1(), packet.item2()))
        {
            // A message this client cannot read means the client and the server versions differ.
            m_receiveStack.clear();
            SendToUpdateRequested();
            break;
        }
    }
}

void NetworkManager::SendToUpdateRequested()
{
    ModeManager* modes = Core::Instance().modeManager.get();
    if (modes == nullptr)
    {
        return;
    }
    AbstractMode* mode = modes->CurrentMode();
    if (mode == nullptr || mode->ModeName() != START_MODE)
    {
        // Set before the mode change so that it is already there when ChangeMode runs. If the
        // start mode is current, its state is changed directly instead.
        modes->targetStateOnModeChange = UPDATE_REQUESTED_STATE;
        modes->ChangeMode(START_MODE);
    }
    else
    {
        mode->ChangeState(UPDATE_REQUESTED_STATE);
    }
}

std::shared_ptr<PeerStruct> NetworkManager::GetPeerStruct(EServerType a_serverType) const
{
    // Logs when there is no record; ContainPeerStruct asks the same without logging. The shared
    // pointer keeps the record alive after it has left the map.
    const std::lock_guard lock(m_peerMapMutex);
    const auto found = m_peerMap.find(a_serverType);
    if (found == m_peerMap.end())
    {
        Logger::Log(std::string("Peer ") + ServerTypeName(a_serverType) + " doesn't exist.", LOG_PREFIX,
                    EColorLog::orange);
        return nullptr;
    }
    return found->second;
}

std::shared_ptr<PeerStruct> NetworkManager::GetPeerStruct(const _ENetPeer* a_peer) const
{
    // A record can have no peer, and without this test a null argument would match it.
    if (a_peer == nullptr)
    {
        return nullptr;
    }
    const std::lock_guard lock(m_peerMapMutex);
    std::shared_ptr<PeerStruct> match;
    for (const auto& [type, record] : m_peerMap)
    {
        if (record->peer() == a_peer && !record->Ended())
        {
            match = record;
        }
    }
    return match;
}

std::vector<std::shared_ptr<PeerStruct>> NetworkManager::GetAllPeerStruct() const
{
    const std::lock_guard lock(m_peerMapMutex);
    std::vector<std::shared_ptr<PeerStruct>> records;
    for (const auto& [type, record] : m_peerMap)
    {
        records.push_back(record);
    }
    return records;
}

bool NetworkManager::ContainPeerStruct(EServerType a_serverType) const
{
    const std::lock_guard lock(m_peerMapMutex);
    return m_peerMap.contains(a_serverType);
}

EConnectionStatus NetworkManager::GetPeerStructStatus(EServerType a_serverType) const
{
    const std::lock_guard lock(m_peerMapMutex);
    const auto found = m_peerMap.find(a_serverType);
    // Null stands for "no record", so callers need no separate test for presence.
    return found == m_peerMap.end() ? EConnectionStatus::Null : found->second->connectionStatus();
}

bool NetworkManager::GetPeerStructAuth(EServerType a_serverType) const
{
    const std::lock_guard lock(m_peerMapMutex);
    const auto found = m_peerMap.find(a_serverType);
    return found != m_peerMap.end() && found->second->isAuth();
}

size_t NetworkManager::QueuedPacketCount() const
{
    const std::lock_guard lock(m_receiveMutex);
    return m_receiveStack.size();
}

size_t NetworkManager::GetPeerStructCount() const
{
    const std::lock_guard lock(m_peerMapMutex);
    return m_peerMap.size();
}

NetworkManager* NetworkManager::OfHost(const void* a_host)
{
    const std::lock_guard lock(s_hostsMutex);
    const auto found = s_hosts.find(a_host);
    return found == s_hosts.end() ? nullptr : found->second;
}

size_t NetworkManager::CompressionCB(void* a_context, _ENetPeer* a_peer, const void* a_buffers, size_t a_bufferCount,
                                     size_t a_inLimit, uint8_t* a_out, size_t a_outLimit)
{
    // ENet calls this while it sends, inside the service or flush calls of the network thread. The
    // two lookups lock one after the other, never together, and the shared pointer keeps the seal
    // alive if Manage erases the record meanwhile.
    NetworkManager* manager = OfHost(a_context);
    std::shared_ptr<PeerStruct> record = manager ? manager->GetPeerStruct(a_peer) : nullptr;
    if (record == nullptr)
    {
        Logger::Log("peerStruct doesn't exist : " + PointerText(a_peer), LOG_PREFIX, EColorLog::orange);
        return 0;
    }
    const SealOutcome outcome = record->seal().Seal(a_buffers, a_bufferCount, a_inLimit, a_out, a_outLimit);
    if (outcome.fault == ESealFault::NoRoom)
    {
        Logger::Log("out limit too small : " + PointerText(a_peer), LOG_PREFIX, EColorLog::red);
    }
    else if (outcome.fault != ESealFault::None)
    {
        Logger::Log("Encryption failure : " + PointerText(a_peer), LOG_PREFIX, EColorLog::red);
    }
    return outcome.length;
}

size_t NetworkManager::DecompressionCB(void* a_context, _ENetPeer* a_peer, const uint8_t* a_in, size_t a_inLimit,
                                       uint8_t* a_out, size_t a_outLimit)
{
    NetworkManager* manager = OfHost(a_context);
    // Finds the record as CompressionCB does; a null peer, an ended record or an unknown host
    // gives 0 with nothing written to a_out.
    std::shared_ptr<PeerStruct> record = manager ? manager->GetPeerStruct(a_peer) : nullptr;
    if (record == nullptr)
    {
        Logger::Log("peerStruct doesn't exist : " + PointerText(a_peer), LOG_PREFIX, EColorLog::orange);
        return 0;
    }
    const SealOutcome outcome = record->seal().Open(a_peer, a_in, a_inLimit, a_out, a_outLimit);
    // A datagram too short to hold a seal, or too long for the out buffer, is discarded without a word.
    if (outcome.fault == ESealFault::TagMismatch || outcome.fault == ESealFault::CipherFailure)
    {
        Logger::Log("Decryption failure : " + PointerText(a_peer), LOG_PREFIX, EColorLog::red);
    }
    return outcome.length;
}

} // namespace morvale
