/*
 * Checks how an entity behaves once spawned: movement along server samples, turning, flags, auras,
 * health, ownership and its id label, as well as the table that names its effects. Each behaviour
 * test spawns entities through the manager started by SetUp, feeds them as the server would, and
 * steps the clock in milliseconds. Entities, bars and effects come from pools, so a pointer may
 * name the same object in a later life. Some tests therefore look at the Used flag or count
 * releases instead of comparing pointers.
 */
#include "engine/graphics/TextMesh.h"
#include "engine/scene/Object.h"
#include "world/entities/Effects.h"
#include "world/entities/EntityFixture.h"
#include "world/entities/LinkFxData.h"

#include <gtest/gtest.h>

#include <cmath>

namespace morvale::testing
{
namespace
{

class EntityBehaviourTest : public EntityFixture
{
protected:
    void SetUp() override { Start(); }
};

TEST_F(EntityBehaviourTest, MovesBetweenSamplesOnTheServerClockOneSampleAFrame)
{
    Entity* mover = Spawn("Mover", 1);
    mover->InitTransform({1, 1, 0}, 0, {1, 1, 1});
    Step(100);
    EXPECT_EQ(mover->GetTransform().LocalPosition(), (engine::Vec3{1, 1, 0})) << "no samples: it stays";

    // The sample times are relative to this moment. After the two steps of 10 ms the clock is at
    // start + 20, which gives x = 10 * 20 / 100 = 2; 30 ms later it is 5.
    const uint64_t start = Now();
    mover->AddMovementData(start, {0, 0, 0}, 0);
    mover->AddMovementData(start + 100, {10, 0, 0}, 0);
    mover->AddMovementData(start + 200, {10, 20, 0}, 0);
    Step(10); // takes the first sample as the next one; the span from placement is done
    Step(10); // takes the second: from (0,0) at start to (10,0) at start + 100
    EXPECT_NEAR(mover->GetTransform().LocalPosition().x, 2, 1e-3);
    Step(30);
    EXPECT_NEAR(mover->GetTransform().LocalPosition().x, 5, 1e-3);
    Step(100); // past the second sample: the third is taken this frame, halfway to it
    // At start + 150 the mover is half way between the samples at 100 and 200, so y = 20 / 2 = 10.
    EXPECT_NEAR(mover->GetTransform().LocalPosition().y, 10, 1e-3);
    Step(500);
    EXPECT_EQ(mover->GetTransform().LocalPosition(), (engine::Vec3{10, 20, 0})) << "rests at the last sample";
    EXPECT_EQ(mover->QueuedMovementCount(), 0u);
}

TEST_F(EntityBehaviourTest, TurnsTheShortWayAtABoundedRateAndFacesItsFocus)
{
    struct Row
    {
        const char* name;
        float shown;
        float desired;
        float expected; // shown heading after one frame of 1/16 s
    };
    // A turn is the difference, limited to 20 degrees, times the frame's 0.0625 s times 20. From
    // -170 to 170 the difference is 340, or -20 the short way, so the frame turns by -25 to -195.
    // A difference of 90 is cut to 20 and turns by 25.
    const std::vector<Row> rows = {
        {"wraps 170 to -170 the short way", -170, 170, -170 - 20 * 0.0625f * 20},
        {"clamps a difference of 90 to 20", 0, 90, 20 * 0.0625f * 20},
        {"a small difference closes in proportion", 0, 4, 4 * 0.0625f * 20},
    };
    for (const Row& row : rows)
    {
        Entity* mover = Spawn("Mover");
        mover->InitTransform({0, 0, 0}, row.shown, {1, 1, 1});
        mover->AddMovementData(Now(), {0, 0, 0}, row.desired);
        // 62.5 ms is the 1/16 s that the expected values are worked out with.
        Step(62.5);
        EXPECT_NEAR(mover->CurrentOrientation(), row.expected, 1e-3) << row.name;
        // The transform may report the same heading a full turn away, 165 for -195, so only the
        // remainder is compared.
        EXPECT_NEAR(std::remainder(mover->GetTransform().WorldAngle() - row.expected, 360.0f), 0, 1e-3) << row.name;
        m_manager.ReleaseEntity(mover, true);
    }

    // A focus overrides the sample heading; a child turns relative to its parent's root.
    Entity* target = Spawn("Marker", 5);
    target->InitTransform({0, 10, 0}, 0, {1, 1, 1});
    Entity* parentEntity = Spawn("Mover", 6);
    parentEntity->InitTransform({0, 0, 0}, 90, {1, 1, 1});
    Entity* child = Spawn("Mover", 7, parentEntity);
    child->InitTransform({0, 0, 0}, 10, {1, 1, 1});
    Step(62.5);
    // The child's own 10 on top of its parent's 90.
    EXPECT_NEAR(child->GetTransform().WorldAngle(), 100, 1e-3);
    child->focusedTargetId = 5;
    // The test connects the target's release to the child itself; setting focusedTargetId alone
    // only names the target.
    target->OnReleaseAction.Add(child, &Entity::UnfocusTarget);
    Step(62.5);
    // The target at (0, 10) lies straight up, a heading of 90 in the world; relative to the
    // parent's 90 that leaves 0.
    EXPECT_NEAR(child->DesiredOrientation(), 0, 1e-3) << "facing up, less the parent's 90";
    m_manager.ReleaseEntity(target, true);
    EXPECT_EQ(child->focusedTargetId, 0u) << "the target's release ends the focus";
}

TEST_F(EntityBehaviourTest, BeforeTheClockIsSynchronisedNothingMovesOn)
{
    ServerClock unsynced{[](EServerType, uint16_t) {}, [] { return 0.0; }};
    // Replaces the clock from SetUp before the mover is spawned, so none of its samples is ever
    // measured against a running one.
    m_manager.SetServerClock(&unsynced);
    Entity* mover = Spawn("Mover");
    mover->InitTransform({3, 0, 0}, 0, {1, 1, 1});
    mover->AddMovementData(10, {9, 0, 0}, 0);
    Step(100);
    Step(100);
    EXPECT_EQ(mover->GetTransform().LocalPosition(), (engine::Vec3{3, 0, 0}));
    EXPECT_FALSE(Spawn("Marker", 3, nullptr, 1)->Spawned) << "a spawn time ahead of 0 waits";
}

TEST_F(EntityBehaviourTest, InteractiveFlagsSpawnArrowsAndRegisterWithTheTerrainOnce)
{
    TestTerrain& terrain = m_world.CreateObject("Terrain").Add<TestTerrain>();
    // The terrain has to be linked before the spawn, because the flags given to Spawn register at
    // once.
    EntityLinks::terrain.Set(&terrain);
    Entity* building = Spawn("Tower", 8, nullptr, 0, false, 4 | 1);
    building->SetFlags(4 | 2);
    building->SetFlags(0);
    // 4 stands for interactive, 1 for attackable and 2 for defensible. The second call repeats 4
    // without registering again, and clearing the flags takes back only the interactive entry.
    EXPECT_EQ(terrain.calls,
              (std::vector<std::string>{"interactive+8", "attackable+8", "defensible+8", "interactive-8"}));
    const auto& arrows = m_manager.GetEntityListByType(EEntityType::TargetArrow);
    // The spawn and the first SetFlags both carried the 4, one arrow each; SetFlags(0) adds none.
    ASSERT_EQ(arrows.size(), 2u) << "every interactive call spawns an arrow";
    auto* arrow = dynamic_cast<TestArrow*>(arrows.front().Get());
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->target.Get(), building);
    EXPECT_FALSE(arrow->selected);
    EXPECT_TRUE(building->HasFlags(0));
    EXPECT_FALSE(building->HasFlags(4));

    // A reused instance starts with cleared flags, so it registers again.
    m_manager.ReleaseEntity(building, true);
    terrain.calls.clear();
    Spawn("Tower", 9, nullptr, 0, false, 4);
    EXPECT_EQ(terrain.calls, (std::vector<std::string>{"interactive+9"}));
}

TEST_F(EntityBehaviourTest, AurasShowOneEffectPerFlagAndFollowTheirEffectsAndASwap)
{
    Entity* unit = Spawn("Tower", 20);
    const auto haste = static_cast<uint16_t>(EAuraVisualFlags::Haste);
    const auto shield = static_cast<uint16_t>(EAuraVisualFlags::Shield);
    const auto sleep = static_cast<uint16_t>(EAuraVisualFlags::Sleep);
    unit->SetAura(haste | shield | sleep);
    Entity* hasteFx = unit->AuraEntity(EAuraVisualFlags::Haste);
    Entity* shieldFx = unit->AuraEntity(EAuraVisualFlags::Shield);
    ASSERT_NE(hasteFx, nullptr);
    ASSERT_NE(shieldFx, nullptr);
    EXPECT_EQ(unit->AuraEntity(EAuraVisualFlags::Sleep), nullptr) << "no template: nothing shown";
    EXPECT_EQ(hasteFx->parent.Get(), unit);
    // Sleep is dropped but had no effect to remove, so the two effects already shown stay the only
    // children.
    unit->SetAura(haste | shield);
    EXPECT_EQ(unit->Children().size(), 2u) << "the same set spawns nothing";

    m_repository.AddVisualID("Mover");
    ASSERT_TRUE(m_manager.SwapEntity(20, 0));
    // The swap puts another entity under the same id, so it has to be fetched again; the old
    // pointer is not used from here on.
    Entity* swapped = m_manager.GetEntityWithId(20);
    // The running effect is handed over as it is, not spawned a second time.
    EXPECT_EQ(swapped->AuraEntity(EAuraVisualFlags::Shield), shieldFx);

    // The haste effect times out by itself: the swapped entity forgets it.
    Step(100);
    // In all 600 ms pass, in steps of 100, which is enough for the haste effect to end.
    for (int i = 0; i < 5; ++i)
        Step(100);
    EXPECT_FALSE(hasteFx->Used);
    EXPECT_EQ(swapped->AuraEntity(EAuraVisualFlags::Haste), nullptr);

    swapped->SetAura(0);
    EXPECT_FALSE(shieldFx->Used);
    EXPECT_EQ(swapped->AuraEntity(EAuraVisualFlags::Shield), nullptr);
}

TEST_F(EntityBehaviourTest, HealthGoesThroughTheBarAndDeathSpawnsItsEffectInPlace)
{
    Entity* soldier = Spawn("Soldier", 60);
    auto* bar = dynamic_cast<TestHealthBar*>(soldier->healthBarRef.Get());
    ASSERT_NE(bar, nullptr) << "Init made the bar of its type";
    EXPECT_EQ(&bar->GetTransform().Parent()->GetObject(), soldier->GetObject().Find("BarHook"));
    EXPECT_EQ(bar->colors.size(), 0u) << "no colour manager in this scene";

    soldier->InitHealth(50, 50);
    EXPECT_TRUE(bar->healths.empty()) << "full health leaves the bar as made";
    soldier->InitHealth(20, 50);
    // The bar receives the amount and the time; the kind of damage, 4, is not passed on to it.
    soldier->DeferredDamage(5, 4, 12345);
    EXPECT_EQ(bar->healths, (std::vector<int32_t>{20}));
    EXPECT_EQ(bar->damages, (std::vector<std::pair<uint16_t, uint64_t>>{{5, 12345}}));

    soldier->InitTransform({4, 5, 0}, 0, {1, 1, 1});
    // Kind 4 is the one the effect table maps to FX_Death. The health is stored as given, below
    // zero without clamping.
    soldier->UpdateHealthPoints(-3, 4);
    EXPECT_EQ(soldier->currentHealth, -3);
    engine::Object* death = m_world.Find("EntityManager/FX_Death NO_ID");
    ASSERT_NE(death, nullptr);
    EXPECT_EQ(death->GetTransform().WorldPosition(), (engine::Vec3{4, 5, 0}));

    // A new ownership replaces the bar (the pool hands the same instance back, freshly made).
    int barReleases = 0;
    // Counting releases is needed because the new bar may be the very same object, which a pointer
    // comparison could not tell from the old one.
    bar->OnReleaseAction.AddLambda(this, [&] { ++barReleases; });
    soldier->UpdateOwnership(EOwnership::Enemy);
    EXPECT_EQ(barReleases, 1);
    EXPECT_EQ(soldier->Ownership, EOwnership::Enemy);
    ASSERT_NE(soldier->HealthBar(), nullptr);
    EXPECT_TRUE(soldier->healthBarRef->Used);
    EXPECT_EQ(soldier->healthBarRef->Ownership, EOwnership::Enemy);

    // Without a bar type health updates change nothing.
    Entity* tower = Spawn("Tower", 61);
    tower->currentHealth = 7;
    tower->UpdateHealthPoints(3, 4);
    EXPECT_EQ(tower->currentHealth, 7);
    // A change of ownership still takes effect on an entity without a bar.
    tower->UpdateOwnership(EOwnership::Neutral);
    EXPECT_EQ(tower->Ownership, EOwnership::Neutral);
}

TEST_F(EntityBehaviourTest, TheIdLabelShowsADotAndTheTextAndHidesWhenEmpty)
{
    // Set before the spawn, since the label is expected on the new entity without a further call.
    EntityLinks::drawIds = true;
    Entity* tower = Spawn("Tower", 42);
    engine::TextMesh* label = tower->DebugIdLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, ".42");
    EXPECT_EQ(label->sortingLayer, "HUD");
    EXPECT_EQ(label->orderInLayer, 1000);
    // Only the label's object is switched off; the next text reuses it.
    tower->SetDebugId("");
    EXPECT_FALSE(label->GetObject().ActiveSelf());
    tower->SetDebugId("7");
    EXPECT_TRUE(label->GetObject().ActiveSelf());
    EXPECT_EQ(tower->DebugIdLabel(), label) << "made once";
}

TEST_F(EntityBehaviourTest, TheEffectTableAnswersSingleKindsOnly)
{
    const LinkFxData& table = *m_manager.linkFxData;
    struct Row
    {
        uint32_t type;
        std::string expected;
    };
    // 6 combines 2 and 4 and finds nothing, although 4 alone has an effect: a combination is not
    // split into its parts. The aura rows show the same with 3, made of 1 and 2.
    for (const Row& row : std::vector<Row>{{2, ""}, {4, "FX_Death"}, {6, ""}, {8, ""}, {1024, ""}})
        EXPECT_EQ(table.GetDamageFx(static_cast<EDamageType>(row.type)), row.expected) << row.type;
    for (const Row& row : std::vector<Row>{{1, "FX_Haste"}, {3, ""}, {8, ""}, {32, "FX_Shield"}, {512, ""}})
        EXPECT_EQ(table.GetAuraFX(static_cast<EAuraVisualFlags>(row.type)), row.expected) << row.type;
    EXPECT_EQ(LinkFxData::GetRandomStringInArray({}), "");
}

} // namespace
} // namespace morvale::testing
