#pragma once

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>
#include <concepts>
#include <limits>
#include <numbers>

// The plane's geometry. y points up, and angles are degrees, counter-clockwise.
namespace engine
{

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Int2 = glm::ivec2;
using Int3 = glm::ivec3;

constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180;
constexpr float RAD_TO_DEG = 180 / std::numbers::pi_v<float>;

/// NaN gives 0.
constexpr float Clamp01(float a_value)
{
    return a_value > 0 ? std::min(a_value, 1.0f) : 0.0f;
}

/// Blends from a_from to a_to, stopping at either end.
template <class T>
constexpr T Lerp(const T& a_from, const T& a_to, float a_fraction)
{
    return a_from + (a_to - a_from) * Clamp01(a_fraction);
}

/// Truncates towards zero. Unlike a cast it is defined for every float: it saturates, and NaN gives 0.
template <std::integral T = int>
constexpr T ToInt(double a_value)
{
    if (a_value >= static_cast<double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    if (a_value <= static_cast<double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    return a_value == a_value ? static_cast<T>(a_value) : T{};
}

inline bool IsFinite(Vec2 a_point)
{
    return std::isfinite(a_point.x) && std::isfinite(a_point.y);
}

/// The angle that turns a_from onto a_to, from -180 to 180.
inline float SignedAngle(Vec2 a_from, Vec2 a_to)
{
    return std::atan2(a_from.x * a_to.y - a_from.y * a_to.x, glm::dot(a_from, a_to)) * RAD_TO_DEG;
}

/// An upright rectangle, by its bottom-left and top-right corners.
struct Box
{
    Vec2 min{};
    Vec2 max{};

    static Box FromSize(Vec2 a_min, Vec2 a_size) { return {a_min, a_min + a_size}; }
    static Box Around(Vec2 a_center, Vec2 a_size) { return {a_center - a_size * 0.5f, a_center + a_size * 0.5f}; }

    Vec2 Size() const { return max - min; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    Vec2 Center() const { return (min + max) * 0.5f; }

    bool Contains(Vec2 a_point) const
    {
        return a_point.x >= min.x && a_point.x <= max.x && a_point.y >= min.y && a_point.y <= max.y;
    }

    bool Overlaps(const Box& a_other) const
    {
        return min.x <= a_other.max.x && a_other.min.x <= max.x && min.y <= a_other.max.y && a_other.min.y <= max.y;
    }

    bool operator==(const Box&) const = default;
};

/// Maps the points of one plane into another: where its two axes point and where its origin lies.
struct Affine
{
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin{};

    Vec2 Direction(Vec2 a_direction) const { return xAxis * a_direction.x + yAxis * a_direction.y; }
    Vec2 Point(Vec2 a_point) const { return origin + Direction(a_point); }

    /// A flattened plane has no inverse: everything then maps to zero.
    Affine Inverse() const
    {
        const float determinant = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
        const float scale = std::abs(determinant) > std::numeric_limits<float>::min() ? 1 / determinant : 0;
        Affine inverse{Vec2(yAxis.y, -xAxis.y) * scale, Vec2(-yAxis.x, xAxis.x) * scale};
        inverse.origin = -inverse.Direction(origin);
        return inverse;
    }

    /// a_inner first, then this.
    Affine operator*(const Affine& a_inner) const
    {
        return {Direction(a_inner.xAxis), Direction(a_inner.yAxis), Point(a_inner.origin)};
    }

    bool operator==(const Affine&) const = default;
};

} // namespace engine
