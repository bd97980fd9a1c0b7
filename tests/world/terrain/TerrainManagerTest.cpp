/*
 * Checks the terrain by itself: visibility cells, static obstacles, action areas, spawn point
 * correction and entity lists. The fixture builds a camera and an entered terrain, and catches
 * outgoing visibility messages in a vector instead of sending them. Most tests feed match data
 * structures to the terrain through small helpers and then read back its state, its meshes or a
 * physics query. Destruction is deferred, so tests that look for destroyed objects flush the world
 * first.
 */
#include "WorldFixture.h"

#include "core/colors/ColorManager.h"
#include "engine/graphics/Mesh.h"
#include "engine/physics/components/Collider2D.h"
#include "match/PlayerManager.h"
#include "world/camera/CameraManager.h"
#include "world/terrain/TerrainManager.h"

#include <gmock/gmock.h>

namespace morvale::testing
{
namespace
{

using engine::Vec2;
using engine::Vec3;

class TerrainTest : public WorldFixture
{
protected:
    // The camera and the send callback are in place before Enter, so the terrain never runs here
    // without them.
    TerrainTest()
    {
        engine::Object& cameraObject = m_world.CreateObject("Camera");
        m_camera = &cameraObject.Add<CameraManager>();
        engine::Object& terrainObject = m_world.CreateObject("Terrain");
        m_terrain = &terrainObject.Add<TerrainManager>();
        m_terrain->cameraMgr = m_camera;
        m_terrain->sendVisibility = [this](uint16_t a_tile) { m_sent.push_back(a_tile); };
        m_terrain->Enter();
    }

    // Passes false, which reports the cell only if it differs from the last one; true reports it
    // regardless.
    void PlaceCamera(Vec2 a_position)
    {
        m_camera->GetTransform().SetWorldPosition({a_position, -10});
        m_terrain->ManageVisibilityGrid(false);
    }

    // The number of values picks the shape: one is a circle's radius, three are a box's angle in
    // degrees, width and height, and five give a polygon.
    void AddObstacle(std::vector<float> a_data, Vec2 a_offset = {})
    {
        stc_MatchData::Collider collider;
        collider.offset = a_offset;
        collider.data = std::move(a_data);
        m_terrain->AddStaticCollider(collider);
    }

    // Flag bit 1 admits spells and bit 2 admits units, so 3 admits both.
    static stc_MatchData::ActionAreaData Area(uint32_t a_id, uint8_t a_flags, Vec2 a_position)
    {
        stc_MatchData::ActionAreaData area;
        area.actionAreaId = a_id;
        area.flags = a_flags;
        area.position = a_position;
        return area;
    }

    /// A usable rectangle area of the given flags, centred on a_centre.
    void UsableRectangle(uint32_t a_id, uint8_t a_flags, Vec2 a_centre, Vec2 a_size)
    {
        // The area itself sits at the origin, which makes a_centre a world position.
        stc_MatchData::ActionAreaData area = Area(a_id, a_flags, {0, 0});
        area.rectangleAreaDataList.push_back({a_centre, a_size.x, a_size.y});
        m_terrain->AddActionArea(area);
        m_terrain->SetActionAreaUsability(a_id, true);
    }

    // Points are relative to the area's position, not in world space. A missing shape index
    // throws.
    static std::vector<Vec2> Outline(const ActionArea& a_area, size_t a_shape)
    {
        return a_area.visualAreas.at(a_shape)->line->points;
    }

    CameraManager* m_camera = nullptr;
    TerrainManager* m_terrain = nullptr;
    std::vector<uint16_t> m_sent;
};

TEST_F(TerrainTest, EnterRegistersTheTerrainAndFindsTheObstacleLayer)
{
    EXPECT_EQ(Core::Instance().terrainManager.Get(), m_terrain);
    EXPECT_EQ(m_terrain->ObstacleLayer(), OBSTACLE);
    EXPECT_EQ(m_terrain->ObstacleLayerMask(), 1u << OBSTACLE);
    m_terrain->GetObject().Destroy();
    // Destroy only marks the object; the reference in Core reads as empty once the flush has run.
    m_world.FlushDestroyed();
    EXPECT_FALSE(Core::Instance().terrainManager);
}

TEST_F(TerrainTest, VisibilityCellsTruncateTowardZeroAndCountRowsDown)
{
    m_terrain->VisibilityGridOffset({0, 100, 0});
    m_terrain->VisibilitySquareSideSize(10);
    m_terrain->SetVisibilityGridDimensions(20, 8);
    struct Row
    {
        Vec2 position;
        uint32_t cell;
    };
    // With the corner at (0, 100), a side of 10 and 20 columns, (15, 75) gives column 1.5 and row
    // 2.5, cut to 1 and 2, so 2 * 20 + 1 = 41. (-5, 105) gives -0.5 twice, and both are cut to 0.
    // (-15, 95) gives column -1 in row 0, which wraps to 0xFFFFFFFF as an unsigned number.
    for (const Row& row : {Row{{15, 75}, 41u}, Row{{-5, 105}, 0u}, Row{{-15, 95}, 0xFFFFFFFFu}})
        EXPECT_EQ(m_terrain->GetVisibilityGridIdFromWorldPos({row.position, 0}), row.cell)
            << row.position.x << ", " << row.position.y;
}

TEST_F(TerrainTest, TheServerHearsOfEachNewCellOnce)
{
    // Before the match data sets the side nothing has a cell.
    PlaceCamera({15, 75});
    EXPECT_TRUE(m_sent.empty());

    m_terrain->VisibilityGridOffset({0, 100, 0});
    m_terrain->VisibilitySquareSideSize(10);
    m_terrain->SetVisibilityGridDimensions(20, 8);
    PlaceCamera({5, 95}); // cell 0, the one remembered at start
    PlaceCamera({15, 75});
    PlaceCamera({16, 76}); // same cell
    PlaceCamera({-15, 95});
    m_terrain->ManageVisibilityGrid(true);
    // Cell 0 is not sent because it equals the remembered start value, and (16, 76) is still cell
    // 41. The cell left of the grid is cut to 16 bits, 65535, and goes out twice because the last
    // call forces it. The remembered value keeps all 32 bits.
    EXPECT_THAT(m_sent, ::testing::ElementsAre(41, 65535, 65535));
    EXPECT_EQ(m_terrain->LastVisibilitySquare(), 0xFFFFFFFFu);
}

TEST_F(TerrainTest, ColliderLayoutsBuildObstaclesOnTheObstacleLayer)
{
    AddObstacle({2}, {1, 1});
    AddObstacle({30, 4, 2}, {10, 0});
    AddObstacle({0, 0, 0, 3, 0}, {-10, 0});
    // Lists of zero, two or four values match no layout and add nothing, which leaves three
    // obstacles.
    for (const std::vector<float>& bad : {std::vector<float>{}, {1, 2}, {1, 2, 3, 4}})
        AddObstacle(bad);
    const auto& obstacles = m_terrain->StaticColliders();
    ASSERT_EQ(obstacles.size(), 3u);
    EXPECT_NE(obstacles[0]->Get<engine::CircleCollider2D>(), nullptr);
    EXPECT_NE(obstacles[1]->Get<engine::BoxCollider2D>(), nullptr);
    EXPECT_NEAR(obstacles[1]->GetTransform().WorldAngle(), 30, 1e-4);
    EXPECT_NE(obstacles[2]->Get<engine::PolygonCollider2D>(), nullptr);
    for (const auto& obstacle : obstacles)
    {
        EXPECT_EQ(obstacle->Layer(), OBSTACLE);
        EXPECT_EQ(obstacle->Parent(), &m_terrain->GetObject());
    }
    // The circle of radius 2 at (1, 1) is found on the obstacle mask.
    EXPECT_NE(m_physics.OverlapPoint({2.5f, 1}, m_terrain->ObstacleLayerMask()), nullptr);
    // The circle reaches x = 3 at this height, so 2.5 is inside and 3.5 is outside.
    EXPECT_EQ(m_physics.OverlapPoint({3.5f, 1}, m_terrain->ObstacleLayerMask()), nullptr);
}

TEST_F(TerrainTest, ClearingObstaclesLeavesOnlyTheNewOnes)
{
    AddObstacle({1});
    AddObstacle({1}, {5, 5});
    // A reference, unlike a plain pointer, shows whether the object has been destroyed.
    engine::Ref<engine::Object> first = m_terrain->StaticColliders()[0];
    m_terrain->ClearStaticColliders();
    // Added while the first two are still waiting to be destroyed, so the flush must take those
    // and spare this one.
    AddObstacle({1}, {20, 20});
    m_world.FlushDestroyed();
    m_terrain->ClearStaticColliders();
    m_world.FlushDestroyed();
    EXPECT_FALSE(first);
    EXPECT_TRUE(m_terrain->StaticColliders().empty());
    EXPECT_TRUE(m_failures.empty());
}

TEST_F(TerrainTest, AreaOutlinesFollowTheirShapes)
{
    // The area is placed away from the origin so that local outlines and world queries give
    // different numbers.
    stc_MatchData::ActionAreaData data = Area(7, 2, {10, 0});
    data.rectangleAreaDataList.push_back({{1, 0}, 4, 2});
    data.circleAreaDataList.push_back({{0, 0}, 2});
    m_terrain->AddActionArea(data);
    ActionArea* area = m_terrain->GetActionArea(7);
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->visualAreas.size(), 2u);
    // Circles first: twelve points, no closing repeat.
    const std::vector<Vec2> circle = Outline(*area, 0);
    ASSERT_EQ(circle.size(), 12u);
    // Points are 30 degrees apart, starting on the x axis. With radius 2 the second is (2 cos 30,
    // 2 sin 30) = (1.732, 1), and the twelfth, at 330 degrees, has y = -1.
    EXPECT_NEAR(circle[0].x, 2, 1e-5);
    EXPECT_NEAR(circle[1].x, 1.732f, 1e-3);
    EXPECT_NEAR(circle[1].y, 1, 1e-5);
    EXPECT_NEAR(circle[11].y, -1, 1e-5);
    // Centre (1, 0) and size 4 x 2 span x from -1 to 3 and y from -1 to 1, listed clockwise from
    // the top left.
    EXPECT_THAT(Outline(*area, 1), ::testing::ElementsAre(Vec2(-1, 1), Vec2(3, 1), Vec2(3, -1), Vec2(-1, -1)));
    // The shapes sit on the area's position, and the fan covers them.
    EXPECT_TRUE(area->OverlapPoint({12.5f, 0.5f}));
    // This would be a hit if the area's position were ignored, as the rectangle covers (2.5, 0.5)
    // in local space.
    EXPECT_FALSE(area->OverlapPoint({2.5f, 0.5f}));
    // Four corners make a fan of two triangles, hence six indices.
    EXPECT_EQ(area->visualAreas[1]->mFilter->mesh->triangles.size(), 6u);
    // A new area starts with its fill and its line hidden.
    EXPECT_FALSE(area->visualAreas[0]->mRenderer->Enabled());
    EXPECT_FALSE(area->visualAreas[0]->line->Enabled());
}

TEST_F(TerrainTest, AreasFillInThePlayersOwnColourWhicheverTeamItPlays)
{
    auto palette = std::make_shared<ColorPalette>();
    palette->selfColor = {0, 1, 0, 1};
    palette->alliesColor = {0, 0, 1, 1};
    palette->ennemiesColors = {{1, 0, 0, 1}, {1, 1, 0, 1}};
    // The class is registered under its name before the component is added.
    engine::Register<ColorManager, engine::Component>("ColorManager");
    ColorManager& colors = m_world.CreateObject("Colors").Add<ColorManager>();
    colors.selectedPalette = palette;
    Core::Instance().colorManager = &colors;
    Core::Instance().playerManager = std::make_unique<PlayerManager>();

    for (const uint8_t team : {0, 1, 2})
    {
        // As the match data sets it, before the areas are built.
        Core::Instance().playerManager->teamId = team;
        // A separate id for each team keeps a later area from replacing an earlier one.
        UsableRectangle(20u + team, 2, {0, 0}, {4, 4});
        const AreaVisual& visual = *m_terrain->GetActionArea(20u + team)->visualAreas.at(0);
        // The palette's own colour is used with its alpha lowered from 1 to 0.5. The allied and
        // enemy colours differ from it, so choosing by team number would show up here.
        EXPECT_EQ(visual.color, (engine::Color{0, 1, 0, 0.5f})) << "team " << int(team);
        EXPECT_THAT(visual.mFilter->mesh->colors, ::testing::Each(visual.color));
    }
}

TEST_F(TerrainTest, ATooShortPolygonFailsTheArea)
{
    stc_MatchData::ActionAreaData data = Area(1, 2, {});
    // One polygon with a single point, too few to enclose anything.
    data.polygonAreaDataList.push_back({{{0, 0}}});
    EXPECT_THROW(m_terrain->AddActionArea(data), std::length_error);
}

TEST_F(TerrainTest, UsabilityAndDisplayFollowTheServerAndTheHeldCard)
{
    UsableRectangle(1, 1, {0, 0}, {4, 4});  // spells
    UsableRectangle(2, 2, {10, 0}, {4, 4}); // units
    stc_MatchData::ActionAreaData idle = Area(3, 3, {});
    idle.circleAreaDataList.push_back({{20, 0}, 1});
    m_terrain->AddActionArea(idle);
    // An id without an area throws rather than being ignored.
    EXPECT_THROW(m_terrain->SetActionAreaUsability(99, true), std::out_of_range);
    m_terrain->SetActionAreaUsability(1, true); // already usable: no duplicate
    m_terrain->SetActionAreaUsability(3, false);
    // As a filter, None asks for no particular flag and returns both usable areas. Area 3 has been
    // disabled and is left out.
    ASSERT_EQ(m_terrain->GetUsableArea(ESpawnFlag::None).size(), 2u);
    EXPECT_EQ(m_terrain->GetUsableArea(ESpawnFlag::Unit).front()->actionAreaId, 2u);

    const auto shown = [&](uint32_t a_id)
    { return m_terrain->GetActionArea(a_id)->visualAreas[0]->mRenderer->Enabled(); };
    m_terrain->DisplayUsableActionAreas(ESpawnFlag::Spell);
    EXPECT_TRUE(shown(1));
    EXPECT_FALSE(shown(2));
    EXPECT_FALSE(shown(3));
    // The server enables area 2 for a held unit card: the display follows it; a disabled area hides its fill.
    m_terrain->DisplayUsableActionAreas(ESpawnFlag::Unit);
    m_terrain->SetActionAreaUsability(1, false);
    m_terrain->SetActionAreaUsability(3, true);
    // Applies the last displayed flag again, here Unit. Area 3 has flags 3, which include units,
    // so it appears once it is usable.
    m_terrain->UpdateActionAreasDisplay();
    EXPECT_FALSE(shown(1));
    EXPECT_TRUE(shown(2));
    EXPECT_TRUE(shown(3));
    // For the display None means no card is held and hides the fills, whereas GetUsableArea takes
    // None as no filter.
    m_terrain->DisplayUsableActionAreas(ESpawnFlag::None);
    EXPECT_FALSE(shown(2));
    EXPECT_FALSE(shown(3));
}

TEST_F(TerrainTest, ARepeatedAreaReplacesTheEarlierAndKeepsItsUsability)
{
    // The match data comes again after each reconnection: the earlier area of the id goes, and the server's word
    // that the id is usable now holds for the new one.
    UsableRectangle(5, 2, {0, 0}, {2, 2});
    const engine::Ref<ActionArea> earlier = m_terrain->GetActionArea(5);
    UsableRectangle(5, 2, {0, 0}, {6, 6});
    m_world.FlushDestroyed();
    EXPECT_FALSE(earlier) << "the earlier area is destroyed, not left behind";
    const std::vector<ActionArea*> usable = m_terrain->GetUsableArea(ESpawnFlag::Unit);
    // One entry shows that the replaced area left the usable list and that the new one was not
    // added twice.
    ASSERT_EQ(usable.size(), 1u);
    EXPECT_EQ(usable.front(), m_terrain->GetActionArea(5));
    // (2, 2) lies inside the 6 x 6 square but outside the earlier 2 x 2 one, so the new shape is
    // in force.
    EXPECT_TRUE(usable.front()->OverlapPoint({2, 2}));
}

// One call of GetCorrectedSpawnPoint and what it must return. The corrected point and the
// displaced flag are checked for refused points too.
struct SpawnCase
{
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    Vec3 point;
    ESpawnFlag flag;
    bool result;
    Vec3 corrected;
    bool displaced;
};

// Adds the parameter to the terrain fixture, so each row runs on a newly built world.
class SpawnPointTest : public TerrainTest, public ::testing::WithParamInterface<SpawnCase>
{
};

// Spells may go in [-10, -2] x [-2, 2]; units in [0, 10] x [-2, 2], which has a box obstacle over [4, 6] x [-2, 2]
// and is also a spell area, so only it accepts both. Units are of radius 0.5.
TEST_P(SpawnPointTest, CorrectsIntoUsableAreas)
{
    UsableRectangle(1, 1, {-6, 0}, {8, 4});
    UsableRectangle(2, 3, {5, 0}, {10, 4});
    AddObstacle({0, 2, 4}, {5, 0});
    const SpawnCase& row = GetParam();
    Vec3 corrected{};
    bool displaced = false;
    EXPECT_EQ(m_terrain->GetCorrectedSpawnPoint(row.point, 0.5f, row.flag, corrected, displaced), row.result);
    EXPECT_NEAR(corrected.x, row.corrected.x, 1e-3);
    EXPECT_NEAR(corrected.y, row.corrected.y, 1e-3);
    EXPECT_NEAR(corrected.z, row.corrected.z, 1e-3);
    // Displaced means that the point lay outside the areas that accept the flag, not that it
    // moved: a unit pushed off an obstacle within its area reports false.
    EXPECT_EQ(displaced, row.displaced);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpawnPointTest,
    ::testing::Values(
        SpawnCase{"SpellInside", {-6, 1, 3}, ESpawnFlag::Spell, true, {-6, 1, 3}, false},
        SpawnCase{"SpellOutside", {-6, 5, 3}, ESpawnFlag::Spell, true, {-6, 2, 0}, true},
        SpawnCase{"UnitFree", {2, 1, 3}, ESpawnFlag::Unit, true, {2, 1, 0}, false},
        // On the obstacle: straight left is the nearest way out, ending the margin past the box's edge.
        SpawnCase{"UnitOnObstacle", {4.8f, 0, 0}, ESpawnFlag::Unit, true, {3.4f, 0, 0}, false},
        SpawnCase{"UnitOutside", {2, 6, 1}, ESpawnFlag::Unit, true, {2, 2, 0}, true},
        SpawnCase{"BothFlagsUseOnlyTheAreaOfBoth", {-6, 0, 0}, static_cast<ESpawnFlag>(3), true, {0, 0, 0}, true},
        SpawnCase{"NoAreaTakesTheFlag", {1, 1, 1}, static_cast<ESpawnFlag>(4), false, {1, 1, 1}, true}),
    [](const ::testing::TestParamInfo<SpawnCase>& a_info) { return std::string(a_info.param.name); });

TEST_F(TerrainTest, AUnitWithNoFreeRoomInItsAreaIsRefused)
{
    UsableRectangle(1, 2, {0, 0}, {2, 2});
    // The box covers [-3, 3] on both axes and the area only [-1, 1], so each way out of the box
    // ends outside the area.
    AddObstacle({0, 6, 6}, {0, 0});
    Vec3 corrected{};
    bool displaced = false;
    EXPECT_FALSE(m_terrain->GetCorrectedSpawnPoint({0.2f, 0.3f, 5}, 0.5f, ESpawnFlag::Unit, corrected, displaced));
    // A refused unit gets its own x and y back, with the height set to 0.
    EXPECT_EQ(corrected, Vec3(0.2f, 0.3f, 0));
    EXPECT_TRUE(displaced);
}

TEST_F(TerrainTest, EntityListsKeepOneIdAndForgetReleasedEntities)
{
    engine::Object& object = m_world.CreateObject("Unit");
    Entity& entity = object.Add<Entity>();
    entity.Id = 12;
    entity.TeamId = 3;
    m_terrain->AddAttackableEntity(entity);
    // The second add of the same entity must leave one id in the list.
    m_terrain->AddAttackableEntity(entity);
    m_terrain->AddInteractiveEntity(entity);
    EXPECT_THAT(m_terrain->GetAttackableEntityList(), ::testing::ElementsAre(12u));
    EXPECT_EQ(m_terrain->GetInteractiveEntityIdFromTeamId(3), 12u);
    // 0 stands for no interactive entity of that team.
    EXPECT_EQ(m_terrain->GetInteractiveEntityIdFromTeamId(0), 0u);
    EXPECT_EQ(m_terrain->GetInteractiveEntityIdFromTeamId(4), 0u);
    // Raising the event directly stands for a release. The entity must leave both lists through
    // that one event.
    entity.OnReleaseAction_Entity.Raise(&entity);
    EXPECT_TRUE(m_terrain->GetAttackableEntityList().empty());
    EXPECT_EQ(m_terrain->GetInteractiveEntityIdFromTeamId(3), 0u);
}

} // namespace
} // namespace morvale::testing
