#pragma once

#include <cstdint>

namespace morvale
{

/// The synchronised server clock as the battlefield's timed effects read it: 0 while there is no network manager or
/// the clock is not synchronised.
uint64_t CurrentServerTime();
bool ServerClockSynchronised();

/// Milliseconds from a_from to a_now, negative when a_now is earlier. Subtract before converting: the server clock is
/// too large for a float to resolve milliseconds.
float ServerMillisecondsBetween(uint64_t a_from, uint64_t a_now);

} // namespace morvale
