#pragma once

#include "engine/base/Math.h"

namespace morvale
{

/// The part of the world the HUD leaves visible, as the camera reports it, and where a mark for a point outside it
/// goes on its border: along the line from the centre towards the point.
struct VisibleArea
{
    float xMin = 0;
    float xMax = 0;
    float yMin = 0;
    float yMax = 0;
    /// Its z is the camera's.
    engine::Vec3 center{};
    /// Degrees between the vertical and the rectangle's diagonal.
    float cornerAngle = 45;

    /// Strictly inside: a point on the border counts as outside.
    bool Contains(engine::Vec3 a_point) const
    {
        return xMin < a_point.x && a_point.x < xMax && yMin < a_point.y && a_point.y < yMax;
    }

    /// Where the line from the centre towards a_point crosses the edge it points at; each edge is moved inwards by
    /// a_inset (x for the sides, y for top and bottom). The zero vector when the lines do not cross.
    engine::Vec3 EdgePoint(engine::Vec3 a_point, engine::Vec2 a_inset = {0, 0}) const;
};

/// Degrees from up (0, 1) to a_direction, counter-clockwise positive: 0 to 180 when a_direction.x <= 0, else negative.
float SignedAngleFromUp(engine::Vec2 a_direction);

} // namespace morvale
