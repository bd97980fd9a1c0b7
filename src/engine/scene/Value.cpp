/*
 * Holds one node of content as a kind plus a field for each possible payload, and converts whole
 * trees to and from JSON. The factories fill the payload that matches the kind, and the As and
 * Edit accessors check that kind before handing it out. A mismatch goes through Fail, which throws
 * a ContentError carrying the node's own location.
 */
#include "engine/scene/Value.h"

#include <nlohmann/json.hpp>

namespace engine
{

std::string SourceLocation::ToString() const
{
    if (!file)
        return "<content>";
    return line > 0 ? *file + ":" + std::to_string(line) : *file;
}

ContentError::ContentError(const SourceLocation& a_where, const std::string& a_message)
    : std::runtime_error(a_where.ToString() + ": " + a_message)
{
}

Value Value::Bool(bool a_value, SourceLocation a_where)
{
    Value value;
    value.m_kind = EKind::Bool;
    value.m_bool = a_value;
    value.m_where = std::move(a_where);
    return value;
}

Value Value::Number(double a_value, SourceLocation a_where)
{
    Value value;
    value.m_kind = EKind::Number;
    value.m_number = a_value;
    value.m_where = std::move(a_where);
    return value;
}

Value Value::String(std::string a_value, SourceLocation a_where)
{
    Value value;
    value.m_kind = EKind::String;
    value.m_string = std::move(a_value);
    value.m_where = std::move(a_where);
    return value;
}

Value Value::List(std::vector<Value> a_items, SourceLocation a_where)
{
    Value value;
    value.m_kind = EKind::List;
    value.m_list = std::move(a_items);
    value.m_where = std::move(a_where);
    return value;
}

Value Value::Map(std::vector<Member> a_members, SourceLocation a_where)
{
    Value value;
    value.m_kind = EKind::Map;
    value.m_map = std::move(a_members);
    value.m_where = std::move(a_where);
    return value;
}

void Value::Fail(const std::string& a_message) const
{
    throw ContentError(m_where, a_message);
}

bool Value::AsBool() const
{
    if (m_kind != EKind::Bool)
        Fail("expected true or false");
    return m_bool;
}

double Value::AsNumber() const
{
    if (m_kind != EKind::Number)
        Fail("expected a number");
    return m_number;
}

const std::string& Value::AsString() const
{
    if (m_kind != EKind::String)
        Fail("expected a text");
    return m_string;
}

const std::vector<Value>& Value::AsList() const
{
    if (m_kind != EKind::List)
        Fail("expected a list");
    return m_list;
}

const std::vector<Value::Member>& Value::AsMap() const
{
    if (m_kind != EKind::Map)
        Fail("expected a map");
    return m_map;
}

std::vector<Value>& Value::EditList()
{
    if (m_kind != EKind::List)
        Fail("expected a list");
    return m_list;
}

std::vector<Value::Member>& Value::EditMap()
{
    if (m_kind != EKind::Map)
        Fail("expected a map");
    return m_map;
}

// A linear scan in written order, so the first of two equal keys wins. The pointer leads into
// m_map, and a later Set that appends can invalidate it.
const Value* Value::Find(std::string_view a_key) const
{
    if (m_kind != EKind::Map)
        return nullptr;
    for (const Member& member : m_map)
        if (member.first == a_key)
            return &member.second;
    return nullptr;
}

// Replacing keeps the key at its written place; a new key goes to the end. EditMap throws before
// anything changes when this value is not a map.
void Value::Set(std::string a_key, Value a_value)
{
    for (Member& member : EditMap())
        if (member.first == a_key)
        {
            member.second = std::move(a_value);
            return;
        }
    m_map.emplace_back(std::move(a_key), std::move(a_value));
}

namespace
{

// Recurses through lists and maps. The ordered JSON type is needed to keep keys in written order;
// the plain one sorts them.
nlohmann::ordered_json ToJsonTree(const Value& a_value)
{
    switch (a_value.Kind())
    {
    case Value::EKind::Null:
        return nullptr;
    case Value::EKind::Bool:
        return a_value.AsBool();
    case Value::EKind::Number:
        // Written as a double, so 3 comes out as 3.0 and reads back as the same number. A number
        // that is not finite is dumped as null.
        return a_value.AsNumber();
    case Value::EKind::String:
        return a_value.AsString();
    case Value::EKind::List:
    {
        auto list = nlohmann::ordered_json::array();
        for (const Value& item : a_value.AsList())
            list.push_back(ToJsonTree(item));
        return list;
    }
    case Value::EKind::Map:
    {
        auto map = nlohmann::ordered_json::object();
        for (const auto& [key, item] : a_value.AsMap())
            map[key] = ToJsonTree(item);
        return map;
    }
    }
    return nullptr;
}

// The whole tree shares the one location passed in, since the parsed JSON carries no line for each
// node.
Value FromJsonTree(const nlohmann::ordered_json& a_json, const SourceLocation& a_where)
{
    switch (a_json.type())
    {
    case nlohmann::json::value_t::boolean:
        return Value::Bool(a_json.get<bool>(), a_where);
    // The three JSON number types end as one double; integers beyond 2^53 in size may be rounded.
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
        return Value::Number(a_json.get<double>(), a_where);
    case nlohmann::json::value_t::string:
        return Value::String(a_json.get<std::string>(), a_where);
    case nlohmann::json::value_t::array:
    {
        std::vector<Value> items;
        items.reserve(a_json.size());
        for (const auto& item : a_json)
            items.push_back(FromJsonTree(item, a_where));
        return Value::List(std::move(items), a_where);
    }
    case nlohmann::json::value_t::object:
    {
        std::vector<Value::Member> members;
        members.reserve(a_json.size());
        for (const auto& [key, item] : a_json.items())
            members.emplace_back(key, FromJsonTree(item, a_where));
        return Value::Map(std::move(members), a_where);
    }
    // JSON null lands here and gets no location, so a later Fail on it reports "<content>".
    default:
        return Value{};
    }
}

} // namespace

std::string Value::ToJson() const
{
    // Without an indent argument dump writes everything on one line. It throws nlohmann's own
    // exception if a text is not valid UTF-8.
    return ToJsonTree(*this).dump();
}

Value Value::FromJson(std::string_view a_text, const std::string& a_fileName)
{
    const SourceLocation where{std::make_shared<const std::string>(a_fileName), 0};
    // Depth is bounded by the parser's own recursion guard; malformed text throws, which we turn into ContentError.
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(a_text, nullptr, false);
    // With exceptions switched off, parse answers malformed text with a discarded value, so that
    // has to be tested before the tree is walked.
    if (json.is_discarded())
        throw ContentError(where, "malformed data");
    return FromJsonTree(json, where);
}

} // namespace engine
