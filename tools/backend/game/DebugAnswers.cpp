/*
 * Answers a player's debug requests from the live state of one match, and streams steering and
 * paths to the seats that switched them on. Receive picks the answer by the packet's first byte;
 * Match::Receive hands it whatever its own switch does not know. Stream runs from Match::RunStep
 * once the entities have moved. Colliders, Grid, Steering and Paths only read the match's entities
 * and build messages, while Wipe removes entities and queues their ids in the match's batch, so
 * clients learn of it with the next flush.
 */
#include "DebugAnswers.h"

#include "Match.h"
#include "protocol/records/ClientMessages.h"
#include "protocol/records/EntityMessages.h"
#include "protocol/records/OpcodeTable.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace backend
{

namespace
{

// The outlines of the match data's colliders: a unit's circle and a building's square.
constexpr float UNIT_RADIUS = 0.4f;
// Has to agree with BUILDING_RADIUS in Match.cpp, whose match data describes a square of 2 * 1.5 =
// 3 units a side; if they differ, the outlines drawn are not the colliders sent.
constexpr float BUILDING_HALF_SIDE = 1.5f;
constexpr float BORDER_THICKNESS = 0.15f;
// `stc_CommandAnswer` colours, RGBA.
constexpr uint32_t COMMAND_DONE = 0x00ff00ff;
constexpr uint32_t COMMAND_UNKNOWN = 0xff0000ff;

// Rotates counter-clockwise for positive degrees, with y pointing up, and keeps the length: {1, 0}
// turned by 90 gives {0, 1}.
glm::vec2 Turned(glm::vec2 a_direction, float a_degrees)
{
    const float radians = a_degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {a_direction.x * c - a_direction.y * s, a_direction.x * s + a_direction.y * c};
}

} // namespace

bool MatchDebug::Receive(int a_seat, const std::vector<uint8_t>& a_packet, uint64_t a_now)
{
    // Only the lower bound is tested here, so the caller must pass an index into m_seats, as
    // SeatOfConnection returns it.
    if (a_seat < 0 || a_packet.empty())
        return false;
    Match::Seat& seat = m_match.m_seats[static_cast<size_t>(a_seat)];
    switch (a_packet[0])
    {
    case morvale::cts_DebugDrawColliders::OPCODE:
        m_match.SendTo(seat, morvale::WritePacket(Colliders()));
        return true;
    case morvale::cts_DebugDrawPathfindingGrid::OPCODE:
        m_match.SendTo(seat, morvale::WritePacket(Grid()));
        return true;
    case morvale::cts_PlayerOption::OPCODE:
    {
        const auto option = morvale::ReadPacket<morvale::cts_PlayerOption>(a_packet);
        // A larger index has no bit in the uint8_t mask. It is ignored, yet still counts as a
        // debug packet. Index 0 gives bit 1, STEERING_STREAM, and index 1 gives bit 2,
        // PATH_STREAM.
        if (option.optionIndex >= 8)
            return true;
        const auto bit = static_cast<uint8_t>(1u << option.optionIndex);
        seat.debugStreams = option.enable != 0 ? static_cast<uint8_t>(seat.debugStreams | bit)
                                               : static_cast<uint8_t>(seat.debugStreams & ~bit);
        return true;
    }
    case morvale::cts_Wipe::OPCODE:
    {
        // The deletions wait in the batch while the text below goes out at once, so clients read
        // the message before the entities disappear.
        Wipe();
        morvale::stc_DisplayDebugMessage message;
        message.message = "The field is wiped";
        m_match.SendAll(morvale::WritePacket(message));
        return true;
    }
    case morvale::cts_Command::OPCODE:
        Command(a_seat, morvale::ReadPacket<morvale::cts_Command>(a_packet).command, a_now);
        return true;
    default:
        return false;
    }
}

// Commands are matched exactly, case included. Whatever the command did, the echo at the end goes
// to the asking seat alone, and its colour tells whether the text was known.
void MatchDebug::Command(int a_seat, const std::string& a_command, uint64_t a_now)
{
    const Match::Seat& seat = m_match.m_seats[static_cast<size_t>(a_seat)];
    morvale::stc_CommandAnswer answer;
    answer.command = a_command;
    answer.color = COMMAND_DONE;
    if (a_command == "time")
    {
        morvale::stc_DebugServerTime time;
        time.serverTime = a_now;
        time.tickIndex = m_match.TickOf(a_now);
        m_match.SendTo(seat, morvale::WritePacket(time));
    }
    else if (a_command == "base")
    {
        morvale::stc_DebugAssociateSpawnerWithPlayer base;
        base.spawnerId = m_match.m_bases[seat.team];
        m_match.SendTo(seat, morvale::WritePacket(base));
    }
    else if (a_command == "wipe")
        Wipe();
    else
        answer.color = COMMAND_UNKNOWN;
    m_match.SendTo(seat, morvale::WritePacket(answer));
}

// Buildings stay, so both bases remain for the win rule. A unit that was created but not yet
// announced is left out by SendEntities, which skips ids it can't find.
void MatchDebug::Wipe()
{
    for (auto entity = m_match.m_entities.begin(); entity != m_match.m_entities.end();)
    {
        const Match::EKind kind = entity->second.kind;
        if (kind == Match::EKind::Unit || kind == Match::EKind::Spell)
        {
            m_match.m_batch.deleted.push_back(entity->first);
            entity = m_match.m_entities.erase(entity);
        }
        else
            ++entity;
    }
    // Shots still in the air would otherwise go on to damage the buildings that remain.
    m_match.m_landings.clear();
    for (Match::Seat& seat : m_match.m_seats)
        seat.focusOrder = 0;
}

void MatchDebug::Stream(uint64_t a_time)
{
    // Step times are multiples of tickMs, so the division gives a step number. With 50 ms ticks,
    // 61000 is step 1220, which divides by 20, and the next paths go out at 62000.
    const bool pathStep = (a_time / m_match.m_options.tickMs) % PATH_EVERY_STEPS == 0;
    for (const Match::Seat& seat : m_match.m_seats)
    {
        // Steering is sent anew at each step, so it goes unreliably and a lost packet is soon
        // replaced. Paths come a second apart at the default tick and are sent reliably.
        if ((seat.debugStreams & STEERING_STREAM) != 0)
        {
            const morvale::stc_DebugSteeringUpdate steering = Steering();
            if (!steering.steering.empty())
                m_match.SendTo(seat, morvale::WritePacket(steering), false);
        }
        if ((seat.debugStreams & PATH_STREAM) != 0 && pathStep)
        {
            const morvale::stc_DebugPathfindingUpdate paths = Paths();
            if (!paths.paths.empty())
                m_match.SendTo(seat, morvale::WritePacket(paths));
        }
    }
}

morvale::stc_DebugDrawCollidersResponse MatchDebug::Colliders() const
{
    morvale::stc_DebugDrawCollidersResponse answer;
    for (const auto& [id, entity] : m_match.m_entities)
    {
        if (entity.kind == Match::EKind::Unit)
            answer.circles.push_back({entity.position, entity.rotation, UNIT_RADIUS});
        else if (entity.kind == Match::EKind::Base || entity.kind == Match::EKind::Tower)
        {
            const glm::vec2 c = entity.position;
            const float h = BUILDING_HALF_SIDE;
            answer.polygons.push_back(
                {{c + glm::vec2{h, h}, c + glm::vec2{h, -h}, c + glm::vec2{-h, -h}, c + glm::vec2{-h, h}}});
        }
    }
    // The map's edges, which nothing crosses.
    const glm::vec2 corners[] = {{-duel::HALF_WIDTH, duel::HALF_HEIGHT},
                                 {duel::HALF_WIDTH, duel::HALF_HEIGHT},
                                 {duel::HALF_WIDTH, -duel::HALF_HEIGHT},
                                 {-duel::HALF_WIDTH, -duel::HALF_HEIGHT}};
    // The modulo joins the last corner to the first: segment 3 runs from corner 3 to corner 0.
    for (size_t i = 0; i < 4; ++i)
        answer.segments.push_back({BORDER_THICKNESS, corners[i], corners[(i + 1) % 4]});
    answer.drawTime = COLLIDERS_DRAW_TIME;
    return answer;
}

// Tiles are stored row by row from the top left corner, so y in the grid grows as the map's y
// falls. With 2-unit tiles the 80 by 50 map gives 40 by 25, or 1000 tiles.
morvale::stc_DebugDrawPathfindingGridResponse MatchDebug::Grid() const
{
    morvale::stc_DebugDrawPathfindingGridResponse grid;
    grid.leftTopOffset = {-duel::HALF_WIDTH, duel::HALF_HEIGHT};
    grid.gridWidth = static_cast<uint16_t>(2 * duel::HALF_WIDTH / GRID_TILE);
    grid.gridHeight = static_cast<uint16_t>(2 * duel::HALF_HEIGHT / GRID_TILE);
    grid.tileSideSize = GRID_TILE;
    grid.tiles.assign(static_cast<size_t>(grid.gridWidth) * grid.gridHeight, {FREE_WEIGHT});
    // Writes the tile even when it returns false, since the building branch clamps such values
    // itself. The floor matters left of the map: -0.5 has to become -1, where a plain cast would
    // give 0. The point {-22, 11} falls in tile 9, 7.
    const auto tileOf = [&](glm::vec2 a_point, int& a_x, int& a_y)
    {
        a_x = static_cast<int>(std::floor((a_point.x - grid.leftTopOffset.x) / GRID_TILE));
        a_y = static_cast<int>(std::floor((grid.leftTopOffset.y - a_point.y) / GRID_TILE));
        return a_x >= 0 && a_y >= 0 && a_x < grid.gridWidth && a_y < grid.gridHeight;
    };
    for (const auto& [id, entity] : m_match.m_entities)
    {
        if (entity.kind == Match::EKind::Spell)
            continue;
        if (entity.kind == Match::EKind::Unit)
        {
            int x = 0;
            int y = 0;
            if (tileOf(entity.position, x, y))
            {
                uint8_t& weight = grid.tiles[static_cast<size_t>(y) * grid.gridWidth + static_cast<size_t>(x)].weight;
                // The sum is taken as int and capped at 254, so a crowd doesn't read as a
                // building: four units on a free tile give 241, and a fifth gives 254 instead of
                // 301.
                weight = static_cast<uint8_t>(std::min<int>(weight + UNIT_WEIGHT, BLOCKED_WEIGHT - 1));
            }
            continue;
        }
        // A building blocks every tile its square touches.
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // Top left and bottom right corners of the square. For the tower at {-22, 11} they are
        // {-23.5, 12.5} and {-20.5, 9.5}, which give tiles 8 to 9 across and 6 to 7 down, four in
        // all.
        tileOf(entity.position + glm::vec2{-BUILDING_HALF_SIDE, BUILDING_HALF_SIDE}, x0, y0);
        tileOf(entity.position + glm::vec2{BUILDING_HALF_SIDE, -BUILDING_HALF_SIDE}, x1, y1);
        for (int y = std::max(y0, 0); y <= std::min<int>(y1, grid.gridHeight - 1); ++y)
            for (int x = std::max(x0, 0); x <= std::min<int>(x1, grid.gridWidth - 1); ++x)
                grid.tiles[static_cast<size_t>(y) * grid.gridWidth + static_cast<size_t>(x)].weight = BLOCKED_WEIGHT;
    }
    return grid;
}

morvale::stc_DebugSteeringUpdate MatchDebug::Steering() const
{
    morvale::stc_DebugSteeringUpdate update;
    for (const auto& [id, entity] : m_match.m_entities)
    {
        if (entity.kind != Match::EKind::Unit)
            continue;
        // Rotation is in degrees with 0 along +x, as DegreesOf in Match.cpp produces it, so the
        // heading has length 1 and the ray lengths can be multiplied in directly.
        const float radians = entity.rotation * std::numbers::pi_v<float> / 180.0f;
        const glm::vec2 heading{std::cos(radians), std::sin(radians)};
        morvale::stc_DebugSteeringUpdate::SteeringData data;
        data.entityId = id;
        data.raycastFront = entity.position + heading * FRONT_RAY;
        data.raycastLeft = entity.position + Turned(heading, RAY_ANGLE) * SIDE_RAY;
        data.raycastRight = entity.position + Turned(heading, -RAY_ANGLE) * SIDE_RAY;
        // A unit walks straight at its target at its speed; standing, it has no steering force.
        data.steeringForce = entity.moving ? heading * entity.speed : glm::vec2{0, 0};
        update.steering.push_back(data);
    }
    return update;
}

morvale::stc_DebugPathfindingUpdate MatchDebug::Paths() const
{
    morvale::stc_DebugPathfindingUpdate update;
    for (const auto& [id, entity] : m_match.m_entities)
    {
        if (entity.kind != Match::EKind::Unit || !entity.moving || entity.focus == 0)
            continue;
        // The focus keeps the last announced target's id, which may have left the field since;
        // such a unit gets no path until it picks another.
        const auto target = m_match.m_entities.find(entity.focus);
        if (target == m_match.m_entities.end())
            continue;
        // The path as the match walks it: straight from the unit to its target.
        morvale::stc_DebugPathfindingUpdate::PathData path;
        path.path.push_back({entity.position});
        path.path.push_back({target->second.position});
        update.paths.push_back(std::move(path));
    }
    return update;
}

} // namespace backend
