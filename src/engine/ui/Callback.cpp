#include "engine/ui/Callback.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"

#include <array>
#include <string_view>

namespace engine
{

void PersistentCall::Call(const MessageArg& a_eventValue) const
{
    Component* component = target.Get();
    if (!component || !operation)
        return;
    const bool fixed = !std::holds_alternative<std::monostate>(argument);
    const bool eventFits = operation->argument != 0 && a_eventValue.index() == operation->argument;
    operation->call(component, fixed ? argument : eventFits ? a_eventValue : MessageArg{});
}

void CallbackBase::InvokePersistent(const MessageArg& a_eventValue) const
{
    // One failing call is reported; the others still run.
    for (const PersistentCall& call : calls)
    {
        try
        {
            call.Call(a_eventValue);
        }
        catch (...)
        {
            if (!World::Exists())
                throw;
            World::Get().ReportFailure("callback", std::current_exception());
        }
    }
}

namespace detail
{

namespace
{

constexpr std::array<std::string_view, 4> CALL_KEYS{"target", "component", "operation", "argument"};

const Value& Required(const Value& a_call, std::string_view a_key)
{
    const Value* found = a_call.Find(a_key);
    if (!found)
        a_call.Fail("a call needs \"" + std::string(a_key) + "\"");
    return *found;
}

MessageArg ReadArgument(const Value& a_value, size_t a_kind, ReadContext& a_context)
{
    switch (a_kind)
    {
    case 1:
    {
        int number = 0;
        FieldTraits<int>::Read(number, a_value, a_context);
        return number;
    }
    case 2:
        return static_cast<float>(a_value.AsNumber());
    case 3:
        return a_value.AsBool();
    case 4:
        return a_value.AsString();
    default:
        a_value.Fail("this operation takes no argument");
    }
}

/// Reads no assets, so the check of an argument needs no real context.
class NoAssets : public ReadContext
{
public:
    std::shared_ptr<void> FindAsset(std::type_index, const Value& a_name) override { a_name.Fail("not an asset"); }
    void DeferReference(const Value& a_path, std::function<void(Object*)>) override { a_path.Fail("not a path"); }
};

} // namespace

void ReadCalls(std::vector<PersistentCall>& a_calls, const Value& a_value, ReadContext& a_context)
{
    a_calls.clear();
    if (a_value.IsNull())
        return;
    const auto& items = a_value.AsList();
    // Sized before any reference is deferred: the deferred assignments hold addresses into the list.
    a_calls.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) // NOLINT(modernize-loop-convert): i also picks the call
    {
        const Value& item = items[i];
        for (const auto& [key, member] : item.AsMap())
            if (std::find(CALL_KEYS.begin(), CALL_KEYS.end(), key) == CALL_KEYS.end())
                member.Fail("unknown call key \"" + key + "\"");
        const Value& component = Required(item, "component");
        const Value& operation = Required(item, "operation");
        (void)component.AsString();
        (void)operation.AsString();
        const Value* argument = item.Find("argument");
        a_context.DeferReference(
            Required(item, "target"),
            [&call = a_calls[i], component, operation, argument = argument ? *argument : Value(),
             hasArgument = argument != nullptr, where = item.Where()](Object* a_target)
            {
                if (!a_target)
                    throw ContentError(where, "this call's target path leads to no object");
                const ClassInfo* info = ClassRegistry::Find(component.AsString());
                if (!info || !info->isComponent)
                    component.Fail("unknown component class \"" + component.AsString() + "\"");
                Component* found = a_target->GetByClass(component.AsString());
                if (!found)
                    component.Fail("object \"" + a_target->name + "\" has no " + component.AsString());
                const OperationInfo* operationInfo = found->GetClass().FindOperation(operation.AsString());
                if (!operationInfo)
                    operation.Fail("class " + info->name + " has no operation \"" + operation.AsString() + "\"");
                call.target = found;
                call.operation = operationInfo;
                call.argument = {};
                if (hasArgument)
                {
                    NoAssets none;
                    call.argument = ReadArgument(argument, operationInfo->argument, none);
                }
            });
    }
}

void CopyCalls(std::vector<PersistentCall>& a_calls, const std::vector<PersistentCall>& a_source,
               CopyContext& a_context)
{
    a_calls = a_source;
    for (size_t i = 0; i < a_calls.size(); ++i)
        a_calls[i].target = a_context.Map(a_source[i].target.Get());
}

} // namespace detail

} // namespace engine
