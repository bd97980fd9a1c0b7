/*
 * Declares plain records whose Fields method hands their members to a wire object in protocol
 * order. Because a_wire is a template parameter and Fields is not const, one member list can serve
 * any wire type, including one that writes into the members. The argument order is therefore the
 * layout: reordering, adding or resizing a member changes the message. Records nest by wrapping a
 * vector of inner records that have their own Fields. Scalars start at zero, and strings and
 * vectors start empty.
 */
#pragma once

#include "protocol/records/MessageInfo.h"

#include <string>
#include <vector>

// What the game server sends to the debug tools: command answers, debug texts, its colliders, pathfinding grid and
// paths, the units' steering, a server-time probe and the player's base. Positions are map units.
namespace morvale
{

struct stc_CommandAnswer : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 27;
    static constexpr const char* NAME = "stc_CommandAnswer";

    /// The one server text with a 16-bit count.
    std::string command;
    uint32_t color{};

    // The color has no fixed offset: after a 5-byte text it starts at byte 7, behind the 2-byte
    // count and the text.
    void Fields(auto& a_wire) { a_wire(Str16(command), color); }
};

struct stc_DisplayDebugMessage : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 126;
    static constexpr const char* NAME = "stc_DisplayDebugMessage";

    std::string message;

    void Fields(auto& a_wire) { a_wire(Str8(message)); }
};

struct stc_DebugDrawCollidersResponse : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 44;
    static constexpr const char* NAME = "stc_DebugDrawCollidersResponse";

    struct CircleData
    {
        glm::vec2 center{};
        float rotation{};
        float radius{};

        void Fields(auto& a_wire) { a_wire(center, rotation, radius); }
    };

    // Each polygon carries its own vertex count, nested inside the outer list, so polygons may
    // differ in length.
    struct PolygonData
    {
        std::vector<glm::vec2> vertices;

        void Fields(auto& a_wire) { a_wire(Arr16(vertices)); }
    };

    // Thickness goes before the two end points, so a segment takes 4 + 8 + 8 = 20 bytes.
    struct SegmentData
    {
        float thickness{};
        glm::vec2 firstPosition{};
        glm::vec2 secondPosition{};

        void Fields(auto& a_wire) { a_wire(thickness, firstPosition, secondPosition); }
    };

    std::vector<CircleData> circles;
    std::vector<PolygonData> polygons;
    std::vector<SegmentData> segments;
    /// Seconds.
    float drawTime{};

    void Fields(auto& a_wire) { a_wire(Arr16(circles), Arr16(polygons), Arr16(segments), drawTime); }
};

struct stc_DebugDrawPathfindingGridResponse : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 75;
    static constexpr const char* NAME = "stc_DebugDrawPathfindingGridResponse";

    struct Tile
    {
        uint8_t weight{};

        void Fields(auto& a_wire) { a_wire(weight); }
    };

    glm::vec2 leftTopOffset{};
    uint16_t gridWidth{};
    uint16_t gridHeight{};
    float tileSideSize{};
    /// In the grid's order.
    std::vector<Tile> tiles;

    // The tile count travels apart from the width and height. It needs more than 16 bits: a 300 by
    // 300 grid has 90000 tiles, above 65535.
    void Fields(auto& a_wire) { a_wire(leftTopOffset, gridWidth, gridHeight, tileSideSize, Arr32(tiles)); }
};

struct stc_DebugPathfindingUpdate : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 186;
    static constexpr const char* NAME = "stc_DebugPathfindingUpdate";

    struct PathData
    {
        struct Step
        {
            glm::vec2 position{};

            void Fields(auto& a_wire) { a_wire(position); }
        };

        std::vector<Step> path;

        // The 8-bit count limits one path to 255 steps, while the message's 16-bit count allows up
        // to 65535 paths.
        void Fields(auto& a_wire) { a_wire(Arr8(path)); }
    };

    std::vector<PathData> paths;

    void Fields(auto& a_wire) { a_wire(Arr16(paths)); }
};

struct stc_DebugSteeringUpdate : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 158;
    static constexpr const char* NAME = "stc_DebugSteeringUpdate";

    // One unit takes 36 bytes: a 4-byte id and four vectors of 8 bytes.
    struct SteeringData
    {
        uint32_t entityId{};
        glm::vec2 raycastLeft{};
        glm::vec2 raycastFront{};
        glm::vec2 raycastRight{};
        glm::vec2 steeringForce{};

        void Fields(auto& a_wire) { a_wire(entityId, raycastLeft, raycastFront, raycastRight, steeringForce); }
    };

    std::vector<SteeringData> steering;

    void Fields(auto& a_wire) { a_wire(Arr32(steering)); }
};

struct stc_DebugServerTime : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 98;
    static constexpr const char* NAME = "stc_DebugServerTime";

    uint64_t serverTime{};
    /// The tick at that time; last here, unlike in the entity messages.
    uint8_t tickIndex{};

    void Fields(auto& a_wire) { a_wire(serverTime, tickIndex); }
};

// A default record holds 0, the id that stands for no entity.
struct stc_DebugAssociateSpawnerWithPlayer : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 129;
    static constexpr const char* NAME = "stc_DebugAssociateSpawnerWithPlayer";

    /// The entity that is the local player's base.
    uint32_t spawnerId{};

    void Fields(auto& a_wire) { a_wire(spawnerId); }
};

} // namespace morvale
