/*
 * Checks the geometry that places markers on the border of the view: which edge a point outside is
 * moved to, how insets shift the edges, what counts as inside, and the sign of angles. The tests
 * work on the view built by View, which is not centred on the origin, so a forgotten offset would
 * show.
 */
#include "world/combat/ScreenEdge.h"

#include <gtest/gtest.h>

#include <cmath>

namespace morvale::test
{
namespace
{

// A view of 16 by 9 around (100, 50) at camera depth -10.
VisibleArea View()
{
    VisibleArea area;
    area.xMin = 92;
    area.xMax = 108;
    area.yMin = 45.5f;
    area.yMax = 54.5f;
    area.center = {100, 50, -10};
    // The angle in degrees between straight up and the upper right corner, about 60.6 here. A
    // direction nearer to up than this crosses the top edge, one beyond it a side.
    area.cornerAngle = std::atan(16.0f / 9.0f) * 57.29578f;
    return area;
}

void ExpectNear(engine::Vec3 a_actual, engine::Vec3 a_expected, const char* a_what)
{
    EXPECT_NEAR(a_actual.x, a_expected.x, 1e-3f) << a_what;
    EXPECT_NEAR(a_actual.y, a_expected.y, 1e-3f) << a_what;
    EXPECT_NEAR(a_actual.z, a_expected.z, 1e-3f) << a_what;
}

TEST(ScreenEdgeTest, APointOutsideGoesToTheEdgeItsDirectionCrosses)
{
    const VisibleArea area = View();
    struct Case
    {
        const char* what;
        engine::Vec3 point;
        engine::Vec3 edge;
    };
    // The result takes the camera's depth, -10, not the point's. For (110, 70) the offset (10, 20)
    // is steeper than the diagonal: 4.5 up gives 10 * 4.5 / 20 = 2.25 across, so x = 102.25. For
    // (80, 40) the offset (-20, -10) meets the left edge 8 across and 4 down, at y = 46.
    const Case cases[] = {
        {"straight above: the top", {100, 90, 3}, {100, 54.5f, -10}},
        {"straight below: the bottom", {100, 0, 0}, {100, 45.5f, -10}},
        {"right", {140, 50, 0}, {108, 50, -10}},
        {"left and a little up", {60, 55, 0}, {92, 51, -10}},
        {"up and right, steeper than the diagonal: the top", {110, 70, 0}, {102.25f, 54.5f, -10}},
        {"down and left, flatter than the diagonal: the left", {80, 40, 0}, {92, 46, -10}},
    };
    for (const Case& row : cases)
        ExpectNear(area.EdgePoint(row.point), row.edge, row.what);
}

TEST(ScreenEdgeTest, InsetsMoveEachEdgeInwards)
{
    const VisibleArea area = View();
    ExpectNear(area.EdgePoint({100, 90, 0}, {1, 0.5f}), {100, 54, -10}, "top");
    ExpectNear(area.EdgePoint({100, 10, 0}, {1, 0.5f}), {100, 46, -10}, "bottom");
    ExpectNear(area.EdgePoint({140, 50, 0}, {1, 0.5f}), {107, 50, -10}, "right");
    ExpectNear(area.EdgePoint({60, 50, 0}, {1, 0.5f}), {93, 50, -10}, "left");
}

TEST(ScreenEdgeTest, TheBorderCountsAsOutside)
{
    const VisibleArea area = View();
    EXPECT_TRUE(area.Contains({100, 50, 0}));
    EXPECT_TRUE(area.Contains({107.99f, 54.49f, 0}));
    for (engine::Vec3 point :
         {engine::Vec3(92, 50, 0), engine::Vec3(108, 50, 0), engine::Vec3(100, 45.5f, 0), engine::Vec3(100, 54.5f, 0)})
        EXPECT_FALSE(area.Contains(point)) << point.x << ", " << point.y;
}

TEST(ScreenEdgeTest, SignedAngleFromUpTurnsCounterClockwise)
{
    EXPECT_FLOAT_EQ(SignedAngleFromUp({0, 1}), 0);
    EXPECT_FLOAT_EQ(SignedAngleFromUp({-1, 0}), 90);
    EXPECT_FLOAT_EQ(SignedAngleFromUp({1, 0}), -90);
    // Straight down could be either sign; it has to come out as +180.
    EXPECT_FLOAT_EQ(SignedAngleFromUp({0, -1}), 180);
    EXPECT_NEAR(SignedAngleFromUp({1, -1}), -135, 1e-3f);
}

} // namespace
} // namespace morvale::test
