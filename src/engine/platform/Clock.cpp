#include "engine/platform/Clock.h"

#include <algorithm>
#include <chrono>

namespace engine
{

Clock::Clock(bool a_stepped) : m_stepped(a_stepped)
{
    m_start = a_stepped ? 0 : Now();
    m_lastReal = 0;
}

double Clock::Now() const
{
    if (m_stepped)
        return m_steppedNow;
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count() - m_start;
}

void Clock::BeginFrame()
{
    const double now = Now();
    m_realDelta = std::max(0.0, now - m_lastReal);
    m_lastReal = now;
    m_realTime = now;
    const double scale = timeScale > 0 ? static_cast<double>(timeScale) : 0.0;
    m_delta = std::min(m_realDelta, MAX_DELTA) * scale;
    m_time += m_delta;

    m_fixedAccumulator += m_delta;
    m_fixedSteps = 0;
    const double step = FIXED_STEP;
    // A tiny tolerance so that a frame of exactly one step is not left one rounding short.
    while (scale > 0 && m_fixedAccumulator + 1e-9 >= step)
    {
        m_fixedAccumulator -= step;
        ++m_fixedSteps;
    }
    ++m_frames;
}

int Random::Range(int a_min, int a_max)
{
    if (a_max <= a_min)
        return a_min;
    return std::uniform_int_distribution<int>(a_min, a_max - 1)(m_engine);
}

float Random::Range(float a_min, float a_max)
{
    if (!(a_max > a_min))
        return a_min;
    // Closed range: draw on [0, 1] inclusive.
    const double fraction = static_cast<double>(m_engine() >> 11) / static_cast<double>((uint64_t{1} << 53) - 1);
    return static_cast<float>(a_min + (a_max - a_min) * fraction);
}

} // namespace engine
