#pragma once

#include "engine/base/Service.h"

#include <cstdint>
#include <random>

namespace engine
{

/// The engine's one clock. Real time comes from a steady clock, or is advanced by a test (Step). Frame time is capped
/// at MAX_DELTA; real time is not. Inside a fixed step, DeltaTime reads as the step.
class Clock : public Service<Clock>
{
public:
    static constexpr double FIXED_STEP = 0.02;
    static constexpr double MAX_DELTA = 0.1;

    /// A stepped clock moves only when Step is called.
    explicit Clock(bool a_stepped = false);

    /// Starts a frame: reads real time and works out the frame's game time and the fixed steps due.
    void BeginFrame();
    /// For a stepped clock: advances real time.
    void Step(double a_seconds) { m_steppedNow += a_seconds; }
    bool IsStepped() const { return m_stepped; }

    /// Game time in seconds (scaled), and this frame's part of it.
    double Time() const { return m_time; }
    float DeltaTime() const { return static_cast<float>(m_inFixedStep ? FIXED_STEP : m_delta); }
    /// Real seconds since the clock started, and this frame's part of it (uncapped).
    double RealTime() const { return m_realTime; }
    float RealDeltaTime() const { return static_cast<float>(m_realDelta); }
    float FixedDeltaTime() const { return static_cast<float>(FIXED_STEP); }
    uint64_t FrameCount() const { return m_frames; }

    /// The number of fixed steps that this frame runs (game time accumulated in fixed-size pieces).
    int FixedStepsDue() const { return m_fixedSteps; }
    void SetInFixedStep(bool a_inside) { m_inFixedStep = a_inside; }

    float timeScale = 1;

private:
    double Now() const;

    bool m_stepped;
    double m_start = 0;
    double m_steppedNow = 0;
    double m_lastReal = 0;
    double m_realTime = 0;
    double m_realDelta = 0;
    double m_time = 0;
    double m_delta = 0;
    double m_fixedAccumulator = 0;
    int m_fixedSteps = 0;
    bool m_inFixedStep = false;
    uint64_t m_frames = 0;
};

/// The engine's one source of randomness, which a test can seed.
class Random : public Service<Random>
{
public:
    explicit Random(uint64_t a_seed = std::random_device{}()) : m_engine(a_seed) {}

    void Seed(uint64_t a_seed) { m_engine.seed(a_seed); }
    /// An integer in [a_min, a_max); a_min when the range is empty.
    int Range(int a_min, int a_max);
    /// A float in [a_min, a_max].
    float Range(float a_min, float a_max);
    /// A float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937_64 m_engine;
};

} // namespace engine
