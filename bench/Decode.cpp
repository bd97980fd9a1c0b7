/*
 * Builds a movement message with the codec and reads the same bytes back through fixed offsets, so
 * that both ways of decoding can be timed on one input. The reader assumes an opcode byte, a tick
 * byte, a 32-bit count and 16-byte entries; a change to the record has to be repeated in it.
 */
#include "Decode.h"

#include "protocol/records/OpcodeTable.h"

#include <bit>
#include <stdexcept>

namespace morvale::bench
{

namespace
{

uint32_t Word(const uint8_t* a_bytes)
{
    // Widened before shifting, since a promoted int would take a top byte of 128 or more into its
    // sign bit.
    return uint32_t{a_bytes[0]} << 24 | uint32_t{a_bytes[1]} << 16 | uint32_t{a_bytes[2]} << 8 | a_bytes[3];
}

} // namespace

std::vector<uint8_t> MovementPacket(size_t a_units)
{
    stc_EntitiesMovement movement;
    movement.tickIndex = 17;
    movement.movements.resize(a_units);
    for (size_t i = 0; i < a_units; ++i)
    {
        movement.movements[i].entityId = static_cast<uint32_t>(i + 1);
        movement.movements[i].newPosition = {static_cast<float>(i) * 0.01f, -static_cast<float>(i) * 0.02f};
        movement.movements[i].newRotation = static_cast<float>(i % 360);
    }
    return WritePacket(movement);
}

stc_EntitiesMovement ReadMovementByHand(std::span<const uint8_t> a_packet)
{
    constexpr size_t HEADER = 1 + 1 + 4;
    constexpr size_t ENTRY = 4 + 4 + 4 + 4;
    if (a_packet.size() < HEADER || a_packet[0] != stc_EntitiesMovement::OPCODE)
        throw std::runtime_error("not a movement message");
    const uint8_t* bytes = a_packet.data();
    const uint32_t count = Word(bytes + 2);
    // Dividing avoids an overflowing product: 38 bytes allow (38 - 6) / 16 = 2 entries. Checked
    // before resize, so a false count reserves nothing.
    if (count > (a_packet.size() - HEADER) / ENTRY)
        throw std::runtime_error("short movement message");
    stc_EntitiesMovement movement;
    movement.tickIndex = bytes[1];
    movement.movements.resize(count);
    const uint8_t* at = bytes + HEADER;
    for (stc_EntitiesMovement::MovementData& data : movement.movements)
    {
        data.entityId = Word(at);
        data.newPosition.x = std::bit_cast<float>(Word(at + 4));
        data.newPosition.y = std::bit_cast<float>(Word(at + 8));
        data.newRotation = std::bit_cast<float>(Word(at + 12));
        at += ENTRY;
    }
    return movement;
}

} // namespace morvale::bench
