#include "net/ServerClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvale::test
{

namespace
{

// A clock on a local time the test sets, that writes down the requests it sends.
struct ClockBench
{
    double now = 1000;
    std::vector<uint16_t> sent;
    ServerClock clock{[this](EServerType, uint16_t a_id) { sent.push_back(a_id); }, [this] { return now; }};
    int finished = 0;

    ClockBench()
    {
        clock.OnFinishSyncAction.AddLambda(this, [this] { ++finished; });
    }

    // Answers the last request at once with a server time a_serverOffset ms ahead of local time, then runs a frame.
    void AnswerLast(uint64_t a_serverOffset)
    {
        clock.OnSyncPacketReceive(static_cast<uint64_t>(now) + a_serverOffset, sent.back());
        now += 16;
        clock.Update();
    }
};

TEST(ServerClockTest, WidensATickIndexAroundTheCurrentTick)
{
    struct Row
    {
        uint64_t currentTick;
        uint8_t index;
        uint64_t widened;
    };
    const std::vector<Row> rows = {
        {260, 250, 250}, // low byte 4: an index above 128 is from the previous block
        {250, 3, 259},   // low byte 250: an index below 128 is from the next block
        {250, 200, 200}, // an index above 128 stays in the block
        {612, 150, 662}, // low byte 100: the block itself
        {612, 20, 532},
    };
    for (const Row& row : rows)
    {
        ClockBench bench;
        // One tick per millisecond; the delay is then 3 ms.
        bench.clock.SetTickDuration(1);
        bench.clock.StartSyncServer(EServerType::Game);
        for (int answer = 0; answer < ServerClock::SYNC_COUNT_REQUIRED; ++answer)
        {
            // Local time stands still and the round trips take microseconds, so the offset is exact.
            bench.clock.OnSyncPacketReceive(row.currentTick + 3, bench.sent.back());
            bench.clock.Update();
        }
        ASSERT_EQ(bench.clock.GetCurrentRealTick(), row.currentTick);
        EXPECT_EQ(bench.clock.GetRealTickFromTick(row.index), row.widened) << "current tick " << row.currentTick;
        EXPECT_EQ(bench.clock.GetServerTimeFromTick(row.index), row.widened);
    }
}

TEST(ServerClockTest, BeforeSynchronisationTicksReadZeroAndHighIndicesWrapBelowZero)
{
    ClockBench bench;
    EXPECT_EQ(bench.clock.GetRealTickFromTick(200), 0u);
    bench.clock.SetTickDuration(50);
    EXPECT_EQ(bench.clock.Delay(), 150u);
    EXPECT_EQ(bench.clock.ServerTime(), 0u);
    EXPECT_EQ(bench.clock.GetCurrentRealTick(), 0u);
    EXPECT_EQ(bench.clock.GetRealTickFromTick(200), UINT64_MAX - 55);
    EXPECT_EQ(bench.clock.GetRealTickFromTick(5), 5u);
}

TEST(ServerClockTest, FiveAnswersInTimeFinishAfterFiveRequests)
{
    ClockBench bench;
    bench.clock.SetTickDuration(50);
    bench.clock.StartSyncServer(EServerType::Game);
    for (int answer = 0; answer < 5; ++answer)
    {
        EXPECT_EQ(bench.finished, 0);
        bench.AnswerLast(1'000'000);
    }
    EXPECT_EQ(bench.sent, (std::vector<uint16_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(bench.finished, 1);
    // Answers came back within microseconds, so server time is local time plus the offset, less three ticks.
    EXPECT_NEAR(static_cast<double>(bench.clock.ServerTime()), bench.now + 1'000'000 - 150, 1.0);

    // Synchronised: a new start and a stray answer change nothing.
    const uint64_t before = bench.clock.ServerTime();
    bench.clock.StartSyncServer(EServerType::Game);
    bench.clock.OnSyncPacketReceive(5, 4);
    bench.clock.Update();
    EXPECT_EQ(bench.sent.size(), 5u);
    EXPECT_EQ(bench.clock.ServerTime(), before);
    EXPECT_EQ(bench.finished, 1);
}

TEST(ServerClockTest, ALostRequestIsGivenUpAfterTheTimeOutAndALateAnswerStillCounts)
{
    ClockBench bench;
    bench.clock.StartSyncServer(EServerType::Game);
    bench.AnswerLast(0);
    // Request 1 gets no answer in time.
    bench.now += 999;
    bench.clock.Update();
    EXPECT_EQ(bench.sent.size(), 2u);
    bench.now += 1;
    bench.clock.Update();
    ASSERT_EQ(bench.sent.size(), 3u);
    // Its answer comes while request 2 waits, and counts.
    bench.clock.OnSyncPacketReceive(0, 1);
    bench.AnswerLast(0);
    bench.AnswerLast(0);
    bench.AnswerLast(0);
    EXPECT_EQ(bench.sent, (std::vector<uint16_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(bench.finished, 1);
}

TEST(ServerClockTest, ALateAnswerThatCompletesTheCountFinishesWhenTheWaitingRequestTimesOut)
{
    ClockBench bench;
    bench.clock.StartSyncServer(EServerType::Game);
    bench.AnswerLast(0);
    bench.now += 1000;
    bench.clock.Update();
    ASSERT_EQ(bench.sent, (std::vector<uint16_t>{0, 1, 2})) << "request 1 given up";
    bench.AnswerLast(0);
    bench.AnswerLast(0);
    bench.AnswerLast(0);
    ASSERT_EQ(bench.sent.back(), 5u);

    // The answer to request 1 is the fifth counted one, while request 5 waits.
    bench.clock.OnSyncPacketReceive(0, 1);
    EXPECT_TRUE(bench.clock.serverTimeInitialized());
    bench.now += 16;
    bench.clock.Update();
    EXPECT_EQ(bench.finished, 0) << "request 5 is still waiting";
    bench.now += 1000;
    bench.clock.Update();
    EXPECT_EQ(bench.finished, 1);
    EXPECT_EQ(bench.sent.size(), 6u) << "no request after the count is complete";
}

TEST(ServerClockTest, ResetDuringSynchronisationStopsItWithoutFinishing)
{
    ClockBench bench;
    bench.clock.SetTickDuration(50);
    bench.clock.StartSyncServer(EServerType::Game);
    bench.AnswerLast(0);
    const uint64_t resets = bench.clock.ResetCount();
    bench.clock.ResetServerTime();
    for (int answer = 0; answer < 5; ++answer)
    {
        bench.AnswerLast(0);
    }
    EXPECT_EQ(bench.finished, 0);
    EXPECT_FALSE(bench.clock.serverTimeInitialized());
    EXPECT_EQ(bench.clock.ResetCount(), resets + 1);
    EXPECT_EQ(bench.clock.TickDuration(), 50u);
    EXPECT_EQ(bench.sent.size(), 2u);
}

TEST(ServerClockTest, KeepsMillisecondsAfterHours)
{
    ClockBench bench;
    // Ten hours in: a single-precision float would resolve only 4 ms here.
    bench.now = 10 * 3600 * 1000.0 + 0.25;
    bench.clock.StartSyncServer(EServerType::Game);
    for (int answer = 0; answer < 5; ++answer)
    {
        bench.AnswerLast(123);
    }
    ASSERT_TRUE(bench.clock.serverTimeInitialized());
    const uint64_t before = bench.clock.ServerTime();
    for (int step = 1; step <= 5; ++step)
    {
        bench.now += 1;
        EXPECT_EQ(bench.clock.ServerTime(), before + step);
    }
}

} // namespace

} // namespace morvale::test
