#pragma once

#include "engine/base/Service.h"

#include <chrono>
#include <cstdint>

namespace engine
{

/// The engine's one source of time. It reads a steady clock, or in stepped mode moves only when a test says so. A
/// frame's delta is capped so that a stall does not become one huge step; real time is not. Fixed steps of 0.02 s
/// accumulate from the scaled frame deltas.
class Clock : public Service<Clock>
{
public:
    enum class EMode : uint8_t
    {
        Real,
        Stepped,
    };

    /// Seconds.
    static constexpr double MAX_FRAME_DELTA = 0.1;
    static constexpr double FIXED_STEP = 0.02;

    explicit Clock(EMode a_mode = EMode::Real);

    EMode Mode() const { return m_mode; }

    /// Starts a frame at the steady clock's time. In stepped mode it starts a frame of no time.
    void BeginFrame();
    /// Stepped mode: starts a frame a_seconds after the last one. Throws in real mode or for a negative or NaN step.
    void Advance(double a_seconds);

    /// Seconds since the clock started, unscaled and uncapped.
    double RealTime() const { return m_realTime; }
    /// Real seconds since the clock started, read now rather than at the frame's start (the frame's in stepped mode).
    double Now() const;
    /// Game seconds: the sum of scaled, capped frame deltas.
    double Time() const { return m_time; }
    /// This frame's scaled and capped seconds; inside a fixed step, the step.
    float DeltaTime() const;
    /// This frame's capped seconds, before the time scale.
    float UnscaledDeltaTime() const { return static_cast<float>(m_unscaledDelta); }
    uint64_t FrameCount() const { return m_frames; }

    /// How many fixed steps have come due since the last call; takes them from the accumulator.
    int FixedStepsDue();

    /// Marks the span in which one fixed step runs, so that DeltaTime reads as the step.
    class FixedStepScope
    {
    public:
        explicit FixedStepScope(Clock& a_clock) : m_clock(a_clock) { ++m_clock.m_fixedStepDepth; }
        ~FixedStepScope() { --m_clock.m_fixedStepDepth; }
        FixedStepScope(const FixedStepScope&) = delete;
        FixedStepScope& operator=(const FixedStepScope&) = delete;

    private:
        Clock& m_clock;
    };

    /// Multiplies game time; 0 pauses it. Real time does not change with it.
    float timeScale = 1;

private:
    void StartFrame(double a_realDelta);

    EMode m_mode;
    std::chrono::steady_clock::time_point m_start;
    double m_realTime = 0;
    double m_time = 0;
    double m_unscaledDelta = 0;
    double m_delta = 0;
    double m_accumulator = 0;
    uint64_t m_frames = 0;
    int m_fixedStepDepth = 0;
};

} // namespace engine
