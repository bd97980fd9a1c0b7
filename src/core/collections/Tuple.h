#pragma once

#include "core/collections/ItemTraits.h"

#include <cstdint>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

namespace morvale
{

/// A value record of two to eight items, fixed at construction; the network queues hold their entries as these.
/// Items compare with their own == (pointers by identity, so a null item equals a null item) and the hash follows a
/// fixed rule: 17, then for each item times 23 plus the item's hash, in wrapping 32-bit arithmetic.
template <class... Items>
class Tuple
{
    static_assert(sizeof...(Items) >= 2 && sizeof...(Items) <= 8, "a tuple has two to eight items");

public:
    static constexpr size_t ARITY = sizeof...(Items);

    explicit Tuple(Items... a_items) : m_items(std::move(a_items)...) {}

    template <size_t I>
    const auto& Item() const
    {
        return std::get<I - 1>(m_items);
    }

    // Numbered from 1, like the constructor's arguments.
    const auto& item1() const { return Item<1>(); }
    const auto& item2() const { return Item<2>(); }
    const auto& item3() const requires(ARITY >= 3) { return Item<3>(); }
    const auto& item4() const requires(ARITY >= 4) { return Item<4>(); }
    const auto& item5() const requires(ARITY >= 5) { return Item<5>(); }
    const auto& item6() const requires(ARITY >= 6) { return Item<6>(); }
    const auto& item7() const requires(ARITY >= 7) { return Item<7>(); }
    const auto& item8() const requires(ARITY >= 8) { return Item<8>(); }

    /// False for anything but a tuple of the same item types; absent items are fine here.
    template <class Other>
    bool Equals(const Other& a_other) const
    {
        if constexpr (std::is_same_v<Other, Tuple>)
            return m_items == a_other.m_items;
        else
            return false;
    }

    /// Every item must be present: an absent one throws NullItemError.
    int32_t GetHashCode() const
    {
        uint32_t hash = 17;
        std::apply([&hash](const auto&... a_item) { ((hash = hash * 23u + HashOf(a_item)), ...); }, m_items);
        return static_cast<int32_t>(hash);
    }

    /// Item by item up to the first difference; an absent item reached on the way throws NullItemError.
    friend bool operator==(const Tuple& a_left, const Tuple& a_right) { return EqualFrom<0>(a_left, a_right); }

    /// Both absent are equal, one absent is not; otherwise as ==.
    static bool Equal(const Tuple* a_left, const Tuple* a_right)
    {
        if (!a_left || !a_right)
            return !a_left && !a_right;
        return *a_left == *a_right;
    }
    static bool Equal(const std::shared_ptr<Tuple>& a_left, const std::shared_ptr<Tuple>& a_right)
    {
        return Equal(a_left.get(), a_right.get());
    }

    template <class T>
    static bool IsNull(const T& a_object)
    {
        return item::IsNull(a_object);
    }

private:
    template <class T>
    static uint32_t HashOf(const T& a_item)
    {
        Require(a_item);
        return item::Hash(a_item);
    }

    template <class T>
    static void Require(const T& a_item)
    {
        if (item::IsNull(a_item))
            throw NullItemError("Tuple item is null");
    }

    template <size_t I>
    static bool EqualFrom(const Tuple& a_left, const Tuple& a_right)
    {
        if constexpr (I == ARITY)
            return true;
        else
        {
            const auto& left = std::get<I>(a_left.m_items);
            Require(left);
            return left == std::get<I>(a_right.m_items) && EqualFrom<I + 1>(a_left, a_right);
        }
    }

    std::tuple<Items...> m_items;
};

} // namespace morvale
