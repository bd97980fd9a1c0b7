#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine
{

/// Where a submission sorts, as one number: 16 bits of sorting layer, 16 of order in layer, and 32 of depth inverted
/// so that the farthest (larger depth) sorts first. Submissions with one such number keep their order among
/// themselves; those with different ones are drawn in the numbers' order.
inline uint64_t PackSortKey(int a_sortingLayer, int a_order, float a_depth)
{
    const auto biased16 = [](int a_value) { return static_cast<uint64_t>(std::clamp(a_value, -32768, 32767) + 32768); };
    // Float bits mapped so that unsigned order is numeric order; NaN sorts as zero.
    if (!(a_depth == a_depth))
        a_depth = 0;
    uint32_t bits;
    std::memcpy(&bits, &a_depth, sizeof bits);
    const uint32_t ordered = (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
    return biased16(a_sortingLayer) << 48 | biased16(a_order) << 32 | static_cast<uint64_t>(~ordered);
}

} // namespace engine
