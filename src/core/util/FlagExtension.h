#pragma once

#include <cstdint>
#include <type_traits>

namespace morvale
{

/// Bit-flag tests on the 8- and 16-bit flag sets of entities, auras and action areas.
struct FlagExtension
{
    /// Whether every bit of a_flag is set in a_value; a flag of 0 is always held.
    static bool HasFlags(uint8_t a_value, uint8_t a_flag) { return (a_value & a_flag) == a_flag; }
    static bool HasFlags(uint16_t a_value, uint16_t a_flag) { return (a_value & a_flag) == a_flag; }

    /// The same for a flag enumeration stored in 8 or 16 bits.
    template <class E>
    requires std::is_enum_v<E> &&(sizeof(E) <= 2) static bool HasFlags(E a_value, E a_flag)
    {
        using Bits = std::conditional_t<sizeof(E) == 1, uint8_t, uint16_t>;
        return HasFlags(static_cast<Bits>(a_value), static_cast<Bits>(a_flag));
    }
};

} // namespace morvale
