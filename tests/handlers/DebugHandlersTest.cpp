/*
 * Checks the debug drawings that the game server's answers bring up (collider outlines, the
 * pathfinding grid, paths, steering lines) and the debug panel with its ping, frame rate and
 * status. Receive() hands a message to its handler, and the result is read from DebugManager or
 * looked up in the scene by path. DebugManager keeps the display switches and the current grid and
 * path: a new drawing replaces the old one, and units read the switches when they spawn as well as
 * when one is changed. DebugPanelTest needs its panel loaded and handed to the manager first,
 * which its SetUp does. ServerColliders::display belongs to the whole process, so a test that
 * changes it has to put it back.
 */
#include "EntityHandlerFixture.h"
#include "core/events/EventManager.h"
#include "core/overlays/FloatingMessage.h"
#include "core/overlays/MessageManager.h"
#include "core/ui/UIManager.h"
#include "debug/DebugDrawing.h"
#include "debug/DebugManager.h"
#include "debug/DebugPanel.h"
#include "debug/ServerColliders.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/TextMesh.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "match/PlayerManager.h"
#include "net/PeerStruct.h"
#include "protocol/records/DebugMessages.h"
#include "world/entities/Unit.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

namespace morvale::testing
{
namespace
{

using ::testing::ElementsAre;

/// The debug answers of the game server go in as bytes through the dispatch of the booted client, over the shipped
/// debug templates; the drawings are read back from the scene.
class DebugHandlersTest : public EntityHandlerFixture
{
protected:
    static engine::World& World() { return engine::World::Get(); }
    static DebugManager& Debug() { return *Core::Instance().debugManager; }

    // Gives an empty list for a missing object and a missing renderer as well as for a line
    // without points. An empty result proves that nothing is drawn but not that the object exists,
    // which has to be checked apart.
    static std::vector<engine::Vec2> PointsOf(const char* a_path)
    {
        engine::Object* object = World().Find(a_path);
        if (!object || !object->Get<engine::LineRenderer>())
            return {};
        return object->Get<engine::LineRenderer>()->points;
    }

    /// Game time in seconds, in frames of 1/60 s.
    void RunSeconds(double a_seconds)
    {
        // Rounds up to whole frames, so at least the time asked for goes by; 2.5 seconds are about
        // 150 frames.
        for (double done = 0; done < a_seconds; done += FRAME_SECONDS)
            Frame();
    }

    // Counts the reports titled exactly "Packet failure" and lets others pass, so a test can speak
    // of failed handlers alone.
    static int PacketFailures(const std::vector<std::string>& a_reports)
    {
        return static_cast<int>(std::count(a_reports.begin(), a_reports.end(), "Packet failure"));
    }
};

// For points worked out with sine and cosine, whose last bits can differ; points copied from a
// message are compared exactly instead.
void ExpectNear(engine::Vec2 a_actual, engine::Vec2 a_expected)
{
    EXPECT_NEAR(a_actual.x, a_expected.x, 1e-4f);
    EXPECT_NEAR(a_actual.y, a_expected.y, 1e-4f);
}

// One counter runs through circles, polygons and segments in that order: two circles take 0 and 1,
// two polygons 2 and 3, and the segment 4. The shapes hang from one root with one draw time, so
// they vanish together.
TEST_F(DebugHandlersTest, ColliderOutlinesAreNumberedInOneRunAndAllGoWithTheirOwnDrawTime)
{
    stc_DebugDrawCollidersResponse answer;
    // A circle is given as centre, rotation and radius. The second polygon has no vertices but
    // still uses up a number.
    answer.circles = {{{2, 3}, 45, 1}, {{-1, 0}, 0, 0.5f}};
    answer.polygons = {{{{0, 0}, {1, 0}, {0, 1}}}, {{}}};
    answer.segments = {{0.3f, {0, 0}, {4, 0}}};
    answer.drawTime = 0.5f;
    Receive(answer);
    Frame();

    engine::Object* root = World().Find("TempServerColliders");
    ASSERT_NE(root, nullptr);
    std::vector<std::string> names;
    for (engine::Transform* child : root->GetTransform().Children())
        names.push_back(child->GetObject().name);
    EXPECT_THAT(names, ElementsAre("Circle_0", "Circle_1", "Polygon_2", "Polygon_3", "Segment_4"));

    // Twelve steps of 30 degrees round the centre, closed on the first point; the rotation is not drawn.
    const std::vector<engine::Vec2> circle = PointsOf("TempServerColliders/Circle_0");
    ASSERT_EQ(circle.size(), 13u);
    // The centre (2, 3) plus radius 1 along 0 degrees. If the 45 degrees were used, the first
    // point would lie near (2.71, 3.71).
    ExpectNear(circle[0], {3, 3});
    ExpectNear(circle[1], {2 + std::cos(std::numbers::pi_v<float> / 6), 3 + std::sin(std::numbers::pi_v<float> / 6)});
    // Compared exactly, since a closing point worked out anew at 360 degrees could miss the first
    // one by a rounding error and leave a gap.
    EXPECT_EQ(circle[12], circle[0]);
    // A polygon is closed in the same way, so three vertices make four points; a segment stays
    // open with two.
    EXPECT_THAT(PointsOf("TempServerColliders/Polygon_2"),
                ElementsAre(engine::Vec2{0, 0}, engine::Vec2{1, 0}, engine::Vec2{0, 1}, engine::Vec2{0, 0}));
    EXPECT_TRUE(PointsOf("TempServerColliders/Polygon_3").empty()) << "a polygon without vertices draws nothing";
    const engine::LineRenderer* segment = World().Find("TempServerColliders/Segment_4")->Get<engine::LineRenderer>();
    EXPECT_THAT(segment->points, ElementsAre(engine::Vec2{0, 0}, engine::Vec2{4, 0}));
    EXPECT_FLOAT_EQ(segment->startWidth, 0.3f);
    EXPECT_EQ(segment->startColor, engine::colors::GREEN);
    EXPECT_EQ(World().Find("TempServerColliders/Circle_1")->Get<engine::LineRenderer>()->endColor,
              engine::colors::BLUE);
    EXPECT_EQ(World().Find("TempServerColliders/Polygon_2")->Get<engine::LineRenderer>()->startColor,
              engine::colors::RED);

    // A second answer makes its own drawing, which outlives the first.
    answer.drawTime = 2;
    Receive(answer);
    // The first drawing is now about 0.37 seconds old and lives for 0.5. The next 0.3 seconds take
    // it past its end while the second, good for 2 seconds, has used up 0.65 of them.
    RunSeconds(0.35);
    EXPECT_EQ(World().Find("TempServerColliders"), root) << "gone before its time";
    RunSeconds(0.3);
    engine::Object* second = World().Find("TempServerColliders");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, root);
    // Brings the second drawing to about 2.15 seconds, past its draw time of 2.
    RunSeconds(1.5);
    EXPECT_EQ(World().Find("TempServerColliders"), nullptr);
    EXPECT_EQ(PacketFailures(Reports()), 0);
}

// Tiles are numbered along the rows, so in a grid 3 wide the tile in column 1 of row 1 has the
// number 1 * 3 + 1 = 4. Its centre is half a tile in from its corner, and y falls with the row: at
// side 1 and no offset that gives (1.5, -1.5).
TEST_F(DebugHandlersTest, TheGridPlacesItsTilesRowsDownwardsColoursThemByWeightAndIsReplacedWhole)
{
    stc_DebugDrawPathfindingGridResponse grid;
    grid.gridWidth = 3;
    grid.gridHeight = 2;
    grid.tileSideSize = 1;
    // Tile 5 has no weight and keeps 1; the weight past the last tile is ignored.
    grid.tiles = {{0}, {255}, {7}, {9}, {128}};
    Receive(grid);

    ASSERT_EQ(Debug().debugTileList.size(), 6u);
    engine::Object* parent = Debug().debugTileParent.Get();
    ASSERT_NE(parent, nullptr);
    const engine::Object* tile4 = parent->Find("Tile #4 (1,1)");
    ASSERT_NE(tile4, nullptr);
    const engine::Vec3 position = tile4->GetTransform().LocalPosition();
    EXPECT_EQ(position, (engine::Vec3{1.5f, -1.5f, -9}));
    EXPECT_EQ(&tile4->Get<DebugTile>()->GetObject(), tile4);

    const DebugTile& first = *Debug().debugTileList[0].Get();
    EXPECT_EQ(first.Color(), first.minColor) << "weight 0";
    EXPECT_EQ(Debug().debugTileList[1]->Color(), first.maxColor) << "weight 255";
    EXPECT_EQ(Debug().debugTileList[4]->tileWeight(), 128);
    const DebugTile& unweighed = *Debug().debugTileList[5].Get();
    EXPECT_EQ(unweighed.tileWeight(), 1);
    EXPECT_NE(unweighed.Color(), unweighed.minColor) << "weight 1 is just off the minimum";
    // The colour runs in a straight line from minColor at 0 to maxColor at 255, so weight 1 lies
    // 1/255 of the way along.
    EXPECT_NEAR(unweighed.Color().r, first.minColor.r + (first.maxColor.r - first.minColor.r) / 255, 1e-5f);

    // Weights for ids that are no tile change nothing.
    Debug().SetPathfindingTileWeight(6, 200);
    Debug().SetPathfindingTileWeight(-1, 200);

    // The record still holds its five weights, so three of them now lie past the end of a grid of
    // two tiles.
    grid.gridWidth = 2;
    grid.gridHeight = 1;
    grid.tileSideSize = 2;
    grid.leftTopOffset = {-4, 4};
    Receive(grid);
    Frame();
    ASSERT_EQ(Debug().debugTileList.size(), 2u);
    EXPECT_FALSE(parent && World().Find("DebugTiles") == parent);
    // The left top corner (-4, 4) with side 2 puts the centre of tile 1 at x = -4 + 1.5 * 2 = -1
    // and y = 4 - 0.5 * 2 = 3; the scale follows the side.
    EXPECT_EQ(Debug().debugTileList[1]->GetObject().GetTransform().LocalPosition(), (engine::Vec3{-1, 3, -9}));
    EXPECT_EQ(Debug().debugTileList[1]->GetObject().GetTransform().LocalScale(), (engine::Vec3{2, 2, 2}));

    // An empty grid still takes the old one away.
    grid.gridWidth = 0;
    Receive(grid);
    EXPECT_TRUE(Debug().debugTileList.empty());
    EXPECT_EQ(PacketFailures(Reports()), 0);
}

// The size is checked before the old grid is taken down, so a refused message leaves the former
// drawing whole. The refusal is reported as a packet failure.
TEST_F(DebugHandlersTest, AGridOfMoreThanAQuarterMillionTilesIsRefusedBeforeAnythingIsBuilt)
{
    stc_DebugDrawPathfindingGridResponse grid;
    grid.gridWidth = 2;
    grid.gridHeight = 2;
    grid.tileSideSize = 1;
    Receive(grid);
    ASSERT_EQ(Debug().debugTileList.size(), 4u);

    // The product is 4,294,836,225, more than a signed 32-bit integer holds. A limit checked on
    // such a product could be passed by the overflowed value, so the count needs a wider type.
    grid.gridWidth = 65535;
    grid.gridHeight = 65535;
    Receive(grid);
    EXPECT_EQ(PacketFailures(Reports()), 1);
    EXPECT_EQ(Debug().debugTileList.size(), 4u) << "the grid drawn before stays";

    // 500 by 500 is the largest grid taken.
    grid.gridWidth = 500;
    grid.gridHeight = 501;
    Receive(grid);
    EXPECT_EQ(PacketFailures(Reports()), 2);
}

TEST_F(DebugHandlersTest, OfThePathsOfOneMessageOnlyTheLastStaysDrawn)
{
    stc_DebugPathfindingUpdate update;
    // The three paths differ in their points, and the last has three of them, so the line found
    // below shows which path stayed.
    update.paths = {{{{{0, 0}}, {{1, 1}}}}, {{{{2, 2}}, {{3, 3}}}}, {{{{5, 0}}, {{5, 2}}, {{6, 4}}}}};
    Receive(update);
    Frame();

    engine::Object* parent = Debug().pathParent.Get();
    ASSERT_NE(parent, nullptr);
    std::vector<DebugPath*> paths;
    // The whole scene is searched and not just pathParent, so a path left behind under another
    // object would be counted too. Roots that are already being destroyed are passed over.
    for (engine::Object* root : World().Roots())
        if (!root->IsDestroying())
            root->GetAllInChildren(paths);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0]->GetObject().Parent(), parent);
    const engine::LineRenderer& line = *paths[0]->line.Get();
    EXPECT_THAT(line.points, ElementsAre(engine::Vec2{5, 0}, engine::Vec2{5, 2}, engine::Vec2{6, 4}));
    EXPECT_EQ(line.startColor, line.endColor) << "one colour along the whole path";
    EXPECT_EQ(line.startColor.a, 1);
}

// The three raycast ends are taken as points of the world, while the steering force is a vector
// added to the unit's position: from (1, 1) a force of (1, 0) draws a line to (2, 1). The points
// are set apart from the switches, which just show or hide the line objects.
TEST_F(DebugHandlersTest, SteeringMovesTheUnitsLinesFromWhereTheyStandAndTheSwitchesShowThem)
{
    CreateNow({Unit(7, FARMER, {1, 1})});
    // The class is named in full because Unit here means the fixture's function that builds entity
    // data, which hides the class name.
    morvale::Unit* unit = dynamic_cast<morvale::Unit*>(Find(7));
    ASSERT_NE(unit, nullptr);
    VisualDebug* lines = unit->visualDebug.Get();
    ASSERT_NE(lines, nullptr) << "the shipped unit templates carry their debug lines";
    EXPECT_FALSE(lines->frontRaycast->GetObject().ActiveSelf());

    // The switches are range circles, raycasts and steering vectors, in that order, and the call
    // sets all three. DrawDebugSteeringForces() below changes its own switch and leaves the
    // raycasts on.
    Debug().DrawDebug(false, true, false);
    EXPECT_TRUE(lines->frontRaycast->GetObject().ActiveSelf());
    EXPECT_FALSE(lines->steeringForce->GetObject().ActiveSelf());
    Debug().DrawDebugSteeringForces(true);
    EXPECT_TRUE(lines->steeringForce->GetObject().ActiveSelf());
    EXPECT_TRUE(Debug().drawRaycasts());

    stc_DebugSteeringUpdate update;
    // An unknown id and a non-unit are skipped.
    update.steering = {{999, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, {7, {0, 2}, {5, 5}, {2, 0}, {1, 0}}};
    Receive(update);
    EXPECT_THAT(lines->frontRaycast->points, ElementsAre(engine::Vec2{1, 1}, engine::Vec2{5, 5}));
    EXPECT_THAT(lines->leftRaycast->points, ElementsAre(engine::Vec2{1, 1}, engine::Vec2{0, 2}));
    EXPECT_THAT(lines->rightRaycast->points, ElementsAre(engine::Vec2{1, 1}, engine::Vec2{2, 0}));
    EXPECT_THAT(lines->steeringForce->points, ElementsAre(engine::Vec2{1, 1}, engine::Vec2{2, 1}));
    EXPECT_EQ(PacketFailures(Reports()), 0);

    // A unit spawned later reads the switches; turning them off hides every line and keeps their points.
    CreateNow({Unit(8, DOG, {3, 3})});
    VisualDebug* later = dynamic_cast<morvale::Unit*>(Find(8))->visualDebug.Get();
    ASSERT_NE(later, nullptr);
    EXPECT_TRUE(later->steeringForce->GetObject().ActiveSelf());
    Debug().DrawDebug(false, false, false);
    EXPECT_FALSE(lines->frontRaycast->GetObject().ActiveSelf());
    EXPECT_FALSE(later->steeringForce->GetObject().ActiveSelf());
    // Start and end are still there, so the line would reappear at its last place if switched on
    // again before the next update.
    EXPECT_EQ(lines->frontRaycast->points.size(), 2u);
}

// Switching on gives living entities a label with a dot and their id, and entities that spawn
// while it is on get theirs at once. Switching off hides the label objects and keeps them.
TEST_F(DebugHandlersTest, IdLabelsFollowTheSwitchOnLivingAndLaterEntities)
{
    CreateNow({Unit(21, FARMER, {0, 0})});
    Debug().DrawIds(false);
    // Before the first switch-on an entity may have no label at all or a hidden one; either will
    // do.
    EXPECT_TRUE(!Find(21)->DebugIdLabel() || !Find(21)->DebugIdLabel()->GetObject().ActiveSelf());
    Debug().DrawIds(true);
    ASSERT_NE(Find(21)->DebugIdLabel(), nullptr);
    EXPECT_EQ(Find(21)->DebugIdLabel()->text, ".21");
    CreateNow({Unit(22, DOG, {1, 0})});
    ASSERT_NE(Find(22)->DebugIdLabel(), nullptr);
    EXPECT_TRUE(Find(22)->DebugIdLabel()->GetObject().ActiveSelf());
    Debug().DrawIds(false);
    EXPECT_FALSE(Find(21)->DebugIdLabel()->GetObject().ActiveSelf());
    EXPECT_FALSE(Find(22)->DebugIdLabel()->GetObject().ActiveSelf());
}

TEST_F(DebugHandlersTest, TheSmallAnswersSetTheBaseShowTheMessageAndOnlyLogTheRest)
{
    stc_DebugAssociateSpawnerWithPlayer base;
    base.spawnerId = 4242;
    Receive(base);
    EXPECT_EQ(Core::Instance().playerManager->baseEntityId, 4242u);

    Core::Instance().uiManager->LoadPanel("MessagePanel");
    Core::Instance().uiManager->DisplayPanel("MessagePanel");
    MessageManager& messages = *Core::Instance().messageManager;
    // The list may hold messages already, so the growth is measured; the new message is expected
    // at its front.
    const size_t before = messages.gameMessageList.size();
    stc_DisplayDebugMessage text;
    text.message = "Hello from the server";
    Receive(text);
    ASSERT_EQ(messages.gameMessageList.size(), before + 1);
    FloatingMessage* shown = messages.gameMessageList.front().Get();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text->text, "Hello from the server");
    // No frame has run since the message came, so the full three seconds are still left.
    EXPECT_FLOAT_EQ(shown->TimeLeft(), 3);

    // For these two answers the test asks just that they are handled without a packet failure.
    stc_CommandAnswer command;
    command.command = "time";
    command.color = 0xff00ffu;
    Receive(command);
    stc_DebugServerTime time;
    time.serverTime = 123456;
    time.tickIndex = 9;
    Receive(time);
    EXPECT_EQ(PacketFailures(Reports()), 0);
}

// The outlines make their own line renderers, while ServerColliders holds a list of them and turns
// their lines on or off when the update event fires. Shape and visibility are separate, so the
// points outlast the switch.
TEST_F(DebugHandlersTest, OutlineComponentsDrawTheirShapesAndFollowTheColliderSwitchTogether)
{
    engine::Object& holder = World().CreateObject("Holder");
    std::vector<DrawCollider2D*> outlines;
    for (int i = 0; i < 2; ++i)
        outlines.push_back(&World().CreateObject("Outline", &holder).Add<DrawCollider2D>());
    ServerColliders& colliders = holder.Add<ServerColliders>();
    colliders.drawColliders = {outlines[0], outlines[1]};

    DrawCollider2D& circle = *outlines[0];
    ASSERT_NE(circle.line(), nullptr);
    EXPECT_EQ(circle.line()->startColor, engine::colors::BLUE);
    EXPECT_FLOAT_EQ(circle.line()->startWidth, 0.04f);
    // Radius, centre and number of steps. Four steps of 90 degrees give the corners of a diamond,
    // and a fifth point closes it.
    circle.DrawCircle(2, {0, 0, 0}, 4);
    ASSERT_EQ(circle.line()->points.size(), 5u);
    const engine::Vec2 diamond[] = {{2, 0}, {0, 2}, {-2, 0}, {0, -2}, {2, 0}};
    for (size_t i = 0; i < 5; ++i)
        ExpectNear(circle.line()->points[i], diamond[i]);
    circle.DrawCircle(1, {1, 1, 0}, 12);
    ASSERT_EQ(circle.line()->points.size(), 13u);
    EXPECT_EQ(circle.line()->points[12], circle.line()->points[0]);
    // A circle without steps cannot be divided into angles; zero and negative counts clear the
    // points drawn before.
    for (const int steps : {0, -3})
    {
        circle.DrawCircle(1, {0, 0, 0}, steps);
        EXPECT_TRUE(circle.line()->points.empty()) << steps;
    }
    // Width 2 and height 1 give half sizes of 1 and 0.5. The corners run clockwise from the top
    // right, and the first is repeated to close the outline.
    outlines[1]->DrawRectangle(2, 1, {0, 0, 0});
    EXPECT_THAT(outlines[1]->line()->points,
                ElementsAre(engine::Vec2{1, 0.5f}, engine::Vec2{1, -0.5f}, engine::Vec2{-1, -0.5f},
                            engine::Vec2{-1, 0.5f}, engine::Vec2{1, 0.5f}));

    // The switch is the process's; each press tells every listening set at once.
    const bool before = ServerColliders::display;
    // Order matters: the flag is set first and the event fired after it, because the sets read the
    // flag when they hear the event.
    ServerColliders::display = false;
    Core::Instance().eventManager->FireEvent(ServerColliders::UPDATE_EVENT);
    EXPECT_FALSE(outlines[0]->line()->Enabled());
    ServerColliders::display = true;
    Core::Instance().eventManager->FireEvent(ServerColliders::UPDATE_EVENT);
    EXPECT_TRUE(outlines[0]->line()->Enabled());
    EXPECT_TRUE(outlines[1]->line()->Enabled());
    EXPECT_EQ(outlines[1]->line()->points.size(), 5u) << "the points stay";
    ServerColliders::display = before;

    // A destroyed set listens no more.
    holder.Destroy();
    World().FlushDestroyed();
    Core::Instance().eventManager->FireEvent(ServerColliders::UPDATE_EVENT);
}

// Init() looks up the renderer on the line's own object, so the renderer has to be there and
// Init() has to run before a setter is used.
TEST_F(DebugHandlersTest, ADebugLineTakesItsObjectsRendererAndItsColoursAndPoints)
{
    engine::Object& object = World().CreateObject("Line");
    engine::LineRenderer& renderer = object.Add<engine::LineRenderer>();
    DebugLine& line = object.Add<DebugLine>();
    line.Init({1, 2});
    EXPECT_EQ(line.lineRenderer(), &renderer);
    EXPECT_THAT(renderer.points, ElementsAre(engine::Vec2{1, 2}));
    // Channels are given as bytes and divided by 255, so 128 becomes 128/255; alpha is set to 1.
    line.SetStartColor(255, 128, 0);
    EXPECT_EQ(renderer.startColor, (engine::Color{1, 128.0f / 255, 0, 1}));
    line.SetColors(engine::colors::RED, engine::colors::GREEN);
    EXPECT_EQ(renderer.startColor, engine::colors::RED);
    EXPECT_EQ(renderer.endColor, engine::colors::GREEN);
    line.SetStartWidth(0.2f);
    line.SetEndWidth(0.3f);
    EXPECT_FLOAT_EQ(renderer.startWidth, 0.2f);
    EXPECT_FLOAT_EQ(renderer.endWidth, 0.3f);
    line.UpdateLine(std::vector<engine::Vec2>{{0, 0}, {1, 0}, {1, 1}});
    // The form with two points overwrites the first two and leaves the rest, so the old third
    // point (1, 1) stays in the line.
    line.UpdateLine({5, 5}, {6, 6});
    EXPECT_THAT(renderer.points, ElementsAre(engine::Vec2{5, 5}, engine::Vec2{6, 6}, engine::Vec2{1, 1}))
        << "the point count stays";

    DebugLine& unready = World().CreateObject("Unready").Add<DebugLine>();
    // Init() was not called on this line, and the setter answers with an exception instead of
    // reaching through a missing renderer.
    EXPECT_THROW(unready.SetEndWidth(1), std::logic_error);
}

/// The debug panel of a match, loaded from its template and handed to the debug manager as the match mode does.
class DebugPanelTest : public DebugHandlersTest
{
protected:
    // The base class boots the client first, as the managers are needed here. The panel must be
    // loaded before it can be fetched, and a failed assertion in SetUp keeps the test body from
    // running with a null panel. ResetPing() makes every test start without a ping or a measured
    // delay.
    void SetUp() override
    {
        DebugHandlersTest::SetUp();
        Core::Instance().uiManager->LoadPanel(DebugManager::PANEL_NAME);
        m_panel = Core::Instance().uiManager->GetPanel<DebugPanel>(DebugManager::PANEL_NAME);
        ASSERT_NE(m_panel, nullptr);
        Debug().DebugPanelRef(m_panel);
        Debug().ResetPing();
    }

    // A peer without a connection behind it. Its server type and the status set on it later are
    // what the tests use; the status event is then raised by hand.
    static std::shared_ptr<PeerStruct> Peer(EServerType a_server)
    {
        return std::make_shared<PeerStruct>(a_server, nullptr, "127.0.0.1", 1, 2, 0, 1000, SessionKeys{}, nullptr);
    }

    DebugPanel* m_panel = nullptr;
};

// The rule is strictly more than 2000 ms: a ping sent at 10,000 is kept at 12,000 and replaced at
// 12,001. A replaced ping starts the measurement over, so a pong is timed against the latest one.
TEST_F(DebugPanelTest, ThePingIsSentOnceAndRepeatedOnlyOnceItIsOlderThanTwoSeconds)
{
    int64_t nowMs = 10'000;
    // The clock gives nanoseconds. It reads nowMs by reference, so setting that variable moves the
    // time and no real waiting is needed.
    Debug().stopwatch = [&nowMs] { return nowMs * 1'000'000; };

    Debug().SendPingRequest();
    EXPECT_EQ(Debug().PingSentAt(), 10'000 * 1'000'000LL);
    nowMs = 12'000;
    Debug().SendPingRequest();
    EXPECT_EQ(Debug().PingSentAt(), 10'000 * 1'000'000LL) << "2000 ms old: not repeated";
    nowMs = 12'001;
    Debug().SendPingRequest();
    EXPECT_EQ(Debug().PingSentAt(), 12'001 * 1'000'000LL) << "older: replaced";

    // 12,043 less the 12,001 of the replacement ping is 42 ms. Timed against the first ping it
    // would have been 2043.
    nowMs = 12'043;
    Debug().PingPongCalculation();
    EXPECT_FLOAT_EQ(Debug().PingPongDelta(), 42);
    EXPECT_FALSE(Debug().PingOutstanding());
    // A pong with no ping outstanding measures nothing.
    nowMs = 20'000;
    Debug().PingPongCalculation();
    EXPECT_FLOAT_EQ(Debug().PingPongDelta(), 42);
    // The next ping leaves at once.
    Debug().SendPingRequest();
    EXPECT_EQ(Debug().PingSentAt(), 20'000 * 1'000'000LL);
    // A reset sets the delay to -1, a value no measurement gives, so it can be told from a real
    // delay.
    Debug().ResetPing();
    EXPECT_FLOAT_EQ(Debug().PingPongDelta(), -1);
    EXPECT_FALSE(Debug().PingOutstanding());
}

TEST_F(DebugPanelTest, WithoutAnAuthenticatedGameServerNoPingLeavesButTheFrameRateIsWritten)
{
    const std::string pingBefore = m_panel->debugTextServerPing->text;
    // Longer than the two seconds after which a ping is repeated, so a sender that ran without a
    // server would have shown itself by now.
    RunSeconds(2.5);
    EXPECT_FALSE(Debug().PingOutstanding());
    EXPECT_EQ(m_panel->debugTextServerPing->text, pingBefore);
    EXPECT_EQ(m_panel->debugTextFPS->text, "60 fps");
}

// Rounding comes before the test for zero, so 0.4 and -0.4 both give an empty text and no "-0".
// Halves go away from zero and not to the even number: 2.5 becomes 3 and -2.5 becomes -3.
TEST_F(DebugPanelTest, NumbersAreRoundedHalfAwayFromZeroAndZeroIsEmpty)
{
    const std::vector<std::pair<float, std::string>> cases = {{-1, "-1"},     {0.4f, ""},         {-0.4f, ""},
                                                              {0.5f, "1"},    {2.5f, "3"},        {-2.5f, "-3"},
                                                              {59.96f, "60"}, {12345.4f, "12345"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(DebugManager::FormatWhole(value), text) << value;
}

TEST_F(DebugPanelTest, TheGameServersStatusColoursBothLabelsAndTheHomeServersChangesNothing)
{
    Core::Instance().uiManager->DisplayPanel(DebugManager::PANEL_NAME);
    const struct
    {
        EServerType server;
        EConnectionStatus status;
        std::string text;
        engine::Color color;
    } rows[] = {
        {EServerType::Game,
         EConnectionStatus::Connecting,
         "Server Status : Connecting",
         {1, 235.0f / 255, 4.0f / 255, 1}},
        {EServerType::Game, EConnectionStatus::Connected, "Server Status : Connected", engine::colors::GREEN},
        {EServerType::Home, EConnectionStatus::Disconnected, "Server Status : Connected", engine::colors::GREEN},
        {EServerType::Game, EConnectionStatus::RequestDisconnection, "Server Status : RequestDisconnection",
         engine::colors::MAGENTA},
        {EServerType::Game, EConnectionStatus::Disconnected, "Server Status : Disconnected", engine::colors::RED},
    };
    for (const auto& row : rows)
    {
        auto peer = Peer(row.server);
        // The status is set on the peer before the event is raised, because the panel takes the
        // status from the peer it is handed.
        peer->UpdateConnectionStatus(row.status);
        Network().OnServerStatusChanged.Raise(peer);
        EXPECT_EQ(m_panel->debugTextServerStatus->text, row.text);
        EXPECT_EQ(m_panel->debugTextServerStatus->color, row.color) << row.text;
        EXPECT_EQ(m_panel->debugTextServerPing->color, row.color) << row.text;
    }
    // Hidden, the panel hears no more, and its hiding turns the unit lines off.
    Debug().DrawDebug(true, true, true);
    Debug().DrawIds(true);
    // Hiding ends the panel's listening, so the Connected raised below leaves the text of the last
    // row in place. It also switches off range circles, raycasts and steering vectors, but not the
    // id labels.
    Core::Instance().uiManager->HidePanel(DebugManager::PANEL_NAME);
    EXPECT_FALSE(Debug().drawRangeCircles() || Debug().drawRaycasts() || Debug().drawSteeringVectors());
    EXPECT_TRUE(Debug().drawIds()) << "the id labels stay";
    auto peer = Peer(EServerType::Game);
    peer->UpdateConnectionStatus(EConnectionStatus::Connected);
    Network().OnServerStatusChanged.Raise(peer);
    EXPECT_EQ(m_panel->debugTextServerStatus->text, "Server Status : Disconnected");
    Debug().DrawIds(false);
}

// Both switches flip whatever they find, so the test compares with the state at the start instead
// of assuming one. The second press of the outline switch also gives the process-wide flag back to
// later tests as it was.
TEST_F(DebugPanelTest, TheDebugModeSwitchShowsTheInfoAndTwoPressesOfTheOutlineSwitchRestoreIt)
{
    ASSERT_NE(m_panel->debugInfo.Get(), nullptr);
    const bool shown = m_panel->debugInfo->ActiveSelf();
    m_panel->SwitchDebugMode();
    EXPECT_NE(m_panel->debugInfo->ActiveSelf(), shown);
    EXPECT_EQ(Debug().isDebugModeEnable(), !shown);
    m_panel->SwitchDebugMode();
    EXPECT_EQ(m_panel->debugInfo->ActiveSelf(), shown);

    const bool display = ServerColliders::display;
    m_panel->SwitchDrawColliders();
    EXPECT_NE(ServerColliders::display, display);
    m_panel->SwitchDrawColliders();
    EXPECT_EQ(ServerColliders::display, display);
}

} // namespace
} // namespace morvale::testing
