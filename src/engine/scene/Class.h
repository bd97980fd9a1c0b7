#pragma once

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Value.h"

#include <array>
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

// What a designer would set is data: each class declares its scene-set fields and bindable operations once, and that
// one declaration serves loading, copying templates, animation tracks, messages by name and the packer's checks.
namespace engine
{

class Object;
class Component;
class ClassInfo;

/// The argument of a message or a bound operation.
using MessageArg = std::variant<std::monostate, int, float, bool, std::string>;

/// Base of every class whose fields are described: components and data objects.
class Reflected
{
public:
    virtual ~Reflected() = default;
    /// The most derived registered class.
    const ClassInfo& GetClass() const;
};

/// Resolves what content names: assets by kind and name, and references to objects of the same scene or template.
class ReadContext
{
public:
    virtual ~ReadContext() = default;
    /// The asset of that kind and name; throws ContentError at a_where when there is none.
    virtual std::shared_ptr<void> FindAsset(std::type_index a_kind, const Value& a_name) = 0;
    /// Called once every object of the tree exists: a_assign receives the object at the written path, or null.
    virtual void DeferReference(const Value& a_path, std::function<void(Object*)> a_assign) = 0;
};

/// Maps the instances of a copied tree onto their copies, so that references inside the tree follow the copy.
class CopyContext
{
public:
    std::unordered_map<const Tracked*, Tracked*> copies;

    template <class T>
    T* Map(T* a_source) const
    {
        if (!a_source)
            return nullptr;
        const auto found = copies.find(a_source);
        return found == copies.end() ? a_source : static_cast<T*>(found->second);
    }
};

/// One described field. a_object points at an instance of the class (or struct) that declared it.
struct FieldInfo
{
    std::string name;
    std::type_index type = typeid(void);
    std::function<void(void* a_object, const Value&, ReadContext&)> read;
    std::function<void(void* a_object, const void* a_source, CopyContext&)> copy;
    std::function<void*(void* a_object)> address;
};

/// One bindable operation, callable by name with at most one argument.
struct OperationInfo
{
    std::string name;
    /// The index of the argument's alternative in MessageArg, 0 for none.
    size_t argument = 0;
    std::function<void(void* a_object, const MessageArg&)> call;
};

/// Which component hooks a class overrides; the scene calls only those.
enum EHook : uint32_t
{
    HOOK_AWAKE = 1,
    HOOK_ENABLE = 2,
    HOOK_START = 4,
    HOOK_UPDATE = 8,
    HOOK_FIXED_UPDATE = 16,
    HOOK_LATE_UPDATE = 32,
    HOOK_DISABLE = 64,
    HOOK_DESTROY = 128,
};

class ClassInfo
{
public:
    std::string name;
    std::type_index type = typeid(void);
    const ClassInfo* base = nullptr;
    /// Null for an abstract class or a plain struct.
    std::function<std::unique_ptr<Reflected>()> create;
    std::function<void(void* a_destination, const void* a_source)> assign;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    uint32_t hooks = 0;
    bool isComponent = false;

    const FieldInfo* FindField(std::string_view a_name) const;
    const OperationInfo* FindOperation(std::string_view a_name) const;
    bool IsA(const ClassInfo& a_other) const;

    /// Sets every field written in a_data (a map); an unknown field is a ContentError. Keys in a_skip are left alone.
    void Read(void* a_object, const Value& a_data, ReadContext& a_context,
              std::initializer_list<std::string_view> a_skip = {}) const;
    /// Copies every described field from a_source, remapping references through a_context.
    void Copy(void* a_object, const void* a_source, CopyContext& a_context) const;
};

/// Every registered class, by name and by type.
class ClassRegistry
{
public:
    static const ClassInfo* Find(std::string_view a_name);
    static const ClassInfo* Find(std::type_index a_type);
    static const ClassInfo& Of(std::type_index a_type);
    static std::vector<const ClassInfo*> All();

    static ClassInfo& Add(std::string a_name, std::type_index a_type);

    /// Names of an enumeration's values, for content written with names.
    static void AddEnum(std::type_index a_type, std::vector<std::pair<std::string, int64_t>> a_names);
    static const std::vector<std::pair<std::string, int64_t>>* EnumNames(std::type_index a_type);
};

template <class T>
class Class;

/// How one C++ type is read from content and copied. Specialised below for the kinds that content can hold.
template <class T, class = void>
struct FieldTraits;

/// The object itself, or its first component of class T. A path that leads nowhere is a ContentError.
template <class T>
T* ResolveRef(Object* a_target, const SourceLocation& a_where);

template <class T>
concept Described = requires(Class<T>& a_class)
{
    T::Describe(a_class);
};

template <class T>
const ClassInfo& StructInfo();

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T>>>
{
    static void Read(T& a_field, const Value& a_value, ReadContext&)
    {
        if constexpr (std::is_same_v<T, bool>)
            a_field = a_value.AsBool();
        else
        {
            const double number = a_value.AsNumber();
            if constexpr (std::is_integral_v<T>)
            {
                if (!(number >= static_cast<double>(std::numeric_limits<T>::min()) &&
                      number <= static_cast<double>(std::numeric_limits<T>::max())) ||
                    number != static_cast<double>(static_cast<int64_t>(number)))
                    a_value.Fail("expected a whole number in range");
            }
            a_field = static_cast<T>(number);
        }
    }
    static void Copy(T& a_field, const T& a_source, CopyContext&) { a_field = a_source; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>>
{
    static void Read(T& a_field, const Value& a_value, ReadContext& a_context)
    {
        using Underlying = std::underlying_type_t<T>;
        if (a_value.IsString())
        {
            const auto* names = ClassRegistry::EnumNames(typeid(T));
            if (names)
                for (const auto& [name, number] : *names)
                    if (name == a_value.AsString())
                    {
                        a_field = static_cast<T>(number);
                        return;
                    }
            a_value.Fail("unknown value \"" + a_value.AsString() + "\"");
        }
        if (a_value.IsList())
        {
            // A list of names is a set of flags.
            Underlying bits = 0;
            for (const Value& item : a_value.AsList())
            {
                T flag{};
                Read(flag, item, a_context);
                bits = static_cast<Underlying>(bits | static_cast<Underlying>(flag));
            }
            a_field = static_cast<T>(bits);
            return;
        }
        Underlying number{};
        FieldTraits<Underlying>::Read(number, a_value, a_context);
        a_field = static_cast<T>(number);
    }
    static void Copy(T& a_field, const T& a_source, CopyContext&) { a_field = a_source; }
};

template <>
struct FieldTraits<std::string>
{
    static void Read(std::string& a_field, const Value& a_value, ReadContext&) { a_field = a_value.AsString(); }
    static void Copy(std::string& a_field, const std::string& a_source, CopyContext&) { a_field = a_source; }
};

/// Vectors and colours are written as lists of numbers; a colour may also be a hex text.
template <int N, glm::qualifier Q>
struct FieldTraits<glm::vec<N, float, Q>>
{
    static void Read(glm::vec<N, float, Q>& a_field, const Value& a_value, ReadContext&)
    {
        const auto& items = a_value.AsList();
        if (items.size() > static_cast<size_t>(N) || items.empty())
            a_value.Fail("expected a list of 1 to " + std::to_string(N) + " numbers");
        for (size_t i = 0; i < items.size(); ++i)
            a_field[static_cast<int>(i)] = static_cast<float>(items[i].AsNumber());
    }
    static void Copy(glm::vec<N, float, Q>& a_field, const glm::vec<N, float, Q>& a_source, CopyContext&)
    {
        a_field = a_source;
    }
};

template <int N, glm::qualifier Q>
struct FieldTraits<glm::vec<N, int, Q>>
{
    static void Read(glm::vec<N, int, Q>& a_field, const Value& a_value, ReadContext& a_context)
    {
        const auto& items = a_value.AsList();
        if (items.size() > static_cast<size_t>(N) || items.empty())
            a_value.Fail("expected a list of 1 to " + std::to_string(N) + " whole numbers");
        for (size_t i = 0; i < items.size(); ++i)
            FieldTraits<int>::Read(a_field[static_cast<int>(i)], items[i], a_context);
    }
    static void Copy(glm::vec<N, int, Q>& a_field, const glm::vec<N, int, Q>& a_source, CopyContext&)
    {
        a_field = a_source;
    }
};

template <>
struct FieldTraits<Color>
{
    static void Read(Color& a_field, const Value& a_value, ReadContext&)
    {
        if (a_value.IsString())
        {
            const auto color = Color::FromHex(a_value.AsString());
            if (!color)
                a_value.Fail("expected a colour such as \"#e0b070\"");
            a_field = *color;
            return;
        }
        const auto& items = a_value.AsList();
        if (items.size() < 3 || items.size() > 4)
            a_value.Fail("expected [r, g, b] or [r, g, b, a]");
        a_field = {static_cast<float>(items[0].AsNumber()), static_cast<float>(items[1].AsNumber()),
                   static_cast<float>(items[2].AsNumber()),
                   items.size() == 4 ? static_cast<float>(items[3].AsNumber()) : 1.0f};
    }
    static void Copy(Color& a_field, const Color& a_source, CopyContext&) { a_field = a_source; }
};

template <>
struct FieldTraits<Box>
{
    static void Read(Box& a_field, const Value& a_value, ReadContext&)
    {
        const auto& items = a_value.AsList();
        if (items.size() != 4)
            a_value.Fail("expected [x, y, width, height]");
        a_field = Box::FromSize({items[0].AsNumber(), items[1].AsNumber()}, {items[2].AsNumber(), items[3].AsNumber()});
    }
    static void Copy(Box& a_field, const Box& a_source, CopyContext&) { a_field = a_source; }
};

template <class T>
struct FieldTraits<std::vector<T>>
{
    static void Read(std::vector<T>& a_field, const Value& a_value, ReadContext& a_context)
    {
        const auto& items = a_value.AsList();
        a_field.clear();
        a_field.resize(items.size());
        for (size_t i = 0; i < items.size(); ++i)
            FieldTraits<T>::Read(a_field[i], items[i], a_context);
    }
    static void Copy(std::vector<T>& a_field, const std::vector<T>& a_source, CopyContext& a_context)
    {
        a_field.resize(a_source.size());
        for (size_t i = 0; i < a_source.size(); ++i)
            FieldTraits<T>::Copy(a_field[i], a_source[i], a_context);
    }
};

/// A reference to an object or component of the same scene or template, written as a path from the root:
/// "Frame/Title", or "" for the root itself, or null for none.
template <class T>
struct FieldTraits<Ref<T>>
{
    static void Read(Ref<T>& a_field, const Value& a_value, ReadContext& a_context)
    {
        a_field = nullptr;
        if (a_value.IsNull())
            return;
        a_context.DeferReference(a_value, [&a_field, where = a_value.Where()](Object* a_target)
                                 { a_field = ResolveRef<T>(a_target, where); });
    }
    static void Copy(Ref<T>& a_field, const Ref<T>& a_source, CopyContext& a_context)
    {
        a_field = a_context.Map(a_source.Get());
    }
};

/// An asset (sprite, texture, sound, text, template, data object...), written by name, shared by every holder.
template <class T>
struct FieldTraits<std::shared_ptr<T>>
{
    static void Read(std::shared_ptr<T>& a_field, const Value& a_value, ReadContext& a_context)
    {
        if (a_value.IsNull() || (a_value.IsString() && a_value.AsString().empty()))
        {
            a_field = nullptr;
            return;
        }
        a_field = std::static_pointer_cast<T>(a_context.FindAsset(typeid(T), a_value));
    }
    static void Copy(std::shared_ptr<T>& a_field, const std::shared_ptr<T>& a_source, CopyContext&)
    {
        a_field = a_source;
    }
};

/// A plain record with its own Describe, written as a map.
template <Described T>
requires(!std::is_base_of_v<Reflected, T>) struct FieldTraits<T>
{
    static void Read(T& a_field, const Value& a_value, ReadContext& a_context)
    {
        StructInfo<T>().Read(&a_field, a_value, a_context);
    }
    static void Copy(T& a_field, const T& a_source, CopyContext& a_context)
    {
        StructInfo<T>().Copy(&a_field, &a_source, a_context);
    }
};

template <class T>
concept Readable = requires(T& a_field, const Value& a_value, ReadContext& a_context)
{
    FieldTraits<T>::Read(a_field, a_value, a_context);
};

namespace detail
{

template <class Arg>
std::remove_cvref_t<Arg> FromMessage(const MessageArg& a_arg)
{
    using Plain = std::remove_cvref_t<Arg>;
    if constexpr (std::is_same_v<Plain, std::string>)
        return std::holds_alternative<std::string>(a_arg) ? std::get<std::string>(a_arg) : std::string{};
    else if constexpr (std::is_same_v<Plain, bool>)
        return std::holds_alternative<bool>(a_arg)  ? std::get<bool>(a_arg)
               : std::holds_alternative<int>(a_arg) ? std::get<int>(a_arg) != 0
                                                    : false;
    else if constexpr (std::is_enum_v<Plain> || std::is_integral_v<Plain>)
        return static_cast<Plain>(std::holds_alternative<int>(a_arg)     ? std::get<int>(a_arg)
                                  : std::holds_alternative<float>(a_arg) ? ToInt(std::get<float>(a_arg))
                                                                         : 0);
    else if constexpr (std::is_floating_point_v<Plain>)
        return static_cast<Plain>(std::holds_alternative<float>(a_arg) ? std::get<float>(a_arg)
                                  : std::holds_alternative<int>(a_arg) ? static_cast<float>(std::get<int>(a_arg))
                                                                       : 0.0f);
    else
        static_assert(sizeof(Plain) == 0, "operations take no argument, or one int, float, bool or text");
}

template <class Arg>
constexpr size_t ArgumentIndex()
{
    using Plain = std::remove_cvref_t<Arg>;
    if constexpr (std::is_same_v<Plain, std::string>)
        return 4;
    else if constexpr (std::is_same_v<Plain, bool>)
        return 3;
    else if constexpr (std::is_floating_point_v<Plain>)
        return 2;
    else
        return 1;
}

} // namespace detail

/// The declaration of one class: Describe(Class<T>&) lists its fields and operations.
template <class T>
class Class
{
public:
    explicit Class(ClassInfo& a_info) : m_info(a_info) {}

    template <class Owner, class Member>
    requires std::is_base_of_v<Owner, T> Class& Field(std::string a_name, Member Owner::*a_member)
    {
        static_assert(Readable<Member>, "this field type cannot be written in content");
        FieldInfo field;
        field.name = std::move(a_name);
        field.type = typeid(Member);
        field.read = [a_member](void* a_object, const Value& a_value, ReadContext& a_context)
        { FieldTraits<Member>::Read(static_cast<T*>(a_object)->*a_member, a_value, a_context); };
        field.copy = [a_member](void* a_object, const void* a_source, CopyContext& a_context)
        {
            FieldTraits<Member>::Copy(static_cast<T*>(a_object)->*a_member, static_cast<const T*>(a_source)->*a_member,
                                      a_context);
        };
        field.address = [a_member](void* a_object) -> void* { return &(static_cast<T*>(a_object)->*a_member); };
        m_info.fields.push_back(std::move(field));
        return *this;
    }

    template <class Owner, class Result, class... Args>
    requires std::is_base_of_v<Owner, T> &&
        (sizeof...(Args) <= 1) Class& Operation(std::string a_name, Result (Owner::*a_method)(Args...))
    {
        OperationInfo operation;
        operation.name = std::move(a_name);
        if constexpr (sizeof...(Args) == 1)
            operation.argument = (detail::ArgumentIndex<Args>(), ...);
        operation.call = [a_method](void* a_object, const MessageArg& a_arg)
        {
            T* object = static_cast<T*>(a_object);
            if constexpr (sizeof...(Args) == 0)
                (object->*a_method)();
            else
                (object->*a_method)(detail::FromMessage<Args>(a_arg)...);
        };
        m_info.operations.push_back(std::move(operation));
        return *this;
    }

private:
    ClassInfo& m_info;
};

template <class T>
const ClassInfo& StructInfo()
{
    static const ClassInfo& info = []() -> const ClassInfo&
    {
        if (const ClassInfo* known = ClassRegistry::Find(typeid(T)))
            return *known;
        ClassInfo& created = ClassRegistry::Add(typeid(T).name(), typeid(T));
        Class<T> declaration(created);
        T::Describe(declaration);
        return created;
    }();
    return info;
}

namespace detail
{
template <class T>
uint32_t HooksOf();
}

/// Registers a component or data object class under its name, with its base (a registered class, or void).
template <class T, class Base = void>
const ClassInfo& Register(std::string a_name)
{
    if (const ClassInfo* known = ClassRegistry::Find(typeid(T)))
        return *known;
    ClassInfo& info = ClassRegistry::Add(std::move(a_name), typeid(T));
    if constexpr (!std::is_void_v<Base>)
    {
        static_assert(std::is_base_of_v<Base, T>);
        info.base = &ClassRegistry::Of(typeid(Base));
    }
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info.create = [] { return std::unique_ptr<Reflected>(std::make_unique<T>()); };
    if constexpr (std::is_base_of_v<Component, T>)
    {
        info.isComponent = true;
        info.hooks = detail::HooksOf<T>();
    }
    if constexpr (requires(Class<T> & a_class) { T::Describe(a_class); })
    {
        Class<T> declaration(info);
        T::Describe(declaration);
    }
    return info;
}

/// Registers the names of an enumeration's values.
template <class E>
requires std::is_enum_v<E>
void RegisterEnum(std::vector<std::pair<std::string, E>> a_names)
{
    std::vector<std::pair<std::string, int64_t>> numbers;
    numbers.reserve(a_names.size());
    for (auto& [name, value] : a_names)
        numbers.emplace_back(std::move(name), static_cast<int64_t>(value));
    ClassRegistry::AddEnum(typeid(E), std::move(numbers));
}

} // namespace engine
