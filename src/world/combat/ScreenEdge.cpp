/*
 * Finds where a mark for an out-of-view point goes on the border of the visible area. EdgePoint
 * picks the edge by comparing the angle from up with cornerAngle, then intersects that edge with
 * the line from the centre.
 */
#include "world/combat/ScreenEdge.h"

#include "core/util/MathUtils.h"

#include <algorithm>
#include <cmath>

namespace morvale
{

namespace
{

constexpr float DEGREES_PER_RADIAN = 57.29578f;

// The unsigned angle between two vectors in degrees, 0 when either is zero.
float AngleBetween(engine::Vec2 a_from, engine::Vec2 a_to)
{
    const float lengths = std::sqrt(glm::dot(a_from, a_from) * glm::dot(a_to, a_to));
    if (lengths < 1e-15f)
        return 0;
    // Rounding can push the cosine just past 1, where acos gives NaN.
    return std::acos(std::clamp(glm::dot(a_from, a_to) / lengths, -1.0f, 1.0f)) * DEGREES_PER_RADIAN;
}

} // namespace

float SignedAngleFromUp(engine::Vec2 a_direction)
{
    const float angle = AngleBetween({0, 1}, a_direction);
    return a_direction.x <= 0 ? angle : -angle;
}

engine::Vec3 VisibleArea::EdgePoint(engine::Vec3 a_point, engine::Vec2 a_inset) const
{
    const engine::Vec3 direction(a_point.x - center.x, a_point.y - center.y, 0);
    // Counted from up, positive towards +x (the opposite turn of SignedAngleFromUp).
    const float unsignedAngle = AngleBetween({0, 1}, {direction.x, direction.y});
    const float angle = direction.x >= 0 ? unsignedAngle : -unsignedAngle;
    const float size = std::abs(angle);

    engine::Vec3 edgePoint;
    engine::Vec3 edgeDirection;
    // With the centre at (0, 0), half-sizes 20 by 10 and a corner angle of about 63, the point
    // (40, 10) lies at about 76 degrees: the right edge, crossed at (20, 5).
    if (size < cornerAngle)
    {
        // Only y matters here, since the edge runs along x.
        edgePoint = {0, yMax - a_inset.y, center.z};
        edgeDirection = {1, 0, 0};
    }
    else if (size < 180 - cornerAngle)
    {
        edgePoint =
            angle > 0 ? engine::Vec3(xMax - a_inset.x, 0, center.z) : engine::Vec3(xMin + a_inset.x, 0, center.z);
        edgeDirection = {0, 1, 0};
    }
    else
    {
        edgePoint = {0, yMin + a_inset.y, center.z};
        edgeDirection = {1, 0, 0};
    }
    engine::Vec3 crossing{};
    MathUtils::M3D::LineLineIntersection(crossing, center, direction, edgePoint, edgeDirection);
    return crossing;
}

} // namespace morvale
