/*
 * Checks the planar and spatial geometry helpers and the constant vectors against points worked
 * out by hand. Computed points are compared within a tolerance, while cross products and constants
 * of small whole numbers are compared exactly. In the intersection tests the output point is
 * preset to 7s, so a miss has to be seen writing zeros rather than leaving the argument alone.
 */
#include "core/Prelude.h"
#include "core/util/CVal.h"
#include "core/util/MathUtils.h"
#include "core/util/Vector2Extension.h"

#include <gtest/gtest.h>

namespace morvale
{

namespace
{

// A float cosine of 90 degrees is not exactly zero, so rotated points cannot be compared for
// equality.
constexpr float TOLERANCE = 1e-5f;

void ExpectNear(Vec2 a_actual, Vec2 a_expected)
{
    EXPECT_NEAR(a_actual.x, a_expected.x, TOLERANCE);
    EXPECT_NEAR(a_actual.y, a_expected.y, TOLERANCE);
}

TEST(Vector2Extension, RotatesCounterClockwiseAndCrosses)
{
    ExpectNear(Vector2Extension::Rotate({1, 0}, 90), {0, 1});
    ExpectNear(Vector2Extension::Rotate({2, 1}, 180), {-2, -1});
    ExpectNear(Vector2Extension::Rotate({0, 1}, -90), {1, 0});
    EXPECT_EQ(Vector2Extension::Cross({1, 0}, {0, 1}), 1);
    EXPECT_EQ(Vector2Extension::Cross({0, 1}, {1, 0}), -1);
    // x1 * y2 - y1 * x2, here 10 - 12 = -2.
    EXPECT_EQ(Vector2Extension::Cross({2, 3}, {4, 5}), 2 * 5 - 3 * 4);
}

TEST(MathUtils, SegmentIntersection)
{
    struct Row
    {
        Vec2 p, p2, q, q2;
        bool crosses;
        Vec2 point;
    };
    for (const Row& row : {
             Row{{0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1}},
             // Touching at an end point counts.
             Row{{0, 0}, {1, 0}, {1, 0}, {1, 5}, true, {1, 0}},
             // Collinear and overlapping is parallel: no crossing.
             Row{{0, 0}, {2, 0}, {1, 0}, {3, 0}, false, {0, 0}},
             Row{{0, 0}, {1, 0}, {0, 1}, {1, 1}, false, {0, 0}},
             // The lines cross, the segments do not.
             Row{{0, 0}, {1, 1}, {3, 0}, {2, 1}, false, {0, 0}},
         })
    {
        // The preset differs from the expected point of every row, so the rows without a crossing
        // prove the reset to zero.
        Vec2 point{7, 7};
        EXPECT_EQ(MathUtils::M2D::SegmentIntersection(point, row.p, row.p2, row.q, row.q2), row.crosses);
        ExpectNear(point, row.point);
    }
}

TEST(MathUtils, ProjectionsOntoLinesAndSegments)
{
    ExpectNear(MathUtils::M2D::GetProjectedPointOnLine({1, 5}, {0, 0}, {4, 0}), {1, 0});
    ExpectNear(MathUtils::M2D::GetProjectedPointOnLine({0, 0}, {0, 0}, {3, 3}), {0, 0});
    // The dot product of (0, 2) and (2, 2) is 4 and the squared length is 8, so the foot lies at 4
    // / 8 = 0.5 of the way, at (1, 1).
    ExpectNear(MathUtils::M2D::GetProjectedPointOnLine({0, 2}, {0, 0}, {2, 2}), {1, 1});

    Vec2 result;
    EXPECT_TRUE(MathUtils::M2D::GetProjectedPointOnSegment({2, -3}, {0, 0}, {4, 0}, result));
    ExpectNear(result, {2, 0});
    // The foot at x = 6 is past the end at 4. The answer is false, but the unclamped point is
    // still written.
    EXPECT_FALSE(MathUtils::M2D::GetProjectedPointOnSegment({6, 1}, {0, 0}, {4, 0}, result));
    ExpectNear(result, {6, 0});

    ExpectNear(MathUtils::M2D::GetClampedProjectedPointOnSegment({6, 1}, {0, 0}, {4, 0}), {4, 0});
    ExpectNear(MathUtils::M2D::GetClampedProjectedPointOnSegment({-2, 1}, {0, 0}, {4, 0}), {0, 0});
    ExpectNear(MathUtils::M2D::GetClampedProjectedPointOnSegment({3, 9}, {0, 0}, {4, 0}), {3, 0});
    // A segment of zero length has no direction to project on; its single point is the answer, and
    // no division by zero may reach the result.
    ExpectNear(MathUtils::M2D::GetClampedProjectedPointOnSegment({3, 9}, {1, 1}, {1, 1}), {1, 1});
}

TEST(MathUtils, LineLineIntersectionNeedsCoplanarNonParallelLines)
{
    Vec3 point{7, 7, 7};
    // Each line is a point and a direction, not two end points: (0, 0, 1) plus 3 times (1, 0, 0)
    // meets (3, -2, 1) plus (0, 2, 0) at (3, 0, 1).
    EXPECT_TRUE(MathUtils::M3D::LineLineIntersection(point, {0, 0, 1}, {1, 0, 0}, {3, -2, 1}, {0, 2, 0}));
    EXPECT_NEAR(glm::distance(point, Vec3(3, 0, 1)), 0, TOLERANCE);

    point = {7, 7, 7};
    EXPECT_FALSE(MathUtils::M3D::LineLineIntersection(point, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}));
    EXPECT_EQ(point, Vec3(0));
    // Skew lines: one passes over the other.
    point = {7, 7, 7};
    EXPECT_FALSE(MathUtils::M3D::LineLineIntersection(point, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}));
    EXPECT_EQ(point, Vec3(0));
}

TEST(CVal, IdentityRotationLeavesVectorsAlone)
{
    EXPECT_EQ(CVal::QUATERNION_IDENTITY.w, 1);
    EXPECT_EQ(CVal::QUATERNION_IDENTITY.x, 0);
    EXPECT_EQ(CVal::QUATERNION_IDENTITY * CVal::VECTOR3_100, CVal::VECTOR3_100);
    EXPECT_EQ(CVal::VECTOR3_010_NEG, -CVal::VECTOR3_010);
    EXPECT_EQ(CVal::VECTOR2_01_NEG, Vec2(0, -1));
}

} // namespace

} // namespace morvale
