#pragma once

#include "protocol/records/EntityMessages.h"

#include <cstdint>
#include <span>
#include <vector>

namespace morvale::bench
{

/// A movement message of a_units entries as the game server sends it.
std::vector<uint8_t> MovementPacket(size_t a_units);

/// The same message read by a loop written for its one layout: bounds checked once, big-endian by hand, into the
/// same record. What the codec is measured against.
stc_EntitiesMovement ReadMovementByHand(std::span<const uint8_t> a_packet);

} // namespace morvale::bench
