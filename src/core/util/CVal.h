#pragma once

#include "engine/base/Math.h"

#include <glm/gtc/quaternion.hpp>

namespace morvale
{

/// Constant vectors and the identity rotation, shared rather than built again at each use.
struct CVal
{
    static constexpr engine::Vec3 VECTOR3_ZERO{0, 0, 0};
    static constexpr engine::Vec3 VECTOR3_ONE{1, 1, 1};
    static constexpr engine::Vec3 VECTOR3_100{1, 0, 0};
    static constexpr engine::Vec3 VECTOR3_100_NEG{-1, 0, 0};
    static constexpr engine::Vec3 VECTOR3_010{0, 1, 0};
    static constexpr engine::Vec3 VECTOR3_010_NEG{0, -1, 0};
    static constexpr engine::Vec3 VECTOR3_001{0, 0, 1};
    static constexpr engine::Vec3 VECTOR3_001_NEG{0, 0, -1};
    static constexpr engine::Vec2 VECTOR2_ZERO{0, 0};
    static constexpr engine::Vec2 VECTOR2_ONE{1, 1};
    static constexpr engine::Vec2 VECTOR2_10{1, 0};
    static constexpr engine::Vec2 VECTOR2_10_NEG{-1, 0};
    static constexpr engine::Vec2 VECTOR2_01{0, 1};
    static constexpr engine::Vec2 VECTOR2_01_NEG{0, -1};
    /// glm takes w first.
    static constexpr glm::quat QUATERNION_IDENTITY{1, 0, 0, 0};
};

} // namespace morvale
