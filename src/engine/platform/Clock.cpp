/*
 * Turns real or hand-fed time into frame deltas. BeginFrame and Advance both end in StartFrame,
 * which moves real time, caps and scales the delta, and adds it to game time and to the
 * accumulator that FixedStepsDue drains.
 */
#include "engine/platform/Clock.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine
{

namespace
{

// Steps are counted from a sum of float deltas: without the slack, five steps of 0.02 s could come to 4.9999 steps.
constexpr double STEP_SLACK = 1e-9;

} // namespace

Clock::Clock(EMode a_mode) : m_mode(a_mode), m_start(std::chrono::steady_clock::now()) {}

double Clock::Now() const
{
    if (m_mode == EMode::Stepped)
        return m_realTime;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
}

void Clock::BeginFrame()
{
    if (m_mode == EMode::Stepped)
    {
        StartFrame(0);
        return;
    }
    StartFrame(std::max(0.0, Now() - m_realTime));
}

void Clock::Advance(double a_seconds)
{
    if (m_mode != EMode::Stepped)
        throw std::logic_error("Only a stepped clock can be advanced");
    // Negated so that NaN, which fails every comparison, is refused too.
    if (!(a_seconds >= 0) || std::isinf(a_seconds))
        throw std::invalid_argument("A clock step must be a finite time of at least zero");
    StartFrame(a_seconds);
}

void Clock::StartFrame(double a_realDelta)
{
    ++m_frames;
    m_realTime += a_realDelta;
    m_unscaledDelta = std::min(a_realDelta, MAX_FRAME_DELTA);
    // A negative, NaN or infinite scale pauses the game like 0.
    const double scale = timeScale > 0 && std::isfinite(timeScale) ? timeScale : 0;
    m_delta = m_unscaledDelta * scale;
    m_time += m_delta;
    m_accumulator += m_delta;
}

float Clock::DeltaTime() const
{
    return static_cast<float>(m_fixedStepDepth > 0 ? FIXED_STEP : m_delta);
}

int Clock::FixedStepsDue()
{
    // With 0.05 s accumulated, two steps are due and 0.01 s stays. The slack can round a step up,
    // so the remainder is kept from going below zero.
    const double steps = std::floor((m_accumulator + STEP_SLACK) / FIXED_STEP);
    m_accumulator = std::max(0.0, m_accumulator - steps * FIXED_STEP);
    return static_cast<int>(steps);
}

} // namespace engine
