#pragma once

#include "protocol/records/MatchSetupMessages.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace backend
{

/// The one map the game server plays, "Map_Duel_01": 80 by 50 units about the origin, team 0 on the left (its
/// base where the map's camera sweep begins, at x = -30 and beyond) and team 1 on the right. Each team deploys on its
/// third of the map; spells go anywhere on it.
namespace duel
{

constexpr const char* MAP_TEMPLATE = "Map_Duel_01";
constexpr const char* MAP_LABEL = "Duel";
constexpr float HALF_WIDTH = 40;
constexpr float HALF_HEIGHT = 25;
constexpr uint32_t SPELL_AREA_ID = 3;
/// `ESpawnFlag` bits of the client.
constexpr uint8_t SPAWN_SPELL = 1;
constexpr uint8_t SPAWN_UNIT = 2;

/// A rectangle by its centre and size, as the match data sends them.
struct Rect
{
    glm::vec2 center{};
    glm::vec2 size{};

    bool Contains(glm::vec2 a_point, float a_tolerance = 0) const;
};

struct Building
{
    const char* templateName;
    glm::vec2 position;
    bool base;
};

/// The base first, then the towers, mirrored for team 1.
std::vector<Building> BuildingsOf(uint8_t a_team);
/// Where a team's units may be placed, and the action area that shows it.
Rect DeployZoneOf(uint8_t a_team);
uint32_t DeployAreaIdOf(uint8_t a_team);
Rect SpellZone();
/// The action areas that a player of the team sees and may use: its deploy zone and the whole map for spells.
std::vector<morvale::stc_MatchData::ActionAreaData> ActionAreasOf(uint8_t a_team);
/// One camera area over the whole map, centred first on the team's own side.
morvale::stc_MatchData::CameraArea CameraAreaOf(uint8_t a_team);

} // namespace duel
} // namespace backend
