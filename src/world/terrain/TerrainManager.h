#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Template.h"
#include "protocol/records/MatchSetupMessages.h"
#include "world/entities/EntityLinks.h"
#include "world/terrain/ActionArea.h"
#include "world/terrain/BakedMapData.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace morvale
{

class CameraManager;
class Entity;
class GifData;

/// The battlefield map of a match, one per match scene. It loads the map template that the match data names, builds
/// the static obstacles the server sends, tells the server which visibility cell the camera is over, marks the rally
/// point's target arrow, and keeps the ids of the interactive, attackable and defensible entities for the HUD. It
/// also owns the action areas where cards may be played, and corrects a spawn point into a usable one. From Enter on it
/// is the entities' terrain link.
class TerrainManager : public engine::Component, public TerrainLink
{
public:
    static constexpr const char* MAP_BUNDLE = "tilemap";
    static constexpr const char* OBSTACLE_LAYER = "Obstacle";

    /// The camera whose position decides the visibility cell.
    engine::Ref<CameraManager> cameraMgr;
    // Settings that no operation reads.
    engine::Color personnalColor = engine::colors::GREEN;
    engine::Color allyColor = engine::colors::BLUE;
    engine::Color neutralColor = engine::colors::WHITE;
    engine::Color ennemyColor = engine::colors::RED;

    // Action areas.
    ESpawnFlag displayUsableActionAreaFlag = ESpawnFlag::None;
    engine::Ref<engine::Transform> areasParent;
    std::shared_ptr<engine::Template> actionAreaPrefab;
    std::shared_ptr<engine::Template> areaVisualPrefab;
    /// The server area: x, y (bottom-left corner), width, height.
    engine::Box curServerArea{};

    engine::Ref<BakedMapData> bakedmapData;

    /// Raised when a loaded map brings a tutorial picture; the match lobby shows it.
    engine::Event<std::shared_ptr<GifData>> OnTutoGif;
    /// Sends the visibility cell; the game server's packet manager unless replaced (by the tools, or a test).
    std::function<void(uint16_t a_centerTile)> sendVisibility;

    TerrainManager();

    void Enter();
    void Manage() {}
    void FixedManage() {}
    void Exit();
    /// Instantiates the map template of that name from the map bundle; without such a template, the current map.
    engine::Object* LoadMap(const std::string& a_mapPrefabName);
    engine::Object* Map() const { return m_map.Get(); }

    // Visibility grid.
    float VisibilitySquareSideSize() const { return m_visibilitySquareSideSize; }
    void VisibilitySquareSideSize(float a_side) { m_visibilitySquareSideSize = a_side; }
    engine::Vec3 VisibilityGridOffset() const { return m_visibilityGridOffset; }
    void VisibilityGridOffset(engine::Vec3 a_offset) { m_visibilityGridOffset = a_offset; }
    void SetVisibilityGridDimensions(uint16_t a_width, uint16_t a_height);
    /// Sends the camera's cell when it changed, or always when forced; waits until the cell side is set.
    void ManageVisibilityGrid(bool a_forceUpdate);
    /// Column plus width times row; rows count down from the grid's top edge, both truncated toward zero.
    uint32_t GetVisibilityGridIdFromWorldPos(engine::Vec3 a_position) const;
    uint32_t LastVisibilitySquare() const { return m_lastVisibilitySquare; }

    // Static obstacles and the rally marker.
    void AddStaticCollider(const stc_MatchData::Collider& a_collider);
    void ClearStaticColliders();
    /// Selects the target arrow of the entity a_entityId and unselects every other arrow.
    void ReceiveWaypointCreation(uint32_t a_entityId);
    const std::vector<engine::Ref<engine::Object>>& StaticColliders() const { return m_staticColliders; }

    // Entity ids for the HUD.
    void AddInteractiveEntity(Entity& a_entity) override;
    void RemoveInteractiveEntity(Entity& a_entity) override;
    void OnInteractiveEntityRelease(Entity* a_entity);
    uint32_t GetInteractiveEntityIdFromTeamId(int32_t a_teamId) const;
    void AddAttackableEntity(Entity& a_entity) override;
    void AddDefensibleEntity(Entity& a_entity) override;
    void RemoveAttackableEntity(Entity& a_entity);
    void RemoveDefensibleEntity(Entity& a_entity);
    static void AddEntityToList(const Entity& a_entity, std::vector<uint32_t>& a_list);
    static void RemoveEntityToList(const Entity& a_entity, std::vector<uint32_t>& a_list);
    void OnAttackableEntityRelease(Entity* a_entity);
    void OnDefensibleEntityRelease(Entity* a_entity);
    std::vector<uint32_t>& GetAttackableEntityList() { return m_attackableEntities; }
    std::vector<uint32_t>& GetDefensibleEntityList() { return m_defensibleEntities; }

    // Action areas.
    void AddActionArea(const stc_MatchData::ActionAreaData& a_data);
    void RemoveActionArea(uint32_t a_areaId);
    void SetActionAreaUsability(uint32_t a_areaId, bool a_usable);
    std::vector<ActionArea*> GetUsableArea(ESpawnFlag a_flag) const;
    void DisplayUsableActionAreas(ESpawnFlag a_flag);
    void UpdateActionAreasDisplay();
    ActionArea* GetActionArea(uint32_t a_areaId) const;
    bool IsUsable(uint32_t a_areaId) const;
    /// Moves a spawn point into a usable area that accepts the flag and, unless it is a spell, off obstacles. False
    /// when nothing fits; a_wasAreaDisplaced tells whether the point had to leave the areas' insides.
    bool GetCorrectedSpawnPoint(engine::Vec3 a_spawnPosition, float a_radius, ESpawnFlag a_flag,
                                engine::Vec3& a_correctedPosition, bool& a_wasAreaDisplaced);
    /// The free point nearest the origin along eight directions; false when none lies in the areas.
    bool TryAvoidSpawnCollision(engine::Vec2 a_origin, engine::Vec2 a_direction, float a_radius,
                                const std::vector<ActionArea*>& a_areas, engine::Vec3& a_result);
    /// The free point along one direction and its distance from the origin, or the largest float when none.
    float AdjustSpawnPoint(engine::Vec2 a_origin, engine::Vec2 a_direction, float a_radius,
                           const std::vector<ActionArea*>& a_areas, engine::Vec2& a_point);
    engine::Vec2 ClampVector2InServerArea(engine::Vec2 a_point) const;

    uint32_t ObstacleLayerMask() const { return m_avoidObstacleLayerFilter; }
    int ObstacleLayer() const { return m_obstacleLayer; }

    static void Describe(engine::Class<TerrainManager>& a_class);

private:
    /// Insertion order of the usable areas, which is the order they are searched in.
    struct UsableEntry
    {
        uint32_t id;
        engine::Ref<ActionArea> area;
    };

    engine::Ref<Entity> m_instantiatedWaypoint;
    float m_avoidObstacleDisplaceDist = 20;
    float m_avoidObstacleMargin = 0.1f;
    uint32_t m_avoidObstacleLayerFilter = 0;
    int m_obstacleLayer = 0;
    engine::Ref<engine::Object> m_map;
    std::vector<std::vector<uint32_t>> m_interactiveEntities;
    std::vector<uint32_t> m_attackableEntities;
    std::vector<uint32_t> m_defensibleEntities;
    std::vector<engine::Ref<engine::Object>> m_staticColliders;
    uint32_t m_lastVisibilitySquare = 0;
    engine::Vec3 m_visibilityGridOffset{};
    float m_visibilitySquareSideSize = 0;
    uint16_t m_visibilityGridWidth = 0;
    uint16_t m_visibilityGridHeight = 0;
    std::map<uint32_t, engine::Ref<ActionArea>> m_actionAreas;
    std::vector<UsableEntry> m_usableActionAreas;
};

} // namespace morvale
