#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace morvale
{

/// How a duration is split and shown. The parts of each, in order: DDHHMMSS days, hours, minutes, seconds; HHMMSS
/// hours, minutes, seconds; MMSS minutes, seconds; the ...MS forms add milliseconds at the end. The largest part
/// of a format is not wrapped (MMSS shows 62:05).
enum class ETimeFormat : int32_t
{
    DDHHMMSS = 0,
    HHMMSS = 1,
    MMSS = 2,
    DDHHMMSSMS = 3,
    HHMMSSMS = 4,
    MMSSMS = 5,
};

/// Clock texts of match timers and countdowns, and float comparison.
struct Tools
{
    /// The parts of a_milliseconds for the format, each cut to 32 bits; none for a format outside the enumeration.
    static std::optional<std::vector<uint32_t>> UInt64ToTimeSplits(uint64_t a_milliseconds, ETimeFormat a_format);

    /// Such as "01:02:05"; "No Time Format" for a format outside the enumeration.
    static std::string UInt64ToTime(uint64_t a_milliseconds, ETimeFormat a_format);

    /// The inverse of UInt64ToTimeSplits, in milliseconds; 0 for a format outside the enumeration. Throws
    /// std::out_of_range when a_parts holds fewer parts than the format has.
    static uint64_t TimeSplitsToUInt64(std::span<const uint32_t> a_parts, ETimeFormat a_format);

    /// Equal, or within a_epsilon of each other relative to their size; absolutely when one of them is 0.
    static bool NearlyEqual(float a_first, float a_second, float a_epsilon);
};

} // namespace morvale
