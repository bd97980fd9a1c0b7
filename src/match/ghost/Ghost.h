#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Ref.h"
#include "world/entities/Entity.h"
#include "world/terrain/ActionArea.h"

#include <cstdint>
#include <vector>

namespace engine
{
class LineRenderer;
class Object;
class Transform;
} // namespace engine

namespace morvale
{

/// One figure of a formation: its object (a copy of the ghost's one-unit figure) and where it stands relative to the
/// ghost's centre, in world units.
class SingleGhostData
{
public:
    explicit SingleGhostData(engine::Object* a_ghost);

    engine::Ref<engine::Object> ghost;
    engine::Vec2 offsetPos{0, 0};

    void SetOffset(float a_x, float a_y) { offsetPos = {a_x, a_y}; }
};

/// The placement preview of a card: follows the finger, lets the terrain move it onto a playable spot, marks a bad
/// spot and a displaced one, shows one figure per unit in rings for a card of several units, and gives the unit
/// positions of the spawn request. After the request it waits for the server's entity and releases itself once that
/// entity is active.
class Ghost : public Entity
{
public:
    enum class EGhostMode : int32_t
    {
        Normal = 0,
        Perpendicular = 1,
    };

    static constexpr const char* CANT_SPAWN_TEMPLATE = "HUD_Cant_Spawn_01";
    static constexpr const char* SPAWN_ARROW_TEMPLATE = "HUD_SpawnArrow_01";
    /// Formations hold at most this many figures (a spawn request counts its positions in one byte).
    static constexpr int MAX_FIGURES = 255;
    /// Figures in the first ring; each next ring doubles.
    static constexpr int FIRST_RING = 4;
    /// Distance from the arrow to the pointer's point, in world units.
    static constexpr float ARROW_DISTANCE = 2;
    /// Depth of the pointer's point in front of the main camera.
    static constexpr float POINTER_DEPTH = 10;

    // Set in the template.
    engine::Ref<engine::LineRenderer> line;
    ESpawnFlag spawnFlag = ESpawnFlag::Unit;
    EGhostMode ghostMode = EGhostMode::Normal;
    engine::Ref<engine::Transform> radiusVisual;
    engine::Ref<engine::Object> singleGhostTemplate;

    // State.
    float radius = 0;
    int32_t ghostCount = 0;
    uint32_t spawnedEntityId = 0;
    engine::Vec2 ghostPointerPos{0, 0}; ///< screen pixels
    bool isPlaced = false;
    bool isInit = false;
    bool canSpawnHere = false;
    engine::Vec3 targetPos{0, 0, 0};

    void Init(uint32_t a_id, const std::string& a_hashId, Entity* a_parent, uint8_t a_teamId, EOwnership a_ownership,
              bool a_releaseWithParent, uint8_t a_flags) override;
    void Manage() override;
    void OnRelease(bool a_sendEvent) override;
    virtual void SetRadius(float a_radius);

    void SetMultiGhostCount(int a_count);
    void ActiveGhostVisual(bool a_visible);
    void UpdateFormation(int a_firstRing);
    /// The unit positions of the spawn request: the centre for one unit, else each figure in list order.
    std::vector<engine::Vec2> GetSpawnPos() const;
    bool isMultiGhost() const { return ghostCount > 1; }

    // Read by the hand card, the tools and tests.
    const std::vector<SingleGhostData>& GhostDataList() const { return m_ghostDataList; }
    Entity* CantSpawnEntity() const { return m_cantSpawnEntity.Get(); }
    Entity* SpawnArrowEntity() const { return m_spawnArrowEntity.Get(); }
    Entity* SpawnedEntity() const { return m_spawnedEntity.Get(); }
    bool WasAreaDisplaced() const { return m_wasAreaDisplaced; }
    bool IsActiveGhostVisual() const { return m_isActiveGhostVisual; }

    static void Describe(engine::Class<Ghost>& a_class);

protected:
    engine::Vec3 ManageDefaultMode(engine::Vec3 a_point);
    engine::Vec3 ManagePerpendicularMode(engine::Vec3 a_point);
    void ManageMultiGhostMode(engine::Vec3 a_point);

private:
    /// Asks the terrain for a playable point near a_point; canSpawnHere and m_wasAreaDisplaced take its answer.
    /// Without a terrain no spot is playable.
    engine::Vec3 Correct(engine::Vec3 a_point);
    void ShowCantSpawn(bool a_show);
    void PlaceArrow();

    engine::Ref<Entity> m_cantSpawnEntity;
    std::vector<SingleGhostData> m_ghostDataList;
    engine::Ref<Entity> m_spawnArrowEntity;
    engine::Ref<Entity> m_spawnedEntity;
    bool m_wasAreaDisplaced = false;
    bool m_isActiveGhostVisual = false;
};

void RegisterGhostClasses();

} // namespace morvale
