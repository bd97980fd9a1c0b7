/*
 * Converts between a millisecond count and clock parts, and compares floats by relative distance.
 * A format selects an ordered list of parts, which splitting and joining both walk, so the two
 * directions agree on order and units. The text form splits first and then reads the parts by
 * position, so a change to a part list needs the matching format string changed too.
 */
#include "core/util/Tools.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <stdexcept>

namespace morvale
{

namespace
{

constexpr uint64_t MS_PER_SECOND = 1000;
constexpr uint64_t MS_PER_MINUTE = 60 * MS_PER_SECOND;
constexpr uint64_t MS_PER_HOUR = 60 * MS_PER_MINUTE;
constexpr uint64_t MS_PER_DAY = 24 * MS_PER_HOUR;

enum class EPart
{
    Days,
    Hours,
    Minutes,
    Seconds,
    Milliseconds,
};

/// The parts of a format in order, or null for a number outside the enumeration.
const std::vector<EPart>* PartsOf(ETimeFormat a_format)
{
    using enum EPart;
    // The rows must follow the numbers of ETimeFormat, whose value is the index: 2 picks minutes
    // and seconds.
    static const std::array<std::vector<EPart>, 6> LAYOUTS = {{
        {Days, Hours, Minutes, Seconds},
        {Hours, Minutes, Seconds},
        {Minutes, Seconds},
        {Days, Hours, Minutes, Seconds, Milliseconds},
        {Hours, Minutes, Seconds, Milliseconds},
        {Minutes, Seconds, Milliseconds},
    }};
    const auto index = static_cast<int32_t>(a_format);
    return index >= 0 && index < static_cast<int32_t>(LAYOUTS.size()) ? &LAYOUTS[static_cast<size_t>(index)] : nullptr;
}

uint64_t UnitOf(EPart a_part)
{
    switch (a_part)
    {
    case EPart::Days:
        return MS_PER_DAY;
    case EPart::Hours:
        return MS_PER_HOUR;
    case EPart::Minutes:
        return MS_PER_MINUTE;
    case EPart::Seconds:
        return MS_PER_SECOND;
    case EPart::Milliseconds:
        break;
    }
    return 1;
}

/// The value of one part; the first part of a format is the whole count of its unit, the others wrap.
uint64_t PartValue(uint64_t a_milliseconds, EPart a_part, bool a_first)
{
    switch (a_part)
    {
    // Days lead each layout that has them, so they need no wrap.
    case EPart::Days:
        return a_milliseconds / MS_PER_DAY;
    case EPart::Hours:
        // 90,000,000 ms is 25 hours: shown as 25 when hours lead, as 1 when a day part precedes
        // them.
        return a_first ? a_milliseconds / MS_PER_HOUR : a_milliseconds / MS_PER_HOUR % 24;
    case EPart::Minutes:
        return a_first ? a_milliseconds / MS_PER_MINUTE : a_milliseconds / MS_PER_MINUTE % 60;
    // A larger part precedes the seconds in every layout, so they wrap without a look at a_first.
    case EPart::Seconds:
        return a_milliseconds / MS_PER_SECOND % 60;
    case EPart::Milliseconds:
        break;
    }
    return a_milliseconds % MS_PER_SECOND;
}

} // namespace

// 3,725,000 ms as HHMMSS gives 1, 2, 5.
std::optional<std::vector<uint32_t>> Tools::UInt64ToTimeSplits(uint64_t a_milliseconds, ETimeFormat a_format)
{
    const std::vector<EPart>* parts = PartsOf(a_format);
    if (!parts)
        return std::nullopt;
    std::vector<uint32_t> splits;
    for (size_t i = 0; i < parts->size(); ++i)
        splits.push_back(static_cast<uint32_t>(PartValue(a_milliseconds, (*parts)[i], i == 0)));
    return splits;
}

std::string Tools::UInt64ToTime(uint64_t a_milliseconds, ETimeFormat a_format)
{
    const auto splits = UInt64ToTimeSplits(a_milliseconds, a_format);
    if (!splits)
        return "No Time Format";
    // The fixed indices below are in range because the split has one entry for each part of the
    // same format.
    const std::vector<uint32_t>& s = *splits;
    switch (a_format)
    {
    case ETimeFormat::DDHHMMSS:
        // The day count is not padded: 93,784,000 ms reads "1:02:03:04".
        return fmt::format("{}:{:02}:{:02}:{:02}", s[0], s[1], s[2], s[3]);
    case ETimeFormat::HHMMSS:
        return fmt::format("{:02}:{:02}:{:02}", s[0], s[1], s[2]);
    case ETimeFormat::MMSS:
        return fmt::format("{:02}:{:02}", s[0], s[1]);
    case ETimeFormat::DDHHMMSSMS:
        return fmt::format("{}:{:02}:{:02}:{:02}.{:03}", s[0], s[1], s[2], s[3], s[4]);
    case ETimeFormat::HHMMSSMS:
        return fmt::format("{:02}:{:02}:{:02}.{:03}", s[0], s[1], s[2], s[3]);
    case ETimeFormat::MMSSMS:
        return fmt::format("{:02}:{:02}.{:03}", s[0], s[1], s[2]);
    }
    return "No Time Format";
}

// Parts beyond those of the format are ignored, and a part may exceed its usual range: 62 and 5 as
// MMSS give 3,725,000.
uint64_t Tools::TimeSplitsToUInt64(std::span<const uint32_t> a_parts, ETimeFormat a_format)
{
    const std::vector<EPart>* parts = PartsOf(a_format);
    if (!parts)
        return 0;
    if (a_parts.size() < parts->size())
        throw std::out_of_range("parts");
    // 64-bit products: a day count times the milliseconds of a day passes 32 bits from 50 days on.
    uint64_t milliseconds = 0;
    for (size_t i = 0; i < parts->size(); ++i)
        milliseconds += static_cast<uint64_t>(a_parts[i]) * UnitOf((*parts)[i]);
    return milliseconds;
}

bool Tools::NearlyEqual(float a_first, float a_second, float a_epsilon)
{
    // Settles two zeros, which would otherwise need a positive epsilon, and equal infinities,
    // whose difference is not a number.
    if (a_first == a_second)
        return true;
    const float difference = std::abs(a_first - a_second);
    // With one side 0 the ratio below would be 1 however small the other side is.
    if (a_first == 0 || a_second == 0)
        return difference < a_epsilon;
    // The difference is divided by the sum of both sizes: 100 and 102 give 2 / 202, about 0.0099,
    // which passes an epsilon of 0.01.
    return difference / (std::abs(a_first) + std::abs(a_second)) < a_epsilon;
}

} // namespace morvale
