/*
 * Keeps lists of entity ids for interactive, attackable and defensible entities, and switches the
 * rally arrows. Each Add method stores the id and subscribes to the entity's release event, whose
 * handler takes the id out again, so the lists do not outlive their entities. Interactive ids are
 * kept per team, the other two kinds in one flat list each.
 */
#include "core/Core.h"
#include "world/combat/Markers.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityManager.h"
#include "world/terrain/TerrainManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

// The terrain's lists of entity ids, which the HUD's quick views read, and the rally point's arrow.
namespace morvale
{

// Sets the state of every arrow, not just the matching one: arrows with another target or none are
// switched off, so an id that no arrow points to switches them all off.
void TerrainManager::ReceiveWaypointCreation(uint32_t a_entityId)
{
    EntityManager* manager = EntityManager::Current();
    if (!manager)
        throw std::logic_error("No entity manager to mark the rally point of entity " + std::to_string(a_entityId));
    // A copy: selecting an arrow may not change the list, but it is a handful of references.
    const std::vector<engine::Ref<Entity>> arrows = manager->GetEntityListByType(EEntityType::TargetArrow);
    for (const engine::Ref<Entity>& entry : arrows)
        if (auto* arrow = dynamic_cast<TargetArrowEntity*>(entry.Get()))
            arrow->SetState(arrow->targetEntity && arrow->targetEntity->Id == a_entityId);
}

void TerrainManager::AddInteractiveEntity(Entity& a_entity)
{
    const size_t team = a_entity.TeamId;
    // The team number is the index, so the outer list grows to fit: team 3 on an empty list
    // creates lists 0 to 3.
    if (team >= m_interactiveEntities.size())
        m_interactiveEntities.resize(team + 1);
    m_interactiveEntities[team].push_back(a_entity.Id);
    a_entity.OnReleaseAction_Entity.Add(this, &TerrainManager::OnInteractiveEntityRelease);
}

void TerrainManager::RemoveInteractiveEntity(Entity& a_entity)
{
    // Looks through every team's list instead of trusting TeamId, so the id is found even if the
    // entity's team has changed since it was added.
    for (std::vector<uint32_t>& ids : m_interactiveEntities)
    {
        const auto found = std::find(ids.begin(), ids.end(), a_entity.Id);
        if (found == ids.end())
            continue;
        ids.erase(found);
        a_entity.OnReleaseAction_Entity.Remove(this, &TerrainManager::OnInteractiveEntityRelease);
    }
}

void TerrainManager::OnInteractiveEntityRelease(Entity* a_entity)
{
    if (a_entity)
        RemoveInteractiveEntity(*a_entity);
}

uint32_t TerrainManager::GetInteractiveEntityIdFromTeamId(int32_t a_teamId) const
{
    // An id of 0 stands for "none": for a negative team, a team without a list, or an empty list.
    if (a_teamId < 0 || static_cast<size_t>(a_teamId) >= m_interactiveEntities.size())
        return 0;
    const std::vector<uint32_t>& ids = m_interactiveEntities[static_cast<size_t>(a_teamId)];
    // New ids go to the back, so the front is the earliest one still present.
    return ids.empty() ? 0 : ids.front();
}

void TerrainManager::AddEntityToList(const Entity& a_entity, std::vector<uint32_t>& a_list)
{
    // An id already listed is not added again, so one erase in RemoveEntityToList is enough.
    if (std::find(a_list.begin(), a_list.end(), a_entity.Id) == a_list.end())
        a_list.push_back(a_entity.Id);
}

void TerrainManager::RemoveEntityToList(const Entity& a_entity, std::vector<uint32_t>& a_list)
{
    const auto found = std::find(a_list.begin(), a_list.end(), a_entity.Id);
    if (found != a_list.end())
        a_list.erase(found);
}

void TerrainManager::AddAttackableEntity(Entity& a_entity)
{
    AddEntityToList(a_entity, m_attackableEntities);
    a_entity.OnReleaseAction_Entity.Add(this, &TerrainManager::OnAttackableEntityRelease);
}

void TerrainManager::AddDefensibleEntity(Entity& a_entity)
{
    AddEntityToList(a_entity, m_defensibleEntities);
    a_entity.OnReleaseAction_Entity.Add(this, &TerrainManager::OnDefensibleEntityRelease);
}

void TerrainManager::RemoveAttackableEntity(Entity& a_entity)
{
    RemoveEntityToList(a_entity, m_attackableEntities);
    a_entity.OnReleaseAction_Entity.Remove(this, &TerrainManager::OnAttackableEntityRelease);
}

void TerrainManager::RemoveDefensibleEntity(Entity& a_entity)
{
    RemoveEntityToList(a_entity, m_defensibleEntities);
    a_entity.OnReleaseAction_Entity.Remove(this, &TerrainManager::OnDefensibleEntityRelease);
}

void TerrainManager::OnAttackableEntityRelease(Entity* a_entity)
{
    // Takes out the id alone; RemoveAttackableEntity is the one that also ends the subscription.
    if (a_entity)
        RemoveEntityToList(*a_entity, m_attackableEntities);
}

void TerrainManager::OnDefensibleEntityRelease(Entity* a_entity)
{
    if (a_entity)
        RemoveEntityToList(*a_entity, m_defensibleEntities);
}

} // namespace morvale
