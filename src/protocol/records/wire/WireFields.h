#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The wrappers that give a record's field its wire form where the C++ type alone does not say it: the width of a
// text's or an array's count, or a block of a fixed number of items sent without a count. Numbers, bools, 2-vectors
// and nested records go into a field list as they are.
namespace morvale
{

/// A text with a count of type Count (uint8_t or uint16_t) in front of its bytes.
template <class Count>
struct TextField
{
    std::string& text;
};

/// An array with a count of type Count (uint8_t, uint16_t or uint32_t) in front of its items.
template <class T, class Count>
struct ArrayField
{
    std::vector<T>& items;
};

/// Exactly N items and no count.
template <class T, std::size_t N>
struct FixedField
{
    std::array<T, N>& items;
};

inline TextField<uint8_t> Str8(std::string& a_text)
{
    return {a_text};
}

inline TextField<uint16_t> Str16(std::string& a_text)
{
    return {a_text};
}

template <class T>
ArrayField<T, uint8_t> Arr8(std::vector<T>& a_items)
{
    return {a_items};
}

template <class T>
ArrayField<T, uint16_t> Arr16(std::vector<T>& a_items)
{
    return {a_items};
}

template <class T>
ArrayField<T, uint32_t> Arr32(std::vector<T>& a_items)
{
    return {a_items};
}

template <std::size_t N, class T>
FixedField<T, N> Fixed(std::array<T, N>& a_items)
{
    return {a_items};
}

inline FixedField<uint8_t, 16> Bytes16(std::array<uint8_t, 16>& a_bytes)
{
    return {a_bytes};
}

template <class T>
struct IsTextField : std::false_type
{
};
template <class Count>
struct IsTextField<TextField<Count>> : std::true_type
{
};

template <class T>
struct IsArrayField : std::false_type
{
};
template <class T, class Count>
struct IsArrayField<ArrayField<T, Count>> : std::true_type
{
};

template <class T>
struct IsFixedField : std::false_type
{
};
template <class T, std::size_t N>
struct IsFixedField<FixedField<T, N>> : std::true_type
{
};

/// A plain number of the wire: u8, i8, u16, i16, u32, i32, u64 (bool has its own rule).
template <class T>
concept WireInteger = std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
                      (sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8);

} // namespace morvale
