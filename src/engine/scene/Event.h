#pragma once

#include "engine/scene/Tracked.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <iterator>
#include <type_traits>
#include <vector>

namespace engine
{

namespace detail
{
inline std::atomic<size_t> s_eventHandlers{0};

/// Counts itself in s_eventHandlers for as long as it lives, copies included.
struct HandlerCount
{
    HandlerCount() { ++s_eventHandlers; }
    HandlerCount(const HandlerCount&) { ++s_eventHandlers; }
    HandlerCount& operator=(const HandlerCount&) = default;
    ~HandlerCount() { --s_eventHandlers; }
};
} // namespace detail

/// The handlers that all events hold together, those of dead targets not yet dropped included: a cheap figure for
/// finding handlers that pile up.
inline size_t LiveEventHandlers()
{
    return detail::s_eventHandlers.load();
}

/// A list of handlers, each identified by (target, method) so that it can be removed without a token. Raising calls
/// the list as it stood when raising began; a handler whose tracked target has died is skipped and dropped.
template <class... Args>
class Event
{
public:
    template <class T, class Method>
    void Add(T* a_target, Method a_method)
    {
        Entry entry = MakeEntry(a_target, a_method);
        m_entries.push_back(std::move(entry));
    }

    /// A handler with no method identity, removed by RemoveAll(target).
    template <class T, class F>
    requires std::is_invocable_v<F, Args...>
    void AddLambda(T* a_target, F a_function)
    {
        Entry entry = MakeTarget(a_target);
        entry.call = std::move(a_function);
        m_entries.push_back(std::move(entry));
    }

    template <class T, class Method>
    void Remove(T* a_target, Method a_method)
    {
        // The last equal handler goes, so that a handler added twice keeps the place it was first given.
        const MethodKey key = KeyOf(a_method);
        const auto found =
            std::find_if(m_entries.rbegin(), m_entries.rend(),
                         [&](const Entry& a_entry) { return a_entry.target == a_target && a_entry.method == key; });
        if (found != m_entries.rend())
            m_entries.erase(std::next(found).base());
    }

    void RemoveAll(const void* a_target)
    {
        std::erase_if(m_entries, [&](const Entry& a_entry) { return a_entry.target == a_target; });
    }

    void Clear() { m_entries.clear(); }

    bool HasHandlers() const { return !m_entries.empty(); }
    size_t Count() const { return m_entries.size(); }

    void Raise(Args... a_args)
    {
        const std::vector<Entry> snapshot = m_entries;
        bool pruned = false;
        for (const Entry& entry : snapshot)
        {
            if (entry.tracked && !Tracked::Resolve(entry.slot, entry.generation))
            {
                pruned = true;
                continue;
            }
            entry.call(a_args...);
        }
        if (pruned)
            std::erase_if(m_entries, [](const Entry& a_entry)
                          { return a_entry.tracked && !Tracked::Resolve(a_entry.slot, a_entry.generation); });
    }

    void operator()(Args... a_args) { Raise(a_args...); }

private:
    struct MethodKey
    {
        unsigned char bytes[2 * sizeof(void*)] = {};
        bool operator==(const MethodKey&) const = default;
    };

    struct Entry
    {
        const void* target = nullptr;
        MethodKey method{};
        bool tracked = false;
        uint32_t slot = 0;
        uint32_t generation = 0;
        std::function<void(Args...)> call;
        detail::HandlerCount counted;
    };

    template <class Method>
    static MethodKey KeyOf(Method a_method)
    {
        static_assert(sizeof(Method) <= sizeof(MethodKey::bytes));
        MethodKey key;
        std::memcpy(key.bytes, &a_method, sizeof(Method));
        return key;
    }

    template <class T>
    static Entry MakeTarget(T* a_target)
    {
        Entry entry;
        entry.target = a_target;
        if constexpr (std::is_base_of_v<Tracked, T>)
        {
            const Tracked* tracked = a_target;
            entry.tracked = true;
            entry.slot = tracked->SlotIndex();
            entry.generation = tracked->SlotGeneration();
        }
        return entry;
    }

    template <class T, class Method>
    static Entry MakeEntry(T* a_target, Method a_method)
    {
        Entry entry = MakeTarget(a_target);
        entry.method = KeyOf(a_method);
        entry.call = [a_target, a_method](Args... a_args) { (a_target->*a_method)(a_args...); };
        return entry;
    }

    std::vector<Entry> m_entries;
};

} // namespace engine
