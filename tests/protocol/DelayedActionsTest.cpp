/*
 * Checks when DelayedActions runs queued calls, with a ServerClock whose time is under the test's
 * control. Bench ties the two together: its clock notes the ids of the sync requests, SyncAtTick
 * answers them until the clock stands on a chosen tick, and Add queues a call that writes its name
 * into ran. Treat then runs what is due, and the tests read the order from ran and the remainder
 * from the queue. A call names its tick by one byte only, so the full tick follows from the clock.
 */
#include "protocol/DelayedActions.h"
#include "net/ServerClock.h"
#include "protocol/records/SessionMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvale::test
{

namespace
{

// A clock on a local time that stands still, synchronised on demand so that the current tick is exactly what the
// test asks for.
struct Bench
{
    double now = 5000;
    std::vector<uint16_t> sent;
    // Both callbacks hold the address of this Bench, so it must not be copied or moved. The
    // members they use are declared above the clock and therefore exist before it and outlive it.
    ServerClock clock{[this](EServerType, uint16_t a_id) { sent.push_back(a_id); }, [this] { return now; }};
    DelayedActions queue;
    std::vector<std::string> ran;

    void SyncAtTick(uint64_t a_tick)
    {
        // Has to come before the loop: it sends the first request, and sent.back() on an empty
        // list is undefined.
        clock.StartSyncServer(EServerType::Game);
        for (int answer = 0; answer < ServerClock::SYNC_COUNT_REQUIRED; ++answer)
        {
            // The delay is three ticks; round trips of microseconds leave the offset exact.
            clock.OnSyncPacketReceive((a_tick + ServerClock::DELAYED_TICK_COUNT) * clock.TickDuration(), sent.back());
            clock.Update();
        }
        // For tick 1000 at 1 ms per tick, each answer carries (1000 + 3) * 1 = 1003. A failed
        // ASSERT leaves only this helper, so the calling test goes on.
        ASSERT_EQ(clock.GetCurrentRealTick(), a_tick);
    }

    void Add(uint8_t a_tick, std::string a_name)
    {
        // The name is captured by value because the call runs long after Add has returned.
        queue.Add(clock, a_tick,
                  {[this, a_name](const std::shared_ptr<ServerToClientInfo>& a_record, _ENetPeer*)
                   {
                       ASSERT_NE(a_record, nullptr);
                       ran.push_back(a_name);
                   },
                   std::make_shared<stc_Pong>(), nullptr});
    }
};

TEST(DelayedActionsTest, RunsDueTicksInOrderAndKeepsLaterOnes)
{
    Bench bench;
    bench.clock.SetTickDuration(1);
    bench.SyncAtTick(1000);
    // 1000 has low byte 232: indices 231, 232 and 233 stand for ticks 999, 1000 and 1001.
    bench.Add(233, "1001");
    bench.Add(231, "999 first");
    bench.Add(232, "1000");
    bench.Add(231, "999 second");
    bench.queue.Treat(bench.clock);
    // Ticks come first and arrival order second: both calls for 999 run before the one for 1000,
    // although the last of them was added after it.
    EXPECT_EQ(bench.ran, (std::vector<std::string>{"999 first", "999 second", "1000"}));
    EXPECT_EQ(bench.queue.Ticks(), std::vector<uint64_t>{1001});
}

TEST(DelayedActionsTest, WithoutATickDurationEveryCallRunsInItsArrivalFrame)
{
    Bench bench;
    bench.Add(0, "a");
    bench.Add(200, "b");
    // The indices 0, 200 and 17 are out of order on purpose: without a tick duration they have no
    // influence.
    bench.Add(17, "c");
    bench.queue.Treat(bench.clock);
    EXPECT_EQ(bench.ran, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(bench.queue.Count(), 0u);
}

TEST(DelayedActionsTest, CallsWaitingForTheSynchronisationAllRunAfterItInArrivalOrder)
{
    Bench bench;
    bench.clock.SetTickDuration(50);
    bench.Add(0, "tick 0");
    bench.Add(5, "5");
    bench.Add(200, "200");
    bench.Add(128, "128");
    bench.Add(255, "255");
    bench.queue.Treat(bench.clock);
    // Index 0 does not wait for the synchronisation, while the other four calls are held back.
    EXPECT_EQ(bench.ran, std::vector<std::string>{"tick 0"});
    EXPECT_EQ(bench.queue.WaitingForSync(), 4u);

    // 70000 has low byte 112, so 200 would normally mean a tick 88 ahead. It runs at once all the
    // same, because calls held for the synchronisation are not sorted by tick.
    bench.SyncAtTick(70'000);
    bench.queue.Treat(bench.clock);
    EXPECT_EQ(bench.ran, (std::vector<std::string>{"tick 0", "5", "200", "128", "255"}));
    EXPECT_EQ(bench.queue.Count(), 0u);
}

TEST(DelayedActionsTest, AResetOfTheClockDropsWhatIsStillQueued)
{
    Bench bench;
    bench.clock.SetTickDuration(1);
    bench.Add(7, "waiting for the synchronisation");
    bench.clock.ResetServerTime();
    bench.SyncAtTick(1000);
    // Index 240 is tick 1008, which is not yet due at 1000. An empty ran would prove nothing for
    // this call, so the count of 0 at the end is what shows that it was dropped.
    bench.Add(240, "a later tick");
    bench.clock.ResetServerTime();
    bench.queue.Treat(bench.clock);
    bench.SyncAtTick(1000);
    bench.queue.Treat(bench.clock);
    EXPECT_TRUE(bench.ran.empty());
    EXPECT_EQ(bench.queue.Count(), 0u);
}

TEST(DelayedActionsTest, AFailureEscapingACallStopsThePassAndKeepsTheRest)
{
    Bench bench;
    bench.queue.Add(bench.clock, 0,
                    {[](const std::shared_ptr<ServerToClientInfo>&, _ENetPeer*)
                     { throw std::runtime_error("escaped"); },
                     nullptr, nullptr});
    bench.Add(0, "after");
    EXPECT_THROW(bench.queue.Treat(bench.clock), std::runtime_error);
    EXPECT_TRUE(bench.ran.empty());
    // The failed call left the queue before its exception got out. Otherwise this second pass
    // would throw again and never reach "after".
    bench.queue.Treat(bench.clock);
    EXPECT_EQ(bench.ran, std::vector<std::string>{"after"});
}

} // namespace

} // namespace morvale::test
