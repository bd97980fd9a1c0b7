/*
 * Checks the queue that holds damage until its server time has come, and the subtraction of large
 * server times.
 */
#include "world/combat/TimedDamage.h"
#include "world/combat/ServerTime.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvale::test
{
namespace
{

TEST(TimedDamageTest, DueDamageIsHandedOutEarliestFirstInArrivalOrderAndLaterDamageWaits)
{
    TimedDamage pending;
    // The latest of the first three goes in first, so plain arrival order would hand out 5 before
    // 1 and 2.
    pending.Add(5, 2000);
    pending.Add(1, 1000);
    pending.Add(2, 1000);
    pending.Add(9, 2001);
    std::vector<uint16_t> applied;
    const auto apply = [&applied](uint16_t a_damage) { applied.push_back(a_damage); };

    int clockReads = 0;
    const auto at = [&clockReads](uint64_t a_time)
    {
        // The time is captured by value because it is a parameter of the outer lambda, gone by the
        // time the clock is called.
        return [&clockReads, a_time]
        {
            ++clockReads;
            return a_time;
        };
    };

    pending.ApplyDue(at(999), apply);
    EXPECT_TRUE(applied.empty());
    pending.ApplyDue(at(2000), apply);
    EXPECT_EQ(applied, (std::vector<uint16_t>{1, 2, 5})) << "due exactly now counts";
    ASSERT_EQ(pending.Pending().size(), 1u);
    EXPECT_EQ(pending.Pending().begin()->first, 2001u);
    // One read for each call so far, although the second call handed out three entries.
    EXPECT_EQ(clockReads, 2);

    pending.Clear();
    pending.ApplyDue(at(5000), apply);
    EXPECT_EQ(clockReads, 2) << "nothing waits: the clock is not read";
}

TEST(TimedDamageTest, ServerTimesAreSubtractedBeforeBecomingFloats)
{
    // Near 2^40 ms a float steps by 131072 ms: converting first would read these 250 ms as 0.
    const uint64_t start = (uint64_t{1} << 40) + 3;
    EXPECT_EQ(ServerMillisecondsBetween(start, start + 250), 250.0f);
    // The times are unsigned, so a plain difference would wrap to a huge number here instead of
    // giving -250.
    EXPECT_EQ(ServerMillisecondsBetween(start + 250, start), -250.0f);
}

} // namespace
} // namespace morvale::test
