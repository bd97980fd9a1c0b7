/*
 * Checks the conversion of milliseconds to text, to parts and back again, together with the float
 * comparison helper. The table rows each go through the whole round trip, so one row ties the
 * three time functions to each other. Unknown formats, short part lists and surplus parts are
 * covered apart from the table.
 */
#include "core/util/Tools.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace morvale
{

namespace
{

struct TimeCase
{
    uint64_t milliseconds;
    ETimeFormat format;
    const char* text;
    // Largest unit first, one entry for each unit of the format.
    std::vector<uint32_t> parts;
};

// GoogleTest finds this overload through the namespace of TimeCase, so the two have to stay
// together; a failing row then prints readable values.
void PrintTo(const TimeCase& a_row, std::ostream* a_stream)
{
    *a_stream << a_row.milliseconds << " ms, format " << static_cast<int>(a_row.format);
}

class TimeText : public testing::TestWithParam<TimeCase>
{
};

TEST_P(TimeText, SplitsFormatsAndJoinsBack)
{
    const TimeCase& row = GetParam();
    EXPECT_EQ(Tools::UInt64ToTime(row.milliseconds, row.format), row.text);
    const auto parts = Tools::UInt64ToTimeSplits(row.milliseconds, row.format);
    // Stops the test on an empty result, because the lines below dereference it.
    ASSERT_TRUE(parts);
    EXPECT_EQ(*parts, row.parts);
    // Formats without milliseconds lose the part below a second.
    const bool hasMilliseconds = row.format == ETimeFormat::DDHHMMSSMS || row.format == ETimeFormat::HHMMSSMS ||
                                 row.format == ETimeFormat::MMSSMS;
    // Integer division drops the remainder: 90061001 becomes 90061000.
    const uint64_t whole = hasMilliseconds ? row.milliseconds : row.milliseconds / 1000 * 1000;
    EXPECT_EQ(Tools::TimeSplitsToUInt64(*parts, row.format), whole);
}

// 5184000000, above the 32-bit limit of 4294967295. The suffix makes the multiplication itself 64
// bits wide.
constexpr uint64_t SIXTY_DAYS = 60ull * 86400000;

// 90061001 holds one of each unit: 86400000 + 3600000 + 60000 + 1000 + 1. In a format without days
// its day becomes 24 more hours, which gives 25.
INSTANTIATE_TEST_SUITE_P(
    Rows, TimeText,
    testing::Values(TimeCase{0, ETimeFormat::MMSS, "00:00", {0, 0}},
                    // The largest part of a format does not wrap.
                    TimeCase{3725000, ETimeFormat::MMSS, "62:05", {62, 5}},
                    TimeCase{3725000, ETimeFormat::HHMMSS, "01:02:05", {1, 2, 5}},
                    TimeCase{90061001, ETimeFormat::DDHHMMSSMS, "1:01:01:01.001", {1, 1, 1, 1, 1}},
                    TimeCase{90061001, ETimeFormat::HHMMSSMS, "25:01:01.001", {25, 1, 1, 1}},
                    TimeCase{90061001, ETimeFormat::DDHHMMSS, "1:01:01:01", {1, 1, 1, 1}},
                    TimeCase{61042, ETimeFormat::MMSSMS, "01:01.042", {1, 1, 42}},
                    // Past 50 days a day count times a day's milliseconds no longer fits 32 bits.
                    TimeCase{SIXTY_DAYS + 5, ETimeFormat::DDHHMMSSMS, "60:00:00:00.005", {60, 0, 0, 0, 5}},
                    TimeCase{SIXTY_DAYS, ETimeFormat::HHMMSS, "1440:00:00", {1440, 0, 0}}));

TEST(Tools, FormatsOutsideTheEnumeration)
{
    // The three functions answer an unknown format with a fixed text, an empty optional and 0, not
    // with an exception.
    const auto unknown = static_cast<ETimeFormat>(6);
    EXPECT_EQ(Tools::UInt64ToTime(1000, unknown), "No Time Format");
    EXPECT_FALSE(Tools::UInt64ToTimeSplits(1000, unknown));
    EXPECT_EQ(Tools::TimeSplitsToUInt64(std::vector<uint32_t>{1, 2}, unknown), 0u);
    EXPECT_EQ(Tools::TimeSplitsToUInt64(std::vector<uint32_t>{1, 2}, static_cast<ETimeFormat>(-1)), 0u);
}

TEST(Tools, TooFewPartsIsAnIndexFailure)
{
    EXPECT_THROW(Tools::TimeSplitsToUInt64(std::vector<uint32_t>{1, 2, 3}, ETimeFormat::DDHHMMSS), std::out_of_range);
    // Extra parts are ignored.
    EXPECT_EQ(Tools::TimeSplitsToUInt64(std::vector<uint32_t>{1, 2, 3}, ETimeFormat::MMSS), 62000u);
}

TEST(Tools, NearlyEqualIsRelativeExceptAtZero)
{
    struct Row
    {
        float a, b, epsilon;
        bool equal;
    };
    // 1000 and 1001 differ by a thousandth of their size and pass. Zero has no size to scale by,
    // so there epsilon is an absolute limit: 0.0005 passes under 0.001 and 0.002 does not. -2 and
    // 2 differ by twice their size, too much even for 0.5.
    for (const Row& row :
         {Row{1.0f, 1.0f, 0.0f, true}, Row{1000.0f, 1001.0f, 0.001f, true}, Row{1.0f, 1.1f, 0.001f, false},
          Row{0.0f, 0.0005f, 0.001f, true}, Row{0.0f, 0.002f, 0.001f, false}, Row{-2.0f, 2.0f, 0.5f, false}})
        EXPECT_EQ(Tools::NearlyEqual(row.a, row.b, row.epsilon), row.equal) << row.a << " " << row.b;
}

} // namespace

} // namespace morvale
