/*
 * Sends health, damage, projectile, effect and map ping messages to the client and checks which
 * entities appear, where they stand and when they go. A test notes the entities in use with
 * Loose(), sends its messages and lets NewSince() pick out what they added. Messages that carry a
 * tick wait for it, so AtNextTick() stamps them and runs the client that far; deferred damage,
 * timed effects and pings carry no tick and act on arrival. Their ends are given in server time,
 * which the tests reach with RunToTime() or by counting frames. Reports() at the end shows whether
 * a handler failed.
 */
#include "EntityHandlerFixture.h"
#include "core/ui/UIManager.h"
#include "engine/graphics/Camera.h"
#include "engine/render/Renderer.h"
#include "world/combat/HealthBar.h"
#include "world/combat/Markers.h"
#include "world/combat/Projectile.h"
#include "world/entities/Effects.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace morvale::testing
{
namespace
{

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Tolerance for values that have gone through float transforms, such as positions, angles in
// degrees and scales.
constexpr float EPSILON = 1e-3f;

class CombatHandlersTest : public EntityHandlerFixture
{
protected:
    /// The entities in use that hang from the manager itself (no parent), in the order they were first made.
    static std::vector<Entity*> Loose()
    {
        // Children without an Entity component and entities not in use are left out. An effect
        // that rides on another entity has that entity as its parent and does not show up here,
        // which is why the heal effect is looked for among the target's children.
        std::vector<Entity*> entities;
        for (engine::Transform* child : Entities().GetTransform().Children())
            if (Entity* entity = child->GetObject().Get<Entity>(); entity && entity->Used)
                entities.push_back(entity);
        return entities;
    }

    /// What Loose() gained since a_before.
    static std::vector<Entity*> NewSince(const std::vector<Entity*>& a_before)
    {
        // Entities are told apart by address. One that was in a_before, was released and is in use
        // again therefore counts as known, so a test that expects reuse must take a_before after
        // the release. The order of Loose() is kept.
        const std::set<Entity*> known(a_before.begin(), a_before.end());
        std::vector<Entity*> added;
        for (Entity* entity : Loose())
            if (!known.contains(entity))
                added.push_back(entity);
        return added;
    }

    // Gives the HashId of each entity in the order passed in, so a test can compare kinds and
    // order in one matcher.
    static std::vector<std::string> Names(const std::vector<Entity*>& a_entities)
    {
        std::vector<std::string> names;
        for (const Entity* entity : a_entities)
            names.push_back(entity->HashId);
        return names;
    }

    /// Queues a_record for the next tick and runs the client until it has been applied.
    template <class T>
    void AtNextTick(T a_record)
    {
        // The next tick is the nearest one still ahead. The message carries it in its Wire() form
        // while RunToTick() takes the full number. The record was passed by value, so the caller's
        // own stays unstamped and can be sent again, as the effects test does with atPoint.
        const uint64_t tick = CurrentTick() + 1;
        a_record.tickIndex = Wire(tick);
        Receive(a_record);
        RunToTick(tick);
    }

    // a_endingTime is a point in server time and not a length: Now() + 1500 gives an effect of 1.5
    // seconds.
    static stc_PlayFXFor TimedEffect(glm::vec2 a_position, uint64_t a_endingTime)
    {
        stc_PlayFXFor effect;
        effect.id = EXPLOSION;
        effect.position = a_position;
        effect.endingTime = a_endingTime;
        return effect;
    }
};

// One type number can ask for several effects: 130 gives a rifle hit and a heal, 1032 two hits, 4
// none. A hit stands on the target's edge in the direction of the angle, so with radius 2 a target
// at (10, 5) hit at 90 degrees shows it at (10, 5 + 2), and one at (-3, 1) hit at 180 degrees at
// (-3 - 2, 1).
TEST_F(CombatHandlersTest, HealthUpdatesShowTheHealThenEachRangedHitOnTheEdgeOfTheTarget)
{
    struct Row
    {
        uint16_t type;
        glm::vec2 target;
        float angle;
        std::vector<std::string> hits;
        glm::vec2 hitAt;
        bool heal;
    };
    const std::vector<Row> rows = {
        {130, {10, 5}, 90, {"FX_Hit_Rifle_01"}, {10, 7}, true},
        {1032, {-3, 1}, 180, {"FX_Hit_Pistol_01", "FX_Hit_Lasso_01"}, {-5, 1}, false},
        {4, {0, 0}, 0, {}, {}, false},
    };
    // Counted up before use, so the rows get entities 51, 52 and 53 and the health of one row does
    // not touch the target of another.
    uint32_t id = 50;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.type);
        stc_CreateEntities::EntityData data = Unit(++id, FARMER, row.target);
        data.colliderId = RADIUS_2;
        // The hit effects take over the size of their target, which the scale check below relies
        // on.
        data.size = 1.5f;
        CreateNow({data});
        // Taken after the target is made, so the target itself is not counted among the new
        // entities.
        const std::vector<Entity*> before = Loose();

        stc_HealthUpdate update;
        // The second entry names an entity that does not exist. It has to be skipped without a
        // report and without a hit of its own.
        update.health = {{id, 60, row.type, row.angle}, {999, 10, row.type, 0}};
        AtNextTick(update);

        Entity& target = *Find(id);
        EXPECT_EQ(target.currentHealth, 60) << "the entity's own health update runs whatever the kind";
        const std::vector<Entity*> hits = NewSince(before);
        EXPECT_THAT(Names(hits), ElementsAreArray(row.hits));
        for (const Entity* hit : hits)
        {
            const engine::Transform& transform = hit->GetTransform();
            EXPECT_NEAR(transform.WorldPosition().x, row.hitAt.x, EPSILON);
            EXPECT_NEAR(transform.WorldPosition().y, row.hitAt.y, EPSILON);
            // The remainder brings the difference into -180 to 180 degrees, so a transform that
            // reads -180 matches an expected 180: the difference of -360 becomes 0.
            EXPECT_NEAR(std::remainder(transform.WorldAngle() - row.angle, 360.0f), 0, EPSILON) << "turned to the hit";
            EXPECT_NEAR(transform.LocalScale().x, 1.5f, EPSILON);
        }
        // The child list can hold empty references, hence the test before the name is read.
        // Matching the prefix accepts whichever heal effect was chosen.
        const auto heals = std::count_if(target.Children().begin(), target.Children().end(),
                                         [](const engine::Ref<Entity>& a_child)
                                         { return a_child && a_child->HashId.starts_with("FX_Heal_"); });
        EXPECT_EQ(heals, row.heal ? 1 : 0) << "the heal effect rides on the healed entity";
    }
    EXPECT_THAT(Reports(), IsEmpty());
}

// An entry needs both its target and its attacker on the map: the second lacks its attacker 99 and
// the third its target 98. What remains waits in the target's health bar, keyed by the time it
// falls due, and lowers the health only then.
TEST_F(CombatHandlersTest, ADeferredDamageShowsOnlyWhileItsAttackerIsOnTheMap)
{
    CreateNow({Unit(60, FARMER, {0, 0}), Unit(61, DOG, {1, 0})});
    stc_DeferredDamageUpdate damage;
    damage.refTime = Now();
    damage.damages = {{60, 61, 30, 200, 4, 0}, {60, 99, 50, 100, 4, 1}, {98, 61, 20, 100, 4, 0}};
    Receive(damage);

    const auto* bar = dynamic_cast<const HealthBar*>(Find(60)->healthBarRef.Get());
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->PendingDamage().Pending().size(), 1u) << "applied on arrival, for the one known attacker";
    EXPECT_EQ(bar->PendingDamage().Pending().begin()->first, damage.refTime + 200);
    // The dropped second entry would have been due now and taken 50, so a health still at 100
    // shows that it was never queued.
    RunToTime(damage.refTime + 100);
    EXPECT_EQ(Find(60)->currentHealth, 100);
    RunToTime(damage.refTime + 200);
    // One more frame gives an update at or after the due time; then 100 - 30 leaves 70.
    Frame();
    EXPECT_EQ(Find(60)->currentHealth, 70);
    EXPECT_THAT(Reports(), IsEmpty());
}

// Both launch messages wait for their tick. With a living target the projectile follows the
// entity; without one the fallback position serves as a fixed end and Target() is null.
TEST_F(CombatHandlersTest, ProjectilesLeaveOnTheirTickForAPointOrTheirTarget)
{
    CreateNow({Unit(70, DOG, {-2, 2})});
    stc_LaunchProjectile toPoint;
    toPoint.visualId = BULLET;
    toPoint.duration = 300;
    toPoint.startPosition = {0, 0};
    toPoint.endPosition = {3, 1};
    stc_LaunchProjectileOnTarget onTarget;
    onTarget.visualId = BULLET;
    onTarget.duration = 300;
    onTarget.startPosition = {1, 1};
    onTarget.targetEntity = 70;
    onTarget.fallbackPosition = {5, 5};
    stc_LaunchProjectileOnTarget targetGone = onTarget;
    targetGone.targetEntity = 99;
    targetGone.fallbackPosition = {1, -2};

    const std::vector<Entity*> before = Loose();
    // Two ticks ahead rather than one, so that a frame can pass before the launch and show that
    // nothing has been started early.
    const uint64_t tick = CurrentTick() + 2;
    toPoint.tickIndex = Wire(tick);
    Receive(toPoint);
    onTarget.tickIndex = Wire(tick);
    Receive(onTarget);
    targetGone.tickIndex = Wire(tick);
    Receive(targetGone);
    Frame();
    EXPECT_THAT(NewSince(before), IsEmpty()) << "nothing flies before the tick";
    RunToTick(tick);

    const std::vector<Entity*> launched = NewSince(before);
    ASSERT_EQ(launched.size(), 3u);
    // Loose() lists entities in the order they were made, so the indexes match the order of
    // sending: the point, the living target, the missing target.
    std::vector<Projectile*> shots;
    for (Entity* entity : launched)
        shots.push_back(dynamic_cast<Projectile*>(entity));
    ASSERT_THAT(shots, ::testing::Each(::testing::NotNull()));
    EXPECT_EQ(shots[0]->Target(), nullptr);
    EXPECT_NEAR(shots[0]->EndPosition().x, 3, EPSILON);
    EXPECT_NEAR(shots[0]->EndPosition().y, 1, EPSILON);
    EXPECT_EQ(shots[1]->Target(), Find(70)) << "the fallback point is not used while the target lives";
    // The end is where entity 70 stands, at x = -2, and not the fallback at x = 5.
    EXPECT_NEAR(shots[1]->EndPosition().x, -2, EPSILON);
    EXPECT_EQ(shots[2]->Target(), nullptr);
    EXPECT_NEAR(shots[2]->EndPosition().x, 1, EPSILON);
    EXPECT_NEAR(shots[2]->EndPosition().y, -2, EPSILON);

    // The three flights last 300 ms each, so one wait and one frame end them together.
    RunToTime(Now() + 300);
    Frame();
    for (Projectile* shot : shots)
        EXPECT_FALSE(shot->Used) << "each ends with its flight";
    EXPECT_THAT(Reports(), IsEmpty());
}

// An id whose template exists but is no projectile counts as a failure, and the entity taken for
// it must not stay in use. An id that is not listed at all is passed over quietly, so the report
// count stays at one.
TEST_F(CombatHandlersTest, AProjectileTemplateOfAnotherKindIsReportedAndLeavesNothingBehind)
{
    const std::vector<Entity*> before = Loose();
    stc_LaunchProjectile wrong;
    wrong.visualId = EXPLOSION;
    wrong.duration = 300;
    AtNextTick(wrong);
    EXPECT_THAT(NewSince(before), IsEmpty());
    EXPECT_THAT(Reports(), ElementsAre("Packet failure"));

    stc_LaunchProjectile right = wrong;
    right.visualId = BULLET;
    stc_LaunchProjectile unlisted = wrong;
    unlisted.visualId = UNLISTED;
    AtNextTick(unlisted);
    AtNextTick(right);
    EXPECT_THAT(Names(NewSince(before)), ElementsAre("Projectile_Bullet_01")) << "the next messages are handled";
    EXPECT_THAT(Reports(), ElementsAre("Packet failure"));
}

// Two ways of ending are compared: stc_PlayFX leaves the template's lifetime alone, while
// stc_PlayFXFor works its duration out of an ending time. The same template serves both, so a
// leftover duration would show on its next use.
TEST_F(CombatHandlersTest, EffectsPlayAtTheirPointAndTimedOnesEndAtTheirServerTime)
{
    std::vector<Entity*> before = Loose();
    stc_PlayFX atPoint;
    atPoint.id = EXPLOSION;
    atPoint.position = {1, 1};
    AtNextTick(atPoint);
    std::vector<Entity*> played = NewSince(before);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_NEAR(played[0]->GetTransform().WorldPosition().x, 1, EPSILON);
    EXPECT_NEAR(played[0]->GetTransform().WorldPosition().y, 1, EPSILON);
    // Thirty frames are half a second, longer than the template's lifetime of about 0.4 seconds.
    Frames(30);
    EXPECT_FALSE(played[0]->Used) << "it keeps its template's own lifetime";

    before = Loose();
    Receive(TimedEffect({2, -1}, Now() + 1500));
    Receive(TimedEffect({-2, 1}, Now() - 10));
    played = NewSince(before);
    ASSERT_EQ(played.size(), 2u) << "applied on arrival";
    auto* lasting = dynamic_cast<TimeoutEntity*>(played[0]);
    auto* over = dynamic_cast<TimeoutEntity*>(played[1]);
    ASSERT_NE(lasting, nullptr);
    ASSERT_NE(over, nullptr);
    EXPECT_NEAR(lasting->duration, 1.5f, EPSILON);
    EXPECT_NEAR(lasting->timeLeft, 1.5f, EPSILON);
    EXPECT_NEAR(lasting->GetTransform().WorldPosition().x, 2, EPSILON);
    Frame();
    EXPECT_FALSE(over->Used) << "an ending time already past ends the effect at its first update";
    EXPECT_TRUE(lasting->Used);
    // With the frame before, 93 frames or 1.55 seconds have gone by, just past the duration of
    // 1.5.
    Frames(92);
    EXPECT_FALSE(lasting->Used);

    // The pooled instance starts its next use from its template's duration again.
    before = Loose();
    AtNextTick(atPoint);
    played = NewSince(before);
    ASSERT_EQ(played.size(), 1u);
    // The tolerance covers the few frames that may run before the tick is reached. A duration left
    // over from the timed use would read near 1.5 and fail.
    EXPECT_NEAR(dynamic_cast<TimeoutEntity&>(*played[0]).timeLeft, 0.4f, 0.05f);

    // Neither kind of effect message treats an id that is not listed as a failure, so the reports
    // stay empty.
    stc_PlayFX unlisted = atPoint;
    unlisted.id = UNLISTED;
    AtNextTick(unlisted);
    stc_PlayFXFor unlistedFor = TimedEffect({0, 0}, Now() + 100);
    unlistedFor.id = UNLISTED;
    Receive(unlistedFor);
    EXPECT_EQ(NewSince(Loose()).size(), 0u);
    EXPECT_THAT(Reports(), IsEmpty());
}

TEST_F(CombatHandlersTest, MapPingsShowTheIconOfTheirKindForThreeSecondsOfServerTime)
{
    const std::vector<Entity*> before = Loose();
    // The kind also serves as the x position of its ping, so the icon at index i must stand at x =
    // i. The kind without an icon comes last and leaves the indexes of the others in step.
    const std::vector<std::pair<uint8_t, std::string>> kinds = {
        {0, "HUD_Emoji_Defense_01"}, {1, "HUD_Emoji_Ping_01"}, {2, "HUD_Emoji_Attack_01"}, {3, ""}};
    std::vector<std::string> expected;
    for (const auto& [type, icon] : kinds)
    {
        stc_PingMap ping;
        ping.posittion = {static_cast<float>(type), 1};
        ping.type = type;
        Receive(ping);
        if (!icon.empty())
            expected.push_back(icon);
    }
    // The release time is compared exactly, which works because no frame runs between the pings
    // and this reading of the clock.
    const uint64_t placed = Now();
    const std::vector<Entity*> icons = NewSince(before);
    EXPECT_THAT(Names(icons), ElementsAreArray(expected)) << "kind 3 has no icon";
    for (size_t i = 0; i < icons.size(); ++i)
    {
        const auto* icon = dynamic_cast<const IconEntity*>(icons[i]);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->m_releaseAt, placed + 3000);
        EXPECT_NEAR(icon->Target().x, static_cast<float>(i), EPSILON);
        EXPECT_NEAR(icon->Target().y, 1, EPSILON);
    }
    RunToTime(placed + 2900);
    EXPECT_EQ(NewSince(before).size(), 3u);
    RunToTime(placed + 3000);
    Frame();
    EXPECT_THAT(NewSince(before), IsEmpty());
    EXPECT_THAT(Reports(), IsEmpty());
}

/// A small fight played through the handlers and drawn headless: two teams walk towards each other, shoot and get hit,
/// a bullet is in flight and the three kinds of ping stand above them. The frame is kept as a picture in the temporary
/// folder ("morvale-fight.ppm").
TEST_F(CombatHandlersTest, AFightPlayedThroughTheHandlersIsDrawn)
{
    // Hidden so that the panel is not drawn over the battlefield whose pixels are read below.
    Core::Instance().uiManager->HidePanel("AnimatorTestPanel");
    // Ownership also decides the facing: units with 0 look along 0 degrees and walk to the right,
    // the others look along 180 degrees and walk to the left.
    auto unit = [](uint32_t a_id, uint16_t a_visual, glm::vec2 a_at, uint8_t a_team, uint8_t a_ownership)
    {
        stc_CreateEntities::EntityData data = Unit(a_id, a_visual, a_at);
        data.teamId = a_team;
        data.ownership = a_ownership;
        data.currentAnimation = 1;
        data.rotation = a_ownership == 0 ? 0 : 180;
        return data;
    };
    CreateNow({unit(1, FARMER, {-5, 1.2f}, 1, 0), unit(2, FARMER, {-5, -1.2f}, 1, 0),
               unit(3, RIFLEMAN, {-5.5f, 0}, 1, 0), unit(11, DOG, {5, 1}, 2, 1), unit(12, DOG, {5, -1}, 2, 1),
               unit(13, TOWER, {5.6f, -2.6f}, 2, 1)});

    // Movements name the tick of arrival, so twelve ticks of lead give the units time to walk; the
    // farmer goes from x = -5 to -1.5 in them.
    const uint64_t arrive = CurrentTick() + 12;
    stc_EntitiesMovement walk;
    walk.tickIndex = Wire(arrive);
    walk.movements = {
        {1, {-1.5f, 1.2f}, 0}, {2, {-1.5f, -1.2f}, 0}, {3, {-3, 0}, 0}, {11, {1.5f, 1}, 180}, {12, {1.5f, -1}, 180}};
    Receive(walk);
    RunToTick(arrive + 1);

    stc_EntitiesAnimation fight;
    fight.animations = {{1, 0}, {2, 0}, {3, 0}, {11, 0}, {12, 0}};
    AtNextTick(fight);
    stc_HealthUpdate hits;
    hits.health = {{11, 35, 8, 180}, {12, 70, 128, 200}, {2, 50, 8, 0}};
    AtNextTick(hits);
    stc_LaunchProjectileOnTarget shot;
    shot.visualId = BULLET;
    // Long enough for the bullet to be still in flight when the picture is taken: the twenty
    // frames below are a third of a second.
    shot.duration = 2000;
    shot.startPosition = {-3, 0};
    shot.targetEntity = 12;
    AtNextTick(shot);
    const std::vector<std::pair<glm::vec2, uint8_t>> pings = {{{-4, 2.6f}, 0}, {{4, 2.6f}, 1}, {{0, 2.4f}, 2}};
    for (const auto& [at, kind] : pings)
    {
        stc_PingMap ping;
        ping.posittion = at;
        ping.type = kind;
        Receive(ping);
    }
    Frames(20);

    const engine::Camera& camera = *engine::Camera::Main();
    engine::Renderer& renderer = m_client->GetEngine().GetRenderer();
    // Reads one pixel under a world point. The position is rounded down to a whole pixel, and the
    // mask drops the top byte, which holds the alpha, so that only the colour is compared. Red is
    // the lowest byte: the ground value 0x78a8c8 is red 0xc8, green 0xa8 and blue 0x78.
    auto pixel = [&](glm::vec2 a_world)
    {
        const engine::Vec2 at = glm::floor(camera.WorldToScreen({a_world, 0}));
        return renderer.ReadPixels(engine::Box::FromSize(at, {1, 1})).at(0) & 0x00FFFFFFu;
    };
    // This point lies below every unit and ping of the fight, so it shows the ground with nothing
    // on it.
    const uint32_t ground = pixel({0, -3.2f});
    EXPECT_EQ(ground, 0x78a8c8u) << "the bare ground of the battlefield";
    // The points are near a farmer and a dog where their walks ended, followed by the three pings.
    for (const glm::vec2 body : {glm::vec2{-1.5f, 1.25f}, glm::vec2{1.5f, -0.95f}, glm::vec2{-4, 2.6f},
                                 glm::vec2{4, 2.6f}, glm::vec2{0, 2.4f}})
        EXPECT_NE(pixel(body), ground) << "something is drawn at (" << body.x << ", " << body.y << ")";
    EXPECT_EQ(pixel({-5, 1.2f}), ground) << "nothing is left where the farmer started";

    const engine::Int2 size = renderer.ScreenSize();
    const std::vector<uint32_t> pixels = renderer.ReadPixels(engine::Box::FromSize({0, 0}, engine::Vec2(size)));
    // Binary mode keeps the pixel bytes as they are; in text mode Windows would write a byte of
    // value 10 as two and shift the rest of the picture.
    std::ofstream picture(std::filesystem::temp_directory_path() / "morvale-fight.ppm", std::ios::binary);
    // The header of a binary PPM: the format mark, width and height, and the highest channel
    // value. Three bytes follow for each pixel, so alpha is left out.
    picture << "P6\n" << size.x << " " << size.y << "\n255\n";
    for (const uint32_t rgba : pixels)
        picture.put(static_cast<char>(rgba & 0xff))
            .put(static_cast<char>(rgba >> 8 & 0xff))
            .put(static_cast<char>(rgba >> 16 & 0xff));
    EXPECT_TRUE(picture.good());
    EXPECT_THAT(Reports(), IsEmpty());
}

} // namespace
} // namespace morvale::testing
