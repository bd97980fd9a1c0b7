/*
 * Holds the process-wide table of described classes and enumerations, and applies class
 * descriptions to objects. Add creates an entry holding just a name and a type, and its caller
 * fills in the rest through the returned reference. Lookups by name walk from a class towards its
 * bases, while Read and Copy run the closures stored with each field. Nothing here locks, so
 * registration must not overlap with use on other threads.
 */
#include "engine/scene/Class.h"

#include <algorithm>

namespace engine
{

namespace
{

// `classes` owns the entries through pointers, so the raw pointers in the maps and in
// ClassInfo::base stay valid as the vector grows.
struct Registry
{
    std::vector<std::unique_ptr<ClassInfo>> classes;
    std::unordered_map<std::string, ClassInfo*> byName;
    std::unordered_map<std::type_index, ClassInfo*> byType;
    std::unordered_map<std::type_index, std::vector<std::pair<std::string, int64_t>>> enums;
};

// Created on first call, so registration from static initialisers works in any order.
Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

} // namespace

const ClassInfo& Reflected::GetClass() const
{
    // typeid of a polymorphic object gives its dynamic type. A derived class that is not
    // registered itself throws, even when its base is.
    return ClassRegistry::Of(typeid(*this));
}

// The nearest declaration wins, so a derived field hides a base field of the same name. The
// pointer leads into a vector: adding fields to that class may invalidate it.
const FieldInfo* ClassInfo::FindField(std::string_view a_name) const
{
    for (const ClassInfo* info = this; info; info = info->base)
        for (const FieldInfo& field : info->fields)
            if (field.name == a_name)
                return &field;
    return nullptr;
}

const OperationInfo* ClassInfo::FindOperation(std::string_view a_name) const
{
    for (const ClassInfo* info = this; info; info = info->base)
        for (const OperationInfo& operation : info->operations)
            if (operation.name == a_name)
                return &operation;
    return nullptr;
}

// A class counts as its own kind. Comparing addresses is enough because registered entries are
// never copied.
bool ClassInfo::IsA(const ClassInfo& a_other) const
{
    for (const ClassInfo* info = this; info; info = info->base)
        if (info == &a_other)
            return true;
    return false;
}

// Base-class closures get the same untyped address and cast it to their own class, so a registered
// base must start where the derived object does. If a key fails, fields read before it keep their
// new values.
void ClassInfo::Read(void* a_object, const Value& a_data, ReadContext& a_context,
                     std::initializer_list<std::string_view> a_skip) const
{
    for (const auto& [key, value] : a_data.AsMap())
    {
        // Skipping comes before the lookup, so a skipped key need not name a field.
        if (std::find(a_skip.begin(), a_skip.end(), key) != a_skip.end())
            continue;
        const FieldInfo* field = FindField(key);
        if (!field)
            value.Fail("class " + name + " has no field \"" + key + "\"");
        field->read(a_object, value, a_context);
    }
}

// Unlike Read, this also reaches base fields hidden by a derived one of the same name.
void ClassInfo::Copy(void* a_object, const void* a_source, CopyContext& a_context) const
{
    for (const ClassInfo* info = this; info; info = info->base)
        for (const FieldInfo& field : info->fields)
            field.copy(a_object, a_source, a_context);
}

const ClassInfo* ClassRegistry::Find(std::string_view a_name)
{
    const Registry& registry = TheRegistry();
    const auto found = registry.byName.find(std::string(a_name));
    return found == registry.byName.end() ? nullptr : found->second;
}

const ClassInfo* ClassRegistry::Find(std::type_index a_type)
{
    const Registry& registry = TheRegistry();
    const auto found = registry.byType.find(a_type);
    return found == registry.byType.end() ? nullptr : found->second;
}

const ClassInfo& ClassRegistry::Of(std::type_index a_type)
{
    const ClassInfo* info = Find(a_type);
    if (!info)
        throw std::logic_error(std::string("Class not registered: ") + a_type.name());
    return *info;
}

// Lists classes in registration order.
std::vector<const ClassInfo*> ClassRegistry::All()
{
    std::vector<const ClassInfo*> all;
    for (const auto& info : TheRegistry().classes)
        all.push_back(info.get());
    return all;
}

// Only the name is checked for duplicates. Register and StructInfo look the type up first, since
// emplace would keep an older entry for the same type.
ClassInfo& ClassRegistry::Add(std::string a_name, std::type_index a_type)
{
    Registry& registry = TheRegistry();
    if (registry.byName.contains(a_name))
        throw std::logic_error("Class registered twice: " + a_name);
    auto info = std::make_unique<ClassInfo>();
    info->name = a_name;
    info->type = a_type;
    // Taken before the move below empties `info`.
    ClassInfo* added = info.get();
    registry.classes.push_back(std::move(info));
    registry.byName.emplace(std::move(a_name), added);
    registry.byType.emplace(a_type, added);
    return *added;
}

void ClassRegistry::AddEnum(std::type_index a_type, std::vector<std::pair<std::string, int64_t>> a_names)
{
    // A second registration replaces the earlier names.
    TheRegistry().enums[a_type] = std::move(a_names);
}

// Null means the enumeration has no registered names. Map elements do not move, so the pointer
// outlasts later additions.
const std::vector<std::pair<std::string, int64_t>>* ClassRegistry::EnumNames(std::type_index a_type)
{
    const Registry& registry = TheRegistry();
    const auto found = registry.enums.find(a_type);
    return found == registry.enums.end() ? nullptr : &found->second;
}

} // namespace engine
