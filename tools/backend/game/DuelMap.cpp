#include "DuelMap.h"

#include <cmath>

namespace backend::duel
{

namespace
{

constexpr float BASE_X = 32;
constexpr float TOWER_X = 22;
constexpr float TOWER_Y = 11;
// A deploy zone reaches from the map's edge to this far from the middle line.
constexpr float DEPLOY_INNER_X = 9;
constexpr float EDGE_MARGIN = 1;

// +1 for team 0, which holds the left side, -1 for team 1.
float SideOf(uint8_t a_team)
{
    return a_team == 0 ? -1.0f : 1.0f;
}

} // namespace

bool Rect::Contains(glm::vec2 a_point, float a_tolerance) const
{
    return std::abs(a_point.x - center.x) <= size.x / 2 + a_tolerance &&
           std::abs(a_point.y - center.y) <= size.y / 2 + a_tolerance;
}

std::vector<Building> BuildingsOf(uint8_t a_team)
{
    const float side = SideOf(a_team);
    return {
        {"Building_Base_01", {side * BASE_X, 0}, true},
        {"Building_Tower_01", {side * TOWER_X, TOWER_Y}, false},
        {"Building_Tower_01", {side * TOWER_X, -TOWER_Y}, false},
    };
}

Rect DeployZoneOf(uint8_t a_team)
{
    const float outer = HALF_WIDTH - EDGE_MARGIN;
    const float width = outer - DEPLOY_INNER_X;
    return {{SideOf(a_team) * (DEPLOY_INNER_X + width / 2), 0}, {width, 2 * (HALF_HEIGHT - EDGE_MARGIN)}};
}

uint32_t DeployAreaIdOf(uint8_t a_team)
{
    return 1u + a_team;
}

Rect SpellZone()
{
    return {{0, 0}, {2 * (HALF_WIDTH - EDGE_MARGIN), 2 * (HALF_HEIGHT - EDGE_MARGIN)}};
}

std::vector<morvale::stc_MatchData::ActionAreaData> ActionAreasOf(uint8_t a_team)
{
    using Area = morvale::stc_MatchData::ActionAreaData;
    const Rect deploy = DeployZoneOf(a_team);
    Area units;
    units.actionAreaId = DeployAreaIdOf(a_team);
    units.flags = SPAWN_UNIT | SPAWN_SPELL;
    units.teamColorIndex = a_team;
    units.rectangleAreaDataList.push_back({deploy.center, deploy.size.x, deploy.size.y});
    const Rect whole = SpellZone();
    Area spells;
    spells.actionAreaId = SPELL_AREA_ID;
    spells.flags = SPAWN_SPELL;
    spells.teamColorIndex = a_team;
    spells.rectangleAreaDataList.push_back({whole.center, whole.size.x, whole.size.y});
    return {units, spells};
}

morvale::stc_MatchData::CameraArea CameraAreaOf(uint8_t a_team)
{
    morvale::stc_MatchData::CameraArea area;
    area.position = {0, 0};
    area.width = static_cast<uint32_t>(2 * HALF_WIDTH);
    area.height = static_cast<uint32_t>(2 * HALF_HEIGHT);
    // Half heights of the view: a side's towers at the closest, most of the map at the farthest.
    area.zoomLevels = {6, 10, 14};
    area.zoomFitHeight = true;
    area.defaultZoomIndex = 1;
    area.defaultCameraCenter = {SideOf(a_team) * TOWER_X, 0};
    // There is one area: no neighbour on any side.
    constexpr uint8_t NO_AREA = 255;
    area.leftCameraArea = area.rightCameraArea = area.topCameraArea = area.bottomCameraArea = NO_AREA;
    return area;
}

} // namespace backend::duel
