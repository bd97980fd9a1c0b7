#pragma once

#include "engine/scene/Class.h"
#include "engine/scene/Event.h"

#include <string>
#include <vector>

namespace engine
{

/// One call that content sets on a widget's event: an operation of a component of an object in the same tree, with
/// an argument of the operation's kind or none (then an event's own value is passed, when its kind matches).
struct PersistentCall
{
    Ref<Component> target;
    const OperationInfo* operation = nullptr;
    MessageArg argument;

    void Call(const MessageArg& a_eventValue) const;
};

/// The designer's list of calls of an event; what CallbackOf adds is its runtime listeners.
class CallbackBase
{
public:
    std::vector<PersistentCall> calls;

protected:
    void InvokePersistent(const MessageArg& a_eventValue) const;
};

namespace detail
{
template <class T>
MessageArg ToMessage(const T& a_value)
{
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                  std::is_same_v<T, std::string>)
        return a_value;
    else
        return {};
}
} // namespace detail

/// A widget's event with a value (a toggle's state, a slider's value): the designer's calls, then the listeners added
/// at run time. Content writes it as a list: [{target: "Panel", component: "LoginPanel", operation: "OnLogin"}].
template <class T>
class CallbackOf : public CallbackBase
{
public:
    template <class Target, class Method>
    void AddListener(Target* a_target, Method a_method)
    {
        m_listeners.Add(a_target, a_method);
    }
    template <class Target, class F>
    void AddListenerLambda(Target* a_target, F a_function)
    {
        m_listeners.AddLambda(a_target, std::move(a_function));
    }
    template <class Target, class Method>
    void RemoveListener(Target* a_target, Method a_method)
    {
        m_listeners.Remove(a_target, a_method);
    }
    void RemoveAllListeners() { m_listeners.Clear(); }

    void Invoke(const T& a_value)
    {
        InvokePersistent(detail::ToMessage(a_value));
        m_listeners.Raise(a_value);
    }

private:
    Event<T> m_listeners;
};

/// A widget's event without a value, such as a button's click.
class Callback : public CallbackBase
{
public:
    template <class Target, class Method>
    void AddListener(Target* a_target, Method a_method)
    {
        m_listeners.Add(a_target, a_method);
    }
    template <class Target, class F>
    void AddListenerLambda(Target* a_target, F a_function)
    {
        m_listeners.AddLambda(a_target, std::move(a_function));
    }
    template <class Target, class Method>
    void RemoveListener(Target* a_target, Method a_method)
    {
        m_listeners.Remove(a_target, a_method);
    }
    void RemoveAllListeners() { m_listeners.Clear(); }

    void Invoke()
    {
        InvokePersistent({});
        m_listeners.Raise();
    }

private:
    Event<> m_listeners;
};

namespace detail
{
/// Reads the calls written in content; each is checked (object, component class, operation, argument kind) once the
/// tree exists, and a wrong one is a ContentError at its line.
void ReadCalls(std::vector<PersistentCall>& a_calls, const Value& a_value, ReadContext& a_context);
void CopyCalls(std::vector<PersistentCall>& a_calls, const std::vector<PersistentCall>& a_source,
               CopyContext& a_context);
} // namespace detail

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_base_of_v<CallbackBase, T>>>
{
    static void Read(T& a_field, const Value& a_value, ReadContext& a_context)
    {
        detail::ReadCalls(a_field.calls, a_value, a_context);
    }
    /// Listeners belong to the running instance: a copy starts with none.
    static void Copy(T& a_field, const T& a_source, CopyContext& a_context)
    {
        detail::CopyCalls(a_field.calls, a_source.calls, a_context);
    }
};

} // namespace engine
