/*
 * Builds the match's terrain from server data and answers questions about it. It loads the map,
 * creates obstacle colliders and action areas, reports the camera's visibility cell to the server,
 * and corrects spawn points. Enter has to run before obstacles are added or spawn points
 * corrected, because it looks up the obstacle layer both rely on. Areas live in a map by id, with
 * a separate list of the usable ones; display and spawn correction read only that list.
 */
#include "world/terrain/TerrainManager.h"

#include "core/Core.h"
#include "core/assets/AssetLoader.h"
#include "core/colors/ColorManager.h"
#include "core/log/Logger.h"
#include "core/util/FlagExtension.h"
#include "core/util/Vector2Extension.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/Mesh.h"
#include "engine/physics/components/Collider2D.h"
#include "engine/physics/components/Physics2D.h"
#include "engine/scene/World.h"
#include "match/PlayerManager.h"
#include "protocol/PacketManager.h"
#include "protocol/records/ClientMessages.h"
#include "world/camera/CameraAnimator.h"
#include "world/camera/CameraManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace morvale
{

namespace
{

// Doubles as the score for "no place found" in the spawn search.
constexpr float LARGEST_FLOAT = std::numeric_limits<float>::max();
constexpr float DEGREES_TO_RADIANS = 0.017453292f;
// Tied to the 30 degree step in AddActionArea: 12 points of 30 degrees close the circle.
constexpr int CIRCLE_POINTS = 12;
constexpr float AREA_FILL_ALPHA = 0.5f;
/// Eight directions, 45 degrees apart, searched for a free spawn point.
constexpr int AVOID_DIRECTIONS = 8;

// The asset loader is required even though the template is already at hand, because the build
// resolves its assets through it.
engine::Object& BuildFromTemplate(const engine::Template& a_template)
{
    AssetLoader* loader = Core::Instance().assetLoader.get();
    if (!loader)
        throw std::logic_error("No asset loader to build " + a_template.name);
    return engine::World::Get().Build(a_template.data, loader->Assets());
}

/// The area object's default rig, for a terrain without its own area template.
ActionArea& NewActionArea()
{
    engine::Object& object = engine::World::Get().CreateObject("ActionArea");
    return object.Add<ActionArea>();
}

/// The shape's default rig: an outline in the area's space that is never shown, a collider and a fill mesh.
AreaVisual& NewAreaVisual()
{
    engine::Object& object = engine::World::Get().CreateObject("AreaVisual");
    engine::LineRenderer& line = object.Add<engine::LineRenderer>();
    line.useWorldSpace = false;
    line.loop = true;
    engine::PolygonCollider2D& collider = object.Add<engine::PolygonCollider2D>();
    collider.isTrigger = true;
    engine::MeshFilter& filter = object.Add<engine::MeshFilter>();
    engine::MeshRenderer& renderer = object.Add<engine::MeshRenderer>();
    AreaVisual& visual = object.Add<AreaVisual>();
    // AddActionArea writes the outline through `line` and then calls CreateShape, so the parts are
    // linked here, before the visual is handed out.
    visual.line = &line;
    visual.col2D = &collider;
    visual.mFilter = &filter;
    visual.mRenderer = &renderer;
    return visual;
}

} // namespace

void TerrainManager::Describe(engine::Class<TerrainManager>& a_class)
{
    a_class.Field("cameraMgr", &TerrainManager::cameraMgr)
        .Field("personnalColor", &TerrainManager::personnalColor)
        .Field("allyColor", &TerrainManager::allyColor)
        .Field("neutralColor", &TerrainManager::neutralColor)
        .Field("ennemyColor", &TerrainManager::ennemyColor)
        .Field("areasParent", &TerrainManager::areasParent)
        .Field("actionAreaPrefab", &TerrainManager::actionAreaPrefab)
        .Field("areaVisualPrefab", &TerrainManager::areaVisualPrefab)
        .Operation("LoadMap", &TerrainManager::LoadMap)
        .Operation("UpdateActionAreasDisplay", &TerrainManager::UpdateActionAreasDisplay);
}

TerrainManager::TerrainManager() = default;

void TerrainManager::Enter()
{
    DisplayUsableActionAreas(ESpawnFlag::None);
    m_obstacleLayer = engine::Physics2D::NameToLayer(OBSTACLE_LAYER);
    m_avoidObstacleLayerFilter = engine::Physics2D::Mask({OBSTACLE_LAYER});
    // Checked before the manager publishes itself, so a missing layer leaves the shared pointers
    // as they were.
    if (m_obstacleLayer < 0)
        throw std::logic_error("The layer \"Obstacle\" has no number");
    Core::Instance().terrainManager = this;
    EntityLinks::terrain.Set(this);
}

void TerrainManager::Exit()
{
    // Cleared only while they still point here, so that a manager which entered in the meantime
    // keeps its place.
    if (Core::Instance().terrainManager.Get() == this)
        Core::Instance().terrainManager = nullptr;
    if (EntityLinks::terrain.Get() == this)
        EntityLinks::terrain.Reset();
}

engine::Object* TerrainManager::LoadMap(const std::string& a_mapPrefabName)
{
    AssetLoader* loader = Core::Instance().assetLoader.get();
    const std::shared_ptr<engine::Template> mapTemplate =
        loader ? loader->GetAssetFromBundle<engine::Template>(a_mapPrefabName, MAP_BUNDLE) : nullptr;
    // Without a loader or template the current map stays and is returned, which is null if none
    // was ever loaded. The old map is destroyed only once its replacement's template is known.
    if (!mapTemplate)
        return m_map.Get();
    // A repeated match data loads its map again: the new instance replaces the earlier one.
    if (engine::Object* earlier = m_map.Get())
        earlier->Destroy();
    engine::Object& map = engine::World::Get().Build(mapTemplate->data, loader->Assets());
    m_map = &map;
    if (CameraAnimator* animator = map.Get<CameraAnimator>())
        if (CameraManager* camera = CameraManager::Instance())
            camera->SetCameraAnimator(animator);
    // Assigned even when the new map has no such component, so the data of an earlier map is not
    // kept.
    bakedmapData = map.Get<BakedMapData>();
    if (bakedmapData && bakedmapData->tutoGif)
        OnTutoGif.Raise(bakedmapData->tutoGif);
    return &map;
}

// ---- Visibility grid ----

void TerrainManager::SetVisibilityGridDimensions(uint16_t a_width, uint16_t a_height)
{
    m_visibilityGridWidth = a_width;
    m_visibilityGridHeight = a_height;
}

// Columns count to the right and rows downward from the offset, which is the grid's top left
// corner. With offset (-10, 10), side 2 and width 20, the point (-5, 3) is in column 2 and row 3,
// so its number is 2 + 20 * 3 = 62. The side must not be zero; ManageVisibilityGrid checks that
// first.
uint32_t TerrainManager::GetVisibilityGridIdFromWorldPos(engine::Vec3 a_position) const
{
    const float side = m_visibilitySquareSideSize;
    // Truncation toward zero, not floor: -0.5 is column 0.
    const int32_t column = engine::ToInt<int32_t>((a_position.x - m_visibilityGridOffset.x) / side);
    const int32_t row = engine::ToInt<int32_t>((m_visibilityGridOffset.y - a_position.y) / side);
    // 32-bit wrap-around, as the cell number is defined.
    return static_cast<uint32_t>(column) + static_cast<uint32_t>(m_visibilityGridWidth) * static_cast<uint32_t>(row);
}

void TerrainManager::ManageVisibilityGrid(bool a_forceUpdate)
{
    // No cell has a number until the match data sets the side.
    if (!(m_visibilitySquareSideSize > 0) || !cameraMgr)
        return;
    const uint32_t cell = GetVisibilityGridIdFromWorldPos(cameraMgr->GetTransform().WorldPosition());
    // Reports only a change of cell, so a camera moving within one square sends nothing unless the
    // caller forces it.
    if (cell == m_lastVisibilitySquare && !a_forceUpdate)
        return;
    m_lastVisibilitySquare = cell;
    // The message carries 16 bits, while the comparison above uses all 32: cell 65537 is sent as
    // 1.
    const auto centerTile = static_cast<uint16_t>(cell & 0xFFFFu);
    // When set, this callback takes the place of the network message.
    if (sendVisibility)
    {
        sendVisibility(centerTile);
        return;
    }
    cts_UpdateVisibility message;
    message.centerTile = centerTile;
    // Sent reliably because a cell is reported once: a lost message would not be repeated until
    // the camera entered another cell or an update was forced.
    Core::Instance().packetManager->SendClientToServerInfo(EServerType::Game, message, 0, EEnetPacketFlag::Reliable);
}

// ---- Static obstacles ----

void TerrainManager::AddStaticCollider(const stc_MatchData::Collider& a_collider)
{
    const std::vector<float>& data = a_collider.data;
    const size_t length = data.size();
    // The length alone tells the shape: 1 is a radius, 3 is an angle, width and height, and a
    // longer odd length is an angle followed by x, y pairs. Nothing else is accepted.
    if (length == 0 || length % 2 == 0)
    {
        Logger::LogError("(TerrainManager.AddStaticCollider) - Unknow Collider Layout !", "General", "ff0000ff");
        return;
    }
    engine::Object* object = nullptr;
    float angle = 0;
    if (length == 1)
    {
        object = &engine::World::Get().CreateObject("CircleCollider2D", &GetObject());
        object->Add<engine::CircleCollider2D>().SetRadius(data[0]);
    }
    else if (length == 3)
    {
        object = &engine::World::Get().CreateObject("BoxCollider2D", &GetObject());
        object->Add<engine::BoxCollider2D>().SetSize({data[1], data[2]});
        angle = data[0];
    }
    else
    {
        std::vector<engine::Vec2> points;
        // Starts past the angle and takes pairs: a length of 7 gives i = 1, 3, 5 and so three
        // points.
        for (size_t i = 1; i + 1 < length; i += 2)
            points.emplace_back(data[i], data[i + 1]);
        object = &engine::World::Get().CreateObject("PolygonCollider2D", &GetObject());
        object->Add<engine::PolygonCollider2D>().SetPoints(std::move(points));
        angle = data[0];
    }
    engine::Transform& transform = object->GetTransform();
    // The objects are children of the terrain, but the data is in world space, hence the world
    // setters.
    transform.SetWorldPosition({a_collider.offset.x, a_collider.offset.y, 0});
    transform.SetWorldAngle(angle);
    transform.SetLocalScale({1, 1, 1});
    // This layer is what the overlap tests of the spawn search look for; on another one the
    // obstacle would not block a spawn.
    object->SetLayer(m_obstacleLayer);
    m_staticColliders.emplace_back(object);
}

void TerrainManager::ClearStaticColliders()
{
    // The references may be empty if an object was destroyed elsewhere, so each is checked before
    // the list is cleared.
    for (size_t i = m_staticColliders.size(); i-- > 0;)
        if (engine::Object* object = m_staticColliders[i].Get())
            object->Destroy();
    m_staticColliders.clear();
}

// ---- Action areas ----

void TerrainManager::AddActionArea(const stc_MatchData::ActionAreaData& a_data)
{
    // The match data comes again after each reconnection (a resume, a lost connection): an area already known is
    // replaced, not left behind unreachable.
    RemoveActionArea(a_data.actionAreaId);
    // The object built from an area template must hold an ActionArea, because the result of Get is
    // used directly.
    ActionArea& area = actionAreaPrefab ? *BuildFromTemplate(*actionAreaPrefab).Get<ActionArea>() : NewActionArea();
    area.actionAreaId = a_data.actionAreaId;
    area.flags = a_data.flags;
    engine::Transform& areaTransform = area.GetTransform();
    // The parent is set first, so the world position and angle that follow hold wherever the
    // parent stands.
    areaTransform.SetParent(areasParent.Get());
    areaTransform.SetWorldPosition({a_data.position.x, a_data.position.y, 0});
    areaTransform.SetWorldAngle(0);
    areaTransform.SetLocalScale({1, 1, 1});

    // The player's own colour: the local player's team, as the match data set it, with no ownership.
    engine::Color color = engine::colors::WHITE;
    if (ColorManager* colors = Core::Instance().colorManager.Get())
    {
        const PlayerManager* player = Core::Instance().playerManager.get();
        color = colors->GetColor(player ? player->teamId : colors->localTeamId, EOwnership::None);
    }
    // Set after the colour is chosen, so it replaces whatever alpha the colour manager returned;
    // without a manager the fill is half-transparent white.
    color.a = AREA_FILL_ALPHA;

    // Corner points relative to the area, for circles, then polygons, then rectangles; visualAreas
    // ends up in the same order.
    std::vector<std::vector<engine::Vec2>> outlines;
    for (const auto& circle : a_data.circleAreaDataList)
    {
        // Circles sit on the area's position plus their own centre, as rectangles do.
        std::vector<engine::Vec2> outline;
        for (int k = 0; k < CIRCLE_POINTS; ++k)
        {
            // The point for k = 3 is at 90 degrees, straight above the centre by one radius.
            const float theta = static_cast<float>(k * 30) * DEGREES_TO_RADIANS;
            outline.emplace_back(circle.center.x + circle.radius * std::cos(theta),
                                 circle.center.y + circle.radius * std::sin(theta));
        }
        outlines.push_back(std::move(outline));
    }
    for (const auto& polygon : a_data.polygonAreaDataList)
        outlines.emplace_back(polygon.points.begin(), polygon.points.end());
    for (const auto& rectangle : a_data.rectangleAreaDataList)
    {
        const engine::Vec2 c = rectangle.center;
        const float w = rectangle.width / 2;
        const float h = rectangle.height / 2;
        // Runs clockwise from the top left. Centre (1, 2), width 4 and height 2 give (-1, 3), (3,
        // 3), (3, 1), (-1, 1).
        outlines.push_back({{c.x - w, c.y + h}, {c.x + w, c.y + h}, {c.x + w, c.y - h}, {c.x - w, c.y - h}});
    }

    area.visualAreas.clear();
    for (std::vector<engine::Vec2>& outline : outlines)
    {
        AreaVisual& visual =
            areaVisualPrefab ? *BuildFromTemplate(*areaVisualPrefab).Get<AreaVisual>() : NewAreaVisual();
        visual.line->points = std::move(outline);
        visual.color = color;
        visual.CreateShape();
        engine::Transform& transform = visual.GetTransform();
        // With the parent set and the local transform reset, the outline's points count from the
        // area's own position.
        transform.SetParent(&areaTransform);
        transform.SetLocalPosition(engine::Vec3{});
        transform.SetLocalEuler({});
        transform.SetLocalScale({1, 1, 1});
        area.visualAreas.emplace_back(&visual);
    }
    // A new area starts hidden, even one that replaces a visible area; its fill appears with the
    // next display call that matches its flags.
    area.ShowLine(false);
    area.ShowMesh(false);
    m_actionAreas[a_data.actionAreaId] = &area;
    // Whether an area is usable is the server's word, which holds across the reconnection: it now means the new one.
    for (UsableEntry& entry : m_usableActionAreas)
        if (entry.id == a_data.actionAreaId)
            entry.area = m_actionAreas[a_data.actionAreaId];
}

// An unknown id is ignored. The entry in the usable list stays on purpose of AddActionArea, which
// points it at the new area of the same id.
void TerrainManager::RemoveActionArea(uint32_t a_areaId)
{
    const auto found = m_actionAreas.find(a_areaId);
    if (found == m_actionAreas.end())
        return;
    if (ActionArea* area = found->second.Get())
        area->GetObject().Destroy();
    m_actionAreas.erase(found);
}

ActionArea* TerrainManager::GetActionArea(uint32_t a_areaId) const
{
    const auto found = m_actionAreas.find(a_areaId);
    // Null means either an unknown id or an area whose object is gone.
    return found == m_actionAreas.end() ? nullptr : found->second.Get();
}

bool TerrainManager::IsUsable(uint32_t a_areaId) const
{
    // Compares ids only, so an area counts as usable even while its object is gone.
    return std::any_of(m_usableActionAreas.begin(), m_usableActionAreas.end(),
                       [a_areaId](const UsableEntry& a_entry) { return a_entry.id == a_areaId; });
}

// Repeating a state changes nothing. Making an unknown area usable throws, while taking usability
// from one that is not listed is silently accepted. A newly usable area is not shown here; that
// takes UpdateActionAreasDisplay.
void TerrainManager::SetActionAreaUsability(uint32_t a_areaId, bool a_usable)
{
    if (a_usable)
    {
        if (IsUsable(a_areaId))
            return;
        const auto found = m_actionAreas.find(a_areaId);
        if (found == m_actionAreas.end())
            throw std::out_of_range("No action area " + std::to_string(a_areaId));
        m_usableActionAreas.push_back({a_areaId, found->second});
        return;
    }
    const auto found = std::find_if(m_usableActionAreas.begin(), m_usableActionAreas.end(),
                                    [a_areaId](const UsableEntry& a_entry) { return a_entry.id == a_areaId; });
    if (found == m_usableActionAreas.end())
        return;
    // An area that stops being usable hides its fill.
    if (ActionArea* area = found->area.Get())
        area->ShowMesh(false);
    m_usableActionAreas.erase(found);
}

std::vector<ActionArea*> TerrainManager::GetUsableArea(ESpawnFlag a_flag) const
{
    std::vector<ActionArea*> areas;
    // The result follows the order in which areas became usable, which also decides which area the
    // spawn search tries first.
    for (const UsableEntry& entry : m_usableActionAreas)
        if (ActionArea* area = entry.area.Get())
            if (FlagExtension::HasFlags(area->flags, static_cast<uint8_t>(a_flag)))
                areas.push_back(area);
    return areas;
}

// Remembers the flag so that UpdateActionAreasDisplay can apply it again after the list has
// changed. None hides the fill of every usable area.
void TerrainManager::DisplayUsableActionAreas(ESpawnFlag a_flag)
{
    displayUsableActionAreaFlag = a_flag;
    for (const UsableEntry& entry : m_usableActionAreas)
        if (ActionArea* area = entry.area.Get())
            area->ShowMesh(a_flag != ESpawnFlag::None &&
                           FlagExtension::HasFlags(area->flags, static_cast<uint8_t>(a_flag)));
}

void TerrainManager::UpdateActionAreasDisplay()
{
    if (displayUsableActionAreaFlag != ESpawnFlag::None)
        DisplayUsableActionAreas(displayUsableActionAreaFlag);
}

engine::Vec2 TerrainManager::ClampVector2InServerArea(engine::Vec2 a_point) const
{
    // std::clamp needs its lower bound to be no greater than its upper one, so the upper is raised
    // if needed: with min 0 and max -5 the result is 0.
    return {std::clamp(a_point.x, curServerArea.min.x, std::max(curServerArea.min.x, curServerArea.max.x)),
            std::clamp(a_point.y, curServerArea.min.y, std::max(curServerArea.min.y, curServerArea.max.y))};
}

// ---- Spawn-point correction ----

bool TerrainManager::GetCorrectedSpawnPoint(engine::Vec3 a_spawnPosition, float a_radius, ESpawnFlag a_flag,
                                            engine::Vec3& a_correctedPosition, bool& a_wasAreaDisplaced)
{
    // The outputs start as "nothing changed", which is the answer for a spell cast inside a usable
    // area.
    a_correctedPosition = a_spawnPosition;
    a_wasAreaDisplaced = false;
    const std::vector<ActionArea*> areas = GetUsableArea(a_flag);
    const engine::Vec2 point{a_spawnPosition.x, a_spawnPosition.y};
    const bool spell = a_flag == ESpawnFlag::Spell;
    bool hasNearest = false;
    engine::Vec2 nearest{};
    float nearestDistance = LARGEST_FLOAT;
    for (ActionArea* area : areas)
    {
        if (area->OverlapPoint(point))
        {
            if (spell)
                return true;
            // A unit also needs room. If it is found, the position may have moved around an
            // obstacle, yet a_wasAreaDisplaced stays false because the point was already in an
            // area. If not, the remaining areas are still tried.
            if (TryAvoidSpawnCollision(point, {0, 1}, a_radius, areas, a_correctedPosition))
                return true;
            continue;
        }
        const engine::Vec2 candidate = area->AdjustPoint(point);
        // The height of the spawn position enters each distance alike, so it does not change which
        // area is nearest. On a tie the earlier area wins.
        const float distance = glm::length(engine::Vec3(candidate, 0) - a_spawnPosition);
        if (distance < nearestDistance)
        {
            hasNearest = true;
            nearest = candidate;
            nearestDistance = distance;
        }
    }
    // Reached when no area accepted the point itself. Without a candidate, because there are no
    // usable areas or each one holding the point was blocked, the correction fails.
    a_wasAreaDisplaced = true;
    if (!hasNearest)
        return false;
    if (spell)
    {
        a_correctedPosition = {nearest, 0};
        return true;
    }
    return TryAvoidSpawnCollision(nearest, {0, 1}, a_radius, areas, a_correctedPosition);
}

bool TerrainManager::TryAvoidSpawnCollision(engine::Vec2 a_origin, engine::Vec2 a_direction, float a_radius,
                                            const std::vector<ActionArea*>& a_areas, engine::Vec3& a_result)
{
    a_result = {a_origin, 0};
    std::vector<engine::Collider2D*> blocking;
    // A free circle at the origin is taken as it stands. Its place in an area is not tested here,
    // since the caller passes a point inside one or one adjusted to it.
    if (engine::Physics2D::Get().OverlapCircleAll(a_origin, a_radius, m_avoidObstacleLayerFilter, blocking) == 0)
        return true;
    const engine::Vec2 direction = glm::normalize(a_direction);
    float bestScore = LARGEST_FLOAT;
    bool found = false;
    for (int i = 0; i < AVOID_DIRECTIONS; ++i)
    {
        engine::Vec2 point{};
        const float score = AdjustSpawnPoint(a_origin, Vector2Extension::Rotate(direction, static_cast<float>(i * 45)),
                                             a_radius, a_areas, point);
        // A direction without a free place scores LARGEST_FLOAT and so can never win. If all eight
        // fail, a_result keeps the origin and the method returns false. Equal scores go to the
        // earlier direction.
        if (score < bestScore)
        {
            bestScore = score;
            a_result = {point, 0};
            found = true;
        }
    }
    return found;
}

// Sweeps a circle from the far end of the reach back towards the origin and tries to stand just
// outside each contact. The score is the distance from origin to contact, so a smaller one means a
// shorter move.
float TerrainManager::AdjustSpawnPoint(engine::Vec2 a_origin, engine::Vec2 a_direction, float a_radius,
                                       const std::vector<ActionArea*>& a_areas, engine::Vec2& a_point)
{
    const float reach = m_avoidObstacleDisplaceDist;
    const engine::Vec2 start = a_origin + reach * a_direction;
    engine::Physics2D& physics = engine::Physics2D::Get();
    const std::vector<engine::RaycastHit2D> hits = physics.CircleCastAll(start, a_radius, -a_direction, reach);
    std::vector<engine::Collider2D*> blocking;
    // From the contact nearest the origin back to the farthest.
    for (size_t i = hits.size(); i-- > 0;)
    {
        const float travelled = hits[i].distance;
        const engine::Vec2 centre = start - a_direction * travelled;
        // Backs off from the contact by the margin. With origin (0, 0), direction (0, 1), reach 5,
        // margin 0.1 and a hit after 2, the centre is (0, 3), the candidate (0, 3.1) and the score
        // 3.
        const engine::Vec2 candidate = centre + m_avoidObstacleMargin * a_direction;
        // The cast has no layer filter, so a hit may belong to any collider; this test decides
        // whether an obstacle really blocks the candidate.
        if (physics.OverlapCircleAll(candidate, a_radius, m_avoidObstacleLayerFilter, blocking) != 0)
            continue;
        // Stepping clear of an obstacle may leave the usable areas, so the candidate must lie in
        // one of them.
        const bool inArea = std::any_of(a_areas.begin(), a_areas.end(),
                                        [&](const ActionArea* a_area) { return a_area->OverlapPoint(candidate); });
        if (!inArea)
            continue;
        a_point = candidate;
        // Returns at once, since the hits are walked from the one nearest the origin and later
        // ones would only be farther away.
        return reach - travelled;
    }
    // Also the result when the cast hits nothing; the caller ignores the zero point because of the
    // score.
    a_point = {};
    return LARGEST_FLOAT;
}

} // namespace morvale
