#pragma once

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace morvale
{

/// A one-to-one map kept as two parallel lists in the order of insertion: the key at index i goes with the value at
/// index i. It refuses a pair whose key or value is already present, so it can be read in either direction. Lookups
/// scan the lists; the holders keep small sets (auras of an entity, camera areas, the card catalogue).
/// Keys and values compare with their own ==: numbers and text by value, objects held by pointer by identity.
template <class TKey, class TValue>
class BiList
{
public:
    int Length() const { return static_cast<int>(m_listT1.size()); }

    const std::vector<TKey>& keys() const { return m_listT1; }
    const std::vector<TValue>& values() const { return m_listT2; }

    /// False, changing nothing, when the key or the value is already present.
    bool Add(const TKey& a_key, const TValue& a_value)
    {
        if (ContainsKey(a_key) || ContainsValue(a_value))
            return false;
        m_listT1.push_back(a_key);
        m_listT2.push_back(a_value);
        return true;
    }

    bool RemoveByKey(const TKey& a_key)
    {
        const auto index = IndexOf(m_listT1, a_key);
        if (index < 0)
            return false;
        m_listT2.erase(m_listT2.begin() + index);
        m_listT1.erase(m_listT1.begin() + index);
        return true;
    }

    bool RemoveByValue(const TValue& a_value)
    {
        const auto index = IndexOf(m_listT2, a_value);
        if (index < 0)
            return false;
        m_listT1.erase(m_listT1.begin() + index);
        m_listT2.erase(m_listT2.begin() + index);
        return true;
    }

    bool ContainsKey(const TKey& a_key) const { return IndexOf(m_listT1, a_key) >= 0; }
    bool ContainsValue(const TValue& a_value) const { return IndexOf(m_listT2, a_value) >= 0; }

    /// The key type's default (0, or null) when the value is absent, which cannot be told from a real default key.
    TKey GetKeyByValue(const TValue& a_value) const
    {
        const auto index = IndexOf(m_listT2, a_value);
        return index < 0 ? TKey{} : m_listT1[index];
    }

    /// The value type's default (null) when the key is absent.
    TValue GetValueByKey(const TKey& a_key) const
    {
        const auto index = IndexOf(m_listT1, a_key);
        return index < 0 ? TValue{} : m_listT2[index];
    }

    /// The default past the end; a negative index throws std::out_of_range.
    TKey GetKeyByIndex(int a_index) const { return At(m_listT1, a_index); }
    TValue GetValueByIndex(int a_index) const { return At(m_listT2, a_index); }

    void Clear()
    {
        m_listT1.clear();
        m_listT2.clear();
    }

private:
    template <class T>
    static std::ptrdiff_t IndexOf(const std::vector<T>& a_list, const T& a_item)
    {
        const auto found = std::find(a_list.begin(), a_list.end(), a_item);
        return found == a_list.end() ? -1 : found - a_list.begin();
    }

    template <class T>
    static T At(const std::vector<T>& a_list, int a_index)
    {
        if (a_index < 0)
            throw std::out_of_range("index");
        return static_cast<size_t>(a_index) < a_list.size() ? a_list[static_cast<size_t>(a_index)] : T{};
    }

    std::vector<TKey> m_listT1;
    std::vector<TValue> m_listT2;
};

} // namespace morvale
