#pragma once

#include "core/collections/SerializableDictionary.h"

#include <iterator>
#include <ranges>
#include <stdexcept>
#include <unordered_map>
#include <vector>

// Conversions between the ordered SerializableDictionary and hash dictionaries.
namespace morvale
{

struct Helper
{
    /// Pairs each key, in the order of a_keys, with the value at the same index. Throws std::invalid_argument for a
    /// repeated key and std::out_of_range when a_values is shorter than a_keys.
    template <class Keys, class TValue>
    static auto CreateDictionary(const Keys& a_keys, const std::vector<TValue>& a_values)
    {
        using TKey = std::ranges::range_value_t<Keys>;
        std::unordered_map<TKey, TValue> dictionary;
        size_t index = 0;
        for (const TKey& key : a_keys)
        {
            if (!dictionary.emplace(key, a_values.at(index)).second)
                throw std::invalid_argument("Duplicate key " + item::Text(key));
            ++index;
        }
        return dictionary;
    }
};

struct DictionaryExtensions
{
    template <class TKey, class TValue>
    static std::unordered_map<TKey, TValue> ToDictionary(const SerializableDictionary<TKey, TValue>& a_dictionary)
    {
        return Helper::CreateDictionary(a_dictionary.Keys(), a_dictionary.Values());
    }

    /// Copies in the dictionary's own enumeration order.
    template <class Dictionary>
    static auto ToKVPList(const Dictionary& a_dictionary)
    {
        using TKey = typename Dictionary::key_type;
        using TValue = typename Dictionary::mapped_type;
        std::vector<TKey> keys;
        std::vector<TValue> values;
        for (const auto& [key, value] : a_dictionary)
        {
            keys.push_back(key);
            values.push_back(value);
        }
        return SerializableDictionary<TKey, TValue>(std::move(keys), std::move(values));
    }
};

struct IListExtensions
{
    template <class List>
    static bool InBounds(const List& a_list, int a_index)
    {
        return a_index >= 0 && static_cast<size_t>(a_index) < std::size(a_list);
    }
};

} // namespace morvale
