/*
 * Checks the life of an entity inside the manager: spawning and filing, delayed activation,
 * parenting, swapping, release and reuse from the pool. Each test gets a freshly loaded world from
 * SetUp, so ids and pool counts start from nothing. Instances are compared by pointer to tell a
 * reused entity from a new one, which makes the order of releases and spawns part of what is
 * tested. The expected counts also depend on the fixture's templates, such as which of them are
 * manageable or carry an entity type.
 */
#include "engine/scene/Object.h"
#include "world/entities/Effects.h"
#include "world/entities/EntityFixture.h"

#include <gtest/gtest.h>

namespace morvale::testing
{
namespace
{

class EntityManagerTest : public EntityFixture
{
protected:
    void SetUp() override { Start(); }
};

TEST_F(EntityManagerTest, FilesByIdAndTypeAndReusesReleasedInstancesLastInFirstOut)
{
    Entity* first = Spawn("Tower", 7);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetObject().name, "Tower (ID:7)");
    EXPECT_EQ(m_manager.GetEntityWithId(7), first);
    EXPECT_EQ(Spawn("Tower", 7), nullptr) << "an id in use is refused";
    // The refused spawn must not leave a spare instance behind in the pool.
    EXPECT_EQ(m_manager.PooledCount("Tower"), 0u);

    Entity* a = Spawn("Marker");
    Entity* b = Spawn("Marker");
    EXPECT_NE(a, b);
    EXPECT_EQ(m_manager.IdLessCount(), 2u);
    // Id 0 means no id and is not a key: both Markers are counted as id-less, yet a lookup of 0
    // finds neither.
    EXPECT_EQ(m_manager.GetEntityWithId(0), nullptr);
    EXPECT_EQ(a->GetObject().name, "Marker NO_ID");
    EXPECT_TRUE(m_manager.GetEntityListByType(EEntityType::Default).empty());
    ASSERT_EQ(m_manager.GetEntityListByType(EEntityType::Building).size(), 1u);
    EXPECT_EQ(m_manager.ManagedCount(), 1u);

    m_manager.ReleaseEntity(a, true);
    m_manager.ReleaseEntity(b, true);
    // Releasing b twice must not pool it twice, or two later spawns would be given the same
    // instance.
    m_manager.ReleaseEntity(b, true);
    EXPECT_EQ(m_manager.PooledCount("Marker"), 2u) << "a second release does nothing";
    EXPECT_FALSE(b->Used);
    EXPECT_FALSE(b->GetObject().ActiveSelf());
    EXPECT_EQ(b->GetObject().name, "Marker UNUSED");
    EXPECT_EQ(Spawn("Marker"), b) << "the last released is reused first";
    EXPECT_EQ(Spawn("Marker"), a);
    EXPECT_EQ(m_manager.PooledCount("Marker"), 0u);

    // The unsigned literal selects the release by id. It has to clear the id lookup, the type list
    // and the managed list together.
    m_manager.ReleaseEntity(7u, true);
    EXPECT_EQ(m_manager.GetEntityWithId(7), nullptr);
    EXPECT_TRUE(m_manager.GetEntityListByType(EEntityType::Building).empty());
    EXPECT_EQ(m_manager.ManagedCount(), 0u);
    // An unknown template throws, unlike an id in use, which gives null.
    EXPECT_THROW(Spawn("Nothing"), std::runtime_error);
}

TEST_F(EntityManagerTest, ActivatesAtTheSpawnTimeAndForgetsAReleasedWaitingEntity)
{
    Entity* now = Spawn("Marker", 1, nullptr, Now());
    EXPECT_TRUE(now->Spawned) << "a spawn time equal to server time activates at once";

    Entity* later = Spawn("Marker", 2, nullptr, Now() + 1);
    EXPECT_FALSE(later->Spawned);
    EXPECT_FALSE(later->GetObject().ActiveSelf());
    m_manager.Manage();
    EXPECT_FALSE(later->Spawned) << "not while server time equals the spawn time";
    // The spawn time lies 1 ms ahead: the first step reaches it and the second passes it, so the
    // entity must be active after both.
    Step(1);
    Step(1);
    EXPECT_TRUE(later->Spawned);
    EXPECT_TRUE(later->GetObject().ActiveSelf());

    Entity* dropped = Spawn("Marker", 3, nullptr, Now() + 50);
    m_manager.ReleaseEntity(dropped, true);
    EXPECT_EQ(m_manager.PendingActivationCount(), 0u);
    // Goes well past the 50 ms wait. Had the release left the entity in the waiting list, this
    // step would activate an instance that is already in the pool.
    Step(100);
    EXPECT_FALSE(dropped->Spawned);
    EXPECT_FALSE(dropped->GetObject().ActiveSelf());
}

TEST_F(EntityManagerTest, ParentReleaseReleasesDependentChildrenAndDetachesTheOthers)
{
    Entity* parentEntity = Spawn("Marker", 10);
    // The two children differ only in the release-with-parent flag, which decides their fate
    // below.
    Entity* dependent = Spawn("Marker", 11, parentEntity, 0, true);
    Entity* free = Spawn("Marker", 12, parentEntity, 0, false);
    int dependentReleases = 0;
    dependent->OnReleaseAction.AddLambda(this, [&] { ++dependentReleases; });
    ASSERT_EQ(parentEntity->Children().size(), 2u);
    EXPECT_EQ(&dependent->GetTransform().Parent()->GetObject(), &parentEntity->GetObject());

    m_manager.ReleaseEntity(parentEntity, true);
    EXPECT_FALSE(dependent->Used);
    EXPECT_EQ(dependentReleases, 1) << "released with events";
    EXPECT_TRUE(free->Used);
    EXPECT_FALSE(free->parent);
    // The freed child moves under the manager's own object. Left under the pooled parent, it would
    // hang below an inactive object.
    EXPECT_EQ(&free->GetTransform().Parent()->GetObject(), &m_manager.GetObject());
    EXPECT_TRUE(parentEntity->Children().empty());
}

TEST_F(EntityManagerTest, OrphansWaitUnfiledAndAreAdoptedWhenTheirParentArrives)
{
    // The unsigned 30 is a parent id, not a parent pointer. No entity has that id yet, so 31 waits
    // as an orphan and cannot be looked up.
    Entity* orphan = m_manager.SpawnEntity("Marker", 30u, 31, 0, 0, 0, 1, EOwnership::Ally, true, 0);
    ASSERT_NE(orphan, nullptr);
    // Set while the orphan waits, to show below that adoption keeps the local position.
    orphan->GetTransform().SetLocalPosition(engine::Vec3{2, 3, 0});
    EXPECT_EQ(m_manager.GetEntityWithId(31), nullptr);
    EXPECT_EQ(m_manager.OrphanCount(), 1u);
    Entity* dropped = m_manager.SpawnEntity("Marker", 30u, 32, 0, 0, 0, 1, EOwnership::Ally, true, 0);
    m_manager.ReleaseEntity(dropped, true);
    EXPECT_EQ(m_manager.OrphanCount(), 1u) << "a released orphan leaves its list";

    m_manager.TryDispatchOprhans();
    EXPECT_EQ(m_manager.OrphanCount(), 1u) << "the parent is still missing";
    Entity* parentEntity = Spawn("Marker", 30);
    m_manager.TryDispatchOprhans();
    EXPECT_EQ(m_manager.OrphanCount(), 0u);
    EXPECT_EQ(m_manager.GetEntityWithId(31), orphan);
    EXPECT_EQ(orphan->parent.Get(), parentEntity);
    EXPECT_EQ(orphan->GetTransform().LocalPosition(), (engine::Vec3{2, 3, 0}));
    // The orphan released earlier must not come back when its parent arrives.
    EXPECT_EQ(m_manager.GetEntityWithId(32), nullptr);
}

TEST_F(EntityManagerTest, SwapKeepsIdStateChildrenAndCallbacksAndPoolsTheOldSilently)
{
    // Visual ids follow the order of adding: Marker is 0 and Tower is 1, so the swap to 1 below
    // gives a Tower, and 9 names nothing.
    m_repository.AddVisualID("Marker");
    m_repository.AddVisualID("Tower");
    Entity* old = Spawn("Marker", 40);
    old->GetTransform().SetLocalPosition(engine::Vec3{5, 6, 0});
    old->currentHealth = 33;
    old->focusedTargetId = 99;
    Entity* child = Spawn("Marker", 41, old, 0, true);
    int releases = 0;
    old->OnReleaseAction.AddLambda(this, [&] { ++releases; });

    EXPECT_FALSE(m_manager.SwapEntity(400, 1)) << "unknown id";
    EXPECT_FALSE(m_manager.SwapEntity(40, 9)) << "unknown visual";
    EXPECT_EQ(m_manager.GetEntityWithId(40), old);

    ASSERT_TRUE(m_manager.SwapEntity(40, 1));
    Entity* swapped = m_manager.GetEntityWithId(40);
    ASSERT_NE(swapped, old);
    EXPECT_EQ(swapped->HashId, "Tower");
    EXPECT_EQ(swapped->GetTransform().LocalPosition(), (engine::Vec3{5, 6, 0}));
    EXPECT_EQ(swapped->currentHealth, 33);
    EXPECT_EQ(swapped->focusedTargetId, 99u);
    // The child was spawned to be released with its parent, but a swap is not a release: it stays
    // in use and moves to the new instance.
    EXPECT_EQ(child->parent.Get(), swapped);
    EXPECT_EQ(releases, 0) << "the old instance is pooled without callbacks";
    EXPECT_FALSE(old->Used);
    // Only the old instance is pooled, since the child is a Marker still in use.
    EXPECT_EQ(m_manager.PooledCount("Marker"), 1u);
    EXPECT_EQ(m_manager.GetEntityListByType(EEntityType::Building).size(), 1u);

    m_manager.ReleaseEntity(swapped, true);
    EXPECT_EQ(releases, 1) << "the callbacks went over to the new instance";
    EXPECT_FALSE(child->Used);
}

TEST_F(EntityManagerTest, ASelfReleasingEffectLeavesTheWalkAndRestartsFromItsTemplateDuration)
{
    auto* effect = dynamic_cast<TimeoutEntity*>(Spawn("FX_Death"));
    ASSERT_NE(effect, nullptr);
    // Spawned after the effect, to show that an entity releasing itself during the manager's walk
    // does not disturb the others.
    Entity* next = Spawn("Tower");
    EXPECT_FLOAT_EQ(effect->timeLeft, 1);
    // The time left was already set to 1 at the spawn, so this changes nothing for the current
    // run: 16 frames of 0.0625 s are needed, where 0.1 s would take 2.
    effect->duration = 0.1f; // as a timed-effect message sets it after the spawn

    // Frames of 1/16 s, exact in binary: released on the first frame whose time left reaches 0.
    int frames = 0;
    // The limit of 100 ends the loop even if the effect is never released.
    while (effect->Used && frames < 100)
    {
        Step(62.5);
        ++frames;
    }
    EXPECT_EQ(frames, 16);
    EXPECT_TRUE(next->Used);
    EXPECT_EQ(m_manager.ManagedCount(), 1u);

    auto* reused = dynamic_cast<TimeoutEntity*>(Spawn("FX_Death"));
    EXPECT_EQ(reused, effect);
    // The pooled instance was left with 0.1, so the duration has to be taken from the template
    // again on reuse.
    EXPECT_FLOAT_EQ(reused->duration, 1);
    EXPECT_FLOAT_EQ(reused->timeLeft, 1);
}

TEST_F(EntityManagerTest, ReleaseAllReleasesEveryUsedEntityOnce)
{
    Entity* parentEntity = Spawn("Marker", 50);
    Spawn("Marker", 51, parentEntity, 0, true);
    Spawn("Marker");
    Spawn("FX_Death");
    m_manager.ReleaseAllEntity();
    EXPECT_TRUE(m_manager.GetAllEntitiesWithId().empty());
    EXPECT_EQ(m_manager.IdLessCount(), 0u);
    // Entities 50 and 51 and the id-less Marker make three. Entity 51 also goes with its parent,
    // so a second pooling of it would show as four.
    EXPECT_EQ(m_manager.PooledCount("Marker"), 3u);
    EXPECT_EQ(m_manager.ManagedCount(), 0u);
}

} // namespace
} // namespace morvale::testing
