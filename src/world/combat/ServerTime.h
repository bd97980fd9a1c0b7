#pragma once

#include <cstdint>

namespace morvale
{

/// Milliseconds from a_from to a_now, negative when a_now is earlier. Subtract before converting: the server clock is
/// too large for a float to resolve milliseconds.
inline float ServerMillisecondsBetween(uint64_t a_from, uint64_t a_now)
{
    return static_cast<float>(static_cast<int64_t>(a_now - a_from));
}

} // namespace morvale
