/*
 * Checks how health is shown: by a bar that hangs on a unit, and by an entity that fades its own
 * sprite instead. Both take damage either at once or stamped with a server time, in which case it
 * waits until a frame finds the clock there. The tests therefore queue damage relative to Now(),
 * step the fixture's clock to just before or onto that time, and compare the health with what is
 * drawn. Bars are pooled and leave the frame walk while idle, so release, reuse and waking are
 * covered too.
 */
#include "world/combat/HealthBar.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Transform.h"
#include "world/combat/CombatFixture.h"

#include <gtest/gtest.h>

namespace morvale::testing
{
namespace
{

class HealthBarTest : public CombatFixture
{
protected:
    void SetUp() override { Start(); }

    /// A unit at full health 100 whose bar shows a_health: the bar is spawned on the first change.
    HealthBar& Wounded(int32_t a_health, EOwnership a_ownership = EOwnership::Ally)
    {
        // A new id for each call lets a test hold several units at once; m_unit then points to the
        // latest.
        m_unit = Spawn("Dummy", ++m_nextId, 0, 0, a_ownership);
        m_unit->InitHealth(100, 100);
        // Even an update to the full 100 must bring the bar, as several tests start from
        // Wounded(100).
        m_unit->UpdateHealthPoints(a_health, 0);
        auto* bar = dynamic_cast<HealthBar*>(m_unit->healthBarRef.Get());
        if (bar == nullptr)
            throw std::runtime_error("no health bar");
        return *bar;
    }

    // The width in world units at full health: the sprite's pixels over its pixels per unit.
    static float FullWidth(const HealthBar& a_bar)
    {
        const engine::Sprite& sprite = *a_bar.gaugeSpriteRenderer->sprite;
        return sprite.rect.Width() / sprite.pixelsPerUnit;
    }

    Entity* m_unit = nullptr;
    uint32_t m_nextId = 0;
};

TEST_F(HealthBarTest, TheGaugeWidthIsTheHealthOverTheOwnersMaximum)
{
    HealthBar& bar = Wounded(100);
    EXPECT_EQ(bar.GetTransform().Parent(), m_unit->HealthBarTrsf.Get()) << "hung on the unit's hook";
    const float full = FullWidth(bar);
    ASSERT_NEAR(full, 0.64f, 1e-5f) << "the shipped fill is 64 px at 100 px a unit";
    const float height = bar.gaugeSpriteRenderer->size.y;

    struct Case
    {
        int32_t health;
        float width;
    };
    // Only the drawn width is clamped: 150 draws the full 0.64 and -20 draws 0, yet the owner
    // keeps 150 and -20 as they are. The row of 25 gives 0.16.
    for (const Case& c : {Case{25, full / 4}, Case{150, full}, Case{-20, 0}, Case{0, 0}, Case{100, full}})
    {
        m_unit->UpdateHealthPoints(c.health, 0);
        EXPECT_EQ(m_unit->currentHealth, c.health) << "the bar stores the health in its owner";
        EXPECT_NEAR(bar.gaugeSpriteRenderer->size.x, c.width, 1e-6f) << c.health;
        EXPECT_EQ(bar.gaugeSpriteRenderer->size.y, height) << "the height stays";
    }

    // Narrows the gauge first, so that the full width after the release can only come from a
    // reset.
    bar.SetHealth(50);
    m_manager.ReleaseEntity(m_unit, true);
    EXPECT_FALSE(bar.Used) << "released with its owner";
    EXPECT_NEAR(bar.gaugeSpriteRenderer->size.x, full, 1e-6f) << "a released bar is back to full";
}

TEST_F(HealthBarTest, TimedDamageLandsOnceTheServerClockHasReachedIt)
{
    Wounded(100);
    // Only a time strictly before the clock's lands within the call; one equal to it is queued for
    // the next frame.
    m_unit->DeferredDamage(10, 0, Now() - 1);
    EXPECT_EQ(m_unit->currentHealth, 90) << "a millisecond late: at once";

    m_unit->DeferredDamage(10, 0, Now());
    EXPECT_EQ(m_unit->currentHealth, 90) << "due exactly now: waits for the frame";
    const uint64_t later = Now() + 200;
    m_unit->DeferredDamage(3, 0, later);
    m_unit->DeferredDamage(4, 0, later);
    // This frame takes only the 10 that was already due, from 90 to 80; the 3 and the 4 stay
    // queued and later bring it to 73.
    Step(1);
    EXPECT_EQ(m_unit->currentHealth, 80);

    StepTo(later - 1);
    EXPECT_EQ(m_unit->currentHealth, 80) << "not before its time";
    StepTo(later);
    EXPECT_EQ(m_unit->currentHealth, 73) << "both damages of one time land in the same frame";
    auto* bar = dynamic_cast<HealthBar*>(m_unit->healthBarRef.Get());
    EXPECT_NEAR(bar->gaugeSpriteRenderer->size.x, FullWidth(*bar) * 0.73f, 1e-6f) << "and are drawn";
    EXPECT_TRUE(bar->PendingDamage().Empty());
}

TEST_F(HealthBarTest, AnIdleBarRestsOutOfTheFrameWalkUntilDamageWaitsForIt)
{
    Wounded(100);
    // Counted before the first frame, while the new bar is still in the walk; the later checks
    // measure against these two numbers.
    const size_t managed = m_manager.ManagedCount();
    const size_t resting = m_manager.RestingCount();
    Step(1);
    EXPECT_EQ(m_manager.RestingCount(), resting + 1) << "nothing waits: the bar leaves the walk";
    EXPECT_EQ(m_manager.ManagedCount(), managed) << "still filed";

    const uint64_t later = Now() + 100;
    m_unit->DeferredDamage(30, 0, later);
    EXPECT_EQ(m_manager.RestingCount(), resting) << "woken at once by damage that waits";
    StepTo(later);
    EXPECT_EQ(m_unit->currentHealth, 70) << "and the damage lands at its time";
    // Gives the bar a frame in which nothing waits, after which it must be at rest again.
    Step(1);
    EXPECT_EQ(m_manager.RestingCount(), resting + 1) << "resting again once it has landed";

    // The bar is resting when it is released, so it has to leave that list too. Otherwise the bar
    // taken from the pool below could be left out of the walk and its damage would never land.
    m_manager.ReleaseEntity(m_unit, true);
    EXPECT_EQ(m_manager.RestingCount(), resting) << "a released bar leaves the resting list";
    EXPECT_LT(m_manager.ManagedCount(), managed);
    Step(1);
    m_unit = Spawn("Dummy", ++m_nextId, 0, 0, EOwnership::Ally);
    m_unit->InitHealth(100, 100);
    m_unit->UpdateHealthPoints(50, 0);
    auto* reused = dynamic_cast<HealthBar*>(m_unit->healthBarRef.Get());
    ASSERT_NE(reused, nullptr);
    m_unit->DeferredDamage(5, 0, Now() + 50);
    StepTo(Now() + 51);
    EXPECT_EQ(m_unit->currentHealth, 45) << "a pooled bar taken again is walked again";
}

TEST_F(HealthBarTest, TheTeamColourTintsTheFillDarkensTheBackAndTheFrameShowsOnlyOnOwnUnits)
{
    const engine::Color team{0.5f, 1, 0.25f, 0.5f};
    HealthBar& enemy = Wounded(50, EOwnership::Enemy);
    enemy.SetColor(team);
    EXPECT_EQ(enemy.teamColoredSpriteRenderer[0]->color, team);
    // The back is the team colour times 0.6: (0.5, 1, 0.25) becomes (0.3, 0.6, 0.15).
    const engine::Color dark = enemy.teamDarkColoredSpriteRenderer[0]->color;
    EXPECT_NEAR(dark.r, 0.3f, 1e-6f);
    EXPECT_NEAR(dark.g, 0.6f, 1e-6f);
    EXPECT_NEAR(dark.b, 0.15f, 1e-6f);
    EXPECT_EQ(dark.a, 1) << "the back is opaque whatever the team colour's alpha";
    EXPECT_FALSE(enemy.selfSpriteRenderer[0]->GetObject().ActiveSelf());

    HealthBar& own = Wounded(50, EOwnership::Player);
    own.SetColor(team);
    EXPECT_TRUE(own.selfSpriteRenderer[0]->GetObject().ActiveSelf());
}

TEST_F(HealthBarTest, ASwappedUnitKeepsOneBarOnItsHookWithTheHealthAndThePendingDamage)
{
    m_repository.AddVisualID("Unit_Miner_01");
    Entity* farmer = Spawn("Unit_Farmer_01", 5);
    farmer->InitHealth(100, 100);
    farmer->UpdateHealthPoints(40, 0);
    farmer->DeferredDamage(15, 0, Now() + 100);
    // Remembered before the swap, to prove that this very bar moves over to the new instance.
    Entity* taken = farmer->healthBarRef.Get();

    ASSERT_TRUE(m_manager.SwapEntity(5, 0));
    Entity* miner = m_manager.GetEntityWithId(5);
    ASSERT_NE(miner, farmer);
    std::vector<HealthBar*> bars;
    miner->GetObject().GetAllInChildren(bars);
    size_t used = 0;
    // Only bars in use count, since a released one may still hang below the unit.
    for (const HealthBar* bar : bars)
        used += bar->Used ? 1 : 0;
    EXPECT_EQ(used, 1u) << "the bar the new instance made is let go";
    ASSERT_EQ(miner->healthBarRef.Get(), taken);
    auto& bar = dynamic_cast<HealthBar&>(*taken);
    EXPECT_EQ(bar.GetTransform().Parent(), miner->HealthBarTrsf.Get()) << "on the new template's hook";
    EXPECT_NEAR(bar.gaugeSpriteRenderer->size.x, FullWidth(bar) * 0.4f, 1e-6f);

    StepTo(Now() + 101);
    EXPECT_EQ(miner->currentHealth, 25) << "damage that was pending lands on the swapped unit";
    EXPECT_NEAR(bar.gaugeSpriteRenderer->size.x, FullWidth(bar) * 0.25f, 1e-6f);
}

class DisolveTest : public CombatFixture
{
protected:
    void SetUp() override
    {
        Start();
        m_ghost = Spawn<DisolveEntity>("Ghost", 3);
        ASSERT_NE(m_ghost, nullptr);
    }

    // The red channel carries the shown health as a fraction of the maximum, in place of the
    // template's own red.
    engine::Color BodyColor() const { return m_ghost->mRenderers[0]->color; }

    DisolveEntity* m_ghost = nullptr;
};

TEST_F(DisolveTest, TheShownHealthEasesByATenthAndSnapsWhenTheGapIsUnderTen)
{
    EXPECT_EQ(BodyColor().r, 1) << "a fresh entity shows whole";
    m_ghost->InitHealth(1000, 1000);
    ASSERT_EQ(m_ghost->DisplayHealth(), 0);

    std::vector<int32_t> shown;
    // The limit of 60 frames only keeps a broken easing from looping forever; closing the gap of
    // 1000 takes 51.
    for (int frame = 0; frame < 60 && (shown.empty() || shown.back() != 1000); ++frame)
    {
        Step();
        shown.push_back(m_ghost->DisplayHealth());
    }
    ASSERT_GE(shown.size(), 4u);
    // Each step adds a tenth of the gap, cut to a whole number: from 271 the gap is 729, so 72 is
    // added and 343 shown. Below a gap of ten that tenth would be 0 and the value would stall at
    // 991, hence the snap.
    EXPECT_EQ(std::vector<int32_t>(shown.begin(), shown.begin() + 4), (std::vector<int32_t>{100, 190, 271, 343}));
    ASSERT_EQ(shown.back(), 1000);
    // The last step closes a gap under ten at once; every step before it was a tenth of a gap of ten or more.
    const int32_t before = shown[shown.size() - 2];
    EXPECT_LT(1000 - before, 10);
    EXPECT_GT(1000 - before, 0);
    const size_t steps = shown.size();
    EXPECT_GT(steps, 30u) << "the tenth shrinks with the gap";

    const engine::Color color = BodyColor();
    EXPECT_EQ(color.r, 1);
    EXPECT_NEAR(color.g, 0x66 / 255.0f, 1e-6f) << "green, blue and alpha stay";
    EXPECT_NEAR(color.b, 0x99 / 255.0f, 1e-6f);
    EXPECT_NEAR(color.a, 0xcc / 255.0f, 1e-6f);
}

TEST_F(DisolveTest, ItTakesTimedDamageItselfAndIsWholeAgainWhenReleased)
{
    m_ghost->InitHealth(1000, 1000);
    m_ghost->SetParentEntity(nullptr);
    EXPECT_EQ(m_ghost->DisplayHealth(), 1000) << "a new parent shows the health as it is";

    m_ghost->UpdateHealthPoints(800, 0);
    EXPECT_EQ(m_ghost->currentHealth, 800);
    EXPECT_EQ(m_ghost->healthBarRef.Get(), nullptr) << "no bar";

    m_ghost->DeferredDamage(100, 0, Now() - 1);
    EXPECT_EQ(m_ghost->currentHealth, 700);
    m_ghost->DeferredDamage(100, 0, Now());
    EXPECT_EQ(m_ghost->currentHealth, 700);
    Step(1);
    EXPECT_EQ(m_ghost->currentHealth, 600);
    // The damage lands before the easing within the frame: the gap from 1000 to 600 gives a step
    // of 40, where 700 would have given 30. A frame of 1 ms still moves a whole tenth, so the
    // easing counts frames, not time.
    EXPECT_EQ(m_ghost->DisplayHealth(), 960);
    EXPECT_NEAR(BodyColor().r, 0.96f, 1e-6f);

    m_ghost->InitHealth(-50, 1000);
    // Enough frames for the shown health to pass zero and settle, so the clamp of the colour is
    // really put to use.
    for (int frame = 0; frame < 80; ++frame)
        Step();
    EXPECT_EQ(BodyColor().r, 0) << "clamped at nothing";

    m_manager.ReleaseEntity(m_ghost, true);
    EXPECT_EQ(BodyColor().r, 1);
}

} // namespace
} // namespace morvale::testing
