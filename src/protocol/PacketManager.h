#pragma once

#include "core/log/Logger.h"
#include "engine/scene/Event.h"
#include "protocol/DelayedActions.h"
#include "protocol/records/MessageInfo.h"
#include "protocol/records/enums/TransportEnums.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string>

struct _ENetPeer;

namespace morvale
{

class PeerStruct;
struct stc_AuthFailure;
struct stc_AuthSuccess;
struct stc_FatalError;
struct stc_Pong;
struct stc_TimeSyncResp;
struct stc_Version;

/// Turns received packets into message records and runs each one's handler as soon as it is read; turns client
/// records into packets for the network manager; and holds the calls delayed to a server tick.
///
/// Every server message has a handler: the session messages their own, every other one "read and dropped" until its
/// handler is bound in `BindServerToClientActions`. The time-sync answer and the pong are received on the network
/// thread; every other packet, and the delayed calls, on the main thread. The network manager holds its receive mutex
/// around every `ReceivePacketData`, so two never overlap.
class PacketManager
{
public:
    /// The immediate handler of a server message: the record just read, and the peer it came from.
    using ServerToClientAction = std::function<void(const std::shared_ptr<ServerToClientInfo>&, _ENetPeer*)>;

    PacketManager();

    /// Reads one packet and runs its handler. False when nothing could be read: no bytes, no server message with that
    /// opcode, or a body that does not read; the record is then dropped and no handler runs.
    bool ReceivePacketData(std::span<const uint8_t> a_packetData, _ENetPeer* a_peer);
    /// Writes the record as a packet and queues it for that server. The one way the client sends a message.
    void SendClientToServerInfo(EServerType a_serverType, const ClientToServerInfo& a_clientToServerInfo,
                                int32_t a_channelId, EEnetPacketFlag a_flag);

    /// Queues a_action for the tick that a_tick stands for (see `DelayedActions`).
    void AddDelayedAction(uint8_t a_tick, DelayedActions::Action a_action,
                          std::shared_ptr<ServerToClientInfo> a_serverToClientInf, _ENetPeer* a_peer);
    /// Runs the delayed calls that are due; once per frame, after the frame's packets.
    void TreatDelayedActions();
    const DelayedActions& Delayed() const { return m_DelayedActions; }

    /// Replaces the handler of one server message; the place where handlers are bound is `BindServerToClientActions`.
    void SetServerToClientAction(uint8_t a_opcode, ServerToClientAction a_action);
    /// Wraps a handler of records of type T: checks the record's type, and reports a failure under "Packet failure"
    /// without letting it reach the dispatch.
    template <class T>
    static ServerToClientAction Guarded(std::function<void(const T&, _ENetPeer*)> a_handler);

    /// Called on the network thread for every pong; the debug tools measure the ping with it.
    void SetPongListener(std::function<void()> a_listener);

    engine::Event<std::string, uint16_t> OnMatchJoinSuccess;
    engine::Event<uint8_t> OnMatchJoinFailure;
    engine::Event<std::shared_ptr<PeerStruct>> OnAuthSuccess;
    /// Raised with the version text each time a server reports it; the version panel shows it.
    engine::Event<std::string> OnServerVersion;

    // The session-level handlers.
    void stc_AuthFailure_Action(const stc_AuthFailure& a_message, _ENetPeer* a_peer);
    void stc_AuthSuccess_Action(const stc_AuthSuccess& a_message, _ENetPeer* a_peer);
    void stc_Version_Action(const stc_Version& a_message, _ENetPeer* a_peer);
    void stc_FatalError_Action(const stc_FatalError& a_message, _ENetPeer* a_peer);
    void stc_TimeSyncResp_Action(const stc_TimeSyncResp& a_message, _ENetPeer* a_peer);
    void stc_Pong_Action(const stc_Pong& a_message, _ENetPeer* a_peer);

private:
    std::array<ServerToClientAction, 256> m_serverToClientActions;
    DelayedActions m_DelayedActions;
    std::mutex m_pongMutex;
    std::function<void()> m_pongListener;
};

/// Binds the handler of every server message that has one; the others stay "read and dropped".
void BindServerToClientActions(PacketManager& a_packets);

template <class T>
PacketManager::ServerToClientAction PacketManager::Guarded(std::function<void(const T&, _ENetPeer*)> a_handler)
{
    return [handler = std::move(a_handler)](const std::shared_ptr<ServerToClientInfo>& a_record, _ENetPeer* a_peer)
    {
        try
        {
            const T* record = dynamic_cast<const T*>(a_record.get());
            if (record == nullptr)
            {
                throw std::invalid_argument(std::string("record given to the handler of ") + T::NAME);
            }
            handler(*record, a_peer);
        }
        catch (...)
        {
            Logger::ReportException("Packet failure", std::current_exception(), "");
        }
    };
}

} // namespace morvale
