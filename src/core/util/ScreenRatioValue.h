#pragma once

#include "core/util/DeviceUtils.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace morvale
{

namespace detail
{

/// Pair 0 is the fallback whatever its ratio; a later pair takes over when its ratio is at most the screen's and above
/// the best so far (or equal to it, when a_laterWinsTies). Throws std::out_of_range when there is no pair.
template <class Pair>
const Pair& PickByScreenRatio(const std::vector<Pair>& a_pairs, float a_screenRatio, bool a_laterWinsTies)
{
    if (a_pairs.empty())
        throw std::out_of_range("pairs");
    const Pair* best = &a_pairs[0];
    for (size_t i = 1; i < a_pairs.size(); ++i)
    {
        const Pair& pair = a_pairs[i];
        if (pair.ratio > a_screenRatio)
            continue;
        if (pair.ratio > best->ratio || (a_laterWinsTies && pair.ratio == best->ratio))
            best = &pair;
    }
    return *best;
}

} // namespace detail

/// A whole number that depends on the screen's shape, such as a grid's column count, set in scene data as pairs of
/// (screen ratio, value). Of pairs with equal ratios the earlier one counts.
struct IntByScreenRatio
{
    struct ScreenRatioValuePair
    {
        /// Screen width over height.
        float ratio = 0;
        int32_t value = 0;

        template <class C>
        static void Describe(C& a_class)
        {
            a_class.Field("ratio", &ScreenRatioValuePair::ratio).Field("value", &ScreenRatioValuePair::value);
        }
    };

    std::vector<ScreenRatioValuePair> pairs;

    int32_t GetValue() const { return detail::PickByScreenRatio(pairs, DeviceUtils::screenRatio, false).value; }

    template <class C>
    static void Describe(C& a_class)
    {
        a_class.Field("pairs", &IntByScreenRatio::pairs);
    }
};

/// A float that depends on the screen's shape, set like IntByScreenRatio. Of pairs with equal ratios the later one
/// counts.
struct FloatByScreenRatio
{
    struct ScreenRatioValuePair
    {
        float ratio = 0;
        float value = 0;

        template <class C>
        static void Describe(C& a_class)
        {
            a_class.Field("ratio", &ScreenRatioValuePair::ratio).Field("value", &ScreenRatioValuePair::value);
        }
    };

    std::vector<ScreenRatioValuePair> pairs;

    float GetValue() const { return detail::PickByScreenRatio(pairs, DeviceUtils::screenRatio, true).value; }

    template <class C>
    static void Describe(C& a_class)
    {
        a_class.Field("pairs", &FloatByScreenRatio::pairs);
    }
};

} // namespace morvale
