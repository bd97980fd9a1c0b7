#pragma once

#include "core/events/EventArgs.h"

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace morvale
{

/// The string-keyed publish and subscribe bus: screens, states and message handlers that do not know each other
/// meet through event names. A handler is identified by its target and method, so that it can be unregistered
/// without a token; registering the same pair twice makes two entries. Main thread only.
class EventManager
{
public:
    using HandlerWithArgs = std::function<void(EventArgs&)>;
    using Handler = std::function<void()>;

    template <class T>
    void RegisterEvent(std::string_view a_name, T* a_target, void (T::*a_method)(EventArgs&))
    {
        Add(m_bindedEventsWithArgs, a_name,
            {a_target, KeyOf(a_method), [a_target, a_method](EventArgs& a_args) { (a_target->*a_method)(a_args); }});
    }
    template <class T>
    void RegisterEvent(std::string_view a_name, T* a_target, void (T::*a_method)())
    {
        Add(m_bindedEventsWithoutArgs, a_name,
            {a_target, KeyOf(a_method), [a_target, a_method] { (a_target->*a_method)(); }});
    }
    template <class T>
    void UnregisterEvent(std::string_view a_name, T* a_target, void (T::*a_method)(EventArgs&))
    {
        Remove(m_bindedEventsWithArgs, a_name, a_target, KeyOf(a_method));
    }
    template <class T>
    void UnregisterEvent(std::string_view a_name, T* a_target, void (T::*a_method)())
    {
        Remove(m_bindedEventsWithoutArgs, a_name, a_target, KeyOf(a_method));
    }

    /// With arguments: the with-arguments handlers of the name, or when it has none its handlers without arguments.
    /// Without arguments: only the handlers without arguments. A failing handler ends the firing and reaches the
    /// firer.
    void FireEvent(std::string_view a_name, EventArgs* a_args = nullptr);
    void FireEvent(std::string_view a_name, EventArgs a_args) { FireEvent(a_name, &a_args); }

    size_t CountWithArgs(std::string_view a_name) const { return Count(m_bindedEventsWithArgs, a_name); }
    size_t CountWithoutArgs(std::string_view a_name) const { return Count(m_bindedEventsWithoutArgs, a_name); }

private:
    struct MethodKey
    {
        unsigned char bytes[2 * sizeof(void*)] = {};
        bool operator==(const MethodKey&) const = default;
    };

    template <class Method>
    static MethodKey KeyOf(Method a_method)
    {
        static_assert(sizeof(Method) <= sizeof(MethodKey::bytes));
        MethodKey key;
        std::memcpy(key.bytes, &a_method, sizeof(Method));
        return key;
    }

    template <class Call>
    struct Entry
    {
        const void* target = nullptr;
        MethodKey method;
        Call call;
    };

    template <class Call>
    using Map = std::map<std::string, std::vector<Entry<Call>>, std::less<>>;

    template <class Call>
    static void Add(Map<Call>& a_map, std::string_view a_name, Entry<Call> a_entry)
    {
        a_map[std::string(a_name)].push_back(std::move(a_entry));
    }

    template <class Call>
    static void Remove(Map<Call>& a_map, std::string_view a_name, const void* a_target, const MethodKey& a_method)
    {
        const auto found = a_map.find(a_name);
        if (found == a_map.end())
            return;
        auto& entries = found->second;
        // The last registration of the pair goes first.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (it->target == a_target && it->method == a_method)
            {
                entries.erase(std::next(it).base());
                break;
            }
        if (entries.empty())
            a_map.erase(found);
    }

    template <class Call>
    static size_t Count(const Map<Call>& a_map, std::string_view a_name)
    {
        const auto found = a_map.find(a_name);
        return found == a_map.end() ? 0 : found->second.size();
    }

    Map<HandlerWithArgs> m_bindedEventsWithArgs;
    Map<Handler> m_bindedEventsWithoutArgs;
};

} // namespace morvale
