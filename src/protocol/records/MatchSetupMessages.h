#pragma once

#include "protocol/records/MessageInfo.h"

#include <array>
#include <string>
#include <vector>

// What the game server sends to set up a match: the description of the map, its teams, camera areas, action areas,
// obstacles, entity visuals and collider shapes and the HUD it starts with; and the players and their hands.
// Positions are map units.
namespace morvale
{

struct stc_MatchData : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 93;
    static constexpr const char* NAME = "stc_MatchData";

    /// One camera area; its position in `cameraAreas` is its number, which the neighbour fields name.
    struct CameraArea
    {
        glm::vec2 position{};
        uint32_t width{};
        uint32_t height{};
        std::vector<float> zoomLevels;
        /// Index in `zoomLevels` of the default zoom.
        uint8_t defaultZoomIndex{};
        glm::vec2 defaultCameraCenter{};
        bool horizontalRestriction{};
        bool verticalRestriction{};
        bool zoomRestriction{};
        uint8_t leftCameraArea{};
        uint8_t rightCameraArea{};
        uint8_t topCameraArea{};
        uint8_t bottomCameraArea{};
        /// The zoom value measures the view's height, not its width.
        bool zoomFitHeight{};

        void Fields(auto& a_wire)
        {
            a_wire(position, width, height, Arr8(zoomLevels), defaultZoomIndex, defaultCameraCenter,
                   horizontalRestriction, verticalRestriction, zoomRestriction, leftCameraArea, rightCameraArea,
                   topCameraArea, bottomCameraArea, zoomFitHeight);
        }
    };

    /// A team's position in `teams` is its team id.
    struct TeamData
    {
        std::string name;

        void Fields(auto& a_wire) { a_wire(Str8(name)); }
    };

    /// An area where cards may be played, made of circles, rectangles and polygons.
    struct ActionAreaData
    {
        struct CircleAreaData
        {
            glm::vec2 center{};
            float radius{};

            void Fields(auto& a_wire) { a_wire(center, radius); }
        };

        struct RectangleAreaData
        {
            glm::vec2 center{};
            float width{};
            float height{};

            void Fields(auto& a_wire) { a_wire(center, width, height); }
        };

        struct PolygonAreaData
        {
            std::vector<glm::vec2> points;

            void Fields(auto& a_wire) { a_wire(Arr8(points)); }
        };

        /// The id that `stc_UpdateEnabledActionAreas` names.
        uint32_t actionAreaId{};
        glm::vec2 position{};
        /// `ESpawnFlag` bits: what may be spawned in the area.
        uint8_t flags{};
        uint8_t teamColorIndex{};
        std::vector<CircleAreaData> circleAreaDataList;
        std::vector<RectangleAreaData> rectangleAreaDataList;
        std::vector<PolygonAreaData> polygonAreaDataList;

        void Fields(auto& a_wire)
        {
            a_wire(actionAreaId, position, flags, teamColorIndex, Arr8(circleAreaDataList), Arr8(rectangleAreaDataList),
                   Arr8(polygonAreaDataList));
        }
    };

    /// One collider shape. The count of `data` selects it: 1 a circle (radius); 3 a rectangle (rotation in degrees,
    /// width, height); an odd count of 5 or more a polygon (rotation in degrees, then x and y of each point).
    struct Collider
    {
        glm::vec2 offset{};
        std::vector<float> data;

        void Fields(auto& a_wire) { a_wire(offset, Arr8(data)); }
    };

    /// The shapes of one entity collider; its position in `colliderDataList` is the collider id.
    struct ColliderData
    {
        std::vector<Collider> shapes;

        void Fields(auto& a_wire) { a_wire(Arr8(shapes)); }
    };

    /// An entity template's name; its position in `visualIds` is its visual id.
    struct NameData
    {
        std::string name;

        void Fields(auto& a_wire) { a_wire(Str8(name)); }
    };

    /// The HUD widgets that the match starts with. Sent in place, without a count.
    struct WidgetsInit
    {
        bool attackButton{};
        bool defenseButton{};
        bool waves{};
        bool score{};
        /// An `EScoreUnit`, 16 bits wide here.
        uint16_t scoreUnit{};
        bool scoreRelative{};
        float scoreMax{};

        void Fields(auto& a_wire)
        {
            a_wire(attackButton, defenseButton, waves, score, scoreUnit, scoreRelative, scoreMax);
        }
    };

    std::array<uint8_t, 16> guid{};
    /// Milliseconds per server tick.
    uint16_t tickDuration{};
    uint32_t mapWidth{};
    uint32_t mapHeight{};
    std::vector<CameraArea> cameraAreas;
    uint16_t visibilityTileSize{};
    uint16_t visibilityGridWidth{};
    uint16_t visibilityGridHeight{};
    glm::vec2 visibilityGridOffset{};
    std::string gamemode;
    /// The map template to load.
    std::string mapPrefabName;
    std::vector<TeamData> teams;
    std::vector<ActionAreaData> actionAreas;
    std::vector<Collider> staticColliders;
    /// `EGameTypeFlags` bits.
    uint16_t gameTypeFlags{};
    /// The local player's team.
    uint8_t teamId{};
    WidgetsInit widgetsInitOptions;
    std::vector<NameData> visualIds;
    std::vector<ColliderData> colliderDataList;
    /// The map's display name.
    std::string mapLabel;

    void Fields(auto& a_wire)
    {
        a_wire(Bytes16(guid), tickDuration, mapWidth, mapHeight, Arr8(cameraAreas), visibilityTileSize,
               visibilityGridWidth, visibilityGridHeight, visibilityGridOffset, Str8(gamemode), Str8(mapPrefabName),
               Arr8(teams), Arr8(actionAreas), Arr8(staticColliders), gameTypeFlags, teamId, widgetsInitOptions,
               Arr16(visualIds), Arr8(colliderDataList), Str8(mapLabel));
    }

    /// The guid as the client names the match: the sixteen bytes in wire order as lower-case hexadecimal digits,
    /// grouped 8-4-4-4-12 with hyphens.
    std::string GuidText() const;
};

struct stc_UpdateConnectedPlayers : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 226;
    static constexpr const char* NAME = "stc_UpdateConnectedPlayers";

    /// A player who joined.
    struct PlayerData
    {
        std::string guid;
        std::string name;
        /// Avatar frame name.
        std::string frame;
        /// Avatar portrait name.
        std::string portrait;
        std::string clanGuid;
        uint8_t level{};
        /// Team id.
        uint8_t team{};

        void Fields(auto& a_wire)
        {
            a_wire(Str8(guid), Str8(name), Str8(frame), Str8(portrait), Str8(clanGuid), level, team);
        }
    };

    /// A player who left.
    struct PlayerGuid
    {
        std::string guid;

        void Fields(auto& a_wire) { a_wire(Str8(guid)); }
    };

    std::vector<PlayerData> connectedPlayers;
    std::vector<PlayerGuid> disconnectedPlayers;

    void Fields(auto& a_wire) { a_wire(Arr8(connectedPlayers), Arr8(disconnectedPlayers)); }
};

struct stc_UpdatePlayerHand : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 223;
    static constexpr const char* NAME = "stc_UpdatePlayerHand";

    struct Card
    {
        std::string cardName;
        std::string variantName;

        void Fields(auto& a_wire) { a_wire(Str8(cardName), Str8(variantName)); }
    };

    /// The hand of the player `playerGuid`.
    std::vector<Card> cards;
    std::string playerGuid;

    void Fields(auto& a_wire) { a_wire(Arr8(cards), Str8(playerGuid)); }
};

} // namespace morvale
