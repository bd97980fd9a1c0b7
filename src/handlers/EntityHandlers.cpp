/*
 * Applies the server's entity messages to the entities held by the EntityManager. A bound _Action
 * function usually just hands its message to Delay together with the matching _DelayedAction,
 * which does the work once the tick is due. Ids are therefore looked up at that later moment, so
 * an entity created or released in the meantime is seen in its present state. Movement samples are
 * the exception: they are resolved on arrival and queued with a time. Focus also ties entities
 * together, since a target's release calls back into the units that focus it.
 */
#include "core/Core.h"
#include "core/log/Logger.h"
#include "handlers/HandlerGroups.h"
#include "net/NetworkManager.h"
#include "protocol/records/EntityMessages.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityAnimator.h"
#include "world/entities/EntityManager.h"
#include "world/terrain/TerrainManager.h"

#include <stdexcept>
#include <string>

// The battlefield's entities as the game server drives them: creation, deletion, animation, auras, movement, speed,
// ownership, flags, focus, rally points and visual swaps. Every message but the movement samples waits for its tick;
// the samples are stamped with their tick's server time and the entities' interpolation plays them then. An entry
// whose entity is not in use is skipped; a missing entity manager, network manager or terrain fails the message.
namespace morvale
{

namespace
{

// Map positions have two coordinates; the third is fixed at 0, so {3, 5} becomes {3, 5, 0}.
engine::Vec3 OnGround(glm::vec2 a_point)
{
    return {a_point.x, a_point.y, 0};
}

/// Queues one server position per entry at the server time of the tick; an entity not in use loses its sample.
template <class Entry>
void AddMovements(uint8_t a_tick, const std::vector<Entry>& a_movements, auto a_position, auto a_rotation)
{
    // Both managers are fetched before the loop, so a missing one throws before any sample is
    // queued, even for an empty list. The time is worked out once and shared by all entries.
    // Position and rotation come in as pointers to members because the two movement records name
    // their fields differently.
    EntityManager& entities = Entities();
    const uint64_t time = Network().GetServerTimeFromTick(a_tick);
    for (const Entry& movement : a_movements)
        if (Entity* entity = entities.GetEntityWithId(movement.entityId))
            entity->AddMovementData(time, OnGround(movement.*a_position), movement.*a_rotation);
}

/// Takes the unit's release link off its present target, so that only its next target's release ends its focus.
void DropFocusLink(EntityManager& a_entities, Entity& a_unit)
{
    // An id of 0 means that the unit has no focus and so no link to remove.
    if (a_unit.focusedTargetId == 0)
        return;
    // The former target is found through focusedTargetId, so this has to run before that field is
    // overwritten. The field itself is left alone; the caller sets it anew or calls UnfocusTarget.
    // If the former target is no longer in use, there is no link left to take off.
    if (Entity* former = a_entities.GetEntityWithId(a_unit.focusedTargetId))
        former->OnReleaseAction.Remove(&a_unit, &Entity::UnfocusTarget);
}

} // namespace

// Only the _Action functions are bound. The _DelayedAction ones are reached through Delay, and
// binding one directly would apply its message without waiting for the tick.
void BindEntityHandlers(PacketManager& a_packets)
{
    Bind(a_packets, &PacketManager::stc_CreateEntities_Action);
    Bind(a_packets, &PacketManager::stc_DeleteEntities_Action);
    Bind(a_packets, &PacketManager::stc_EntitiesAnimation_Action);
    Bind(a_packets, &PacketManager::stc_EntitiesAuraVisualUpdate_Action);
    Bind(a_packets, &PacketManager::stc_EntitiesMovement_Action);
    Bind(a_packets, &PacketManager::stc_EntitiesMovementEnd_Action);
    Bind(a_packets, &PacketManager::stc_EntitiesSpeedUpdate_Action);
    Bind(a_packets, &PacketManager::stc_EntitiesUpdateOwnership_Action);
    Bind(a_packets, &PacketManager::stc_EntityFlagUpdate_Action);
    Bind(a_packets, &PacketManager::stc_EntityFocus_Action);
    Bind(a_packets, &PacketManager::stc_SetRallyPoint_Action);
    Bind(a_packets, &PacketManager::stc_SwapVisual_Action);
}

void PacketManager::stc_CreateEntities_Action(const stc_CreateEntities& a_message, _ENetPeer* a_peer)
{
    Delay(*this, a_message, &PacketManager::stc_CreateEntities_DelayedAction, a_peer);
}

void PacketManager::stc_CreateEntities_DelayedAction(const stc_CreateEntities& a_message, _ENetPeer*)
{
    EntityManager& entities = Entities();
    for (const stc_CreateEntities::EntityData& data : a_message.entities)
    {
        // A visual id past the match's list, or an id in use, gives nothing; a template that cannot be copied throws
        // and ends the message here, leaving the orphans for the next creation.
        Entity* entity = entities.SpawnEntity(data.visualId, data.parentId, data.id, data.colliderId, data.spawnTime,
                                              data.activationTime, data.teamId, static_cast<EOwnership>(data.ownership),
                                              data.parentDependency != 0, data.flags);
        // A null result costs only this entry: it is logged and the rest of the message is still
        // created.
        if (entity == nullptr)
        {
            Logger::Log("Entity #" + std::to_string(data.id) + " spawn Error !", "General", EColorLog::red);
            continue;
        }
        // Health, transform and animation are set only after the spawn has succeeded. The one size
        // value scales all three axes, so a size of 1.5 gives {1.5, 1.5, 1.5}.
        entity->InitHealth(data.health, data.healthMax);
        const float size = data.size;
        entity->InitTransform(OnGround(data.position), data.rotation, {size, size, size});
        if (EntityAnimator* animator = entity->entityAnimator.Get())
            animator->TriggerAnimation(static_cast<EEntityAnimationId>(data.currentAnimation));
    }
    // Runs once after the last entry, when every entry of this message has had its spawn, so the
    // order of parents and children within the message does not matter here.
    entities.TryDispatchOprhans();
}

void PacketManager::stc_DeleteEntities_Action(const stc_DeleteEntities& a_message, _ENetPeer* a_peer)
{
    Delay(*this, a_message, &PacketManager::stc_DeleteEntities_DelayedAction, a_peer);
}

void PacketManager::stc_DeleteEntities_DelayedAction(const stc_DeleteEntities& a_message, _ENetPeer*)
{
    EntityManager& entities = Entities();
    // A release here also ends the focus of units that stc_EntityFocus_DelayedAction linked to the
    // entity.
    for (uint32_t id : a_message.ids)
        entities.ReleaseEntity(id, true);
}

void PacketManager::stc_EntitiesAnimation_Action(const stc_EntitiesAnimation& a_message, _ENetPeer* a_peer)
{
    Delay(*this, a_message, &PacketManager::stc_EntitiesAnimation_DelayedAction, a_peer);
}

void PacketManager::stc_EntitiesAnimation_DelayedAction(const stc_EntitiesAnimation& a_message, _ENetPeer*)
{
    EntityManager& entities = Entities();
    // An entity that is not in use, or one without an animator, is passed over silently; the speed
    // update below logs both cases.
    for (const stc_EntitiesAnimation::AnimationData& data : a_message.animations)
        if (Entity* entity = entities.GetEntityWithId(data.id))
            if (EntityAnimator* animator = entity->entityAnimator.Get())
                animator->TriggerAnimation(static_cast<EEntityAnimationId>(data.animId));
}

void PacketManager::stc_EntitiesAuraVisualUpdate_Action(const stc_EntitiesAuraVisualUpdate& a_message,
                                                        _ENetPeer* a_peer)
{
    Delay(*this, a_message, &PacketManager::stc_EntitiesAuraVisualUpdate_DelayedAction, a_peer);
}

void PacketManager::stc_EntitiesAuraVisualUpdate_DelayedAction(const stc_EntitiesAuraVisualUpdate& a_message,
                                                               _ENetPeer*)
{
    EntityManager& entities = Entities();
    for (const stc_EntitiesAuraVisualUpdate::AuraVisualData& data : a_message.visuals)
    {
        if (Entity* entity = entities.GetEntityWithId(data.id))
            entity->SetAura(data.visualFlags);
        else
            Logger::Log("No entity found with id #" + std::to_string(data.id), "General", EColorLog::orange);
    }
}

// Not delayed, because each sample carries its tick's time and has to be queued ahead of it. The
// entity must already be in use on arrival: a sample for one whose creation still waits for its
// tick is dropped.
void PacketManager::stc_EntitiesMovement_Action(const stc_EntitiesMovement& a_message, _ENetPeer*)
{
    using Movement = stc_EntitiesMovement::MovementData;
    AddMovements(a_message.tickIndex, a_message.movements, &Movement::newPosition, &Movement::newRotation);
}

void PacketManager::stc_EntitiesMovementEnd_Action(const stc_EntitiesMovementEnd& a_message, _ENetPeer* a_peer)
{
    Delay(*this, a_message, &PacketManager::stc_EntitiesMovementEnd_DelayedAction, a_peer);
}

// Runs at its tick, unlike the running samples, but stamps the final position with that same
// tick's server time through AddMovements.
void PacketManager::stc_EntitiesMovementEnd_DelayedAction(const stc_EntitiesMovementEnd& a_message, _ENetPeer*)
{
    using Movement = stc_EntitiesMovementEnd::MovementData;
    AddMovements(a_message.tickIndex, a_message.movements, &Movement::endPosition, &Movement::endRotation);
}

void PacketManager::stc_EntitiesSpeedUpdate_Action(const stc_EntitiesSpeedUpdate& a_message, _ENetPeer* a_peer)
{
    Delay(*this, a_message, &PacketManager::stc_EntitiesSpeedUpdate_DelayedAction, a_peer);
}

void PacketManager::stc_EntitiesSpeedUpdate_DelayedAction(const stc_EntitiesSpeedUpdate& a_message, _ENetPeer*)
{
    EntityManager& entities = Entities();
    for (const stc_EntitiesSpeedUpdate::SpeedData& data : a_message.entities)
    {
        Entity* entity = entities.GetEntityWithId(data.id);
        // Folds two cases into one null: no entity with this id, and an entity without an
        // animator. Both give the same log line and leave the other entries unaffected.
        EntityAnimator* animator = entity ? entity->entityAnimator.Get() : nullptr;
        if (animator == nullptr)
        {
            Logger::Log("Fail to EntitiesSpeedUpdate on Entity #" + std::to_string(data.id), "General",
                        EColorLog::orange);
            continue;
        }
        animator->SetAttackSpeed(data.attackAnimSpeed);
        animator->SetWalkSpeed(data.walkAnimSpeed);
    }
}

void PacketManager::stc_EntitiesUpdateOwnership_Action(const stc_EntitiesUpdateOwnership& a_message, _ENetPeer* a_peer)
{
    Delay(*this, a_message, &PacketManager::stc_EntitiesUpdateOwnership_DelayedAction, a_peer);
}

void PacketManager::stc_EntitiesUpdateOwnership_DelayedAction(const stc_EntitiesUpdateOwnership& a_message, _ENetPeer*)
{
    EntityManager& entities = Entities();
    for (const stc_EntitiesUpdateOwnership::UpdateOwnershipData& data : a_message.entities)
        if (Entity* entity = entities.GetEntityWithId(data.entityId))
            entity->UpdateOwnership(static_cast<EOwnership>(data.ownership));
}

void PacketManager::stc_EntityFlagUpdate_Action(const stc_EntityFlagUpdate& a_message, _ENetPeer* a_peer)
{
    Delay(*this, a_message, &PacketManager::stc_EntityFlagUpdate_DelayedAction, a_peer);
}

void PacketManager::stc_EntityFlagUpdate_DelayedAction(const stc_EntityFlagUpdate& a_message, _ENetPeer*)
{
    // The message's flags are handed over as they are; nothing is merged with earlier flags here.
    if (Entity* entity = Entities().GetEntityWithId(a_message.entityId))
        entity->SetFlags(a_message.flags);
}

void PacketManager::stc_EntityFocus_Action(const stc_EntityFocus& a_message, _ENetPeer* a_peer)
{
    Delay(*this, a_message, &PacketManager::stc_EntityFocus_DelayedAction, a_peer);
}

// Moves a unit's focus in a fixed order: drop the old release link, look up the new target, then
// store its id and link to it. If unit 7 focuses 20 and then 31, the link comes off 20 first, so a
// later release of 20 does not end the focus on 31. Focusing the same target again removes and
// re-adds the link, which leaves one and not two.
void PacketManager::stc_EntityFocus_DelayedAction(const stc_EntityFocus& a_message, _ENetPeer*)
{
    EntityManager& entities = Entities();
    Entity* unit = entities.GetEntityWithId(a_message.entityId);
    if (unit == nullptr)
        return;
    DropFocusLink(entities, *unit);
    Entity* target = entities.GetEntityWithId(a_message.focusId);
    // A focusId that finds no entity clears the focus; the old link is already gone by then.
    if (target == nullptr)
    {
        unit->UnfocusTarget();
        return;
    }
    unit->focusedTargetId = a_message.focusId;
    // When the target is released, the unit's UnfocusTarget is called, so the unit does not keep
    // the id of an entity that has gone.
    target->OnReleaseAction.Add(unit, &Entity::UnfocusTarget);
}

void PacketManager::stc_SetRallyPoint_Action(const stc_SetRallyPoint& a_message, _ENetPeer* a_peer)
{
    Delay(*this, a_message, &PacketManager::stc_SetRallyPoint_DelayedAction, a_peer);
}

void PacketManager::stc_SetRallyPoint_DelayedAction(const stc_SetRallyPoint& a_message, _ENetPeer*)
{
    // The terrain manager is told only the entity's id, and only while that entity is in use.
    if (Entity* entity = Entities().GetEntityWithId(a_message.entityId))
        Core::Instance().terrainManager->ReceiveWaypointCreation(entity->Id);
}

void PacketManager::stc_SwapVisual_Action(const stc_SwapVisual& a_message, _ENetPeer* a_peer)
{
    Delay(*this, a_message, &PacketManager::stc_SwapVisual_DelayedAction, a_peer);
}

void PacketManager::stc_SwapVisual_DelayedAction(const stc_SwapVisual& a_message, _ENetPeer*)
{
    // False for an id not in use or a visual id without template; the server's next messages carry on regardless.
    Entities().SwapEntity(a_message.entityId, a_message.newVisualId);
}

} // namespace morvale
