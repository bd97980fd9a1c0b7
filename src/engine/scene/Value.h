#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine
{

/// Where a piece of content was written, for error messages.
struct SourceLocation
{
    std::shared_ptr<const std::string> file;
    int line = 0;

    std::string ToString() const;
};

/// Malformed or inconsistent content: an unknown class, field, asset or reference, a value of the wrong kind.
class ContentError : public std::runtime_error
{
public:
    ContentError(const SourceLocation& a_where, const std::string& a_message);
};

/// A tree of content data, as scenes, templates and data objects are written: null, boolean, number, text, list and
/// map (keys in written order). Numbers are doubles, which hold every 32-bit integer exactly.
class Value
{
public:
    enum class EKind : uint8_t
    {
        Null,
        Bool,
        Number,
        String,
        List,
        Map,
    };

    using Member = std::pair<std::string, Value>;

    Value() = default;
    static Value Bool(bool a_value, SourceLocation a_where = {});
    static Value Number(double a_value, SourceLocation a_where = {});
    static Value String(std::string a_value, SourceLocation a_where = {});
    static Value List(std::vector<Value> a_items = {}, SourceLocation a_where = {});
    static Value Map(std::vector<Member> a_members = {}, SourceLocation a_where = {});

    EKind Kind() const { return m_kind; }
    bool IsNull() const { return m_kind == EKind::Null; }
    bool IsMap() const { return m_kind == EKind::Map; }
    bool IsList() const { return m_kind == EKind::List; }
    bool IsString() const { return m_kind == EKind::String; }
    bool IsNumber() const { return m_kind == EKind::Number; }

    const SourceLocation& Where() const { return m_where; }
    void SetWhere(SourceLocation a_where) { m_where = std::move(a_where); }

    /// Each of these throws a ContentError naming the location when the value is of another kind.
    bool AsBool() const;
    double AsNumber() const;
    const std::string& AsString() const;
    const std::vector<Value>& AsList() const;
    const std::vector<Member>& AsMap() const;
    std::vector<Value>& EditList();
    std::vector<Member>& EditMap();

    /// A member of a map, or null when absent (or when this is not a map).
    const Value* Find(std::string_view a_key) const;
    void Set(std::string a_key, Value a_value);

    [[noreturn]] void Fail(const std::string& a_message) const;

    /// A compact JSON text of the tree (locations are dropped), and back.
    std::string ToJson() const;
    static Value FromJson(std::string_view a_text, const std::string& a_fileName);

private:
    EKind m_kind = EKind::Null;
    bool m_bool = false;
    double m_number = 0;
    std::string m_string;
    std::vector<Value> m_list;
    std::vector<Member> m_map;
    SourceLocation m_where;
};

} // namespace engine
