/*
 * Sorts handler calls into one queue per full server tick, or into a single waiting queue while
 * their tick cannot be placed, and empties both in a pass over what is due. Adding and running
 * both compare the clock's reset count first, so calls queued before a reset never mix with later
 * ones. Nothing here runs by itself: queued calls stay until the owner makes the next pass.
 */
#include "protocol/DelayedActions.h"

#include "net/ServerClock.h"

namespace morvale
{

void DelayedActions::DropIfReset(const ServerClock& a_clock)
{
    const uint64_t resets = a_clock.ResetCount();
    if (resets != m_resetCount)
    {
        m_byTick.clear();
        m_waitingForSync.clear();
        m_resetCount = resets;
    }
}

void DelayedActions::Add(const ServerClock& a_clock, uint8_t a_tick, DelayedAction a_call)
{
    DropIfReset(a_clock);
    // With a tick duration but no synchronised clock the current tick reads 0, against which a tick index cannot be
    // widened: it would land up to 128 ticks late, or below zero and never.
    if (a_clock.TickDuration() != 0 && a_tick != 0 && !a_clock.serverTimeInitialized())
    {
        m_waitingForSync.push_back(std::move(a_call));
        return;
    }
    m_byTick[a_clock.GetRealTickFromTick(a_tick)].push_back(std::move(a_call));
}

void DelayedActions::Treat(const ServerClock& a_clock)
{
    DropIfReset(a_clock);
    if (!m_waitingForSync.empty() && a_clock.serverTimeInitialized())
    {
        while (!m_waitingForSync.empty())
        {
            const DelayedAction call = std::move(m_waitingForSync.front());
            m_waitingForSync.pop_front();
            call.Use();
        }
    }
    // Read once, so the limit stays fixed however long the calls take. With ticks 10, 12 and 15
    // queued and 12 current, 10 and 12 run and 15 ends the loop.
    const uint64_t current = a_clock.GetCurrentRealTick();
    for (auto tick = m_byTick.begin(); tick != m_byTick.end() && tick->first <= current;)
    {
        std::deque<DelayedAction>& calls = tick->second;
        while (!calls.empty())
        {
            const DelayedAction call = std::move(calls.front());
            // Taken off the queue before it runs, so a call that throws is not repeated by the
            // next pass.
            calls.pop_front();
            call.Use();
        }
        tick = m_byTick.erase(tick);
    }
}

void DelayedActions::Clear()
{
    m_byTick.clear();
    m_waitingForSync.clear();
}

size_t DelayedActions::Count() const
{
    size_t count = m_waitingForSync.size();
    for (const auto& [tick, calls] : m_byTick)
    {
        count += calls.size();
    }
    return count;
}

std::vector<uint64_t> DelayedActions::Ticks() const
{
    std::vector<uint64_t> ticks;
    for (const auto& [tick, calls] : m_byTick)
    {
        ticks.push_back(tick);
    }
    return ticks;
}

} // namespace morvale
