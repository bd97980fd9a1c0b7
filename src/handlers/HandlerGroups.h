#pragma once

#include "protocol/PacketManager.h"

#include <memory>
#include <stdexcept>
#include <string>

// How the game's handlers are bound: each group's file binds its own messages in its `Bind...Handlers`, and
// `BindServerToClientActions` calls every group.
namespace morvale
{

class EntityManager;
class NetworkManager;

/// What a handler acts on, or a failure that its guard reports when it is absent (outside a match, say).
EntityManager& Entities();
const NetworkManager& Network();

template <class T>
T& Need(T* a_manager, const char* a_what)
{
    if (a_manager == nullptr)
        throw std::logic_error(std::string("No ") + a_what);
    return *a_manager;
}

template <class T>
T& Need(const std::unique_ptr<T>& a_manager, const char* a_what)
{
    return Need(a_manager.get(), a_what);
}

void BindMatchSetupHandlers(PacketManager& a_packets);
void BindEntityHandlers(PacketManager& a_packets);
void BindCombatHandlers(PacketManager& a_packets);
void BindCardHandlers(PacketManager& a_packets);
void BindHudHandlers(PacketManager& a_packets);
void BindMatchFlowHandlers(PacketManager& a_packets);
void BindMatchmakingHandlers(PacketManager& a_packets);
void BindClanHandlers(PacketManager& a_packets);
void BindDebugHandlers(PacketManager& a_packets);

/// Binds the handler of one message, inside the guard that reports a failure under "Packet failure".
template <class T>
void Bind(PacketManager& a_packets, void (PacketManager::*a_handler)(const T&, _ENetPeer*))
{
    PacketManager* packets = &a_packets;
    a_packets.SetServerToClientAction(
        T::OPCODE, PacketManager::Guarded<T>([packets, a_handler](const T& a_record, _ENetPeer* a_peer)
                                             { (packets->*a_handler)(a_record, a_peer); }));
}

/// The whole of a tick-synchronised message's handler: queues its body for the message's tick, where it runs inside
/// the same guard.
template <class T>
void Delay(PacketManager& a_packets, const T& a_message, void (PacketManager::*a_body)(const T&, _ENetPeer*),
           _ENetPeer* a_peer)
{
    PacketManager* packets = &a_packets;
    a_packets.AddDelayedAction(a_message.tickIndex,
                               PacketManager::Guarded<T>([packets, a_body](const T& a_record, _ENetPeer* a_from)
                                                         { (packets->*a_body)(a_record, a_from); }),
                               std::make_shared<T>(a_message), a_peer);
}

} // namespace morvale
