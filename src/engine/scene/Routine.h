#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace engine
{

class Component;

/// Work over several frames. A routine runs at once up to its first wait; the World resumes it when the wait is over
/// and ends it with its owner. Only the World destroys a routine's frame, and never while it runs.
///
///     Routine Door::Open()
///     {
///         co_await Seconds(0.5f);
///         co_await Until([this] { return m_unlocked; });
///     }
class Routine
{
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    /// How a suspended routine waits.
    enum class EWait : uint8_t
    {
        None,
        NextFrame,
        EndOfFrame,
        FixedStep,
        /// Polled once per frame after the frame hooks: conditions, timers, requests, loads, nested routines.
        Polled,
    };

    struct State
    {
        Handle handle;
        EWait wait = EWait::None;
        std::function<bool()> ready;
        bool done = false;
        bool hasOwner = false;
        uint32_t ownerSlot = 0;
        uint32_t ownerGeneration = 0;
        /// Raised by the World when the routine has ended, however it ended.
        std::function<void()> onEnd;
        std::string name;
    };

    struct promise_type
    {
        std::shared_ptr<State> state = std::make_shared<State>();

        promise_type();
        Routine get_return_object() { return Routine(state); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        /// Suspends so the World, not the coroutine, frees the frame.
        std::suspend_always final_suspend() noexcept
        {
            state->done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(std::shared_ptr<State> a_state) : m_state(std::move(a_state)) {}

    bool IsDone() const { return !m_state || m_state->done; }
    const std::shared_ptr<State>& GetState() const { return m_state; }

    /// Awaiting a routine waits until it ends; it then shares the awaiting routine's owner.
    bool await_ready() const { return IsDone(); }
    void await_suspend(std::coroutine_handle<promise_type> a_awaiting);
    void await_resume() const {}

private:
    std::shared_ptr<State> m_state;
};

/// The awaitables. Each records on the current routine what it waits for.
struct WaitAwaitable
{
    Routine::EWait wait;
    std::function<bool()> ready;

    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> a_routine);
    void await_resume() const {}
};

/// One rendered frame.
WaitAwaitable NextFrame();
/// After this frame's drawing.
WaitAwaitable EndOfFrame();
/// After the next fixed step.
WaitAwaitable NextFixedStep();
/// Polled once per frame.
WaitAwaitable Until(std::function<bool()> a_condition);
/// Game time (scaled, capped per frame).
WaitAwaitable Seconds(float a_seconds);
/// Real time.
WaitAwaitable RealSeconds(float a_seconds);

/// Anything with IsDone(): HTTP requests, scene loads.
template <class T>
requires requires(const T& a_value)
{
    {
        a_value.IsDone()
        } -> std::convertible_to<bool>;
}
WaitAwaitable Wait(std::shared_ptr<T> a_operation)
{
    return Until([operation = std::move(a_operation)] { return !operation || operation->IsDone(); });
}

} // namespace engine
