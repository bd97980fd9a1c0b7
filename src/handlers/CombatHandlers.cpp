#include "core/Core.h"
#include "core/log/Logger.h"
#include "engine/scene/Transform.h"
#include "handlers/HandlerGroups.h"
#include "net/NetworkManager.h"
#include "protocol/records/EntityMessages.h"
#include "world/combat/Markers.h"
#include "world/combat/Projectile.h"
#include "world/entities/Effects.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityManager.h"
#include "world/entities/LinkFxData.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

// What the fight shows: health changes with their heal and hit effects, damage that a health bar shows later,
// projectiles, effects at a point or until a server time, and pings on the map. Health, projectiles and point effects
// wait for their tick; the others time themselves on the server clock. Every effect, projectile and icon spawned here
// is a client-side entity: no id, no collider, active at once, team 255, owned by the player.
namespace morvale
{

namespace
{

constexpr uint8_t LOCAL_TEAM = 255;
constexpr float RADIANS_PER_DEGREE = 0.017453292f;
constexpr float MS_PER_SECOND = 1000;
/// How long a ping stays on the map, in server milliseconds.
constexpr uint64_t PING_DURATION_MS = 3000;
/// The ping icons in the order of the ping kinds on the wire: Defense, Ping, Attack.
constexpr std::array<const char*, 3> PING_ICONS = {"HUD_Emoji_Defense_01", "HUD_Emoji_Ping_01", "HUD_Emoji_Attack_01"};
/// The ranged kinds that leave a hit effect, in the order they are shown.
constexpr std::array<EDamageType, 5> RANGED_KINDS = {EDamageType::RangePistol, EDamageType::RangeRifle,
                                                     EDamageType::RangeTech, EDamageType::RangeWhip,
                                                     EDamageType::RangeLasso};

const LinkFxData& EffectTable(const EntityManager& a_entities)
{
    if (!a_entities.linkFxData)
        throw std::runtime_error(std::string("no effect table \"") + EntityManager::LINK_FX_ASSET + "\"");
    return *a_entities.linkFxData;
}

bool Has(uint32_t a_bits, EDamageType a_kind)
{
    return (a_bits & static_cast<uint32_t>(a_kind)) != 0;
}

engine::Vec3 OnGround(glm::vec2 a_point)
{
    return {a_point.x, a_point.y, 0};
}

Entity* SpawnEffect(EntityManager& a_entities, uint16_t a_visualId)
{
    return a_entities.SpawnEntity(a_visualId, nullptr, 0, 0, 0, 0, LOCAL_TEAM, EOwnership::Player, false, 0);
}

Entity* SpawnEffect(EntityManager& a_entities, const std::string& a_name, Entity* a_parent)
{
    return a_entities.SpawnEntity(a_name, a_parent, 0, 0, 0, 0, LOCAL_TEAM, EOwnership::Player, false, 0);
}

/// The spawned entity as a T. Another kind goes straight back to its pool, so that nothing stays on the map that
/// nobody times out, and fails the message.
template <class T>
T& Expect(EntityManager& a_entities, Entity& a_entity, const char* a_kind)
{
    if (T* typed = dynamic_cast<T*>(&a_entity))
        return *typed;
    const std::string name = a_entity.HashId;
    a_entities.ReleaseEntity(&a_entity, false);
    throw std::runtime_error("the template \"" + name + "\" is no " + a_kind);
}

/// The shared end of both launches: a_target null flies to a_end.
void Launch(uint8_t a_tick, uint16_t a_visualId, uint16_t a_duration, glm::vec2 a_start, glm::vec2 a_end,
            uint32_t a_targetId, bool a_hasTarget)
{
    EntityManager& entities = Entities();
    Entity* spawned = SpawnEffect(entities, a_visualId);
    if (spawned == nullptr)
    {
        Logger::Log("No projectile " + std::to_string(a_visualId) + " found !", "General", EColorLog::orange);
        return;
    }
    Projectile& projectile = Expect<Projectile>(entities, *spawned, "projectile");
    Entity* target = a_hasTarget ? entities.GetEntityWithId(a_targetId) : nullptr;
    projectile.SetParameters(OnGround(a_start), OnGround(a_end), target, Network().GetServerTimeFromTick(a_tick),
                             a_duration);
}

} // namespace

void BindCombatHandlers(PacketManager& a_packets)
{
    Bind(a_packets, &PacketManager::stc_HealthUpdate_Action);
    Bind(a_packets, &PacketManager::stc_DeferredDamageUpdate_Action);
    Bind(a_packets, &PacketManager::stc_LaunchProjectile_Action);
    Bind(a_packets, &PacketManager::stc_LaunchProjectileOnTarget_Action);
    Bind(a_packets, &PacketManager::stc_PlayFX_Action);
    Bind(a_packets, &PacketManager::stc_PlayFXFor_Action);
    Bind(a_packets, &PacketManager::stc_PlayFeedback_Action);
    Bind(a_packets, &PacketManager::stc_PingMap_Action);
}

void PacketManager::stc_HealthUpdate_Action(const stc_HealthUpdate& a_message, _ENetPeer* a_peer)
{
    Delay(*this, a_message, &PacketManager::stc_HealthUpdate_DelayedAction, a_peer);
}

void PacketManager::stc_HealthUpdate_DelayedAction(const stc_HealthUpdate& a_message, _ENetPeer*)
{
    EntityManager& entities = Entities();
    for (const stc_HealthUpdate::HealthData& data : a_message.health)
    {
        Entity* entity = entities.GetEntityWithId(data.id);
        if (entity == nullptr)
            continue;
        entity->UpdateHealthPoints(data.health, data.type);
        if (Has(data.type, EDamageType::Heal))
        {
            const std::string heal = EffectTable(entities).GetDamageFx(EDamageType::Heal);
            if (!heal.empty())
                SpawnEffect(entities, heal, entity);
        }
        for (EDamageType kind : RANGED_KINDS)
            if (Has(data.type, kind))
                SpawnRangeDamage(kind, *entity, data.attackAngle);
    }
}

void PacketManager::SpawnRangeDamage(EDamageType a_type, Entity& a_target, float a_angle)
{
    EntityManager& entities = Entities();
    const std::string name = EffectTable(entities).GetDamageFx(a_type);
    if (name.empty())
        return;
    const float radians = a_angle * RADIANS_PER_DEGREE;
    const engine::Vec3 hit = a_target.GetTransform().WorldPosition() +
                             engine::Vec3{std::cos(radians), std::sin(radians), 0} * a_target.hitRadius;
    Entity* effect = SpawnEffect(entities, name, nullptr);
    if (effect == nullptr)
        return;
    engine::Transform& transform = effect->GetTransform();
    transform.SetWorldPosition(hit);
    transform.SetLocalEuler({0, 0, 0});
    transform.SetWorldAngle(a_angle);
    transform.SetLocalScale(a_target.GetTransform().LocalScale());
}

void PacketManager::stc_DeferredDamageUpdate_Action(const stc_DeferredDamageUpdate& a_message, _ENetPeer*)
{
    EntityManager& entities = Entities();
    for (const stc_DeferredDamageUpdate::DeferredDamage& damage : a_message.damages)
    {
        Entity* target = entities.GetEntityWithId(damage.id);
        // The damage is shown only while its attacker is on the map.
        if (target == nullptr || entities.GetEntityWithId(damage.attackerId) == nullptr)
            continue;
        target->DeferredDamage(damage.damage, damage.type, a_message.refTime + damage.delay);
    }
}

void PacketManager::stc_LaunchProjectile_Action(const stc_LaunchProjectile& a_message, _ENetPeer* a_peer)
{
    Delay(*this, a_message, &PacketManager::stc_LaunchProjectile_DelayedAction, a_peer);
}

void PacketManager::stc_LaunchProjectile_DelayedAction(const stc_LaunchProjectile& a_message, _ENetPeer*)
{
    Launch(a_message.tickIndex, a_message.visualId, a_message.duration, a_message.startPosition, a_message.endPosition,
           0, false);
}

void PacketManager::stc_LaunchProjectileOnTarget_Action(const stc_LaunchProjectileOnTarget& a_message,
                                                        _ENetPeer* a_peer)
{
    Delay(*this, a_message, &PacketManager::stc_LaunchProjectileOnTarget_DelayedAction, a_peer);
}

void PacketManager::stc_LaunchProjectileOnTarget_DelayedAction(const stc_LaunchProjectileOnTarget& a_message,
                                                               _ENetPeer*)
{
    // With its target found the projectile follows it, and the fallback point is not used.
    Launch(a_message.tickIndex, a_message.visualId, a_message.duration, a_message.startPosition,
           a_message.fallbackPosition, a_message.targetEntity, true);
}

void PacketManager::stc_PlayFX_Action(const stc_PlayFX& a_message, _ENetPeer* a_peer)
{
    Delay(*this, a_message, &PacketManager::stc_PlayFX_DelayedAction, a_peer);
}

void PacketManager::stc_PlayFX_DelayedAction(const stc_PlayFX& a_message, _ENetPeer*)
{
    Entity* effect = SpawnEffect(Entities(), a_message.id);
    if (effect == nullptr)
    {
        Logger::Log("No entity " + std::to_string(a_message.id) + " found (stc_PlayFX_Action) !", "General",
                    EColorLog::orange);
        return;
    }
    effect->GetTransform().SetWorldPosition(OnGround(a_message.position));
}

void PacketManager::stc_PlayFXFor_Action(const stc_PlayFXFor& a_message, _ENetPeer*)
{
    Entity* effect = SpawnEffect(Entities(), a_message.id);
    if (effect == nullptr)
    {
        Logger::Log("No entity " + std::to_string(a_message.id) + " found (stc_PlayFXFor_Action) !", "General",
                    EColorLog::orange);
        return;
    }
    effect->GetTransform().SetWorldPosition(OnGround(a_message.position));
    if (auto* timed = dynamic_cast<TimeoutEntity*>(effect))
    {
        // Subtract as integers: a server time is too large for a float to resolve milliseconds.
        const uint64_t now = Network().ServerTime();
        const uint64_t remaining = a_message.endingTime > now ? a_message.endingTime - now : 0;
        timed->duration = static_cast<float>(remaining) / MS_PER_SECOND;
        timed->timeLeft = timed->duration;
    }
}

void PacketManager::stc_PlayFeedback_Action(const stc_PlayFeedback&, _ENetPeer*) {}

void PacketManager::stc_PlayFeedback_DelayedAction(const stc_PlayFeedback&, _ENetPeer*) {}

void PacketManager::stc_PingMap_Action(const stc_PingMap& a_message, _ENetPeer*)
{
    if (a_message.type >= PING_ICONS.size())
        return;
    EntityManager& entities = Entities();
    const std::string name = PING_ICONS[a_message.type];
    Entity* spawned = SpawnEffect(entities, name, nullptr);
    if (spawned == nullptr)
        throw std::runtime_error("the ping icon \"" + name + "\" could not be spawned");
    IconEntity& icon = Expect<IconEntity>(entities, *spawned, "icon");
    icon.m_releaseAt = Network().ServerTime() + PING_DURATION_MS;
    icon.InitTransform(OnGround(a_message.posittion), 0, {1, 1, 1});
}

} // namespace morvale
