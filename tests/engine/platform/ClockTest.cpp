/*
 * Steps a Clock by hand through chosen frame lengths, then runs one against real time. Advance
 * feeds a stepped clock, while BeginFrame opens the frames of a real one. Time left over from one
 * frame counts towards the fixed steps of the next, so the results depend on the order of calls.
 */
#include "engine/platform/Clock.h"

#include <gtest/gtest.h>

#include <thread>

namespace engine
{

TEST(Clock, SteppedFramesAccumulateFixedStepsAndCapTheFrameDelta)
{
    // With a step of 0.02, the first two rows build up 0.016 and then 0.032, which pays for one
    // step and leaves 0.012. The last row adds 0.008 to the same remainder and just reaches a
    // step.
    struct Case
    {
        double advance;
        float timeScale;
        int stepsDue;
        float delta;
    };
    // Run in order on one clock: the accumulator carries over from row to row.
    const Case cases[] = {
        {0.016, 1, 0, 0.016f}, {0.016, 1, 1, 0.016f},  {0.02, 1, 1, 0.02f}, {0.1, 1, 5, 0.1f},
        {5.0, 1, 5, 0.1f},     {0.04, 0.5f, 1, 0.02f}, {0.04, 0, 0, 0.0f},  {0.008, 1, 1, 0.008f},
    };
    Clock clock(Clock::EMode::Stepped);
    double realTime = 0;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        clock.timeScale = cases[i].timeScale;
        clock.Advance(cases[i].advance);
        realTime += cases[i].advance;
        EXPECT_EQ(clock.FixedStepsDue(), cases[i].stepsDue) << "row " << i;
        // The first read takes the steps due, so a second read in the same frame finds none.
        EXPECT_EQ(clock.FixedStepsDue(), 0) << "row " << i;
        EXPECT_FLOAT_EQ(clock.DeltaTime(), cases[i].delta) << "row " << i;
        EXPECT_DOUBLE_EQ(clock.RealTime(), realTime) << "real time is neither capped nor scaled, row " << i;
    }
    EXPECT_NEAR(clock.Time(), 0.016 * 2 + 0.02 + 0.1 + 0.1 + 0.02 + 0.008, 1e-9);
    EXPECT_EQ(clock.FrameCount(), std::size(cases));
}

TEST(Clock, FrameTimeReadsAsTheStepInsideAFixedStep)
{
    Clock clock(Clock::EMode::Stepped);
    clock.Advance(0.05);
    {
        Clock::FixedStepScope step(clock);
        EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.02f);
    }
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.05f);
}

TEST(Clock, SteppedClockRefusesBadStepsAndRealClockCannotBeStepped)
{
    Clock stepped(Clock::EMode::Stepped);
    EXPECT_THROW(stepped.Advance(-0.01), std::invalid_argument);
    EXPECT_THROW(stepped.Advance(NAN), std::invalid_argument);
    EXPECT_THROW(stepped.Advance(INFINITY), std::invalid_argument);
    // BeginFrame brings no wall time into a stepped clock, and the refused steps left no delta
    // behind.
    stepped.BeginFrame();
    EXPECT_EQ(stepped.DeltaTime(), 0);
}

TEST(Clock, RealClockFollowsTheSteadyClock)
{
    Clock clock;
    EXPECT_THROW(clock.Advance(0.01), std::logic_error);
    // This call marks the start of the measured frame. The 30 ms slept after it exceed one 0.02
    // step, so at least one falls due.
    clock.BeginFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    clock.BeginFrame();
    EXPECT_GE(clock.DeltaTime(), 0.029f);
    EXPECT_LT(clock.DeltaTime(), 0.1f + 1e-6f);
    EXPECT_GE(clock.FixedStepsDue(), 1);
}

} // namespace engine
