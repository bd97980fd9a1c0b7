#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ranges>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

// How the collections treat one item generically: whether it can be absent, its hash and its text.
namespace morvale
{

/// An absent item where the operation needs one to be present.
class NullItemError : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

namespace item
{

template <class T>
struct IsNullable : std::is_pointer<T>
{
};
template <class T>
struct IsNullable<std::shared_ptr<T>> : std::true_type
{
};
template <class T, class D>
struct IsNullable<std::unique_ptr<T, D>> : std::true_type
{
};
template <class T>
struct IsNullable<std::optional<T>> : std::true_type
{
};

/// Whether the item is a null pointer or an empty optional; values of other types are never absent.
template <class T>
bool IsNull(const T& a_item)
{
    if constexpr (IsNullable<T>::value)
        return !a_item;
    else
        return false;
}

template <class T>
concept StdHashable = requires(const T& a_item)
{
    {
        std::hash<T>{}(a_item)
        } -> std::convertible_to<size_t>;
};

/// The item's own hash, cut to 32 bits. Pointers hash by identity and numbers by value, as std::hash does; a range
/// without a hash of its own (a byte array) folds its elements' hashes.
template <class T>
uint32_t Hash(const T& a_item)
{
    if constexpr (StdHashable<T>)
        return static_cast<uint32_t>(std::hash<T>{}(a_item));
    else if constexpr (std::ranges::range<T>)
    {
        uint32_t hash = 17;
        for (const auto& element : a_item)
            hash = hash * 23u + Hash(element);
        return hash;
    }
    else
        static_assert(sizeof(T) == 0, "this item type has no hash");
}

/// The item as text, for failure messages.
template <class T>
std::string Text(const T& a_item)
{
    if constexpr (std::is_convertible_v<const T&, std::string_view>)
        return std::string(std::string_view(a_item));
    else if constexpr (std::is_same_v<T, bool>)
        return a_item ? "True" : "False";
    else if constexpr (std::is_enum_v<T>)
        return std::to_string(static_cast<std::underlying_type_t<T>>(a_item));
    else if constexpr (std::is_arithmetic_v<T>)
    {
        std::ostringstream text;
        text << +a_item;
        return text.str();
    }
    else if constexpr (requires(std::ostream & a_stream) { a_stream << a_item; })
    {
        std::ostringstream text;
        text << a_item;
        return text.str();
    }
    else
        return std::string(typeid(T).name());
}

} // namespace item

} // namespace morvale
