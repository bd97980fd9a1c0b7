/*
 * Checks the flight of projectiles and the countdown shown over an entity that is not yet active.
 * Launch spawns a shot and hands it its flight, StepTo runs frames up to a server time, and the
 * tests read back the shot, its trail and the impact left behind. Shots are pooled and listen to
 * their target's release, so several checks concern what a released shot or target may still
 * affect. The expected places follow from elapsed time over duration.
 */
#include "world/combat/Projectile.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "world/combat/CombatFixture.h"
#include "world/combat/SpawnTimer.h"

#include <gtest/gtest.h>

namespace morvale::testing
{
namespace
{

class ProjectileTest : public CombatFixture
{
protected:
    void SetUp() override { Start(); }

    Projectile& Launch(engine::Vec3 a_start, engine::Vec3 a_end, Entity* a_target, int32_t a_duration)
    {
        auto* shot = dynamic_cast<Projectile*>(m_manager.SpawnLocal("Shot", nullptr, false));
        // A function returning a reference cannot use ASSERT, so a missing shot ends the test by
        // an exception.
        if (shot == nullptr)
            throw std::runtime_error("no projectile");
        // The launch time is the server's tick, earlier than now; the flight is timed from now all the same.
        shot->SetParameters(a_start, a_end, a_target, Now() - 500, a_duration);
        return *shot;
    }

    // Looked up by name at each call, so the result is null until a shot has landed.
    engine::Object* Impact() const { return m_world.Find("EntityManager/Impact NO_ID"); }
};

TEST_F(ProjectileTest, AShotFliesAlongItsCurveFacingItsEndAndLandsOnTime)
{
    Projectile& shot = Launch({0, 0, 0}, {0, 10, 0}, nullptr, 1000);
    EXPECT_EQ(shot.GetTransform().WorldPosition(), engine::Vec3(0, 0, 0));
    const uint64_t start = Now();

    // 250 of 1000 ms along a path of 10 gives y = 2.5. If the flight were timed from the launch
    // tick 500 ms earlier, the shot would already be at 7.5.
    StepTo(start + 250);
    EXPECT_NEAR(shot.GetTransform().WorldPosition().y, 2.5f, 1e-3f) << "a quarter of the way";
    EXPECT_NEAR(shot.GetTransform().WorldAngle(), 90, 1e-3f) << "turned towards +y";
    const engine::LineRenderer& trail = *shot.lRenderer;
    // The trail runs from the shot to the end of the flight, so its first point moves with the
    // shot and its second stays at (0, 10).
    ASSERT_EQ(trail.points.size(), 2u);
    EXPECT_NEAR(trail.points[0].y, 2.5f, 1e-3f);
    EXPECT_EQ(trail.points[1], engine::Vec2(0, 10));

    StepTo(start + 999);
    EXPECT_TRUE(shot.Used);
    EXPECT_EQ(Impact(), nullptr);
    StepTo(start + 1000);
    EXPECT_FALSE(shot.Used) << "released when the flight is over";
    ASSERT_NE(Impact(), nullptr);
    // The shot has been released by now, but its transform still holds the place where it was last
    // drawn.
    EXPECT_EQ(Impact()->GetTransform().WorldPosition(), shot.GetTransform().WorldPosition());
    // Only the range of the impact's rotation is fixed, not its value.
    const float spin = Impact()->GetTransform().LocalEuler().z;
    EXPECT_GE(spin, 0);
    EXPECT_LE(spin, 360);
}

TEST_F(ProjectileTest, AShotOfNoDurationLandsInItsFirstFrame)
{
    // A duration of 0 leaves no span to divide by; the flight has to count as over in the first
    // frame.
    Projectile& shot = Launch({1, 1, 0}, {5, 1, 0}, nullptr, 0);
    Step();
    EXPECT_FALSE(shot.Used);
    EXPECT_NE(Impact(), nullptr);
}

TEST_F(ProjectileTest, AShotFollowsItsTargetAndFliesOnToWhereItWasReleased)
{
    Entity* target = Spawn("Post", 9);
    target->GetTransform().SetWorldPosition({4, 0, 0});
    Projectile& shot = Launch({0, 0, 0}, {100, 100, 0}, target, 1000);
    EXPECT_EQ(shot.EndPosition(), engine::Vec3(4, 0, 0)) << "the target, not the given end";
    const uint64_t start = Now();

    // Moved in mid-flight: half of the way to 8 is 4, whereas an end fixed at launch would give 2.
    target->GetTransform().SetWorldPosition({8, 0, 0});
    StepTo(start + 500);
    EXPECT_NEAR(shot.GetTransform().WorldPosition().x, 4, 1e-3f) << "half way to where the target is now";

    m_manager.ReleaseEntity(target, true);
    EXPECT_EQ(shot.Target(), nullptr);
    // Moving the released target away shows that its transform is no longer read: the shot goes on
    // to x = 8, and 750 of 1000 ms gives 6.
    target->GetTransform().SetWorldPosition({-50, 0, 0});
    StepTo(start + 750);
    EXPECT_NEAR(shot.GetTransform().WorldPosition().x, 6, 1e-3f) << "on to the last known place";
    StepTo(start + 1000);
    EXPECT_FALSE(shot.Used) << "and lands on time";
    // The impact is where the shot was last drawn, short of the end by the last frame's flight.
    const engine::Vec3 landed = Impact()->GetTransform().WorldPosition();
    // At 8 units per 1000 ms the shot passes x = 7 after 875 ms, so the last frame before landing
    // has to fall later than that.
    EXPECT_GT(landed.x, 7);
    EXPECT_LT(landed.x, 8);
    EXPECT_EQ(landed.y, 0);
}

TEST_F(ProjectileTest, AReleasedShotNoLongerListensToItsTarget)
{
    Entity* target = Spawn("Post", 9);
    Projectile& shot = Launch({0, 0, 0}, {}, target, 1000);
    m_manager.ReleaseEntity(&shot, false);
    EXPECT_EQ(shot.Target(), nullptr);
    // The pooled shot is reused for another flight; the old target's release must not reach it.
    Projectile& again = Launch({0, 0, 0}, {3, 0, 0}, nullptr, 1000);
    // Without the same instance coming back, the checks below would say nothing about leftover
    // subscriptions.
    ASSERT_EQ(&again, &shot);
    m_manager.ReleaseEntity(target, true);
    EXPECT_EQ(again.EndPosition(), engine::Vec3(3, 0, 0));
    EXPECT_TRUE(again.Used);
}

class SpawnTimerTest : public CombatFixture
{
protected:
    void SetUp() override { Start(); }
};

TEST_F(SpawnTimerTest, TheCountdownFadesWithTheRemainingSpanAndActivatesItsEntity)
{
    // Server times near a live server's: taken apart as floats they would be off by whole minutes.
    const uint64_t spawn = Now() + 1000;
    // The spawn lies 1000 ms ahead and the activation 2000 ms after it; the countdown covers only
    // the second span.
    Entity* tower = Spawn("Post", 4, spawn, spawn + 2000);
    ASSERT_NE(tower, nullptr);
    EXPECT_FALSE(tower->timeActivated);
    tower->GetTransform().SetWorldPosition({3, 2, 0});
    auto* timer = dynamic_cast<SpawnTimer*>(m_world.Find("EntityManager/HUD_SpawnTimer_01 NO_ID")->Get<Entity>());
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->GetObject().ActiveSelf()) << "hidden at first";

    StepTo(spawn);
    EXPECT_FALSE(timer->GetObject().ActiveSelf()) << "nothing of the span has passed";
    // 1 of 2000 ms is 0.05 %, under the 0.1 % from which the timer is shown.
    StepTo(spawn + 1);
    EXPECT_FALSE(timer->GetObject().ActiveSelf()) << "less than 0.1 % has passed";
    StepTo(spawn + 1000);
    EXPECT_TRUE(timer->GetObject().ActiveSelf());
    // Half of the 2000 ms span remains, hence an alpha of 0.5.
    EXPECT_FLOAT_EQ(timer->sprite->color.a, 0.5f);
    EXPECT_EQ(timer->GetTransform().WorldPosition(), engine::Vec3(3, 2, 0)) << "over its entity";
    EXPECT_FALSE(tower->timeActivated);

    StepTo(spawn + 1999);
    EXPECT_TRUE(timer->Used);
    StepTo(spawn + 2000);
    EXPECT_FALSE(timer->Used) << "released at the activation time";
    EXPECT_TRUE(tower->timeActivated);
}

} // namespace
} // namespace morvale::testing
