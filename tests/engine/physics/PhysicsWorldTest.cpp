#include "engine/physics/PhysicsWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace engine
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();
// b2ShapeCast stops within half a slop of contact.
constexpr float CAST_TOLERANCE = 0.003f;

// An L: a bar along the bottom and a post up the left side; its notch is the square above the bar's right end.
const std::vector<Vec2> L_SHAPE{{0, 10}, {3, 10}, {3, 11}, {1, 11}, {1, 13}, {0, 13}};
// A U standing on a base from y 10 to 11, with arms from x 10 to 11 and 12 to 13 up to y 13.
const std::vector<Vec2> U_SHAPE{{10, 10}, {13, 10}, {13, 13}, {12, 13}, {12, 11}, {11, 11}, {11, 13}, {10, 13}};

std::vector<Vec2> RegularPolygon(Vec2 a_centre, float a_radius, int a_count)
{
    std::vector<Vec2> points;
    for (int i = 0; i < a_count; ++i)
    {
        const float angle = 360.0f * static_cast<float>(i) / static_cast<float>(a_count) * DEG_TO_RAD;
        points.push_back(a_centre + a_radius * Vec2(std::cos(angle), std::sin(angle)));
    }
    return points;
}

/// The user values of the shapes found, which the tests use as names.
std::vector<uint64_t> Values(const PhysicsWorld& a_world, const std::vector<ShapeHandle>& a_shapes)
{
    std::vector<uint64_t> values;
    for (ShapeHandle shape : a_shapes)
        values.push_back(a_world.UserValue(shape));
    std::sort(values.begin(), values.end());
    return values;
}

std::vector<uint64_t> Values(const PhysicsWorld& a_world, const std::vector<CastHit>& a_hits)
{
    std::vector<uint64_t> values;
    for (const CastHit& hit : a_hits)
        values.push_back(a_world.UserValue(hit.shape));
    return values;
}

enum EShape : uint64_t
{
    CIRCLE = 1,
    BOX,
    UPRIGHT_BOX,
    TRIANGLE,
    L,
    U,
    DODECAGON,
};

/// One shape of each kind, far enough apart that no two share a point.
void AddOneOfEach(PhysicsWorld& a_world)
{
    ASSERT_TRUE(a_world.AddCircle({0, 0}, 1, 0, CIRCLE));
    ASSERT_TRUE(a_world.AddBox({4, 0}, {2, 1}, 0, 0, BOX));
    // A long thin box stood upright: 0.2 wide and 2 high.
    ASSERT_TRUE(a_world.AddBox({8, 0}, {2, 0.2f}, 90, 0, UPRIGHT_BOX));
    // Clockwise on purpose.
    const std::vector<Vec2> triangle{{10, 0}, {10, 2}, {12, 0}};
    ASSERT_TRUE(a_world.AddPolygon(triangle, 0, TRIANGLE));
    ASSERT_TRUE(a_world.AddPolygon(L_SHAPE, 0, L));
    ASSERT_TRUE(a_world.AddPolygon(U_SHAPE, 0, U));
    // Convex but with more points than one convex piece can hold. Corners at every 30 degrees from 0.
    ASSERT_TRUE(a_world.AddPolygon(RegularPolygon({20, 0}, 1, 12), 0, DODECAGON));
}

struct PointCase
{
    Vec2 point;
    std::vector<uint64_t> expected;
};

TEST(PhysicsWorld, FindsTheShapesContainingAPoint)
{
    PhysicsWorld world;
    AddOneOfEach(world);
    ASSERT_EQ(world.ShapeCount(), 7u);

    const std::vector<PointCase> cases{
        {{0.5f, 0.5f}, {CIRCLE}},
        {{0.75f, 0.75f}, {}}, // inside the circle's box, outside the circle
        {{0, -1}, {CIRCLE}},  // on the edge
        {{4.9f, 0.4f}, {BOX}},
        {{4, 0.6f}, {}},
        {{8, 0.9f}, {UPRIGHT_BOX}},
        {{8.9f, 0}, {}}, // where the box would reach unturned
        {{10.5f, 0.5f}, {TRIANGLE}},
        {{11.5f, 1.5f}, {}}, // beyond the slanted side
        {{0.5f, 12}, {L}},
        {{2.5f, 10.5f}, {L}},
        {{2, 12}, {}}, // the L's notch
        {{10.5f, 12}, {U}},
        {{12.5f, 12}, {U}},
        {{11.5f, 10.5f}, {U}},
        {{11.5f, 12}, {}}, // between the U's arms
        {{11.5f, 13.5f}, {}},
        {{20, 0.99f}, {DODECAGON}},
        {{20.7f, 0.7f}, {}}, // 0.99 out, at 45 degrees: past the side between two corners
        {{-19, 0.5f}, {}},
        {{19.05f, 0}, {DODECAGON}},
    };
    std::vector<ShapeHandle> found{ShapeHandle{99, 99}}; // reused, so it must be emptied first
    for (const PointCase& row : cases)
    {
        world.OverlapPoint(row.point, Layers::ALL, found);
        EXPECT_EQ(Values(world, found), row.expected) << "at " << row.point.x << ", " << row.point.y;
    }
}

struct CircleCase
{
    std::string what;
    Vec2 centre;
    float radius;
    std::vector<uint64_t> expected;
};

TEST(PhysicsWorld, FindsTheShapesACircleOverlaps)
{
    PhysicsWorld world;
    AddOneOfEach(world);

    const std::vector<CircleCase> cases{
        {"reaching the circle and the box", {2, 0}, 1.01f, {CIRCLE, BOX}},
        {"in the gap between them", {2, 0}, 0.9f, {}},
        {"near a box corner, outside it", {5.5f, 1}, 0.6f, {}},
        {"reaching a box corner", {5.5f, 1}, 0.71f, {BOX}},
        {"wholly inside the U's arm", {10.5f, 12}, 0.2f, {U}},
        {"in the U's notch, clear of it", {11.5f, 12}, 0.3f, {}},
        {"in the U's notch, reaching its arms", {11.5f, 12}, 0.6f, {U}},
        {"in the L's notch, clear of it", {2, 12}, 0.9f, {}},
        {"wholly inside the dodecagon", {20, 0}, 0.5f, {DODECAGON}},
        {"around the whole L", {1.5f, 11.5f}, 3, {L}},
        {"a point, inside", {4, 0}, 0, {BOX}},
        {"a point, outside", {6, 0}, 0, {}},
        {"negative", {4, 0}, -1, {}},
        {"infinite", {4, 0}, INF, {CIRCLE, BOX, UPRIGHT_BOX, TRIANGLE, L, U, DODECAGON}},
    };
    for (const CircleCase& row : cases)
        EXPECT_EQ(Values(world, world.OverlapCircle(row.centre, row.radius)), row.expected) << row.what;
}

TEST(PhysicsWorld, LayerMasksLeaveOtherLayersOut)
{
    PhysicsWorld world;
    ASSERT_TRUE(world.layers.SetName(8, "Obstacle"));
    ASSERT_TRUE(world.layers.SetName(9, "Unit"));
    const ShapeHandle rock = world.AddBox({1, 0}, {1, 1}, 0, world.layers.NameToLayer("Obstacle"), 1);
    const ShapeHandle soldier = world.AddCircle({-1, 0}, 0.5f, world.layers.NameToLayer("Unit"), 2);
    const ShapeHandle floor = world.AddBox({0, -1}, {4, 0.5f}, 0, 0, 3);
    ASSERT_TRUE(rock && soldier && floor);
    EXPECT_EQ(world.Layer(rock), 8);

    const Layers& layers = world.layers;
    EXPECT_EQ(Values(world, world.OverlapCircle({0, 0}, 2, Layers::ALL)), (std::vector<uint64_t>{1, 2, 3}));
    EXPECT_EQ(Values(world, world.OverlapCircle({0, 0}, 2, layers.Mask("Obstacle"))), (std::vector<uint64_t>{1}));
    EXPECT_EQ(Values(world, world.OverlapCircle({0, 0}, 2, layers.Mask("Obstacle", "Default"))),
              (std::vector<uint64_t>{1, 3}));
    EXPECT_THAT(world.OverlapCircle({0, 0}, 2, 0), IsEmpty());
    EXPECT_THAT(world.OverlapPoint({1, 0}, layers.Mask("Unit")), IsEmpty());
    EXPECT_THAT(world.CircleCastAll({-5, 0}, 0.1f, {1, 0}, 10, layers.Mask("Unit")), ElementsAre(testing::_));

    // A shape's layer can change in place.
    ASSERT_TRUE(world.SetLayer(soldier, 8));
    EXPECT_EQ(Values(world, world.OverlapCircle({0, 0}, 2, layers.Mask("Obstacle"))), (std::vector<uint64_t>{1, 2}));
    EXPECT_FALSE(world.SetLayer(soldier, 32));
    EXPECT_EQ(world.Layer(soldier), 8);
}

TEST(PhysicsWorld, CircleCastMeetsEachShapeOnceNearestFirst)
{
    PhysicsWorld world;
    // Added far one first, so that the order comes from the distances.
    const ShapeHandle far = world.AddBox({6.5f, 0}, {1, 1}, 0, 0, 2);
    const ShapeHandle near = world.AddBox({3.5f, 0}, {1, 1}, 0, 0, 1);
    world.AddBox({4, 2}, {1, 1}, 0, 0, 3);  // beside the path: the circle passes 1 below it
    world.AddBox({12, 0}, {1, 1}, 0, 0, 4); // past the end

    std::vector<CastHit> hits;
    world.CircleCastAll({0, 0}, 0.5f, {1, 0}, 10, Layers::ALL, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].shape, near);
    EXPECT_NEAR(hits[0].distance, 2.5f, CAST_TOLERANCE);
    EXPECT_NEAR(hits[0].fraction, 0.25f, CAST_TOLERANCE);
    EXPECT_NEAR(hits[0].point.x, 3, CAST_TOLERANCE);
    EXPECT_NEAR(hits[0].point.y, 0, CAST_TOLERANCE);
    EXPECT_NEAR(hits[0].normal.x, -1, 1e-4f);
    EXPECT_NEAR(hits[0].normal.y, 0, 1e-4f);
    EXPECT_EQ(hits[1].shape, far);
    EXPECT_NEAR(hits[1].distance, 5.5f, CAST_TOLERANCE);

    // Widened, the circle reaches the box beside the path, in between the two.
    world.CircleCastAll({0, 0}, 1.6f, {1, 0}, 9, Layers::ALL, hits);
    EXPECT_EQ(Values(world, hits), (std::vector<uint64_t>{1, 3, 2}));

    // The same path as a ray.
    world.RaycastAll({0, 0}, {1, 0}, 10, Layers::ALL, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_NEAR(hits[0].distance, 3, 1e-4f);
    EXPECT_NEAR(hits[1].distance, 6, 1e-4f);
}

struct CastCase
{
    std::string what;
    Vec2 origin;
    float radius;
    Vec2 direction;
    float distance;
    float expectedDistance;
    Vec2 expectedNormal; // not checked when 0
};

TEST(PhysicsWorld, CastDistancesAndNormalsMatchTheGeometry)
{
    const float cornerRise = std::sqrt(0.6f * 0.6f - 0.5f * 0.5f);
    const float diagonal = std::sqrt(2.0f);
    const std::vector<CastCase> cases{
        {"onto a circle", {0, -10}, 0.5f, {0, 1}, 20, 10 - 1 - 0.5f, {0, -1}},
        {"a ray onto a circle", {0, -10}, 0, {0, 1}, 20, 9, {0, -1}},
        {"onto a box face, the direction unnormalised", {-10, 4}, 0.25f, {3, 0}, 20, 10 + 3 - 0.25f, {-1, 0}},
        {"diagonally onto a box corner", {2, 2}, 0.5f, {1, 1}, 20, (3 - 2) * diagonal - 0.5f, {}},
        {"onto the 45 degree box's corner, head on", {20, 5}, 0.5f, {0, -1}, 20, 5 - diagonal - 0.5f, {}},
        {"into the U's notch, down to its floor", {11.5f, 15}, 0.4f, {0, -1}, 20, 15 - 11 - 0.4f, {0, 1}},
        {"a ray into the U's notch", {11.5f, 15}, 0, {0, -1}, 20, 4, {0, 1}},
        {"too wide for the U's notch: onto its two inner corners",
         {11.5f, 15},
         0.6f,
         {0, -1},
         20,
         15 - 13 - cornerRise,
         {}},
        {"onto the dodecagon's corner", {36, 0}, 0.5f, {-1, 0}, 20, 36 - 31 - 0.5f, {1, 0}},
        {"a very long ray from far away", {-1e6f, 4}, 0, {1, 0}, INF, 1e6f + 3, {-1, 0}},
    };

    PhysicsWorld world;
    world.AddCircle({0, 0}, 1);
    world.AddBox({4, 4}, {2, 2}, 0);
    world.AddBox({20, 0}, {2, 2}, 45);
    world.AddPolygon(U_SHAPE);
    world.AddPolygon(RegularPolygon({30, 0}, 1, 12));
    for (const CastCase& row : cases)
    {
        const std::vector<CastHit> hits =
            world.CircleCastAll(row.origin, row.radius, row.direction, row.distance, Layers::ALL);
        ASSERT_FALSE(hits.empty()) << row.what;
        const CastHit& hit = hits.front();
        // The far ray's distance is a float near a million, which resolves only to 1/16.
        const float tolerance = row.origin.x < -1000 ? 0.07f : CAST_TOLERANCE;
        EXPECT_NEAR(hit.distance, row.expectedDistance, tolerance) << row.what;
        const Vec2 centre = row.origin + glm::normalize(row.direction) * hit.distance;
        EXPECT_NEAR(glm::distance(hit.point, centre), row.radius, tolerance) << row.what << ": the point is on the rim";
        if (row.expectedNormal != Vec2(0, 0))
        {
            EXPECT_NEAR(hit.normal.x, row.expectedNormal.x, 1e-3f) << row.what;
            EXPECT_NEAR(hit.normal.y, row.expectedNormal.y, 1e-3f) << row.what;
        }
    }
}

TEST(PhysicsWorld, CastStartingInsideMeetsThatShapeAtDistanceZero)
{
    PhysicsWorld world;
    const ShapeHandle start = world.AddBox({0, 0}, {2, 2}, 0, 0, 1);
    world.AddBox({5.5f, 0}, {1, 1}, 0, 0, 2);
    const ShapeHandle u = world.AddPolygon(U_SHAPE, 0, 3);

    for (float radius : {0.0f, 0.3f})
    {
        const std::vector<CastHit> hits = world.CircleCastAll({0.5f, 0}, radius, {1, 0}, 10);
        ASSERT_EQ(hits.size(), 2u) << radius;
        EXPECT_EQ(hits[0].shape, start);
        EXPECT_EQ(hits[0].distance, 0);
        EXPECT_EQ(hits[0].fraction, 0);
        EXPECT_EQ(hits[0].point, Vec2(0.5f, 0));
        EXPECT_EQ(hits[0].normal, Vec2(-1, 0));
        EXPECT_NEAR(hits[1].distance, 5 - 0.5f - radius, CAST_TOLERANCE);
    }

    // Inside a concave outline and clear of its edges still counts, though the cast then leaves through an edge.
    const std::vector<CastHit> inArm = world.CircleCastAll({10.5f, 12}, 0.2f, {0, 1}, 5);
    ASSERT_EQ(inArm.size(), 1u);
    EXPECT_EQ(inArm[0].shape, u);
    EXPECT_EQ(inArm[0].distance, 0);

    // Touching counts as inside; so does a ray that starts on an edge.
    EXPECT_THAT(Values(world, world.CircleCastAll({-2.5f, 0}, 1.5f, {-1, 0}, 5)), ElementsAre(1));
    EXPECT_THAT(Values(world, world.RaycastAll({1, 0}, {1, 0}, 10)), ElementsAre(1, 2));
    EXPECT_THAT(Values(world, world.RaycastAll({-1, 0}, {-1, 0}, 10)), ElementsAre(1));
}

TEST(PhysicsWorld, ShapesAreFoundWhereTheyWereMovedTo)
{
    PhysicsWorld world;
    const ShapeHandle circle = world.AddCircle({0, 0}, 1, 0, 7);
    const ShapeHandle box = world.AddBox({10, 0}, {1, 1}, 0);

    // A nudge smaller than the tree's margin, and a jump far past it.
    ASSERT_TRUE(world.Translate(circle, {0.05f, 0}));
    EXPECT_THAT(world.OverlapPoint({1.04f, 0}), ElementsAre(circle));
    EXPECT_THAT(world.OverlapPoint({-0.96f, 0}), IsEmpty());
    ASSERT_TRUE(world.Translate(circle, {100, 100}));
    EXPECT_THAT(world.OverlapPoint({0, 0}), IsEmpty());
    EXPECT_THAT(world.OverlapPoint({100, 100}), ElementsAre(circle));
    const std::optional<Box> bounds = world.Bounds(circle);
    ASSERT_TRUE(bounds);
    EXPECT_NEAR(bounds->min.x, 99.05f, 1e-4f);
    EXPECT_NEAR(bounds->max.y, 101, 1e-4f);

    ASSERT_TRUE(world.SetBox(box, {10, 5}, {1, 1}, 45));
    EXPECT_THAT(world.OverlapPoint({10, 0}), IsEmpty());
    EXPECT_THAT(world.OverlapPoint({10, 5.7f}), ElementsAre(box)) << "the turned box's top corner";
    ASSERT_EQ(world.RaycastAll({10, -10}, {0, 1}, 30).size(), 1u);
    EXPECT_NEAR(world.RaycastAll({10, -10}, {0, 1}, 30)[0].distance, 15 - std::sqrt(0.5f), 1e-4f);

    // A shape may change its kind, and keeps its handle, layer and value.
    ASSERT_TRUE(world.SetPolygon(circle, U_SHAPE));
    EXPECT_THAT(world.OverlapPoint({100, 100}), IsEmpty());
    EXPECT_THAT(world.OverlapPoint({10.5f, 12}), ElementsAre(circle));
    EXPECT_THAT(world.OverlapPoint({11.5f, 12}), IsEmpty());
    EXPECT_EQ(world.UserValue(circle), 7u);
    ASSERT_TRUE(world.Translate(circle, {-10, -10}));
    EXPECT_THAT(world.OverlapPoint({0.5f, 2}), ElementsAre(circle));
    EXPECT_THAT(world.OverlapPoint({1.5f, 2}), IsEmpty());
    ASSERT_TRUE(world.SetCircle(circle, {3, 3}, 0.5f));
    EXPECT_THAT(world.OverlapCircle({3, 3.9f}, 0.5f), ElementsAre(circle));

    // Refused input leaves the shape where it was.
    EXPECT_FALSE(world.SetCircle(circle, {NaN, 0}, 1));
    EXPECT_FALSE(world.SetPolygon(circle, std::vector<Vec2>{{0, 0}, {1, 1}}));
    EXPECT_FALSE(world.Translate(circle, {INF, 0}));
    EXPECT_FALSE(world.Translate(circle, {2e9f, 0}));
    EXPECT_THAT(world.OverlapPoint({3, 3}), ElementsAre(circle));
}

TEST(PhysicsWorld, RemovedShapesAreGoneAndTheirHandlesStale)
{
    PhysicsWorld world;
    const ShapeHandle first = world.AddCircle({0, 0}, 1, 0, 1);
    const ShapeHandle second = world.AddPolygon(L_SHAPE, 0, 2);
    ASSERT_TRUE(world.Remove(first));
    EXPECT_FALSE(world.Remove(first));
    EXPECT_FALSE(world.Contains(first));
    EXPECT_EQ(world.ShapeCount(), 1u);
    EXPECT_THAT(world.OverlapPoint({0, 0}), IsEmpty());
    EXPECT_THAT(world.CircleCastAll({-5, 0}, 0.5f, {1, 0}, 10), IsEmpty());

    // The new shape takes the freed slot, yet the old handle does not reach it.
    const ShapeHandle third = world.AddCircle({0, 0}, 1, 0, 3);
    EXPECT_EQ(third.index, first.index);
    EXPECT_NE(third, first);
    EXPECT_FALSE(world.Contains(first));
    EXPECT_EQ(world.UserValue(first), 0u);
    EXPECT_EQ(world.Layer(first), -1);
    EXPECT_FALSE(world.Bounds(first));
    EXPECT_FALSE(world.SetCircle(first, {5, 5}, 1));
    EXPECT_FALSE(world.Translate(first, {5, 5}));
    EXPECT_FALSE(world.Remove(first));
    EXPECT_THAT(world.OverlapPoint({0, 0}), ElementsAre(third));

    ASSERT_TRUE(world.Remove(second));
    EXPECT_THAT(world.OverlapPoint({0.5f, 12}), IsEmpty());
    EXPECT_FALSE(world.Remove(ShapeHandle{}));
    EXPECT_FALSE(world.Remove(ShapeHandle{1000, 1}));
}

TEST(PhysicsWorld, RefusesShapesThatAreNotFiniteOrHaveNoArea)
{
    const std::vector<std::pair<std::string, std::vector<Vec2>>> polygons{
        {"no points", {}},
        {"one point", {{1, 1}}},
        {"two points", {{0, 0}, {1, 0}}},
        {"three in a line", {{0, 0}, {1, 1}, {2, 2}}},
        {"one point thrice", {{1, 1}, {1, 1}, {1, 1}}},
        {"a triangle but for a repeated point", {{0, 0}, {1, 0}, {1, 0}, {0, 0}}},
        {"NaN", {{0, 0}, {1, 0}, {NaN, 1}}},
        {"infinite", {{0, 0}, {1, 0}, {0, INF}}},
        {"out of range", {{0, 0}, {1, 0}, {0, 1e20f}}},
        {"ten points in a line", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}}},
    };
    PhysicsWorld world;
    for (const auto& [what, points] : polygons)
        EXPECT_FALSE(world.AddPolygon(points)) << what;

    EXPECT_FALSE(world.AddCircle({NaN, 0}, 1));
    EXPECT_FALSE(world.AddCircle({0, 0}, NaN));
    EXPECT_FALSE(world.AddCircle({0, 0}, -1));
    EXPECT_FALSE(world.AddCircle({0, 0}, INF));
    EXPECT_FALSE(world.AddCircle({0, 0}, 1, 32));
    EXPECT_FALSE(world.AddCircle({0, 0}, 1, -1));
    EXPECT_FALSE(world.AddBox({0, 0}, {0, 1}, 0));
    EXPECT_FALSE(world.AddBox({0, 0}, {1, 1}, NaN));
    EXPECT_FALSE(world.AddBox({0, 0}, {1, INF}, 0));
    EXPECT_EQ(world.ShapeCount(), 0u);

    // Either winding, a closing repeat of the first point, and a negative size are all fine.
    EXPECT_TRUE(world.AddPolygon(std::vector<Vec2>{{0, 0}, {0, 1}, {1, 0}, {0, 0}}));
    EXPECT_TRUE(world.AddBox({0, 0}, {-1, 1}, 0));
    EXPECT_TRUE(world.AddCircle({0, 0}, 0));
    EXPECT_EQ(world.ShapeCount(), 3u);
}

TEST(PhysicsWorld, QueriesWithDegenerateInputFindNothingOrOnlyWhatIsThere)
{
    PhysicsWorld world;
    const ShapeHandle box = world.AddBox({0, 0}, {2, 2}, 0);
    world.AddBox({5, 0}, {1, 1}, 0);

    EXPECT_THAT(world.OverlapPoint({NaN, 0}), IsEmpty());
    EXPECT_THAT(world.OverlapPoint({INF, INF}), IsEmpty());
    EXPECT_THAT(world.OverlapCircle({0, NaN}, 1), IsEmpty());
    EXPECT_THAT(world.OverlapCircle({0, 0}, NaN), IsEmpty());

    const std::vector<std::pair<std::string, std::vector<CastHit>>> empty{
        {"NaN origin", world.CircleCastAll({NaN, 0}, 0.5f, {1, 0}, 10)},
        {"infinite origin", world.CircleCastAll({-INF, 0}, 0.5f, {1, 0}, 10)},
        {"NaN radius", world.CircleCastAll({-3, 0}, NaN, {1, 0}, 10)},
        {"negative radius", world.CircleCastAll({-3, 0}, -1, {1, 0}, 10)},
        {"NaN direction", world.CircleCastAll({-3, 0}, 0.5f, {NaN, 1}, 10)},
        {"infinite direction", world.CircleCastAll({-3, 0}, 0.5f, {INF, 0}, 10)},
        {"NaN distance", world.CircleCastAll({-3, 0}, 0.5f, {1, 0}, NaN)},
        {"zero direction, nothing there", world.CircleCastAll({-3, 0}, 0.5f, {0, 0}, 10)},
        {"zero distance, nothing there", world.RaycastAll({-3, 0}, {1, 0}, 0)},
        {"negative distance", world.RaycastAll({-3, 0}, {1, 0}, -5)},
    };
    for (const auto& [what, hits] : empty)
        EXPECT_THAT(hits, IsEmpty()) << what;

    // With nowhere to go, a cast meets only what it starts in.
    for (const std::vector<CastHit>& hits :
         {world.CircleCastAll({0.5f, 0}, 0.5f, {0, 0}, 10), world.CircleCastAll({0.5f, 0}, 0.5f, {1, 0}, 0)})
    {
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].shape, box);
        EXPECT_EQ(hits[0].distance, 0);
    }

    // A direction so short that its square is 0 in a float still has a direction.
    const std::vector<CastHit> tiny = world.RaycastAll({-3, 0}, {1e-30f, 0}, 10);
    ASSERT_EQ(tiny.size(), 2u);
    EXPECT_NEAR(tiny[0].distance, 2, 1e-4f);

    // An infinite sweep reaches everything ahead, however far.
    const ShapeHandle distant = world.AddCircle({1e5f, 0}, 10);
    const std::vector<CastHit> all = world.RaycastAll({-3, 0}, {1, 0});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2].shape, distant);
    EXPECT_NEAR(all[2].distance, 1e5f + 3 - 10, 0.02f);
    EXPECT_EQ(all[2].fraction, 0);
}

TEST(PhysicsWorld, ConcaveOutlinesOfManyPointsWork)
{
    // A ten-pointed star: concave, and with more points than a convex piece holds.
    std::vector<Vec2> star;
    for (int i = 0; i < 10; ++i)
    {
        const float angle = (90 + 36 * static_cast<float>(i)) * DEG_TO_RAD;
        const float radius = i % 2 == 0 ? 2.0f : 0.8f;
        star.push_back(radius * Vec2(std::cos(angle), std::sin(angle)));
    }
    PhysicsWorld world;
    const ShapeHandle shape = world.AddPolygon(star);
    ASSERT_TRUE(shape);
    EXPECT_THAT(world.OverlapPoint({0, 1.9f}), ElementsAre(shape)) << "the top point";
    EXPECT_THAT(world.OverlapPoint({0, 0}), ElementsAre(shape));
    // Between two points: 1.0 out towards the inner corner that lies 0.8 out.
    EXPECT_THAT(world.OverlapPoint(Vec2(std::cos(126 * DEG_TO_RAD), std::sin(126 * DEG_TO_RAD))), IsEmpty());
    EXPECT_THAT(world.OverlapPoint(0.7f * Vec2(std::cos(126 * DEG_TO_RAD), std::sin(126 * DEG_TO_RAD))),
                ElementsAre(shape));

    const std::vector<CastHit> hits = world.RaycastAll({0, 5}, {0, -1}, 10);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, 3, 1e-4f);
}

} // namespace
} // namespace engine
