/*
 * Drives a placement preview through two phases. While it is being dragged, each Manage turns the
 * pointer position into a world point, asks the terrain for a playable spot, and moves the figures
 * and markers there. Once isPlaced is set it stands still, and when spawnedEntityId is filled in
 * it looks up that entity, hides when the entity has spawned and releases itself when it is
 * activated. The figure count decides between showing the template itself and showing a list of
 * copies laid out in rings.
 */
#include "match/ghost/Ghost.h"

#include "core/Core.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/scene/Class.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "world/WorldClasses.h"
#include "world/entities/EntityManager.h"
#include "world/terrain/TerrainManager.h"

#include <algorithm>
#include <cmath>

namespace morvale
{

namespace
{

constexpr float PI = 3.1415927f;
constexpr float DEG_TO_RAD = 0.017453292f;

// Accepts null, and calls SetActive only on a real change, so it can be used every frame.
void SetShown(engine::Object* a_object, bool a_shown)
{
    if (a_object && a_object->ActiveSelf() != a_shown)
        a_object->SetActive(a_shown);
}

} // namespace

SingleGhostData::SingleGhostData(engine::Object* a_ghost) : ghost(a_ghost) {}

// Clears the placement state so that the ghost stays put until a pointer position arrives and
// isInit is set. Both markers start hidden and are shown later from the terrain's answers. Without
// an entity manager they are not created, and the code that shows them skips empty references.
void Ghost::Init(uint32_t a_id, const std::string& a_hashId, Entity* a_parent, uint8_t a_teamId, EOwnership a_ownership,
                 bool a_releaseWithParent, uint8_t a_flags)
{
    Entity::Init(a_id, a_hashId, a_parent, a_teamId, a_ownership, a_releaseWithParent, a_flags);
    spawnedEntityId = 0;
    isPlaced = false;
    isInit = false;
    canSpawnHere = false;
    if (engine::LineRenderer* visual = line.Get())
        SetShown(&visual->GetObject(), false);
    EntityManager* manager = EntityManager::Current();
    if (!manager)
        return;
    m_cantSpawnEntity = manager->SpawnLocal(CANT_SPAWN_TEMPLATE, this, true);
    if (Entity* marker = m_cantSpawnEntity.Get())
        SetShown(&marker->GetObject(), false);
    m_spawnArrowEntity = manager->SpawnLocal(SPAWN_ARROW_TEMPLATE, this, true);
    if (Entity* arrow = m_spawnArrowEntity.Get())
        SetShown(&arrow->GetObject(), false);
}

// Ring spacing depends on the radius, so existing figures are laid out again. With no figures yet,
// that step does nothing.
void Ghost::SetRadius(float a_radius)
{
    radius = a_radius;
    if (engine::Transform* visual = radiusVisual.Get())
        visual->SetLocalScale({a_radius, a_radius, a_radius});
    UpdateFormation(FIRST_RING);
}

// Adjusts the list to the wanted size instead of rebuilding it: surplus figures are taken from the
// end and missing ones appended, so the others keep their index. For 0 or 1 the list is emptied
// and the template itself is the figure. A count of 300 is cut to 255. Without a template no
// copies can be made, and the list may stay shorter than ghostCount.
void Ghost::SetMultiGhostCount(int a_count)
{
    ghostCount = std::min(a_count, MAX_FIGURES);
    if (ghostCount > 1)
    {
        const size_t wanted = static_cast<size_t>(ghostCount);
        while (m_ghostDataList.size() > wanted)
        {
            // Destroyed before its entry is popped, because the list entry is what this class uses
            // to reach the figure.
            if (engine::Object* figure = m_ghostDataList.back().ghost.Get())
                figure->Destroy();
            m_ghostDataList.pop_back();
        }
        if (engine::Object* figureTemplate = singleGhostTemplate.Get())
            while (m_ghostDataList.size() < wanted)
            {
                engine::Object& figure = engine::World::Get().Copy(*figureTemplate, &GetObject());
                m_ghostDataList.emplace_back(&figure);
            }
        // Depends on ghostCount and the list, so it comes after both are final: it hides the
        // template and shows the copies.
        ActiveGhostVisual(true);
        UpdateFormation(FIRST_RING);
        return;
    }
    ActiveGhostVisual(true);
    while (!m_ghostDataList.empty())
    {
        if (engine::Object* figure = m_ghostDataList.back().ghost.Get())
            figure->Destroy();
        m_ghostDataList.pop_back();
    }
}

// The wish is stored as well as applied, so Manage can tell whether a spawned ghost still has to
// be hidden. With several figures the template stays hidden either way, as it is only the source
// of the copies.
void Ghost::ActiveGhostVisual(bool a_visible)
{
    m_isActiveGhostVisual = a_visible;
    if (ghostCount > 1)
    {
        SetShown(singleGhostTemplate.Get(), false);
        for (SingleGhostData& data : m_ghostDataList)
            SetShown(data.ghost.Get(), a_visible);
        return;
    }
    SetShown(singleGhostTemplate.Get(), a_visible);
}

void Ghost::UpdateFormation(int a_firstRing)
{
    int left = static_cast<int>(m_ghostDataList.size());
    if (left == 0 || a_firstRing < 1)
        return;
    // The distance between neighbours of a full ring.
    const float spacing = radius * 2.5f + 1;
    // Fewer figures than the first ring make a smaller ring, so the index never runs past the
    // list.
    int ring = std::min(a_firstRing, left);
    size_t figure = 0;
    float previousRadius = 0;
    while (left > 0)
    {
        // A ring of one or two figures has no polygon to fit: it stands one spacing outside the ring before it (half a
        // spacing from the centre when it is the only ring, so that two figures stand one spacing apart).
        const float ringRadius = ring >= 3 ? spacing / (2 * std::tan(PI / static_cast<float>(ring)))
                                           : (figure == 0 ? spacing / 2 : previousRadius + spacing);
        const float step = 360.0f / static_cast<float>(ring);
        for (int j = 0; j < ring; ++j, ++figure)
        {
            // Each ring starts at angle 0, to the right of the centre, and goes counter-clockwise:
            // four figures stand at 0, 90, 180 and 270 degrees.
            const float angle = static_cast<float>(j) * step * DEG_TO_RAD;
            m_ghostDataList[figure].SetOffset(std::cos(angle) * ringRadius, std::sin(angle) * ringRadius);
        }
        previousRadius = ringRadius;
        left -= ring;
        ring = std::min(2 * ring, left);
    }
}

// Reads where the figures stand now, after the terrain's corrections, not the centre plus offsets.
// Figures whose object is gone are skipped, so the list can be shorter than ghostCount.
std::vector<engine::Vec2> Ghost::GetSpawnPos() const
{
    std::vector<engine::Vec2> positions;
    if (ghostCount < 2)
    {
        positions.emplace_back(GetTransform().WorldPosition());
        return positions;
    }
    for (const SingleGhostData& data : m_ghostDataList)
        if (const engine::Object* figure = data.ghost.Get())
            positions.emplace_back(figure->GetTransform().WorldPosition());
    return positions;
}

void Ghost::OnRelease(bool a_sendEvent)
{
    m_spawnedEntity.Reset();
    Entity::OnRelease(a_sendEvent);
}

void Ghost::Manage()
{
    Entity::Manage();
    if (spawnedEntityId != 0)
    {
        // The lookup and the checks on the entity are separate branches, so the ghost is hidden
        // one pass after the entity is found at the earliest. If it is not found, the next pass
        // tries again.
        if (!m_spawnedEntity)
        {
            if (EntityManager* manager = EntityManager::Current())
                m_spawnedEntity = manager->GetEntityWithId(spawnedEntityId);
        }
        else if (m_spawnedEntity->Spawned)
        {
            if (m_isActiveGhostVisual)
                ActiveGhostVisual(false);
            if (m_spawnedEntity->timeActivated)
            {
                if (EntityManager* manager = EntityManager::Current())
                    manager->ReleaseEntity(this, true);
                // The ghost has just been released, so nothing below may work on it any more.
                return;
            }
        }
    }
    // A placed ghost must keep the positions already sent in the request, and one without a
    // pointer position has nowhere to go.
    if (isPlaced || !isInit)
        return;
    // Without a main camera the last point is kept. The depth is relative to the camera: a camera
    // at z -10 gives a point at z 0.
    if (const engine::Camera* camera = engine::Camera::Main())
    {
        const engine::Vec2 point = camera->ScreenToWorld(ghostPointerPos);
        targetPos = {point, camera->GetTransform().WorldPosition().z + POINTER_DEPTH};
    }
    if (ghostCount < 2)
    {
        if (ghostMode == EGhostMode::Normal)
            GetTransform().SetWorldPosition(ManageDefaultMode(targetPos));
        else if (ghostMode == EGhostMode::Perpendicular)
            GetTransform().SetWorldPosition(ManagePerpendicularMode(targetPos));
    }
    else
        ManageMultiGhostMode(targetPos);
    if (spawnFlag == ESpawnFlag::Unit)
        PlaceArrow();
}

// The result starts as the asked point, so without a terrain it comes back unmoved. In that case
// m_wasAreaDisplaced keeps its former value. Each call overwrites canSpawnHere, so a caller
// checking several points has to collect the answers itself.
engine::Vec3 Ghost::Correct(engine::Vec3 a_point)
{
    engine::Vec3 corrected = a_point;
    TerrainManager* terrain = Core::Instance().terrainManager.Get();
    canSpawnHere =
        terrain && terrain->GetCorrectedSpawnPoint(a_point, radius, spawnFlag, corrected, m_wasAreaDisplaced);
    return corrected;
}

void Ghost::ShowCantSpawn(bool a_show)
{
    if (Entity* marker = m_cantSpawnEntity.Get())
        SetShown(&marker->GetObject(), a_show);
}

engine::Vec3 Ghost::ManageDefaultMode(engine::Vec3 a_point)
{
    const engine::Vec3 corrected = Correct(a_point);
    ShowCantSpawn(!canSpawnHere);
    return corrected;
}

engine::Vec3 Ghost::ManagePerpendicularMode(engine::Vec3 a_point)
{
    ShowCantSpawn(false);
    const engine::Vec3 corrected = Correct(a_point);
    if (!canSpawnHere)
        ShowCantSpawn(true);
    return corrected;
}

// Corrects the centre first, then each figure around the corrected centre. One figure without a
// playable spot makes the whole formation unplayable.
void Ghost::ManageMultiGhostMode(engine::Vec3 a_point)
{
    GetTransform().SetWorldPosition(Correct(a_point));
    // The figure loop overwrites this flag through Correct. The centre's value is kept and put
    // back, because PlaceArrow compares the centre with the pointer.
    const bool centreDisplaced = m_wasAreaDisplaced;
    bool all = canSpawnHere;
    const engine::Vec3 centre = GetTransform().WorldPosition();
    for (SingleGhostData& data : m_ghostDataList)
    {
        const engine::Vec3 wanted{centre.x + data.offsetPos.x, centre.y + data.offsetPos.y, 0};
        const engine::Vec3 corrected = Correct(wanted);
        if (engine::Object* figure = data.ghost.Get())
            figure->GetTransform().SetWorldPosition(corrected);
        // Correct has already run at this point, so the remaining figures are still moved after
        // one has failed.
        all = all && canSpawnHere;
    }
    m_wasAreaDisplaced = centreDisplaced;
    canSpawnHere = all;
    ShowCantSpawn(!all);
}

// Points from the pointer towards the place the terrain moved the ghost to. With the pointer at
// (0, 0) and the ghost at (3, 4), the direction is (0.6, 0.8), the arrow stands at (1.2, 1.6) and
// is turned about -37 degrees. Must run after the ghost has been moved in the same pass.
void Ghost::PlaceArrow()
{
    Entity* arrow = m_spawnArrowEntity.Get();
    if (!arrow)
        return;
    if (!m_wasAreaDisplaced)
    {
        SetShown(&arrow->GetObject(), false);
        return;
    }
    const engine::Vec3 position = GetTransform().WorldPosition();
    const engine::Vec2 away{position.x - targetPos.x, position.y - targetPos.y};
    const float length = std::sqrt(away.x * away.x + away.y * away.y);
    // A length of 0 would give NaN; a zero direction instead leaves the arrow on the pointer's
    // point at angle 0.
    const engine::Vec2 unit = length > 0 ? engine::Vec2{away.x / length, away.y / length} : engine::Vec2{0, 0};
    SetShown(&arrow->GetObject(), true);
    engine::Transform& transform = arrow->GetTransform();
    transform.SetWorldPosition(
        {targetPos.x + ARROW_DISTANCE * unit.x, targetPos.y + ARROW_DISTANCE * unit.y, targetPos.z});
    // Signed angle from straight up (0, 1) to the direction, counter-clockwise positive.
    const float angle = std::atan2(-unit.x, unit.y) / DEG_TO_RAD;
    transform.SetWorldAngle(angle);
}

void Ghost::Describe(engine::Class<Ghost>& a_class)
{
    a_class.Field("line", &Ghost::line)
        .Field("spawnFlag", &Ghost::spawnFlag)
        .Field("ghostMode", &Ghost::ghostMode)
        .Field("radiusVisual", &Ghost::radiusVisual)
        .Field("singleGhostTemplate", &Ghost::singleGhostTemplate)
        .Field("radius", &Ghost::radius)
        .Field("ghostCount", &Ghost::ghostCount)
        .Operation("SetRadius", &Ghost::SetRadius)
        .Operation("SetMultiGhostCount", &Ghost::SetMultiGhostCount);
}

void RegisterGhostClasses()
{
    // The ghost derives from the world's entity, which must be known first; registering again is harmless.
    RegisterWorldClasses();
    engine::RegisterEnum<Ghost::EGhostMode>(
        {{"Normal", Ghost::EGhostMode::Normal}, {"Perpendicular", Ghost::EGhostMode::Perpendicular}});
    engine::Register<Ghost, Entity>("Ghost");
}

} // namespace morvale
