/*
 * Drives collider components through scene objects and checks what the physics queries report for
 * points, circles, casts and layer masks. Tests place objects by hand or build them from JSON,
 * change a transform, shape, layer or active flag, and ask again, with At and Names reducing the
 * colliders found to their objects' names. Queries follow straight after a change with no frame
 * between; destruction is the exception and takes a run of Frame first. World and physics belong
 * to the fixture, so each test starts from an empty scene.
 */
#include "engine/physics/components/Collider2D.h"
#include "engine/physics/components/Physics2D.h"
#include "engine/physics/components/PhysicsClasses.h"
#include "engine/platform/Clock.h"
#include "engine/scene/SceneClasses.h"
#include "engine/scene/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine
{
namespace
{

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

constexpr float TOLERANCE = 1e-4f;
// Swept circles stop within a small slop of contact.
constexpr float CAST_TOLERANCE = 0.003f;

// The constructor gives these numbers their names. The JSON in the content test writes 8 as a
// plain number, so it has to change together with OBSTACLE.
constexpr int OBSTACLE = 8;
constexpr int UNIT = 9;

// Context for content made of plain values: a reference to an asset or to another object fails at
// the value that made it. FindAsset returns nothing after Fail, so it relies on Fail leaving by an
// exception.
class NoAssets : public ReadContext
{
public:
    std::shared_ptr<void> FindAsset(std::type_index, const Value& a_name) override { a_name.Fail("no assets here"); }
    void DeferReference(const Value& a_path, std::function<void(Object*)>) override { a_path.Fail("not in a tree"); }
};

// Keeps the query's order and any duplicates, so that ElementsAre on the result checks sorting and
// count as well as membership.
std::vector<std::string> Names(const std::vector<Collider2D*>& a_colliders)
{
    std::vector<std::string> names;
    for (const Collider2D* collider : a_colliders)
        names.push_back(collider->GetObject().name);
    return names;
}

// Dereferences the collider of each hit, so it takes lists of real hits and not the empty result
// of a cast that met nothing.
std::vector<std::string> Names(const std::vector<RaycastHit2D>& a_hits)
{
    std::vector<std::string> names;
    for (const RaycastHit2D& hit : a_hits)
        names.push_back(hit.collider->GetObject().name);
    return names;
}

class Collider2DTest : public ::testing::Test
{
protected:
    // Runs anew for each test, so registering the classes must bear repetition within one process.
    // The layer names go into this fixture's physics, and the static calls such as Physics2D::Mask
    // are expected to find them there.
    Collider2DTest()
    {
        RegisterSceneClasses();
        RegisterPhysicsClasses();
        physics.GetLayers().SetName(OBSTACLE, "Obstacle");
        physics.GetLayers().SetName(UNIT, "Unit");
    }

    // Runs one frame of 1/60 second: first the fixed steps that have fallen due, possibly none,
    // then the updates. Destroyed objects are flushed last, after the rest of the frame has run.
    void Frame()
    {
        m_clock.Advance(1.0 / 60);
        for (int steps = m_clock.FixedStepsDue(); steps > 0; --steps)
        {
            // Made inside the loop, so the scope closes after each step and the clock is back in
            // frame time before Update.
            Clock::FixedStepScope scope(m_clock);
            world.FixedStep();
        }
        world.Update();
        world.LateUpdate();
        world.EndOfFrame();
        world.FlushDestroyed();
    }

    Object& Make(std::string a_name, Vec3 a_position, Object* a_parent = nullptr)
    {
        Object& object = world.CreateObject(std::move(a_name), a_parent);
        object.GetTransform().SetLocalPosition(a_position);
        return object;
    }

    // Returns the collider and not its object; callers reach the object through GetObject or
    // GetTransform.
    CircleCollider2D& Circle(std::string a_name, Vec3 a_position, float a_radius, Object* a_parent = nullptr)
    {
        auto& circle = Make(std::move(a_name), a_position, a_parent).Add<CircleCollider2D>();
        circle.SetRadius(a_radius);
        return circle;
    }

    // Gives the name of the frontmost collider at the point, or an empty string when there is
    // none, so objects under test need names that are not empty.
    std::string At(Vec2 a_point, uint32_t a_mask = Layers::ALL)
    {
        Collider2D* found = physics.OverlapPoint(a_point, a_mask);
        return found ? found->GetObject().name : "";
    }

    Clock m_clock{Clock::EMode::Stepped};
    World world;
    // Declared after the world and therefore destroyed before it: colliders still in the scene
    // when a test ends outlive the physics they were registered with.
    Physics2D physics;
    NoAssets assets;
};

TEST_F(Collider2DTest, PointQueriesFindTheCollidersThereNearestFirst)
{
    // Scale 2 by 1 makes a circle of radius 2: the larger axis counts.
    Circle("Coin", {0, 0, 0}, 1).GetTransform().SetLocalScale({2, 1, 1});

    // Turned 45 degrees: (5.6, 0.6) lies inside only when turned, (5.9, 0) only when not.
    Object& crate = Make("Crate", {5, 0, 0});
    // In the box's own axes (5.6, 0.6) becomes about (0.85, 0), within the half size of 1 by 0.5,
    // while (5.9, 0) becomes about (0.64, -0.64), past the 0.5.
    crate.GetTransform().SetLocalAngle(45);
    crate.Add<BoxCollider2D>().SetSize({2, 1});
    // Made after the crate but nearer to the viewer, so only sorting by depth puts it first.
    Circle("Marker", {5, 0, -1}, 0.3f);

    // An L scaled by 2: its notch is the square from (12, 2) to (16, 6).
    Object& wall = Make("Wall", {10, 0, 0});
    wall.GetTransform().SetLocalScale({2, 2, 1});
    wall.Add<PolygonCollider2D>().SetPoints({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});

    // The offset turns with the object: (2, 0) turned by 90 degrees is (0, 2).
    CircleCollider2D& ring = Circle("Ring", {0, 10, 0}, 0.5f);
    ring.GetTransform().SetLocalAngle(90);
    ring.SetOffset({2, 0});

    struct Case
    {
        Vec2 point;
        std::vector<std::string> found;
    };
    // Names are listed front to back. (2, 10) is where the ring would be if its offset did not
    // turn, and (14, 4) lies in the wall's notch.
    const std::vector<Case> cases{
        {{1.9f, 0}, {"Coin"}}, {{0, 1.5f}, {"Coin"}},         {{2.1f, 0}, {}},     {{5.6f, 0.6f}, {"Crate"}},
        {{5.9f, 0}, {}},       {{5, 0}, {"Marker", "Crate"}}, {{11, 5}, {"Wall"}}, {{15, 1}, {"Wall"}},
        {{14, 4}, {}},         {{0, 12}, {"Ring"}},           {{2, 10}, {}},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(testing::Message() << "at " << row.point.x << ", " << row.point.y);
        EXPECT_THAT(Names(physics.OverlapPointAll(row.point)), ElementsAreArray(row.found));
        EXPECT_EQ(At(row.point), row.found.empty() ? "" : row.found.front());
    }

    std::vector<Collider2D*> found{&ring}; // overwritten, not added to
    // The circle spans x from 1.9 to 5.1, so it reaches the coin's edge at 2. Coin and Crate share
    // depth 0 and are expected in the order they were made; Marker is nearer and comes first.
    EXPECT_EQ(physics.OverlapCircleAll({3.5f, 0}, 1.6f, Layers::ALL, found), 3u);
    EXPECT_THAT(Names(found), ElementsAre("Marker", "Coin", "Crate"));
}

TEST_F(Collider2DTest, CollidersFollowTheirObjectAndItsParents)
{
    Object& cart = Make("Cart", {0, 0, 0});
    CircleCollider2D& wheel = Circle("Wheel", {1, 0, 0}, 0.5f, &cart);
    Transform& wheelTransform = wheel.GetTransform();
    EXPECT_EQ(At({1, 0}), "Wheel");

    wheelTransform.SetLocalPosition(Vec2(2, 0));
    EXPECT_EQ(At({1, 0}), "");
    EXPECT_EQ(At({2, 0}), "Wheel");

    cart.GetTransform().SetLocalPosition(Vec2(0, 5));
    EXPECT_EQ(At({2, 0}), "");
    EXPECT_EQ(At({2, 5}), "Wheel");

    // The wheel's local (2, 0) turns to (0, 2), and the cart's (0, 5) makes it (0, 7). Doubling
    // the cart's scale below gives (0, 4) + (0, 5) = (0, 9) and a radius of 1.
    cart.GetTransform().SetLocalAngle(90);
    EXPECT_EQ(At({0, 7}), "Wheel");

    cart.GetTransform().SetLocalScale({2, 2, 1});
    EXPECT_EQ(At({0, 9}), "Wheel");
    EXPECT_EQ(At({0.9f, 9}), "Wheel") << "the radius scales too";

    Object& truck = Make("Truck", {20, 0, 0});
    // The wheel keeps its local position of (2, 0) and not its place in the world, so it lands at
    // (22, 0). The truck is unscaled, so the radius is 0.5 again and the bounds start at 21.5.
    wheelTransform.SetParent(&truck.GetTransform());
    EXPECT_EQ(At({0, 9}), "");
    EXPECT_EQ(At({22, 0}), "Wheel");

    const std::optional<Box> bounds = wheel.Bounds();
    ASSERT_TRUE(bounds);
    EXPECT_NEAR(bounds->min.x, 21.5f, TOLERANCE);
    EXPECT_NEAR(bounds->max.y, 0.5f, TOLERANCE);
}

TEST_F(Collider2DTest, ShapeChangesTakeEffectAtTheNextQuery)
{
    Object& crate = Make("Crate", {0, 0, 0});
    BoxCollider2D& box = crate.Add<BoxCollider2D>();
    // A new box is 1 by 1 around its object and ends at 0.5. Size 2 moves that edge to 1, and the
    // offset of 5 then makes it span 4 to 6.
    EXPECT_EQ(At({0.9f, 0}), "");
    box.SetSize({2, 2});
    EXPECT_EQ(At({0.9f, 0}), "Crate");
    box.SetOffset({5, 0});
    EXPECT_EQ(At({0.9f, 0}), "");
    EXPECT_EQ(At({5.9f, 0}), "Crate");

    // A scale of 0 leaves no area: the shape goes rather than stay where it was, and comes back with the scale.
    crate.GetTransform().SetLocalScale({0, 0, 1});
    EXPECT_EQ(At({5.9f, 0}), "");
    EXPECT_FALSE(box.Bounds());
    crate.GetTransform().SetLocalScale({1, 1, 1});
    EXPECT_EQ(At({5.9f, 0}), "Crate");

    // Under a turned parent with an uneven scale the box becomes a parallelogram; its corners follow the matrix.
    Object& frame = Make("Frame", {0, 0, 0});
    frame.GetTransform().SetLocalScale({2, 1, 1});
    crate.GetTransform().SetParent(&frame.GetTransform());
    crate.GetTransform().SetLocalAngle(45);
    // Clears the offset of 5 set earlier, so that the corners tested below are those of the 2 by 2
    // box around the crate's origin.
    box.SetOffset({0, 0});
    // This local hides the fixture's world until the end of the test. It maps the crate's own
    // coordinates to world ones, parent included: corner (1, -1) turns to about (1.41, 0) and
    // stretches to (2.83, 0).
    const Affine& world = crate.GetTransform().WorldMatrix();
    for (const Vec2 corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)})
    {
        EXPECT_EQ(At(world.Point(corner * 0.95f)), "Crate");
        EXPECT_EQ(At(world.Point(corner * 1.05f)), "");
    }
}

TEST_F(Collider2DTest, InactiveObjectsAndDisabledCollidersAreNotFound)
{
    Object& parent = Make("Parent", {0, 0, 0});
    CircleCollider2D& coin = Circle("Coin", {0, 0, 0}, 1, &parent);
    Object& object = coin.GetObject();
    ASSERT_EQ(At({0, 0}), "Coin");

    object.SetActive(false);
    EXPECT_EQ(At({0, 0}), "");
    // The shape is taken out of the shape world, not just skipped by the query.
    EXPECT_EQ(physics.Shapes().ShapeCount(), 0u);
    // Moved while off: it comes back where it now is.
    object.GetTransform().SetLocalPosition(Vec2(3, 0));
    object.SetActive(true);
    EXPECT_EQ(At({0, 0}), "");
    EXPECT_EQ(At({3, 0}), "Coin");

    // Switching the parent off hides the coin although its own active flag stays on, so switching
    // the parent on again is enough to bring it back.
    parent.SetActive(false);
    EXPECT_EQ(At({3, 0}), "");
    parent.SetActive(true);
    EXPECT_EQ(At({3, 0}), "Coin");

    coin.SetEnabled(false);
    EXPECT_EQ(At({3, 0}), "");
    EXPECT_THAT(physics.CircleCastAll({0, 0}, 0.5f, {1, 0}), IsEmpty());
    coin.SetEnabled(true);
    EXPECT_EQ(At({3, 0}), "Coin");

    // Triggers are found unless the queries are told otherwise.
    coin.isTrigger = true;
    // The setting is applied when a query runs, so flipping it changes the answer with the
    // collider left untouched.
    physics.queriesHitTriggers = false;
    EXPECT_EQ(At({3, 0}), "");
    physics.queriesHitTriggers = true;
    EXPECT_EQ(At({3, 0}), "Coin");

    object.Destroy();
    // Destroy takes effect when the frame flushes; afterwards both the collider's registration and
    // its shape must be gone.
    Frame();
    EXPECT_EQ(At({3, 0}), "");
    EXPECT_EQ(physics.ColliderCount(), 0u);
    EXPECT_EQ(physics.Shapes().ShapeCount(), 0u);
}

TEST_F(Collider2DTest, LayerMasksAreMadeFromNamesAndFollowTheObjectsLayer)
{
    // The three circles cover the same point at depths 0, 1 and 2, which fixes the order of the
    // names expected below. Ground keeps layer 0, "Default".
    Circle("Rock", {0, 0, 0}, 1).GetObject().SetLayer(OBSTACLE);
    Object& soldier = Circle("Soldier", {0, 0, 1}, 1).GetObject();
    soldier.SetLayer(UNIT);
    Circle("Ground", {0, 0, 2}, 1);

    EXPECT_EQ(Physics2D::NameToLayer("Unit"), UNIT);
    EXPECT_EQ(Physics2D::NameToLayer("Nothing"), -1);
    EXPECT_EQ(Physics2D::Mask({"Obstacle", "Unit"}), Layers::Bit(OBSTACLE) | Layers::Bit(UNIT));

    struct Case
    {
        uint32_t mask;
        std::vector<std::string> found;
    };
    const std::vector<Case> cases{
        {Physics2D::Mask({"Obstacle"}), {"Rock"}},
        {Physics2D::Mask({"Unit", "Default"}), {"Soldier", "Ground"}},
        {Physics2D::Mask({"Nothing"}), {}},
        {Layers::ALL, {"Rock", "Soldier", "Ground"}},
    };
    for (const Case& row : cases)
        EXPECT_THAT(Names(physics.OverlapPointAll({0, 0}, row.mask)), ElementsAreArray(row.found))
            << "mask " << row.mask;

    soldier.SetLayer(OBSTACLE);
    EXPECT_THAT(Names(physics.OverlapPointAll({0, 0}, Physics2D::Mask({"Obstacle"}))), ElementsAre("Rock", "Soldier"));
    EXPECT_THAT(Names(physics.OverlapPointAll({0, 0}, Physics2D::Mask({"Unit"}))), IsEmpty());
}

TEST_F(Collider2DTest, CastsReturnContactsNearestFirst)
{
    // Along the x axis, made out of order: a box whose left face is at 2.5, a circle reaching back to 5.5, and a
    // polygon from 8.5. Off the path, and on it but on another layer, two that must not be met.
    Make("Far", {9, 0, 0}).Add<PolygonCollider2D>().SetPoints({{-0.5f, -1}, {1, -1}, {1, 1}, {-0.5f, 1}});
    Make("Near", {3, 0, 0}).Add<BoxCollider2D>();
    Circle("Middle", {6, 0, 0}, 0.5f);
    Circle("Aside", {6, 3, 0}, 0.5f);
    Circle("Ghost", {4, 0, 0}, 0.5f).GetObject().SetLayer(UNIT);
    const uint32_t mask = ~Layers::Bit(UNIT);

    // The direction has length 2, yet distances stay in world units. The circle's centre stops its
    // radius of 0.5 short of each face: 2.5, 5.5 and 8.5 give 2, 5 and 8, and as fractions of 20,
    // 0.1, 0.25 and 0.4.
    const std::vector<RaycastHit2D> hits = physics.CircleCastAll({0, 0}, 0.5f, {2, 0}, 20, mask);
    ASSERT_THAT(Names(hits), ElementsAre("Near", "Middle", "Far"));
    const float expected[] = {2, 5, 8};
    for (size_t i = 0; i < hits.size(); ++i)
    {
        EXPECT_NEAR(hits[i].distance, expected[i], CAST_TOLERANCE) << i;
        EXPECT_NEAR(hits[i].fraction, expected[i] / 20, CAST_TOLERANCE) << i;
        EXPECT_NEAR(hits[i].point.x, expected[i] + 0.5f, CAST_TOLERANCE) << i;
        EXPECT_NEAR(hits[i].normal.x, -1, TOLERANCE) << i;
    }
    EXPECT_THAT(Names(physics.CircleCastAll({0, 0}, 0.5f, {1, 0}, 4, mask)), ElementsAre("Near"));
    // Without the mask Ghost can be met too, at distance 3, but Near at 2 still comes first.
    EXPECT_EQ(physics.CircleCast({0, 0}, 0.5f, {1, 0}).collider->GetObject().name, "Near");

    const RaycastHit2D ray = physics.Raycast({0, 0}, {1, 0}, 20, mask);
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray.collider->GetObject().name, "Near");
    EXPECT_NEAR(ray.distance, 2.5f, CAST_TOLERANCE);
    EXPECT_THAT(Names(physics.RaycastAll({0, 0}, {1, 0}, 20)), ElementsAre("Near", "Ghost", "Middle", "Far"));
    EXPECT_FALSE(physics.Raycast({0, 0}, {-1, 0}));
    // Starting inside a collider meets it at once.
    EXPECT_NEAR(physics.Raycast({6, 0}, {1, 0}).distance, 0, TOLERANCE);
}

TEST_F(Collider2DTest, ContentBuildsCollidersWithTheirFields)
{
    const Value data = Value::FromJson(R"({
        "name": "Gate", "layer": 8,
        "components": [
            {"class": "Transform", "position": [10, 0, 0]},
            {"class": "BoxCollider2D", "size": [4, 1], "offset": [0, 2], "isTrigger": true}
        ],
        "children": [
            {"name": "Post", "components": [{"class": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]]}]},
            {"name": "Knob", "active": false, "components": [{"class": "CircleCollider2D", "radius": 0.25}]}
        ]
    })",
                                       "gate.json");
    Object& gate = world.Build(data, assets);
    auto* box = gate.Get<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Size(), Vec2(4, 1));
    EXPECT_EQ(box->Offset(), Vec2(0, 2));
    EXPECT_TRUE(box->isTrigger);
    auto* knob = gate.Find("Knob")->Get<CircleCollider2D>();
    EXPECT_EQ(knob->Radius(), 0.25f);
    EXPECT_EQ(gate.Get<Collider2D>(), box) << "the base class finds its shapes";

    // The offset puts the box's centre at (10, 2), so it spans x from 8 to 12. Post gives no
    // position and sits at the gate's (10, 0), its long side running from (11, 0) to (10, 1).
    EXPECT_EQ(At({11.9f, 2}, Physics2D::Mask({"Obstacle"})), "Gate");
    EXPECT_EQ(At({10.2f, 0.2f}), "Post");
    EXPECT_EQ(At({10.8f, 0.8f}), "") << "outside the triangle's long side";
    EXPECT_EQ(At({10, 0}), "Post");
    gate.Find("Knob")->SetActive(true);
    // Post and Knob lie at the same depth, so their order is left open.
    EXPECT_THAT(Names(physics.OverlapPointAll({10, 0})), UnorderedElementsAre("Post", "Knob"));

    // A copy has shapes of its own, which move with it.
    Object& copy = world.Copy(gate);
    // Renamed because At tells colliders apart by name alone.
    copy.name = "Copy";
    copy.GetTransform().SetLocalPosition(Vec2(30, 0));
    EXPECT_EQ(At({31.9f, 2}), "Copy");
    EXPECT_EQ(At({11.9f, 2}), "Gate");
    // Three colliders in each tree: gate, post and knob.
    EXPECT_EQ(physics.ColliderCount(), 6u);

    // A circle has no "size", and a field the class does not know must stop the build instead of
    // being ignored.
    const Value typo = Value::FromJson(R"({"components": [{"class": "CircleCollider2D", "size": [1, 1]}]})", "t.json");
    EXPECT_THROW(world.Build(typo, assets), ContentError);
}

} // namespace
} // namespace engine
