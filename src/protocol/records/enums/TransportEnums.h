#pragma once

#include <cstdint>

// Which server a message goes to or comes from, and how ENet sends it.
namespace morvale
{

enum class EServerType : uint8_t
{
    Home = 0,
    Game = 1,
};

/// Packet flags as ENet takes them; 0 is unreliable and sequenced.
enum class EEnetPacketFlag : uint32_t
{
    None = 0,
    Reliable = 1,
    Unsequenced = 2,
    NoAllocate = 4,
    UnreliableFragment = 8,
    Sent = 256,
};

} // namespace morvale
