/*
 * Turns YAML text into a tree of engine Values. ParseYaml lets yaml-cpp build its node tree, then
 * Convert walks that tree depth first, calling itself for list items and map values and stamping
 * each result with its place. The shared file name is handed down the walk so that locations can
 * point to it. A yaml-cpp failure is rethrown as the same ContentError that Convert throws for its
 * own rules.
 */
#include "YamlValue.h"

#include <yaml-cpp/yaml.h>

#include <charconv>
#include <cmath>
#include <set>

namespace packer
{

using engine::Value;

namespace
{

// Deeper nesting than any content needs: a guard against a source that would exhaust the stack.
constexpr int MAX_DEPTH = 200;

engine::SourceLocation Where(const YAML::Mark& a_mark, const std::shared_ptr<const std::string>& a_file)
{
    // yaml-cpp counts lines from 0.
    return {a_file, a_mark.line >= 0 ? a_mark.line + 1 : 0};
}

std::optional<double> ReadNumber(const std::string& a_text)
{
    if (a_text.empty())
        return std::nullopt;
    // from_chars takes no leading "+", which YAML allows.
    const char* begin = a_text.data() + (a_text.front() == '+' ? 1 : 0);
    const char* end = a_text.data() + a_text.size();
    double number = 0;
    const auto [stop, error] = std::from_chars(begin, end, number);
    // The whole text must be used up: "12px" stops at the p and stays text. "1e999" fails as out
    // of range, while "inf" and "nan" do parse and are refused by isfinite.
    if (error != std::errc() || stop != end || !std::isfinite(number))
        return std::nullopt;
    return number;
}

Value Convert(const YAML::Node& a_node, const std::shared_ptr<const std::string>& a_file, int a_depth)
{
    const engine::SourceLocation where = Where(a_node.Mark(), a_file);
    // The root has depth 0, so 200 levels below it pass and the next one throws.
    if (a_depth > MAX_DEPTH)
        throw engine::ContentError(where, "nested too deeply");
    switch (a_node.Type())
    {
    case YAML::NodeType::Undefined:
    case YAML::NodeType::Null:
    {
        Value none;
        none.SetWhere(where);
        return none;
    }
    case YAML::NodeType::Scalar:
    {
        const std::string& text = a_node.Scalar();
        // A quoted scalar has the tag "!"; a plain one "?".
        if (a_node.Tag() == "?")
        {
            // The match is exact, so "True" or "yes" goes on and ends as text.
            if (text == "true" || text == "false")
                return Value::Bool(text == "true", where);
            if (text == "null" || text == "~")
            {
                Value none;
                none.SetWhere(where);
                return none;
            }
            if (const auto number = ReadNumber(text))
                return Value::Number(*number, where);
        }
        return Value::String(text, where);
    }
    case YAML::NodeType::Sequence:
    {
        std::vector<Value> items;
        for (const YAML::Node& item : a_node)
            items.push_back(Convert(item, a_file, a_depth + 1));
        return Value::List(std::move(items), where);
    }
    case YAML::NodeType::Map:
    {
        // The vector keeps the written order; the set serves only to find repeats. Keys compare as
        // text, so 1 and "1" count as the same key.
        std::vector<Value::Member> members;
        std::set<std::string> seen;
        for (const auto& pair : a_node)
        {
            if (!pair.first.IsScalar())
                throw engine::ContentError(Where(pair.first.Mark(), a_file), "a key must be a plain text");
            const std::string& key = pair.first.Scalar();
            if (!seen.insert(key).second)
                throw engine::ContentError(Where(pair.first.Mark(), a_file), "the key \"" + key + "\" comes twice");
            Value item = Convert(pair.second, a_file, a_depth + 1);
            // An empty value ("key:") has no mark of its own; the key's line is where it was written.
            if (item.IsNull())
                item.SetWhere(Where(pair.first.Mark(), a_file));
            members.emplace_back(key, std::move(item));
        }
        return Value::Map(std::move(members), where);
    }
    }
    return Value{};
}

} // namespace

Value ParseYaml(std::string_view a_text, const std::shared_ptr<const std::string>& a_file)
{
    try
    {
        const YAML::Node root = YAML::Load(std::string(a_text));
        Value value = Convert(root, a_file, 0);
        if (value.Where().line == 0)
            value.SetWhere({a_file, 1});
        return value;
    }
    catch (const YAML::Exception& failure)
    {
        // msg is the bare message. what() would have the position in its text as well, repeating
        // the location passed here.
        throw engine::ContentError(Where(failure.mark, a_file), failure.msg);
    }
}

} // namespace packer
