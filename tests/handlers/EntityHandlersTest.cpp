/*
 * Feeds server messages to the running client and checks the entities, their visuals and the crash
 * reports that result. A message enters through Receive or ReceiveAt; a creation or deletion then
 * waits in the packet manager for its tick, while movement samples act on arrival. So a test picks
 * a tick ahead of CurrentTick, sends, runs frames with RunToTick and only then reads the entity
 * manager. The tick has to be stored before the frames run, because they move the clock on. An id
 * not in use is skipped without a report, while a handler that fails adds a "Packet failure" to
 * Reports.
 */
#include "EntityHandlerFixture.h"
#include "engine/graphics/SpriteRenderer.h"
#include "world/combat/HealthBar.h"
#include "world/combat/Markers.h"
#include "world/entities/EntityAnimator.h"

#include <gmock/gmock.h>

namespace morvale::testing
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float EPSILON = 1e-4f;

// ReceiveAt only sends, so several messages can share one tick; Focus and Delete also run the
// client until their tick is reached, so their effect can be checked on return.
class EntityHandlersTest : public EntityHandlerFixture
{
protected:
    // Dereferences the result of Find unchecked, so the entity must exist. The position is
    // relative to the parent for an entity that has one.
    static engine::Vec3 Position(uint32_t a_id) { return Find(a_id)->GetTransform().LocalPosition(); }

    /// The width of a health bar's gauge at full health.
    static float FullGauge(const HealthBar& a_bar)
    {
        const engine::Sprite& sprite = *a_bar.gaugeSpriteRenderer->sprite;
        // Pixels divided by pixels per unit gives world units, the unit of the renderer's size: a
        // sprite 100 pixels wide at 50 per unit is 2 wide.
        return sprite.rect.Width() / sprite.pixelsPerUnit;
    }

    // Takes the record by value, so the stamp goes on a copy and the caller's record keeps its own
    // tickIndex. Only the low byte travels: tick 1000 is sent as 232.
    template <class T>
    void ReceiveAt(uint64_t a_tick, T a_record)
    {
        a_record.tickIndex = Wire(a_tick);
        Receive(a_record);
    }

    void Focus(uint32_t a_unit, uint32_t a_target)
    {
        stc_EntityFocus focus;
        focus.entityId = a_unit;
        focus.focusId = a_target;
        // Read once and used for both the stamp and the wait; a second CurrentTick after some
        // frames could name a later tick.
        const uint64_t tick = CurrentTick() + 1;
        ReceiveAt(tick, focus);
        RunToTick(tick);
    }

    void Delete(std::vector<uint32_t> a_ids)
    {
        stc_DeleteEntities deletion;
        deletion.ids = std::move(a_ids);
        const uint64_t tick = CurrentTick() + 1;
        ReceiveAt(tick, deletion);
        RunToTick(tick);
    }
};

TEST_F(EntityHandlersTest, ACreationWaitsForItsTickThenPlacesScalesAndAnimatesItsEntity)
{
    // The values set below differ from the defaults of Unit (health 100, team 1, ownership 0,
    // animation 2), so a field that the creation ignored would show up in the checks.
    stc_CreateEntities::EntityData farmer = Unit(10, FARMER, {1.5f, -0.5f});
    farmer.rotation = 30;
    farmer.size = 1.25f;
    farmer.health = 40;
    farmer.teamId = 2;
    farmer.ownership = 1;
    farmer.currentAnimation = 1;
    // A maximum of 0 draws an empty gauge, not a NaN-wide one.
    stc_CreateEntities::EntityData noMaximum = Unit(11, DOG, {-1, 0});
    noMaximum.health = 5;
    noMaximum.healthMax = 0;
    stc_CreateEntities create;
    create.entities = {farmer, noMaximum};
    const uint64_t tick = CurrentTick() + 3;
    create.tickIndex = Wire(tick);
    Receive(create);

    // Stops as soon as the clock reads the tick before the creation's, the last moment at which
    // nothing may have happened yet.
    while (CurrentTick() + 1 < tick)
        Frame();
    EXPECT_EQ(Find(10), nullptr) << "nothing of it shows before its tick";
    // The message waits as one delayed call, although it carries two entities.
    EXPECT_EQ(Core::Instance().packetManager->Delayed().Count(), 1u);

    RunToTick(tick);
    Entity* entity = Find(10);
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->HashId, "Unit_Farmer_01");
    EXPECT_NEAR(Position(10).x, 1.5f, EPSILON);
    EXPECT_NEAR(Position(10).y, -0.5f, EPSILON);
    EXPECT_NEAR(entity->GetTransform().LocalScale().x, 1.25f, EPSILON);
    // The rotation is looked up on the unit root, whereas position and scale are read from the
    // entity's own transform.
    EXPECT_NEAR(entity->unitRoot->LocalEuler().z, 30, EPSILON);
    EXPECT_EQ(entity->TeamId, 2);
    EXPECT_EQ(entity->Ownership, EOwnership::Enemy);
    EXPECT_EQ(entity->currentHealth, 40);
    EXPECT_EQ(entity->maxHealth, 100);
    EXPECT_EQ(entity->entityAnimator->curTriggerId, EEntityAnimationId::Walk);
    const auto* bar = dynamic_cast<const HealthBar*>(entity->healthBarRef.Get());
    ASSERT_NE(bar, nullptr);
    // The gauge's width relative to its full width is health over maximum: 40 / 100 = 0.4.
    EXPECT_NEAR(bar->gaugeSpriteRenderer->size.x / FullGauge(*bar), 0.4f, EPSILON) << "the bar shows 40 of 100";
    const auto* emptyBar = dynamic_cast<const HealthBar*>(Find(11)->healthBarRef.Get());
    ASSERT_NE(emptyBar, nullptr);
    // Compared exactly: a NaN equals nothing, so it would fail here as well.
    EXPECT_EQ(emptyBar->gaugeSpriteRenderer->size.x, 0.0f);
    Frames(3);
    EXPECT_TRUE(entity->GetObject().ActiveInHierarchy());
    EXPECT_THAT(Reports(), IsEmpty());
}

TEST_F(EntityHandlersTest, OneCreationSkipsWhatCannotBeMadeAndAdoptsAChildListedBeforeItsParent)
{
    // Sent in a message of its own, so that id 5 is already in use when the next message lists it
    // again.
    CreateNow({Unit(5, DOG, {0, 0})});
    // Entity 23 comes last to show that the entries skipped before it do not stop the message.
    CreateNow({
        Unit(21, FARMER, {0.5f, 0}, 20),
        Unit(22, UNLISTED, {0, 0}),
        Unit(5, FARMER, {3, 3}),
        Unit(20, TOWER, {-2, 1}),
        Unit(23, RIFLEMAN, {2, -1}),
    });

    ASSERT_NE(Find(20), nullptr);
    ASSERT_NE(Find(21), nullptr) << "the orphan is adopted at the end of the same message";
    EXPECT_EQ(Find(21)->parent.Get(), Find(20));
    // The parent stands at x = -2 with size 1, so the child's offset of 0.5 puts it at -2 + 0.5 =
    // -1.5 in the world.
    EXPECT_NEAR(Find(21)->GetTransform().WorldPosition().x, -1.5f, EPSILON) << "placed relative to its parent";
    EXPECT_EQ(Entities().OrphanCount(), 0u);
    EXPECT_EQ(Find(22), nullptr) << "a visual id past the match's list creates nothing";
    EXPECT_EQ(Find(5)->HashId, "Unit_Dog_01") << "an id in use keeps its entity";
    // The repeated entry asked for (3, 3); the first entity has not moved there.
    EXPECT_NEAR(Position(5).x, 0, EPSILON);
    EXPECT_NE(Find(23), nullptr);
    EXPECT_THAT(Reports(), IsEmpty());
}

TEST_F(EntityHandlersTest, ATemplateThatCannotBeCopiedEndsTheMessageThereAndIsReported)
{
    // Entity 31 is read before its parent 30 and becomes an orphan. The failure at 33 then ends
    // the message before 30 is reached, so 31 is left waiting.
    CreateNow({
        Unit(31, FARMER, {0, 0}, 30),
        Unit(32, FARMER, {1, 0}),
        Unit(33, MISSING_TEMPLATE, {0, 0}),
        Unit(34, DOG, {0, 0}),
        Unit(30, TOWER, {0, 0}),
    });
    EXPECT_NE(Find(32), nullptr) << "what came before the failure stays";
    EXPECT_EQ(Find(33), nullptr);
    EXPECT_EQ(Find(34), nullptr) << "what came after it is not applied";
    EXPECT_EQ(Find(30), nullptr);
    EXPECT_EQ(Entities().OrphanCount(), 1u) << "the failed message adopts nobody";
    EXPECT_THAT(Reports(), ElementsAre("Packet failure"));

    CreateNow({Unit(30, TOWER, {0, 0})});
    ASSERT_NE(Find(31), nullptr) << "the next creation adopts the orphan";
    EXPECT_EQ(Find(31)->parent.Get(), Find(30));
    // Reports reads the whole file each time, so an unchanged list means that the second creation
    // added nothing.
    EXPECT_THAT(Reports(), ElementsAre("Packet failure"));
}

TEST_F(EntityHandlersTest, ADeletionReleasesItsEntitiesInArrivalOrderWithTheirCallbacks)
{
    CreateNow({Unit(1, FARMER, {0, 0}), Unit(2, DOG, {1, 0})});
    Focus(1, 2);
    // Makes sure the focus was really set; otherwise the 0 expected at the end would prove
    // nothing.
    ASSERT_EQ(Find(1)->focusedTargetId, 2u);

    // A creation and a deletion of one tick run in the order they came.
    const uint64_t tick = CurrentTick() + 2;
    stc_CreateEntities create;
    create.entities = {Unit(40, DOG, {2, 0})};
    ReceiveAt(tick, create);
    stc_DeleteEntities deletion;
    // Id 99 is not in use and stands between two that are, so 40 is released only if the deletion
    // carries on past it.
    deletion.ids = {2, 99, 40};
    ReceiveAt(tick, deletion);
    RunToTick(tick);

    EXPECT_EQ(Find(2), nullptr);
    EXPECT_EQ(Find(40), nullptr);
    // Entities 2 and 40 are both dogs. Entity 40 was created while 2 was still in use, so it could
    // not reuse that object and two end up in the pool.
    EXPECT_EQ(Entities().PooledCount("Unit_Dog_01"), 2u);
    EXPECT_EQ(Find(1)->focusedTargetId, 0u) << "the target's release ends the focus on it";
    EXPECT_THAT(Reports(), IsEmpty());
}

TEST_F(EntityHandlersTest, AFocusFollowsOnlyTheLatestTarget)
{
    CreateNow({Unit(1, FARMER, {0, 0}), Unit(2, DOG, {1, 0}), Unit(3, DOG, {0, 1}), Unit(4, DOG, {-1, 0})});
    Focus(1, 2);
    Focus(1, 3);
    EXPECT_EQ(Find(1)->focusedTargetId, 3u);
    Delete({2});
    EXPECT_EQ(Find(1)->focusedTargetId, 3u) << "the former target's release no longer touches the unit";

    Focus(1, 77);
    EXPECT_EQ(Find(1)->focusedTargetId, 0u) << "a target not in use ends the focus";
    Focus(1, 4);
    // Entity 3 was the target until the focus on 77 ended it. Its release must not clear the newer
    // focus on 4.
    Delete({3});
    EXPECT_EQ(Find(1)->focusedTargetId, 4u) << "an ended focus leaves no link behind";

    Focus(88, 4);
    EXPECT_EQ(Find(1)->focusedTargetId, 4u) << "a unit not in use changes nothing";
    // The counterpart of the deletions above: releasing the current target does clear the focus.
    Delete({4});
    EXPECT_EQ(Find(1)->focusedTargetId, 0u);
    EXPECT_THAT(Reports(), IsEmpty());
}

TEST_F(EntityHandlersTest, MovementSamplesAreStampedWithTheServerTimeOfTheirTick)
{
    CreateNow({Unit(7, FARMER, {0, 0})});
    // Four ticks of 50 ms leave about 200 ms, or some twelve frames, in which to watch the glide.
    const uint64_t tick = CurrentTick() + 4;
    stc_EntitiesMovement movement;
    movement.movements = {{7, {2, 1}, 90}, {8, {5, 5}, 0}};
    // Entity 8's creation waits for the same tick: its sample, applied on arrival, finds nobody.
    stc_CreateEntities create;
    create.entities = {Unit(8, DOG, {-1, -1})};
    ReceiveAt(tick, create);
    ReceiveAt(tick, movement);
    EXPECT_EQ(Find(7)->QueuedMovementCount(), 1u) << "applied on arrival, without waiting for the tick";

    bool sawMidway = false;
    const uint64_t sampleTime = Network().GetServerTimeFromRealTick(tick);
    // Runs one tick beyond the sample's time, so the entity has arrived when its final position is
    // checked.
    while (Now() <= sampleTime + TICK_MS)
    {
        Frame();
        const engine::Vec3 at = Position(7);
        // Leaves out both ends of the path, so an entity that rests at the start and then jumps to
        // the end never counts as midway.
        if (at.x > 0.2f && at.x < 1.8f)
        {
            sawMidway = true;
            // The path runs from (0, 0) to (2, 1), so y is half of x all along it: 0.5 at x = 1.
            EXPECT_NEAR(at.y, at.x / 2, 1e-3f) << "on the straight line to the sample";
        }
    }
    EXPECT_TRUE(sawMidway) << "the entity glides to the sample over server time";
    EXPECT_NEAR(Position(7).x, 2, EPSILON);
    EXPECT_NEAR(Position(7).y, 1, EPSILON);
    ASSERT_NE(Find(8), nullptr);
    EXPECT_EQ(Find(8)->QueuedMovementCount(), 0u);
    // Still where its creation placed it, not at the (5, 5) of the sample that came too early.
    EXPECT_NEAR(Position(8).x, -1, EPSILON);

    // The end of a movement waits for its tick.
    const uint64_t endTick = CurrentTick() + 3;
    stc_EntitiesMovementEnd end;
    end.movements = {{7, {3, 1}, 0}, {99, {0, 0}, 0}};
    ReceiveAt(endTick, end);
    // The queue is checked before every frame while the clock is short of the tick, so an end
    // applied on arrival would be caught.
    while (CurrentTick() < endTick)
    {
        EXPECT_EQ(Find(7)->QueuedMovementCount(), 0u);
        Frame();
    }
    Frames(2);
    EXPECT_NEAR(Position(7).x, 3, EPSILON);
    EXPECT_THAT(Reports(), IsEmpty());
}

TEST_F(EntityHandlersTest, PerEntryUpdatesReachTheirEntitiesAtTheirTickAndSkipIdsNotInUse)
{
    CreateNow({Unit(1, FARMER, {0, 0}), Unit(2, DOG, {1.5f, 0.5f}), Unit(3, TOWER, {-2, 0})});
    // Only the difference is checked later, so arrows that already exist do not matter.
    const size_t arrowsBefore = Entities().GetEntityListByType(EEntityType::TargetArrow).size();
    const uint64_t tick = CurrentTick() + 2;

    stc_EntitiesAnimation animation;
    animation.animations = {{1, 0}, {3, 1}, {999, 0}};
    ReceiveAt(tick, animation);
    stc_EntitiesSpeedUpdate speed;
    // Id 999 comes first here and in the ownership update, so the entries behind it are reached
    // only if an unknown id is skipped rather than ending the message.
    speed.entities = {{999, 9, 9}, {1, 1.5f, 0.75f}, {3, 2, 2}};
    ReceiveAt(tick, speed);
    stc_EntitiesUpdateOwnership ownership;
    ownership.entities = {{999, 1}, {1, 3}};
    ReceiveAt(tick, ownership);
    stc_EntityFlagUpdate flags;
    flags.entityId = 1;
    flags.flags = 4;
    ReceiveAt(tick, flags);
    // After the flag that gives entity 1 its arrow, in the same tick.
    stc_SetRallyPoint rally;
    rally.entityId = 1;
    ReceiveAt(tick, rally);
    stc_EntitiesAuraVisualUpdate aura;
    // The value is a set of bits: 1 | 32 = 33 asks for two auras at once, and both are looked up
    // below.
    aura.visuals = {{1, 1 | 32}, {999, 1}};
    ReceiveAt(tick, aura);
    stc_SwapVisual swap;
    swap.entityId = 2;
    swap.newVisualId = RIFLEMAN;
    ReceiveAt(tick, swap);
    stc_SwapVisual swapNobody;
    swapNobody.entityId = 999;
    swapNobody.newVisualId = DOG;
    ReceiveAt(tick, swapNobody);

    // One frame lasts about 17 ms and the tick is two ticks of 50 ms ahead, so the clock cannot
    // have reached it.
    Frame();
    EXPECT_EQ(Find(1)->entityAnimator->curTriggerId, EEntityAnimationId::Idle) << "nothing before the tick";
    EXPECT_EQ(Find(1)->Ownership, EOwnership::Ally);
    RunToTick(tick);

    // The reference is used until the end of the test, which holds because entity 1 is neither
    // deleted nor swapped.
    Entity& unit = *Find(1);
    EXPECT_EQ(unit.entityAnimator->curTriggerId, EEntityAnimationId::Attack);
    EXPECT_FLOAT_EQ(unit.entityAnimator->attackSpeed, 1.5f);
    EXPECT_FLOAT_EQ(unit.entityAnimator->walkSpeed, 0.75f);
    EXPECT_EQ(unit.Ownership, EOwnership::Neutral);
    EXPECT_EQ(unit.flags, 4);
    const auto& arrows = Entities().GetEntityListByType(EEntityType::TargetArrow);
    ASSERT_EQ(arrows.size(), arrowsBefore + 1);
    const auto* arrow = dynamic_cast<TargetArrowEntity*>(arrows.back().Get());
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->targetEntity.Get(), &unit);
    EXPECT_TRUE(arrow->isSelected) << "the rally point selects the unit's arrow";
    EXPECT_NE(unit.AuraEntity(EAuraVisualFlags::Haste), nullptr);
    EXPECT_NE(unit.AuraEntity(EAuraVisualFlags::Shield), nullptr);
    ASSERT_NE(Find(2), nullptr);
    EXPECT_EQ(Find(2)->HashId, "Unit_Rifleman_01") << "the swap keeps the id";
    EXPECT_NEAR(Position(2).x, 1.5f, EPSILON);

    stc_EntitiesAuraVisualUpdate clear;
    // An update replaces the whole set, so 0 removes both auras.
    clear.visuals = {{1, 0}};
    const uint64_t later = CurrentTick() + 1;
    ReceiveAt(later, clear);
    RunToTick(later);
    EXPECT_EQ(unit.AuraEntity(EAuraVisualFlags::Haste), nullptr);
    EXPECT_EQ(unit.AuraEntity(EAuraVisualFlags::Shield), nullptr);
    EXPECT_THAT(Reports(), IsEmpty());
}

TEST_F(EntityHandlersTest, MessagesThatArriveAfterTheBattlefieldIsLeftAreReportedAndTheGameGoesOn)
{
    ASSERT_TRUE(Core::Instance().modeManager->ChangeMode("StartMode"));
    // The mode change takes frames to complete; the messages below must find no entity manager at
    // all. Find and Entities dereference it, so they cannot be used from here on.
    ASSERT_TRUE(RunUntil([] { return EntityManager::Current() == nullptr; }));

    stc_EntitiesMovement late;
    late.movements = {{7, {1, 1}, 0}};
    // Receive still expects the dispatch to return true: the failure shows in the reports, not in
    // the return value.
    Receive(late);
    stc_CreateEntities create;
    create.entities = {Unit(10, FARMER, {0, 0})};
    // The clock belongs to the network manager, so ticks go on counting without a battlefield.
    const uint64_t tick = CurrentTick() + 1;
    ReceiveAt(tick, create);
    RunToTick(tick);
    // One report comes from the movement, handled on arrival, and one from the creation, which
    // fails only when its tick is reached.
    EXPECT_THAT(Reports(), ElementsAre("Packet failure", "Packet failure"));
    Frames(5);
    EXPECT_EQ(Core::Instance().modeManager->CurrentMode()->ModeName(), "StartMode");
}

} // namespace
} // namespace morvale::testing
