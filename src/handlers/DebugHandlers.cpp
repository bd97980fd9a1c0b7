/*
 * Turns the server's debug answers into drawings, log lines and stored values. No handler here
 * goes through Delay, so each acts as soon as it is called and looks up what it needs on the spot.
 * Collider shapes become line objects under one temporary root, built by AddOutline, while grid
 * tiles and paths go to the manager that Debug() returns. Missing managers are treated
 * differently: grid and path drawing throw, the steering update does nothing, and the tick time is
 * logged as 0.
 */
#include "core/Core.h"
#include "core/log/Logger.h"
#include "core/overlays/MessageManager.h"
#include "debug/DebugManager.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "handlers/HandlerGroups.h"
#include "match/PlayerManager.h"
#include "net/NetworkManager.h"
#include "protocol/records/DebugMessages.h"
#include "world/entities/EntityManager.h"
#include "world/entities/Unit.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

// The game server's answers to the debug tools: its colliders as outlines that go away after a while, its pathfinding
// grid and paths, the units' steering lines, and a few texts and values.
namespace morvale
{

namespace
{

constexpr float DEBUG_MESSAGE_SECONDS = 3;
// Twelve corners stand 30 degrees apart; with the first one repeated at the end, a circle's line
// holds 13 points.
constexpr int CIRCLE_STEPS = 12;
constexpr float OUTLINE_WIDTH = 0.1f;
/// Over the battlefield's entities.
constexpr const char* OUTLINE_LAYER = "Effects";
constexpr const char* OUTLINE_MATERIAL = "Particles/Alpha Blended Premultiply";
/// A grid answer of more tiles than this is refused before anything is built: a few bytes could otherwise ask for
/// 65535 by 65535 of them.
constexpr int64_t MAX_GRID_TILES = 250000;

// Throws rather than returning null, so callers use the reference without a test. The type is
// std::logic_error, while Entities() and Network() throw std::runtime_error; a catch for one does
// not take the other.
DebugManager& Debug()
{
    DebugManager* debug = Core::Instance().debugManager.get();
    if (!debug)
        throw std::logic_error("No debug manager");
    return *debug;
}

// Makes a child of a_parent that carries a line of one color and one width, still without points.
// The caller has to fill in the points and then call Refresh. The child hangs under a_parent so
// that it goes away together with the drawing's root.
engine::LineRenderer& AddOutline(engine::Object& a_parent, std::string a_name, engine::Color a_color, float a_width)
{
    engine::Object& shape = engine::World::Get().CreateObject(std::move(a_name), &a_parent);
    engine::LineRenderer& line = shape.Add<engine::LineRenderer>();
    line.startColor = a_color;
    line.endColor = a_color;
    line.startWidth = a_width;
    line.endWidth = a_width;
    line.sortingLayer = OUTLINE_LAYER;
    // Each outline has its own material, so that one can be faded without the others.
    auto material = std::make_shared<engine::Material>();
    material->name = OUTLINE_MATERIAL;
    material->blend = engine::EBlend::Alpha;
    line.material = std::move(material);
    return line;
}

} // namespace

// The color named by the message is only written out as text; the log line itself keeps the fixed
// color given below.
void PacketManager::stc_CommandAnswer_Action(const stc_CommandAnswer& a_message, _ENetPeer*)
{
    Logger::Log(fmt::format("Command: '{0}' / Color: '{1}'", a_message.command, a_message.color), "General",
                "008000ff");
}

void PacketManager::stc_DebugAssociateSpawnerWithPlayer_Action(const stc_DebugAssociateSpawnerWithPlayer& a_message,
                                                               _ENetPeer*)
{
    // The id is stored as it comes, without looking up whether such an entity is in use.
    Need(Core::Instance().playerManager, "player manager").baseEntityId = a_message.spawnerId;
}

void PacketManager::stc_DebugDrawCollidersResponse_Action(const stc_DebugDrawCollidersResponse& a_message, _ENetPeer*)
{
    // Each response builds a root of its own with its own lifetime. The time is guarded below: a
    // NaN, infinite or negative drawTime becomes 0.
    engine::World& world = engine::World::Get();
    engine::Object& root = world.CreateObject("TempServerColliders");
    engine::Transform& transform = root.GetTransform();
    transform.SetLocalPosition(engine::Vec3{0, 0, 0});
    transform.SetLocalEuler({0, 0, 0});
    transform.SetLocalScale({1, 1, 1});
    // The whole drawing goes at its time even when a shape below fails.
    world.DestroyAfter(root, std::isfinite(a_message.drawTime) ? std::max(a_message.drawTime, 0.0f) : 0.0f);

    // One counter runs through all three loops, so names stay unique across kinds: two circles, a
    // polygon and a segment become Circle_0, Circle_1, Polygon_2 and Segment_3.
    size_t number = 0;
    for (const auto& circle : a_message.circles)
    {
        engine::LineRenderer& line =
            AddOutline(root, "Circle_" + std::to_string(number++), engine::colors::BLUE, OUTLINE_WIDTH);
        // Step p lies at p/12 of a full turn: p = 0 is the point right of the center, p = 3 is a
        // quarter turn and lies one radius along positive y.
        for (int p = 0; p < CIRCLE_STEPS; ++p)
        {
            const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(p) / CIRCLE_STEPS;
            line.points.push_back(circle.center + circle.radius * engine::Vec2{std::cos(angle), std::sin(angle)});
        }
        // The line is open by itself, so the first point is repeated to close the ring.
        line.points.push_back(line.points.front());
        line.Refresh();
    }
    for (const auto& polygon : a_message.polygons)
    {
        engine::LineRenderer& line =
            AddOutline(root, "Polygon_" + std::to_string(number++), engine::colors::RED, OUTLINE_WIDTH);
        // A polygon without vertices keeps its place in the numbering and draws nothing.
        line.points = polygon.vertices;
        // front() on an empty vector is undefined, hence the test. A triangle ends up with four
        // points, its first vertex being repeated.
        if (!line.points.empty())
            line.points.push_back(line.points.front());
        line.Refresh();
    }
    for (const auto& segment : a_message.segments)
    {
        // A segment brings its own width, where circles and polygons share OUTLINE_WIDTH.
        engine::LineRenderer& line =
            AddOutline(root, "Segment_" + std::to_string(number++), engine::colors::GREEN, segment.thickness);
        line.points = {segment.firstPosition, segment.secondPosition};
        line.Refresh();
    }
}

void PacketManager::stc_DebugDrawPathfindingGridResponse_Action(const stc_DebugDrawPathfindingGridResponse& a_message,
                                                                _ENetPeer*)
{
    // Widened before the multiplication, because 65535 * 65535 is 4294836225 and does not fit a
    // 32-bit int. A grid of 500 by 500 is exactly the limit and passes; 500 by 501 throws.
    const int64_t tiles = static_cast<int64_t>(a_message.gridWidth) * a_message.gridHeight;
    if (tiles > MAX_GRID_TILES)
        throw std::length_error(
            fmt::format("A pathfinding grid of {} by {} tiles", a_message.gridWidth, a_message.gridHeight));
    DebugManager& debug = Debug();
    debug.DrawPathfindingTiles(a_message.gridWidth, a_message.gridHeight, a_message.tileSideSize,
                               a_message.leftTopOffset);
    // Bounded by both lists: surplus weights in the message are ignored, and tiles without a
    // weight stay as DrawPathfindingTiles left them. The list is read only after that call, since
    // the weights belong to the new grid.
    for (size_t i = 0; i < a_message.tiles.size() && i < debug.debugTileList.size(); ++i)
        debug.SetPathfindingTileWeight(static_cast<int>(i), a_message.tiles[i].weight);
}

void PacketManager::stc_DebugSteeringUpdate_Action(const stc_DebugSteeringUpdate& a_message, _ENetPeer*)
{
    // Asks for the manager directly instead of through Entities(), which would throw; without a
    // battlefield the update is simply dropped.
    EntityManager* entities = EntityManager::Current();
    if (!entities)
        return;
    for (const auto& entry : a_message.steering)
    {
        // A dynamic_cast of null gives null, so this one test skips both an unknown id and an
        // entity that is not a Unit.
        Unit* unit = dynamic_cast<Unit*>(entities->GetEntityWithId(entry.entityId));
        if (!unit)
            continue;
        // The rays end on map positions; the steering force is an offset from the unit.
        unit->UpdateRaycastLines(entry.raycastFront, entry.raycastLeft, entry.raycastRight);
        unit->UpdateSteeringLine(entry.steeringForce);
    }
}

void PacketManager::stc_DebugPathfindingUpdate_Action(const stc_DebugPathfindingUpdate& a_message, _ENetPeer*)
{
    // Each path replaces the one before: the message's last stays drawn.
    for (const auto& path : a_message.paths)
        Debug().DrawPath(path.path);
}

void PacketManager::stc_DebugServerTime_Action(const stc_DebugServerTime& a_message, _ENetPeer*)
{
    const NetworkManager* network = Core::Instance().networkManager.get();
    // Without a network manager the line is still logged, with 0 as the tick's time. The server's
    // own time follows in brackets, so the two can be compared.
    const uint64_t tickTime = network ? network->GetServerTimeFromTick(a_message.tickIndex) : 0;
    Logger::Log(fmt::format("Time from tick {0}: {1} ({2})", a_message.tickIndex, tickTime, a_message.serverTime),
                "General", "008000ff");
}

void PacketManager::stc_DisplayDebugMessage_Action(const stc_DisplayDebugMessage& a_message, _ENetPeer*)
{
    Need(Core::Instance().messageManager, "message manager")
        .DisplayGameMessage(a_message.message, DEBUG_MESSAGE_SECONDS);
}

void BindDebugHandlers(PacketManager& a_packets)
{
    Bind(a_packets, &PacketManager::stc_CommandAnswer_Action);
    Bind(a_packets, &PacketManager::stc_DebugAssociateSpawnerWithPlayer_Action);
    Bind(a_packets, &PacketManager::stc_DebugDrawCollidersResponse_Action);
    Bind(a_packets, &PacketManager::stc_DebugDrawPathfindingGridResponse_Action);
    Bind(a_packets, &PacketManager::stc_DebugSteeringUpdate_Action);
    Bind(a_packets, &PacketManager::stc_DebugPathfindingUpdate_Action);
    Bind(a_packets, &PacketManager::stc_DebugServerTime_Action);
    Bind(a_packets, &PacketManager::stc_DisplayDebugMessage_Action);
}

} // namespace morvale
