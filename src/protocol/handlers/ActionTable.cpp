#include "protocol/PacketManager.h"
#include "protocol/records/SessionMessages.h"

namespace morvale
{

namespace
{

template <class T>
void Bind(PacketManager& a_packets, void (PacketManager::*a_handler)(const T&, _ENetPeer*))
{
    PacketManager* packets = &a_packets;
    a_packets.SetServerToClientAction(
        T::OPCODE, PacketManager::Guarded<T>([packets, a_handler](const T& a_record, _ENetPeer* a_peer)
                                             { (packets->*a_handler)(a_record, a_peer); }));
}

} // namespace

// The one place where a server message meets its handler. A message not bound here is read, so that its bytes are
// checked, and dropped.
void BindServerToClientActions(PacketManager& a_packets)
{
    // Session.
    Bind(a_packets, &PacketManager::stc_AuthFailure_Action);
    Bind(a_packets, &PacketManager::stc_AuthSuccess_Action);
    Bind(a_packets, &PacketManager::stc_Version_Action);
    Bind(a_packets, &PacketManager::stc_FatalError_Action);
    Bind(a_packets, &PacketManager::stc_TimeSyncResp_Action);
    Bind(a_packets, &PacketManager::stc_Pong_Action);
}

} // namespace morvale
