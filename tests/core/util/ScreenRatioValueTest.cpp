#include "core/util/ScreenRatioValue.h"
#include "core/util/DeviceUtils.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace morvale
{

namespace
{

struct RatioCase
{
    float screenRatio;
    std::vector<std::pair<float, int>> pairs;
    int expectedInt;
    float expectedFloat;
};

void PrintTo(const RatioCase& a_row, std::ostream* a_stream)
{
    *a_stream << "screen " << a_row.screenRatio << ", " << a_row.pairs.size() << " pairs";
}

class ScreenRatioValue : public testing::TestWithParam<RatioCase>
{
};

TEST_P(ScreenRatioValue, PicksTheHighestRatioNotAboveTheScreenWithPairZeroAsFallback)
{
    const RatioCase& row = GetParam();
    DeviceUtils::screenRatio = row.screenRatio;
    IntByScreenRatio integers;
    FloatByScreenRatio floats;
    for (const auto& [ratio, value] : row.pairs)
    {
        integers.pairs.push_back({ratio, value});
        floats.pairs.push_back({ratio, static_cast<float>(value)});
    }
    EXPECT_EQ(integers.GetValue(), row.expectedInt);
    EXPECT_EQ(floats.GetValue(), row.expectedFloat);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ScreenRatioValue,
    testing::Values(
        // Of equal ratios the integer keeps the earlier pair, the float takes the later.
        RatioCase{1.6f, {{1.0f, 3}, {1.5f, 4}, {1.5f, 5}}, 4, 5},
        // Pair 0 stays the fallback when its ratio is above the screen's, and a lower later pair does not replace it.
        RatioCase{1.6f, {{2.0f, 3}, {1.5f, 4}}, 3, 3}, RatioCase{1.2f, {{2.0f, 3}, {1.5f, 4}}, 3, 3},
        // Unsorted pairs; one exactly at the screen ratio counts.
        RatioCase{1.78f, {{1.0f, 1}, {2.1f, 9}, {1.78f, 7}, {1.33f, 5}}, 7, 7}));

TEST(ScreenRatioValue, NoPairsIsAnIndexFailure)
{
    DeviceUtils::screenRatio = 1.5f;
    EXPECT_THROW(IntByScreenRatio{}.GetValue(), std::out_of_range);
    EXPECT_THROW(FloatByScreenRatio{}.GetValue(), std::out_of_range);
}

TEST(DeviceUtils, UpdateCacheDividesTheWholePixelsAsFloats)
{
    DeviceUtils::UpdateCache(1280, 720);
    EXPECT_FLOAT_EQ(DeviceUtils::screenRatio, 1280.0f / 720.0f);
    IntByScreenRatio columns{{{1.0f, 3}, {1.7f, 5}, {2.0f, 6}}};
    EXPECT_EQ(columns.GetValue(), 5);
}

} // namespace

} // namespace morvale
