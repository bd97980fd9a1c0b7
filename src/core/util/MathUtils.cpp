/*
 * Solves line and segment crossings with cross products, and projections with dot products. The
 * two segment projections build on the line projection and then compare squared distances, which
 * avoids square roots.
 */
#include "core/util/MathUtils.h"

#include "core/util/Vector2Extension.h"

namespace morvale
{

namespace
{

float SquaredLength(engine::Vec2 a_vector)
{
    return glm::dot(a_vector, a_vector);
}

} // namespace

bool MathUtils::M3D::LineLineIntersection(engine::Vec3& a_intersection, engine::Vec3 a_point1,
                                          engine::Vec3 a_direction1, engine::Vec3 a_point2, engine::Vec3 a_direction2)
{
    // Below these the lines count as sharing a plane, and their directions as parallel.
    constexpr float COPLANAR_EPSILON = 0.0001f;
    constexpr float PARALLEL_EPSILON = 0.0001f;

    const engine::Vec3 between = a_point2 - a_point1;
    const engine::Vec3 cross12 = glm::cross(a_direction1, a_direction2);
    const engine::Vec3 cross32 = glm::cross(between, a_direction2);
    const float planarity = glm::dot(between, cross12);
    const float crossLength2 = glm::dot(cross12, cross12);
    if (std::abs(planarity) < COPLANAR_EPSILON && crossLength2 > PARALLEL_EPSILON)
    {
        // Distance along the first line in units of a_direction1. From (0,0,0) along (1,0,0) and
        // from (2,-1,0) along (0,1,0), cross12 is (0,0,1) and cross32 is (0,0,2), so s is 2 and
        // the point is (2,0,0).
        const float s = glm::dot(cross32, cross12) / crossLength2;
        a_intersection = a_point1 + a_direction1 * s;
        return true;
    }
    a_intersection = engine::Vec3(0);
    return false;
}

bool MathUtils::M2D::SegmentIntersection(engine::Vec2& a_intersection, engine::Vec2 a_p, engine::Vec2 a_p2,
                                         engine::Vec2 a_q, engine::Vec2 a_q2)
{
    a_intersection = engine::Vec2(0);
    const engine::Vec2 r = a_p2 - a_p;
    const engine::Vec2 s = a_q2 - a_q;
    const float rs = Vector2Extension::Cross(r, s);
    // Parallel segments stop here, before the divisions by rs.
    if (rs == 0)
        return false;
    const engine::Vec2 qp = a_q - a_p;
    // Both t and u are fractions along their segments. For (0,0)-(4,0) and (1,-1)-(1,3) each is
    // 0.25, which gives (1,0).
    const float t = Vector2Extension::Cross(qp, s) / rs;
    const float u = Vector2Extension::Cross(qp, r) / rs;
    if (t < 0 || t > 1 || u < 0 || u > 1)
        return false;
    a_intersection = a_p + t * r;
    return true;
}

engine::Vec2 MathUtils::M2D::GetProjectedPointOnLine(engine::Vec2 a_point, engine::Vec2 a_ps1, engine::Vec2 a_ps2)
{
    const engine::Vec2 direction = a_ps2 - a_ps1;
    const engine::Vec2 offset = a_point - a_ps1;
    return a_ps1 + direction * (glm::dot(direction, offset) / SquaredLength(direction));
}

bool MathUtils::M2D::GetProjectedPointOnSegment(engine::Vec2 a_point, engine::Vec2 a_ps1, engine::Vec2 a_ps2,
                                                engine::Vec2& a_result)
{
    a_result = GetProjectedPointOnLine(a_point, a_ps1, a_ps2);
    const float length2 = SquaredLength(a_ps2 - a_ps1);
    // A point past one end is farther from the other end than the segment is long: on
    // (0,0)-(10,0), a projection at (13,0) gives 169 against 100.
    return SquaredLength(a_result - a_ps1) <= length2 && SquaredLength(a_result - a_ps2) <= length2;
}

engine::Vec2 MathUtils::M2D::GetClampedProjectedPointOnSegment(engine::Vec2 a_point, engine::Vec2 a_ps1,
                                                               engine::Vec2 a_ps2)
{
    const engine::Vec2 projected = GetProjectedPointOnLine(a_point, a_ps1, a_ps2);
    const float toStart = SquaredLength(projected - a_ps1);
    const float toEnd = SquaredLength(projected - a_ps2);
    const float length2 = SquaredLength(a_ps2 - a_ps1);
    if (toStart <= length2 && toEnd <= length2)
        return projected;
    // The nearer end wins. With a zero-length segment the projection is not a number, both tests
    // fail and a_ps2, equal to a_ps1, is returned.
    return toStart < toEnd ? a_ps1 : a_ps2;
}

} // namespace morvale
