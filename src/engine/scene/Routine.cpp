/*
 * Ties coroutines to the World and records what each one waits for. A new promise hands its shared
 * state to the World, and each wait then writes its kind and, if polled, a condition into that
 * state. Timers and nested routines are both polled conditions.
 */
#include "engine/scene/Routine.h"

#include "engine/platform/Clock.h"
#include "engine/scene/World.h"

namespace engine
{

Routine::promise_type::promise_type()
{
    state->handle = Handle::from_promise(*this);
    World::Get().AdoptRoutine(state);
}

void Routine::promise_type::unhandled_exception()
{
    // The exception ends here: the coroutine goes on to final_suspend, which sets done, so a
    // routine waiting for this one can continue.
    World::Get().ReportFailure(state->name.empty() ? "Routine" : state->name, std::current_exception());
}

void Routine::await_suspend(std::coroutine_handle<promise_type> a_awaiting)
{
    Routine::State& awaiting = *a_awaiting.promise().state;
    // The nested routine ends with whoever owns the one that waits for it.
    m_state->hasOwner = awaiting.hasOwner;
    m_state->ownerSlot = awaiting.ownerSlot;
    m_state->ownerGeneration = awaiting.ownerGeneration;
    awaiting.wait = EWait::Polled;
    // Holding the child's state, not its frame, keeps done readable after the frame is destroyed.
    awaiting.ready = [child = m_state] { return child->done; };
}

void WaitAwaitable::await_suspend(std::coroutine_handle<Routine::promise_type> a_routine)
{
    Routine::State& state = *a_routine.promise().state;
    state.wait = wait;
    state.ready = std::move(ready);
}

WaitAwaitable NextFrame()
{
    return {Routine::EWait::NextFrame, {}};
}

WaitAwaitable EndOfFrame()
{
    return {Routine::EWait::EndOfFrame, {}};
}

WaitAwaitable NextFixedStep()
{
    return {Routine::EWait::FixedStep, {}};
}

WaitAwaitable Until(std::function<bool()> a_condition)
{
    return {Routine::EWait::Polled, std::move(a_condition)};
}

WaitAwaitable Seconds(float a_seconds)
{
    // The end is fixed by this call, not by co_await: called at 10.0 with 0.5, it is ready at the
    // first poll at or after 10.5.
    const double end = Clock::Get().Time() + a_seconds;
    return Until([end] { return Clock::Get().Time() >= end; });
}

WaitAwaitable RealSeconds(float a_seconds)
{
    const double end = Clock::Get().RealTime() + a_seconds;
    return Until([end] { return Clock::Get().RealTime() >= end; });
}

} // namespace engine
