/*
 * Checks where target arrows and map icons are drawn for a camera whose view is known, and when
 * they are released. SetUp fixes the view, Marked or Ping spawns a marker through the entity
 * manager, and a Step has to run before its new place, scale or visibility can be read back. The
 * tests share the manager's entity lists and m_target, which Marked replaces at each call. Half
 * the view is the zoom size in height and 1.6 times that in width, from which the expected edge
 * points follow.
 */
#include "world/combat/Markers.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "match/teams/TeamManager.h"
#include "world/camera/CameraManager.h"
#include "world/combat/CombatFixture.h"
#include "world/entities/EntityTypes.h"

#include <gtest/gtest.h>

namespace morvale::testing
{
namespace
{

/// The battlefield camera on the origin at size 5 on a 16:10 screen: the view is -8..8 by -5..5.
class MarkersTest : public CombatFixture
{
protected:
    void SetUp() override
    {
        Start();
        m_cameras.mainCamera = &m_camera;
        m_cameras.screenRatio = 1.6f;
        Zoom(5);
        // Zoom changes m_cameras directly, so the instance that other code obtains has to be this
        // same one.
        ASSERT_EQ(CameraManager::Instance(), &m_cameras);
    }

    /// The camera manager's one zoom level becomes a_size, at once.
    void Zoom(float a_size)
    {
        // With a single entry in the list, index 0 is the only level there is to force. A failing
        // ASSERT leaves only Zoom, not the test that called it.
        m_cameras.zoomSizes = {a_size};
        m_cameras.ForceZoomLevel(0);
        ASSERT_EQ(m_camera.orthographicSize, a_size);
    }

    /// An interactive entity at a_position and the arrow its flags spawn over it.
    TargetArrowEntity& Marked(engine::Vec3 a_position)
    {
        // An earlier target is no longer reachable through m_target after this; a test that needs
        // both has to keep its own pointer.
        m_target = Spawn("Post", 12);
        m_target->GetTransform().SetWorldPosition(a_position);
        m_target->SetFlags(static_cast<uint8_t>(EEntityMask::Interactive));
        auto* arrow =
            dynamic_cast<TargetArrowEntity*>(m_world.Find("EntityManager/HUD_TargetArrow_01 NO_ID")->Get<Entity>());
        // ASSERT macros return without a value, so a helper that returns a reference throws
        // instead, and gtest reports the exception as a failure of the running test.
        if (arrow == nullptr)
            throw std::runtime_error("no arrow");
        return *arrow;
    }

    // Made by a member initialiser, so the camera manager already exists when SetUp fills it in.
    CameraManager& m_cameras = m_world.CreateObject("CameraManager").Add<CameraManager>();
    Entity* m_target = nullptr;
    // Incremented before use: the first id handed out is 101, clear of the 12 and 13 given to
    // Spawn.
    uint32_t m_nextId = 100;
};

TEST_F(MarkersTest, AnUnselectedArrowSitsOnItsTargetWithItsArrowHidden)
{
    // Far outside the 8 by 5 half view on purpose: a selected arrow would be moved to the edge
    // from here, an unselected one must not be.
    TargetArrowEntity& arrow = Marked({20, 30, 0});
    EXPECT_EQ(arrow.targetEntity.Get(), m_target);
    EXPECT_FALSE(arrow.isSelected);
    Step();
    EXPECT_FALSE(arrow.arrowObject->ActiveSelf());
    EXPECT_EQ(arrow.GetTransform().WorldPosition(), engine::Vec3(20, 30, 0));
    const engine::Vec3 place = arrow.arrowTrsf->WorldPosition();
    EXPECT_EQ(engine::Vec2(place.x, place.y), engine::Vec2(20, 30)) << "out of view, yet on the target";

    m_target->GetTransform().SetWorldPosition({1, 2, 0});
    Step();
    EXPECT_EQ(arrow.GetTransform().WorldPosition(), engine::Vec3(1, 2, 0)) << "it follows";
}

TEST_F(MarkersTest, ASelectedArrowBumpsAndGoesToTheEdgePointingAtItsTarget)
{
    TargetArrowEntity& arrow = Marked({2, 1, 0});
    arrow.SetState(true);
    EXPECT_TRUE(arrow.arrowObject->ActiveSelf());
    ASSERT_TRUE(arrow.arrowAnimation->IsPlaying(TargetArrowEntity::BUMP_CLIP));
    EXPECT_EQ(arrow.arrowAnimation->Playing()->wrap, engine::EClipWrap::Loop);

    Step();
    engine::Vec3 place = arrow.arrowTrsf->WorldPosition();
    EXPECT_EQ(engine::Vec2(place.x, place.y), engine::Vec2(2, 1)) << "in view: on the target";
    EXPECT_NEAR(arrow.arrowTrsf->WorldAngle(), 0, 1e-4f);

    struct Case
    {
        engine::Vec3 target;
        engine::Vec2 edge;
        float angle;
    };
    // An angle of 0 means pointing down, so the expected angle is the target's signed angle from
    // up plus 180. For (16, 2) that is -82.875 + 180 = 97.125, and the line from the centre meets
    // x = 8 at y = 2 * 8 / 16 = 1. In the last row edge point and target coincide, which leaves no
    // direction between them, and the angle is 0.
    const Case cases[] = {
        {{0, 20, 0}, {0, 5}, 180},       // straight above: the top edge, pointing up
        {{0, -20, 0}, {0, -5}, 0},       // straight below: the bottom edge, pointing down
        {{16, 2, 0}, {8, 1}, 97.12502f}, // to the right: the right edge, on the line from the centre
        {{-8, 0, 0}, {-8, 0}, 0},        // on the border counts as outside: the edge point is the target
    };
    for (const Case& c : cases)
    {
        m_target->GetTransform().SetWorldPosition(c.target);
        Step();
        place = arrow.arrowTrsf->WorldPosition();
        EXPECT_NEAR(place.x, c.edge.x, 1e-4f) << c.target.x << "," << c.target.y;
        EXPECT_NEAR(place.y, c.edge.y, 1e-4f) << c.target.x << "," << c.target.y;
        EXPECT_EQ(arrow.GetTransform().WorldPosition(), c.target) << "the arrow entity stays on the target";
        // The remainder folds the difference into -180..180, so headings a full turn apart, such
        // as 360 and 0, compare as equal.
        EXPECT_NEAR(std::remainder(arrow.arrowTrsf->WorldAngle() - c.angle, 360.0f), 0, 1e-3f) << c.target.y;
    }

    // The target still stands at (-8, 0), where the last row put it, and the place checked below
    // relies on that.
    arrow.SetState(false);
    EXPECT_FALSE(arrow.arrowObject->ActiveSelf());
    EXPECT_EQ(arrow.arrowAnimation->clips[0]->wrap, engine::EClipWrap::Once);
    Step();
    place = arrow.arrowTrsf->WorldPosition();
    EXPECT_EQ(engine::Vec2(place.x, place.y), engine::Vec2(-8, 0)) << "back on its target";
}

TEST_F(MarkersTest, OnlyTheSelectedArrowLoopsItsBump)
{
    TargetArrowEntity& first = Marked({0, 0, 0});
    m_target->SetFlags(static_cast<uint8_t>(EEntityMask::Interactive));
    std::vector<TargetArrowEntity*> arrows;
    for (const auto& child : m_manager.GetEntityListByType(EEntityType::TargetArrow))
        arrows.push_back(dynamic_cast<TargetArrowEntity*>(child.Get()));
    ASSERT_EQ(arrows.size(), 2u) << "keeping the flag spawns another arrow";
    // The order of the list is not assumed: the second arrow is whichever of the two is not the
    // first.
    TargetArrowEntity& second = *(arrows[0] == &first ? arrows[1] : arrows[0]);
    first.SetState(true);
    // Deselecting comes last on purpose. If both arrows shared one clip, this call would set the
    // first arrow's wrap back to Once and the next check would fail.
    second.SetState(false);
    EXPECT_EQ(first.arrowAnimation->clips[0]->wrap, engine::EClipWrap::Loop);
    EXPECT_EQ(second.arrowAnimation->clips[0]->wrap, engine::EClipWrap::Once);
}

TEST_F(MarkersTest, AnArrowGoesWithItsTarget)
{
    TargetArrowEntity& arrow = Marked({0, 0, 0});
    m_manager.ReleaseEntity(m_target, true);
    EXPECT_FALSE(arrow.Used);
    EXPECT_EQ(arrow.targetEntity.Get(), nullptr);

    // Released on its own first, it leaves its target's list: the target's later release does not reach it again.
    TargetArrowEntity& again = Marked({0, 0, 0});
    m_manager.ReleaseEntity(&again, true);
    // The released arrow gets a different target, so a leftover subscription to the old one would
    // show: its release would clear targetEntity, as it did for the first arrow above.
    Entity* other = Spawn("Post", 13);
    again.SetTarget(other);
    again.SetState(false);
    m_manager.ReleaseEntity(m_target, true);
    EXPECT_EQ(again.targetEntity.Get(), other);
}

TEST_F(MarkersTest, AnArrowTakesItsTeamsColourWhoeverOwnsTheTarget)
{
    Core::Instance().teamManager = std::make_unique<TeamManager>();
    TeamManager& teams = *Core::Instance().teamManager;
    teams.SetTeam(1, "Blue");
    const engine::Color blue{0.1f, 0.2f, 0.9f, 1};
    // The team has to be set first, since the colour is written into the entry that the lookup
    // returns.
    teams.GetTeamInfoById(1)->teamColor = blue;

    // The return type is spelled out because a lambda would otherwise deduce a plain value and
    // copy the arrow.
    const auto arrowOver = [this](uint8_t a_team, EOwnership a_ownership) -> TargetArrowEntity&
    {
        Entity* target = m_manager.SpawnEntity("Post", nullptr, ++m_nextId, 0, 0, 0, a_team, a_ownership, false,
                                               static_cast<uint8_t>(EEntityMask::Interactive));
        const auto& arrows = m_manager.GetEntityListByType(EEntityType::TargetArrow);
        // The newest arrow is expected at the end of the list; the target comparison below catches
        // it if that does not hold.
        auto* arrow = dynamic_cast<TargetArrowEntity*>(arrows.back().Get());
        if (arrow == nullptr || arrow->targetEntity.Get() != target)
            throw std::runtime_error("no arrow over the target");
        return *arrow;
    };
    // The team stays 1 while the ownership varies, so a colour picked by ownership would differ in
    // at least one round.
    for (const EOwnership ownership : {EOwnership::Player, EOwnership::Ally, EOwnership::Neutral})
    {
        const TargetArrowEntity& arrow = arrowOver(1, ownership);
        EXPECT_EQ(arrow.teamColoredSprite->color, blue) << static_cast<int>(ownership);
        EXPECT_EQ(arrow.circleSprite->color, blue) << static_cast<int>(ownership);
    }
    EXPECT_EQ(arrowOver(2, EOwnership::Enemy).teamColoredSprite->color, TeamManager::UNKNOWN_TEAM_COLOR)
        << "a team the match did not name";
}

// Builds on the arrow fixture for its camera and Zoom.
class IconTest : public MarkersTest
{
protected:
    IconEntity& Ping(engine::Vec3 a_point)
    {
        auto* icon = dynamic_cast<IconEntity*>(m_manager.SpawnLocal("HUD_MapIcon_01", nullptr, false));
        if (icon == nullptr)
            throw std::runtime_error("no icon");
        icon->InitTransform(a_point, 0, {1, 1, 1});
        return *icon;
    }
};

TEST_F(IconTest, AnIconKeepsItsSizeOnScreenWhateverTheZoom)
{
    IconEntity& icon = Ping({0, 0, 0});
    // The scale is the zoom size divided by 15: 30 / 15 = 2 here and 7.5 / 15 = 0.5 below. Scale
    // over view size stays the same, which keeps the drawn size constant.
    Zoom(30);
    Step();
    EXPECT_EQ(icon.scaledTrsf->LocalScale(), engine::Vec3(2, 2, 2));
    Zoom(7.5f);
    Step();
    EXPECT_EQ(icon.scaledTrsf->LocalScale(), engine::Vec3(0.5f, 0.5f, 0.5f));
}

TEST_F(IconTest, AnIconGoesAtItsReleaseTimeAndNeverWithoutOne)
{
    IconEntity& forever = Ping({0, 0, 0});
    IconEntity& ping = Ping({1, 0, 0});
    // A release time of 0 means that the icon has no end; the check at the end of the test shows
    // it outliving the other by a minute.
    EXPECT_EQ(ping.m_releaseAt, 0u);
    const uint64_t until = Now() + 3000;
    ping.m_releaseAt = until;
    StepTo(until);
    EXPECT_TRUE(ping.Used) << "3 s exactly: still there";
    Step(1);
    EXPECT_FALSE(ping.Used) << "gone in the first frame past it";
    StepTo(until + 60'000);
    EXPECT_TRUE(forever.Used);
}

TEST_F(IconTest, AnIconOutOfViewSitsInsideTheEdgeAndComesBackToItsPoint)
{
    IconEntity& icon = Ping({3, 1, -2});
    Step();
    EXPECT_EQ(icon.GetTransform().WorldPosition(), engine::Vec3(3, 1, -2));
    EXPECT_FALSE(icon.sRender->Enabled()) << "in view, only on the strategic map";
    m_cameras.DisplayStratMap(true);
    Step();
    EXPECT_TRUE(icon.sRender->Enabled());
    m_cameras.DisplayStratMap(false);

    // Away to the right: on the right edge, moved in by half the icon's drawn width.
    icon.InitTransform({40, 0, -2}, 0, {1, 1, 1});
    Zoom(15);
    Step();
    // The inset depends on the drawn width, so the geometry is refreshed between the two steps and
    // the second one places the icon with known bounds.
    icon.sRender->Refresh(); // as a drawn frame does
    Step();
    ASSERT_TRUE(icon.sRender->HasGeometry());
    const float half = icon.sRender->WorldBounds().Size().x / 2;
    // With a width of 0 the position check below would pass without any inset.
    ASSERT_GT(half, 0);
    EXPECT_TRUE(icon.sRender->Enabled()) << "out of view it always shows";
    ASSERT_NEAR(m_cameras.screenBoundxMax, 24, 1e-4f) << "size 15 at 16:10";
    EXPECT_NEAR(icon.GetTransform().WorldPosition().x, 24 - half, 1e-4f);
    EXPECT_NEAR(icon.GetTransform().WorldPosition().y, 0, 1e-4f);
    EXPECT_EQ(icon.GetTransform().WorldPosition().z, -2) << "its own depth";

    // At size 15 the view reaches 24 by 15 from the centre, so (3, 1) is inside again and neither
    // clamped nor inset.
    icon.InitTransform({3, 1, -2}, 0, {1, 1, 1});
    Step();
    EXPECT_EQ(icon.GetTransform().WorldPosition(), engine::Vec3(3, 1, -2));
}

} // namespace
} // namespace morvale::testing
