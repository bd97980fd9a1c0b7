#pragma once

#include "engine/base/Math.h"

#include <cmath>

namespace morvale
{

/// Plane rotation and cross product of 2D vectors.
struct Vector2Extension
{
    /// Turned counter-clockwise by a_degrees.
    static engine::Vec2 Rotate(engine::Vec2 a_vector, float a_degrees)
    {
        constexpr float DEGREES_TO_RADIANS = 0.017453292f;
        const float radians = a_degrees * DEGREES_TO_RADIANS;
        const float cos = std::cos(radians);
        const float sin = std::sin(radians);
        return {a_vector.x * cos - a_vector.y * sin, a_vector.x * sin + a_vector.y * cos};
    }

    /// Positive when a_second lies counter-clockwise of a_first.
    static float Cross(engine::Vec2 a_first, engine::Vec2 a_second)
    {
        return a_first.x * a_second.y - a_first.y * a_second.x;
    }
};

} // namespace morvale
