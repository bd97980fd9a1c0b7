/*
 * Checks how the collider store turns lists of plain numbers into physics colliders, and how it
 * pools them. The tests add shape sets first, then ask for one by its index in the order of
 * adding; releasing it empties the set and parks its colliders under the store for a later
 * request. Point queries on the fixture's physics world show which shapes really stand where,
 * beyond what the set's own lists say.
 */
#include "world/combat/EntityColliderStore.h"
#include "WorldFixture.h"
#include "engine/physics/components/Collider2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <limits>

namespace morvale::test
{
namespace
{

// The count of numbers picks the shape: one is a circle's radius, three are a box's turn in
// degrees, width and height, and seven are a polygon's turn and three x, y points. Counts of 0, 2
// and 4 serve here as unknown layouts.
stc_MatchData::Collider Shape(glm::vec2 a_offset, std::vector<float> a_data)
{
    return {a_offset, std::move(a_data)};
}

class EntityColliderStoreTest : public WorldFixture
{
protected:
    EntityColliderStoreTest()
    {
        store = &world.CreateObject("EntityColliders").Add<EntityColliderStore>();
        store->Init();
    }

    // Collider objects are named after their kind, so the name tells which shape was hit; an empty
    // string means no obstacle covers the point.
    std::string HitAt(glm::vec2 a_point)
    {
        engine::Collider2D* found = physics.OverlapPoint(a_point, engine::Physics2D::Mask({"Obstacle"}));
        return found ? found->GetObject().name : "";
    }

    EntityColliderStore* store = nullptr;
};

TEST_F(EntityColliderStoreTest, HitRadiusComesFromTheFirstShapeOnly)
{
    struct Case
    {
        const char* what;
        std::vector<stc_MatchData::Collider> shapes;
        float radius;
    };
    // The polygon's vertices lie 1, 2 and 1 from its own origin, hence 1. An unknown first shape
    // gives the largest float and does not fall through to the circle behind it, while a set
    // without shapes gives 0.
    const std::vector<Case> cases{
        {"circle", {Shape({4, 4}, {2.5f})}, 2.5f},
        {"box: its smaller full side", {Shape({0, 0}, {30, 3, 1})}, 1},
        {"polygon: nearest vertex, offset and turn ignored", {Shape({9, 9}, {45, 1, 0, 0, 2, -1, 0})}, 1},
        {"unknown layout first", {Shape({0, 0}, {1, 2, 3, 4}), Shape({0, 0}, {1})}, 3.4028235e38f},
        {"no data at all", {Shape({0, 0}, {})}, std::numeric_limits<float>::max()},
        {"later shapes do not count", {Shape({0, 0}, {5}), Shape({0, 0}, {0.5f})}, 5},
        {"no shapes", {}, 0},
    };
    // One call adds one set, so a row's index is also its id.
    for (const Case& row : cases)
        store->AddColliderData({row.shapes});
    for (size_t id = 0; id < cases.size(); ++id)
        EXPECT_EQ(store->GetHitRadius(static_cast<uint16_t>(id)), cases[id].radius) << cases[id].what;
    EXPECT_EQ(store->GetHitRadius(static_cast<uint16_t>(cases.size())), 0) << "an id beyond the sets";
}

TEST_F(EntityColliderStoreTest, ASetBuildsEveryKnownShapeOnTheObstacleLayerAndSkipsUnknownOnes)
{
    store->AddColliderData({{Shape({0, 0}, {1})}});
    // The four-number shape stands in the middle to show that skipping it does not lose the shapes
    // after it.
    store->AddColliderData({{Shape({2, 0}, {30, 3, 1}), Shape({0, 0}, {1, 2, 3, 4}), Shape({-2, 0}, {0.5f}),
                             Shape({0, 5}, {0, 1, 0, 0, 2, -1, 0})}});

    EntityColliders* set = store->GetEntityColliders(1);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->colliderId, 1);
    EXPECT_EQ(set->GetObject().name, "EntityCollider");
    EXPECT_EQ(set->GetObject().Layer(), OBSTACLE_LAYER);
    ASSERT_EQ(set->boxColliders.size(), 1u);
    ASSERT_EQ(set->circleColliders.size(), 1u);
    ASSERT_EQ(set->polygonColliders.size(), 1u);

    engine::BoxCollider2D& box = *set->boxColliders[0];
    EXPECT_EQ(box.Size(), glm::vec2(3, 1));
    EXPECT_EQ(box.GetTransform().LocalPosition(), glm::vec3(2, 0, 0));
    EXPECT_EQ(box.GetTransform().LocalEuler(), glm::vec3(0, 0, 30));
    EXPECT_EQ(box.GetTransform().Parent(), &set->GetTransform());
    EXPECT_EQ(set->circleColliders[0]->Radius(), 0.5f);
    EXPECT_EQ(set->polygonColliders[0]->Points(), (std::vector<glm::vec2>{{1, 0}, {0, 2}, {-1, 0}}));
    for (engine::Collider2D* collider : std::initializer_list<engine::Collider2D*>{&box, set->circleColliders[0].Get(),
                                                                                   set->polygonColliders[0].Get()})
    {
        EXPECT_TRUE(collider->Enabled());
        EXPECT_EQ(collider->GetObject().Layer(), OBSTACLE_LAYER);
    }

    // Hung under a building at (10, 0), the shapes stand where the server has them.
    engine::Object& building = world.CreateObject("Building");
    building.GetTransform().SetLocalPosition(glm::vec3(10, 0, 0));
    // The hits below lie at the building's place plus each offset, so the set must keep its local
    // position under the new parent.
    set->GetTransform().SetParent(&building.GetTransform());
    // The box's centre is at (12, 0), so the point is (1.2, 0.6) away from it. Turned back by 30
    // degrees that is about (1.34, -0.08), within the half size of 1.5 by 0.5; an unturned box
    // would end at 0.5 in height.
    EXPECT_EQ(HitAt({13.2f, 0.6f}), "BoxCollider") << "turned by 30 degrees, the box reaches here";
    EXPECT_EQ(HitAt({8, 0.3f}), "CircleCollider");
    EXPECT_EQ(HitAt({10, 5.5f}), "PolygonCollider");
    EXPECT_EQ(HitAt({10, 0}), "");
}

TEST_F(EntityColliderStoreTest, AnIdBeyondTheSetsGivesNoneAndASetOfUnknownShapesComesBackEmpty)
{
    EXPECT_EQ(store->GetEntityColliders(0), nullptr) << "no sets yet";
    store->AddColliderData({{Shape({0, 0}, {1, 2})}});
    // An empty set still takes an id, here 1, so callers get null only for an id that was never
    // added.
    store->AddColliderData({});
    EXPECT_EQ(store->GetEntityColliders(2), nullptr);
    for (uint16_t id : {0, 1})
    {
        EntityColliders* set = store->GetEntityColliders(id);
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->ColliderCount(), 0u);
    }
}

TEST_F(EntityColliderStoreTest, ReleasedSetsAreReusedLastInFirstOutWithoutNewObjects)
{
    store->AddColliderData({{Shape({0, 0}, {1}), Shape({0, 0}, {0, 2, 2})}});
    store->AddColliderData({{Shape({0, 0}, {0, 4, 4})}});
    engine::Object& building = world.CreateObject("Building");

    EntityColliders* first = store->GetEntityColliders(0);
    EntityColliders* second = store->GetEntityColliders(1);
    first->GetTransform().SetParent(&building.GetTransform());
    engine::BoxCollider2D* firstBox = first->boxColliders[0].Get();
    EXPECT_EQ(HitAt({0, 0}), "CircleCollider");

    store->ReleaseEntityColliders(*first);
    // The point is about 1.27 from the centre, outside the circle of radius 1 but inside the 4 by
    // 4 box.
    EXPECT_EQ(HitAt({0.9f, 0.9f}), "BoxCollider") << "the second set's box is still in use";
    store->ReleaseEntityColliders(*second);
    EXPECT_EQ(HitAt({0, 0}), "") << "pooled colliders are disabled";
    EXPECT_EQ(first->ColliderCount(), 0u);
    EXPECT_FALSE(firstBox->Enabled());
    EXPECT_EQ(firstBox->GetTransform().Parent(), &store->GetTransform());
    EXPECT_EQ(first->GetTransform().Parent(), &store->GetTransform());
    EXPECT_EQ(first->colliderId, 0) << "kept until the next use";
    EXPECT_EQ(store->PooledSetCount(), 2u);
    EXPECT_EQ(store->PooledBoxCount(), 2u);
    EXPECT_EQ(store->PooledCircleCount(), 1u);

    const size_t objects = world.LiveObjectCount();
    EntityColliders* again = store->GetEntityColliders(0);
    EXPECT_EQ(again, second) << "the last set in is the first out";
    // This instance last served id 1, so the id is written anew on reuse.
    EXPECT_EQ(again->colliderId, 0);
    EXPECT_EQ(again->boxColliders[0].Get()->Size(), glm::vec2(2, 2)) << "the pooled 4 by 4 box is reshaped";
    EXPECT_TRUE(again->boxColliders[0]->Enabled());
    EXPECT_EQ(world.LiveObjectCount(), objects) << "a warm pool makes no new objects";
}

TEST_F(EntityColliderStoreTest, DestroyingThePoolSparesSetsInUseAndTheShapeSets)
{
    store->AddColliderData({{Shape({0, 0}, {1}), Shape({0, 0}, {0, 1, 0, 0, 1, 1, 1})}});
    EntityColliders* pooled = store->GetEntityColliders(0);
    EntityColliders* inUse = store->GetEntityColliders(0);
    engine::Ref<EntityColliders> pooledRef = pooled;
    // Copied before the release, which empties the set's own lists.
    engine::Ref<engine::CircleCollider2D> pooledCircle = pooled->circleColliders[0];
    store->ReleaseEntityColliders(*pooled);

    store->DestroyPool();
    // The references are read only after the flush, which carries out the destruction that
    // DestroyPool asked for.
    world.FlushDestroyed();
    EXPECT_FALSE(pooledRef);
    EXPECT_FALSE(pooledCircle);
    EXPECT_EQ(store->PooledSetCount() + store->PooledCircleCount() + store->PooledPolygonCount(), 0u);
    EXPECT_EQ(inUse->ColliderCount(), 2u);
    EXPECT_TRUE(inUse->circleColliders[0]->Enabled());
    EXPECT_EQ(store->ColliderDataCount(), 1u);
    EXPECT_EQ(store->GetHitRadius(0), 1);
    EXPECT_NE(store->GetEntityColliders(0), nullptr) << "sets are made anew";
}

} // namespace
} // namespace morvale::test
