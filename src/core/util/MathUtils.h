#pragma once

#include "engine/base/Math.h"

namespace morvale
{

/// Line and segment geometry for action areas, off-screen icons and target arrows.
struct MathUtils
{
    struct M3D
    {
        /// The crossing point of two lines given by a point and a direction. False, with the zero vector, when they
        /// are parallel or do not share a plane.
        static bool LineLineIntersection(engine::Vec3& a_intersection, engine::Vec3 a_point1, engine::Vec3 a_direction1,
                                         engine::Vec3 a_point2, engine::Vec3 a_direction2);
    };

    struct M2D
    {
        /// The crossing point of segments p-p2 and q-q2, ends included. False, with (0, 0), when they do not cross or
        /// are parallel, collinear overlapping segments included.
        static bool SegmentIntersection(engine::Vec2& a_intersection, engine::Vec2 a_p, engine::Vec2 a_p2,
                                        engine::Vec2 a_q, engine::Vec2 a_q2);

        /// The projection of a_point onto the line through the two points, which must differ.
        static engine::Vec2 GetProjectedPointOnLine(engine::Vec2 a_point, engine::Vec2 a_ps1, engine::Vec2 a_ps2);

        /// The projection onto the line goes to a_result; true when it lies on the segment.
        static bool GetProjectedPointOnSegment(engine::Vec2 a_point, engine::Vec2 a_ps1, engine::Vec2 a_ps2,
                                               engine::Vec2& a_result);

        /// The point of the segment nearest the projection of a_point; a zero-length segment gives its one point.
        static engine::Vec2 GetClampedProjectedPointOnSegment(engine::Vec2 a_point, engine::Vec2 a_ps1,
                                                              engine::Vec2 a_ps2);
    };
};

} // namespace morvale
