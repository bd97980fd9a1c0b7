/*
 * Runs a spawn ghost against a real terrain, camera and entity manager and checks where it and its
 * figures end up. The fixture writes small templates, opens one usable area and hands out ghosts
 * with a given radius and figure count. A test then aims a ghost through the camera, steps the
 * world and reads back the positions, the flags and the marker and arrow entities. Figure offsets
 * are ready as soon as the count is set, while following the pointer and reacting to the terrain
 * or to a spawned entity take a step. The last test follows one ghost from placement to its return
 * to the pool.
 */
#include "world/entities/EntityFixture.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/physics/components/Physics2D.h"
#include "engine/scene/Transform.h"
#include "match/MatchClasses.h"
#include "match/ghost/Ghost.h"
#include "world/terrain/TerrainManager.h"

#include <cmath>

namespace morvale::testing
{
namespace
{

using engine::Vec2;
using engine::Vec3;

/// A ghost template with figures, the marker and arrow, a usable square area of 40 x 40 around the origin on an
/// entered terrain, and a main camera.
class GhostTest : public EntityFixture
{
protected:
    // Classes are registered and templates written before Start, so that "Ghost_Test" and the two
    // HUD entities can be spawned by name. The terrain is entered before it is given an area.
    void SetUp() override
    {
        RegisterMatchClasses();
        // Figure and Radius are children of the template, and the ghost's two references name
        // them. Renaming a child means changing the reference with it.
        WriteTemplate("Ghost_Test", R"(components:
  - class: Ghost
    manageable: true
    singleGhostTemplate: Figure
    radiusVisual: Radius
children:
  - name: Figure
  - name: Radius
)");
        WriteTemplate("HUD_Cant_Spawn_01", "components:\n  - class: Entity\n");
        WriteTemplate("HUD_SpawnArrow_01", "components:\n  - class: Entity\n");
        Start();
        m_physics.GetLayers().SetName(5, "Obstacle");
        m_terrain.Enter();
        stc_MatchData::ActionAreaData area;
        area.actionAreaId = 1;
        area.flags = static_cast<uint8_t>(ESpawnFlag::Unit) | static_cast<uint8_t>(ESpawnFlag::Spell);
        // Centre, width and height: 40 by 40 around the origin reaches from -20 to 20 on both
        // axes, which gives the right edge at x = 20 used by the arrow test.
        area.rectangleAreaDataList.push_back({{0, 0}, 40, 40});
        m_terrain.AddActionArea(area);
        // Adding an area is not enough for spawning in it; it also has to be usable. The marker
        // test turns just this switch off.
        m_terrain.SetActionAreaUsability(1, true);
        engine::Object& cameraObject = m_world.CreateObject("Camera");
        cameraObject.GetTransform().SetWorldPosition({0, 0, -10});
        m_camera = &cameraObject.Add<engine::Camera>();
        m_camera->main = true;
    }

    Ghost& NewGhost(float a_radius, int a_count)
    {
        Entity* entity = m_manager.SpawnLocal("Ghost_Test", nullptr, false);
        auto* ghost = dynamic_cast<Ghost*>(entity);
        // A failed spawn lands here too, since a dynamic_cast of null gives null. It throws
        // because gtest's ASSERT macros need a function that returns void.
        if (!ghost)
            throw std::runtime_error("no ghost");
        ghost->SetRadius(a_radius);
        ghost->SetMultiGhostCount(a_count);
        return *ghost;
    }

    /// Points the ghost at a world point through the camera.
    void Point(Ghost& a_ghost, Vec2 a_world)
    {
        // A ghost follows the pointer only once isInit is set. Its pointer position is in screen
        // coordinates, so the world point is converted with the same camera that the ghost is seen
        // through.
        a_ghost.isInit = true;
        a_ghost.ghostPointerPos = m_camera->WorldToScreen({a_world, 0});
    }

    void AddObstacle(float a_radius, Vec2 a_at)
    {
        stc_MatchData::Collider collider;
        collider.offset = a_at;
        collider.data = {a_radius};
        m_terrain.AddStaticCollider(collider);
    }

    // The marker and arrow may not exist at all, so a null entity counts as not shown.
    static bool Shown(const Entity* a_entity) { return a_entity && a_entity->GetObject().ActiveSelf(); }

    engine::Graphics m_graphics;
    engine::Physics2D m_physics;
    TerrainManager& m_terrain = m_world.CreateObject("Terrain").Add<TerrainManager>();
    engine::Camera* m_camera = nullptr;
};

TEST_F(GhostTest, FiguresStandInRingsOfFourEightSixteen)
{
    struct Row
    {
        int count;
        int figure;
        float distance;
        float degrees;
    };
    const float radius = 2;
    // For radius 2 this is 2 * 2.5 + 1 = 6. A ring of n figures then has the radius spacing / (2
    // tan(180° / n)): 3 for four figures, about 7.24 for eight and about 1.73 for three.
    const float spacing = radius * 2.5f + 1;
    const float tan60 = std::tan(3.1415927f / 3);
    const float firstRing = spacing / 2;                               // 2 tan 45° = 2
    const float secondRing = spacing / (2 * std::tan(3.1415927f / 8)); // ring of 8
    // Twelve figures fill a ring of 4 and a ring of 8, so figure 3 closes the first ring at 270°,
    // figure 4 opens the second at 0° and figure 11 closes it at 7 * 45 = 315°. With five figures
    // the one left over stands at 3 + 6 = 9, and with six the two left over face each other at 0°
    // and 180°.
    for (const Row& row :
         {Row{4, 0, firstRing, 0}, Row{4, 1, firstRing, 90}, Row{4, 2, firstRing, 180}, Row{4, 3, firstRing, 270},
          Row{3, 1, spacing / (2 * tan60), 120}, Row{3, 2, spacing / (2 * tan60), 240}, Row{12, 3, firstRing, 270},
          Row{12, 4, secondRing, 0}, Row{12, 11, secondRing, 315},
          // Leftover rings of one or two stand one spacing outside the ring before them.
          Row{5, 4, firstRing + spacing, 0}, Row{6, 5, firstRing + spacing, 180}, Row{2, 1, spacing / 2, 180}})
    {
        Ghost& ghost = NewGhost(radius, row.count);
        ASSERT_EQ(ghost.GhostDataList().size(), static_cast<size_t>(row.count));
        const Vec2 offset = ghost.GhostDataList()[row.figure].offsetPos;
        const float a = row.degrees * 0.017453292f;
        EXPECT_NEAR(offset.x, std::cos(a) * row.distance, 1e-4) << row.count << "/" << row.figure;
        EXPECT_NEAR(offset.y, std::sin(a) * row.distance, 1e-4) << row.count << "/" << row.figure;
        // Released before the next row asks for a ghost, so only one formation is in use at a
        // time.
        ghost.Release(false);
    }
}

TEST_F(GhostTest, PooledFormationsKeepTheirFiguresAndOnlyChangeTheDifference)
{
    Ghost& ghost = NewGhost(1, 6);
    const engine::Object* first = ghost.GhostDataList()[0].ghost.Get();
    ghost.SetMultiGhostCount(3);
    Frame();
    ASSERT_EQ(ghost.GhostDataList().size(), 3u);
    // Comparing the object's address shows that shrinking from 6 to 3 kept the first figure and
    // did not rebuild the formation.
    EXPECT_EQ(ghost.GhostDataList()[0].ghost.Get(), first);
    ghost.SetMultiGhostCount(1000);
    EXPECT_EQ(ghost.GhostDataList().size(), static_cast<size_t>(Ghost::MAX_FIGURES));
    ghost.SetMultiGhostCount(1);
    Frame();
    // A single figure needs no list: the template child itself is shown. GetSpawnPos still returns
    // one position, so callers need no special case.
    EXPECT_TRUE(ghost.GhostDataList().empty());
    EXPECT_TRUE(ghost.singleGhostTemplate->ActiveSelf());
    EXPECT_EQ(ghost.radiusVisual->LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(ghost.GetSpawnPos().size(), 1u);
}

TEST_F(GhostTest, AFigureOnAnObstacleIsMovedOffItWhileTheFormationStaysPut)
{
    // Radius 0.2 gives a spacing of 0.2 * 2.5 + 1 = 1.5, so the four figures stand 0.75 from the
    // centre.
    Ghost& ghost = NewGhost(0.2f, 4);
    Point(ghost, {0, 0});
    Step();
    EXPECT_TRUE(ghost.canSpawnHere);
    EXPECT_FALSE(Shown(ghost.CantSpawnEntity()));

    // An obstacle under the +x figure only: the terrain finds that figure another spot.
    const float x = ghost.GhostDataList()[0].offsetPos.x;
    // With x = 0.75 the large obstacle is centred at 40.75 and begins at 10.75. It blocks the
    // right side of the area but stays well clear of the formation, so only the small obstacle
    // touches a figure.
    AddObstacle(30, {x + 40, 0});
    AddObstacle(0.1f, {x, 0});
    Step();
    const std::vector<Vec2> positions = ghost.GetSpawnPos();
    ASSERT_EQ(positions.size(), 4u);
    EXPECT_NEAR(ghost.GetTransform().WorldPosition().x, 0, 1e-4);
    EXPECT_NEAR(positions[1].y, ghost.GhostDataList()[1].offsetPos.y, 1e-4);
    // Only the change is checked, because the choice of the new spot belongs to the terrain.
    EXPECT_NE(positions[0], (Vec2{x, 0})) << "the figure was moved off the obstacle";
}

TEST_F(GhostTest, FiguresOutsideANarrowAreaAreBroughtIntoIt)
{
    // Radius 1 gives a spacing of 3.5 and a ring radius of 1.75, while the area below reaches only
    // 1.5 to either side. The two figures on the x axis therefore stand 0.25 outside it.
    Ghost& ghost = NewGhost(1, 4);
    // The fixture's wide area has to go, as it would hold all four figures and nothing would need
    // moving.
    m_terrain.RemoveActionArea(1);
    stc_MatchData::ActionAreaData area;
    area.actionAreaId = 2;
    area.flags = static_cast<uint8_t>(ESpawnFlag::Unit);
    area.rectangleAreaDataList.push_back({{0, 0}, 3, 40}); // narrow: the ±x figures stand outside it
    m_terrain.AddActionArea(area);
    m_terrain.SetActionAreaUsability(2, true);
    // A second usable area far away would let the terrain move figures there; only this one exists.
    Point(ghost, {0, 0});
    Step();
    EXPECT_NEAR(ghost.GetTransform().WorldPosition().x, 0, 1e-4);
    // Displacement concerns the ghost itself, whose centre lies inside the area. Moving single
    // figures does not count as one.
    EXPECT_FALSE(ghost.WasAreaDisplaced());
    // A figure outside the area goes to the nearest playable point of it, so the formation stays playable.
    EXPECT_TRUE(ghost.canSpawnHere);
    EXPECT_FALSE(Shown(ghost.CantSpawnEntity()));
    for (const Vec2& position : ghost.GetSpawnPos())
        EXPECT_LE(std::abs(position.x), 1.5f + 1e-3f) << "inside the 3-unit-wide area";
}

TEST_F(GhostTest, ADisplacedUnitGhostShowsTheArrowTwoUnitsFromThePointerTowardsTheGhost)
{
    Ghost& ghost = NewGhost(1, 1);
    Point(ghost, {30, 0}); // outside the area's right edge at x = 20
    Step();
    EXPECT_TRUE(ghost.canSpawnHere);
    ASSERT_TRUE(ghost.WasAreaDisplaced());
    const Vec3 position = ghost.GetTransform().WorldPosition();
    EXPECT_LT(position.x, 20.001f);
    Entity* arrow = ghost.SpawnArrowEntity();
    ASSERT_TRUE(Shown(arrow));
    // The pointer is at x = 30 and the ghost was brought back to the edge near 20, so two units
    // from the pointer towards the ghost is 28.
    EXPECT_NEAR(arrow->GetTransform().WorldPosition().x, 28, 1e-3);
    EXPECT_NEAR(arrow->GetTransform().WorldPosition().y, 0, 1e-3);
    EXPECT_NEAR(arrow->GetTransform().WorldAngle(), 90, 1e-3); // (0, 1) turned to (-1, 0)

    // Pointing inside the area again must hide the arrow entity that was already shown, and the
    // ghost stands at the pointer once more.
    Point(ghost, {5, 5});
    Step();
    EXPECT_FALSE(Shown(arrow));
    EXPECT_NEAR(ghost.GetTransform().WorldPosition().x, 5, 1e-3);

    // A spell ghost leaves the arrow alone.
    Ghost& spell = NewGhost(1, 1);
    // Set before the first step, so this ghost is handled as a spell from the start. The area
    // allows spells as well as units, which leaves the flag as the only difference from the case
    // above.
    spell.spawnFlag = ESpawnFlag::Spell;
    Point(spell, {30, 0});
    Step();
    EXPECT_FALSE(Shown(spell.SpawnArrowEntity()));
}

TEST_F(GhostTest, NoPlayableSpotShowsTheMarker)
{
    Ghost& ghost = NewGhost(1, 1);
    m_terrain.SetActionAreaUsability(1, false);
    Point(ghost, {0, 0});
    Step();
    EXPECT_FALSE(ghost.canSpawnHere);
    EXPECT_TRUE(Shown(ghost.CantSpawnEntity()));
}

TEST_F(GhostTest, OnlyAShownUnplacedGhostFollowsThePointer)
{
    Ghost& hidden = NewGhost(1, 1);
    hidden.GetTransform().SetWorldPosition({3, 3, 0});
    // The pointer position is written directly, because Point would also set isInit and make the
    // ghost follow.
    hidden.ghostPointerPos = m_camera->WorldToScreen({-5, -5, 0});
    Step();
    EXPECT_NEAR(hidden.GetTransform().WorldPosition().x, 3, 1e-4);

    Ghost& placed = NewGhost(1, 1);
    Point(placed, {4, 4});
    Step();
    placed.isPlaced = true;
    // Point sets isInit again, so isPlaced alone must hold the ghost and its target at (4, 4).
    Point(placed, {-6, -6});
    Step();
    EXPECT_NEAR(placed.GetTransform().WorldPosition().x, 4, 1e-3);
    EXPECT_NEAR(placed.targetPos.x, 4, 1e-3);
}

TEST_F(GhostTest, APlacedGhostWaitsForItsEntityHidesWhenSpawnedAndLeavesWhenActive)
{
    Ghost& ghost = NewGhost(1, 4);
    Point(ghost, {0, 0});
    Step();
    ghost.isPlaced = true;
    // No entity has id 42 yet. The ghost has to stay in use over several steps, as the entity it
    // stands for may arrive later.
    ghost.spawnedEntityId = 42;
    for (int frame = 0; frame < 3; ++frame)
        Step();
    EXPECT_EQ(ghost.SpawnedEntity(), nullptr);
    EXPECT_TRUE(ghost.Used);

    // The spawn time lies ahead of the clock, so the ghost can find its entity while the figures
    // still have to be visible.
    Entity* unit = Spawn("Mover", 42, nullptr, Now() + 200);
    ASSERT_NE(unit, nullptr);
    Step();
    EXPECT_EQ(ghost.SpawnedEntity(), unit);
    EXPECT_TRUE(ghost.GhostDataList()[0].ghost->ActiveSelf());
    // The two flags are set one after the other to separate the stages: spawned hides the figures
    // but keeps the ghost in use, and only activation sends it back to the pool.
    unit->Spawned = true;
    unit->timeActivated = false;
    Step();
    EXPECT_FALSE(ghost.IsActiveGhostVisual());
    EXPECT_FALSE(ghost.GhostDataList()[0].ghost->ActiveSelf());
    EXPECT_TRUE(ghost.Used);
    unit->timeActivated = true;
    Step();
    EXPECT_FALSE(ghost.Used);
    EXPECT_EQ(ghost.SpawnedEntity(), nullptr);
    EXPECT_EQ(m_manager.PooledCount("Ghost_Test"), 1u);

    // Taken again from the pool, it starts over with its figures kept.
    Ghost& again = NewGhost(1, 4);
    // The pool hands back the same object, so this also proves that the waiting id and the placed
    // flag were reset on that object.
    EXPECT_EQ(&again, &ghost);
    EXPECT_EQ(again.spawnedEntityId, 0u);
    EXPECT_FALSE(again.isPlaced);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(m_failures.empty()) << m_failures.front();
}

} // namespace
} // namespace morvale::testing
