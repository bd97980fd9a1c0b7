#pragma once

#include "core/collections/ItemTraits.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace morvale
{

/// A key that the dictionary does not hold; the message is the key's text.
class KeyNotFoundError : public std::out_of_range
{
public:
    using std::out_of_range::out_of_range;
};

/// An ordered dictionary kept as two plain parallel lists, keys and values, so that it can be stored as data.
/// Lookups scan the key list. Keys entered through Add, Insert and SetKeyAt are unique; Add(pair) does not check.
template <class TKey, class TValue>
class SerializableDictionary
{
public:
    using Pair = std::pair<TKey, TValue>;

    SerializableDictionary() = default;
    /// Adopts the two lists as they are; they should be of the same length.
    SerializableDictionary(std::vector<TKey> a_keys, std::vector<TValue> a_values)
        : m_keys(std::move(a_keys)), m_values(std::move(a_values))
    {
    }

    std::vector<TKey>& Keys() { return m_keys; }
    const std::vector<TKey>& Keys() const { return m_keys; }
    std::vector<TValue>& Values() { return m_values; }
    const std::vector<TValue>& Values() const { return m_values; }

    int Count() const { return static_cast<int>(m_keys.size()); }
    bool IsReadOnly() const { return false; }

    /// Throws KeyNotFoundError when the key is absent.
    const TValue& Get(const TKey& a_key) const
    {
        const int index = IndexOf(a_key);
        if (index < 0)
            throw KeyNotFoundError(item::Text(a_key));
        return m_values[static_cast<size_t>(index)];
    }
    const TValue& operator[](const TKey& a_key) const { return Get(a_key); }

    /// Replaces the key's value, or adds the pair last.
    void Set(const TKey& a_key, TValue a_value)
    {
        const int index = IndexOf(a_key);
        if (index < 0)
            Add(a_key, std::move(a_value));
        else
            m_values[static_cast<size_t>(index)] = std::move(a_value);
    }

    const TKey& GetKeyAt(int a_index) const { return m_keys[Checked(a_index)]; }
    const TValue& GetValueAt(int a_index) const { return m_values[Checked(a_index)]; }
    Pair GetPairAt(int a_index) const
    {
        const size_t index = Checked(a_index);
        return {m_keys[index], m_values[index]};
    }

    void SetValueAt(int a_index, TValue a_value) { m_values[Checked(a_index)] = std::move(a_value); }

    /// Setting the key that is already there passes; another key must not be present elsewhere.
    void SetKeyAt(int a_index, TKey a_key)
    {
        const size_t index = Checked(a_index);
        if (!item::IsNull(a_key) && !(a_key == m_keys[index]))
            RequireUnique(a_key);
        m_keys[index] = std::move(a_key);
    }

    /// Throws std::invalid_argument when the key is present, std::out_of_range when a_index is past Count.
    void Insert(int a_index, TKey a_key, TValue a_value)
    {
        RequireUnique(a_key);
        if (a_index < 0 || a_index > Count())
            throw std::out_of_range("index");
        m_keys.insert(m_keys.begin() + a_index, std::move(a_key));
        m_values.insert(m_values.begin() + a_index, std::move(a_value));
    }
    /// The pair goes first.
    void Insert(TKey a_key, TValue a_value) { Insert(0, std::move(a_key), std::move(a_value)); }
    /// The pair goes last.
    void Add(TKey a_key, TValue a_value) { Insert(Count(), std::move(a_key), std::move(a_value)); }
    /// Appends without the uniqueness check, so a key may end up twice.
    void Add(const Pair& a_pair)
    {
        m_keys.push_back(a_pair.first);
        m_values.push_back(a_pair.second);
    }

    bool Remove(const TKey& a_key)
    {
        const int index = IndexOf(a_key);
        if (index < 0)
            return false;
        Erase(static_cast<size_t>(index));
        return true;
    }
    /// Goes by the pair's key; its value is not looked at.
    bool Remove(const Pair& a_pair) { return Remove(a_pair.first); }

    void RemoveAt(int a_index) { Erase(Checked(a_index)); }
    void RemoveFirst() { RemoveAt(0); }
    void RemoveLast() { RemoveAt(Count() - 1); }

    /// The value type's default in a_value when the key is absent.
    bool TryGetValue(const TKey& a_key, TValue& a_value) const
    {
        const int index = IndexOf(a_key);
        a_value = index < 0 ? TValue{} : m_values[static_cast<size_t>(index)];
        return index >= 0;
    }

    /// The first index of the key, or -1.
    bool TryGetIndex(const TKey& a_key, int& a_index) const
    {
        a_index = IndexOf(a_key);
        return a_index >= 0;
    }

    bool ContainsKey(const TKey& a_key) const { return IndexOf(a_key) >= 0; }
    bool ContainsValue(const TValue& a_value) const
    {
        return std::find(m_values.begin(), m_values.end(), a_value) != m_values.end();
    }
    /// Goes by the pair's key only.
    bool Contains(const Pair& a_pair) const { return ContainsKey(a_pair.first); }

    /// Writes every pair in index order from a_start on; throws std::out_of_range when they do not fit.
    void CopyTo(std::span<Pair> a_array, int a_start) const
    {
        if (a_start < 0 || static_cast<size_t>(a_start) + m_keys.size() > a_array.size())
            throw std::out_of_range("arrayIndex");
        for (size_t i = 0; i < m_keys.size(); ++i)
            a_array[static_cast<size_t>(a_start) + i] = {m_keys[i], m_values[i]};
    }

    void Clear()
    {
        m_keys.clear();
        m_values.clear();
    }

    /// Walks the pairs by index and reads the count at each step, so pairs added on the way are visited too.
    class Iterator
    {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Pair;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(const SerializableDictionary* a_owner, int a_index) : m_owner(a_owner), m_index(a_index) {}

        Pair operator*() const { return m_owner->GetPairAt(m_index); }
        Iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        void operator++(int) { ++m_index; }
        friend bool operator==(const Iterator& a_iterator, std::default_sentinel_t)
        {
            return a_iterator.m_index >= a_iterator.m_owner->Count();
        }

    private:
        const SerializableDictionary* m_owner = nullptr;
        int m_index = 0;
    };

    Iterator begin() const { return Iterator(this, 0); }
    std::default_sentinel_t end() const { return {}; }

private:
    int IndexOf(const TKey& a_key) const
    {
        const auto found = std::find(m_keys.begin(), m_keys.end(), a_key);
        return found == m_keys.end() ? -1 : static_cast<int>(found - m_keys.begin());
    }

    size_t Checked(int a_index) const
    {
        if (a_index < 0 || a_index >= Count())
            throw std::out_of_range("i");
        return static_cast<size_t>(a_index);
    }

    void RequireUnique(const TKey& a_key) const
    {
        if (ContainsKey(a_key))
            throw std::invalid_argument("There's already a key `" + item::Text(a_key) + "` defined in the dictionary");
    }

    void Erase(size_t a_index)
    {
        m_keys.erase(m_keys.begin() + static_cast<std::ptrdiff_t>(a_index));
        m_values.erase(m_values.begin() + static_cast<std::ptrdiff_t>(a_index));
    }

    std::vector<TKey> m_keys;
    std::vector<TValue> m_values;
};

} // namespace morvale
