/*
 * Checks that a seeded Random repeats its sequence and that its ranges hold their bounds and are
 * filled. Integer ranges leave out the maximum, while float ranges may include it. Fixed seeds
 * make each run draw the same numbers, so the statistical checks cannot fail by chance from run to
 * run.
 */
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace engine
{

TEST(Random, SameSeedGivesTheSameNumbersAndAnotherSeedOthers)
{
    Random first(42);
    std::vector<uint64_t> sequence;
    for (int i = 0; i < 8; ++i)
        sequence.push_back(first.Next());

    Random again(42);
    Random other(43);
    int differing = 0;
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(again.Next(), sequence[static_cast<size_t>(i)]);
        differing += other.Next() != sequence[static_cast<size_t>(i)];
    }
    EXPECT_EQ(differing, 8);

    first.Seed(42);
    EXPECT_EQ(first.Next(), sequence[0]);
}

TEST(Random, IntegersStayInTheHalfOpenRangeAndReachEveryValue)
{
    Random random(7);
    struct Case
    {
        int min;
        int max;
    };
    const Case cases[] = {
        {0, 6}, {-3, 2}, {10, 11}, {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}};
    for (const Case& c : cases)
    {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i)
        {
            const int value = random.Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
            seen.insert(value);
        }
        // The width is taken in 64 bits because the full int range would overflow an int. Narrow
        // ranges must show each value: {-3, 2} has the five values -3 to 1.
        if (static_cast<int64_t>(c.max) - c.min <= 10)
        {
            EXPECT_EQ(static_cast<int64_t>(seen.size()), static_cast<int64_t>(c.max) - c.min);
        }
    }
    // An empty or reversed range gives back its minimum.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 1), 5);
}

TEST(Random, FloatsStayInTheClosedRangeAndSpreadOverIt)
{
    Random random(11);
    float lowest = 1;
    float highest = 0;
    double sum = 0;
    constexpr int DRAWS = 20000;
    for (int i = 0; i < DRAWS; ++i)
    {
        const float value = random.Range(-2.0f, 2.0f);
        ASSERT_GE(value, -2.0f);
        ASSERT_LE(value, 2.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        sum += value;
    }
    // About 50 of the 20,000 draws should land within 0.01 of each end.
    EXPECT_LT(lowest, -1.99f);
    EXPECT_GT(highest, 1.99f);
    EXPECT_NEAR(sum / DRAWS, 0, 0.05);
    EXPECT_EQ(random.Range(3.0f, 3.0f), 3.0f);
}

} // namespace engine
