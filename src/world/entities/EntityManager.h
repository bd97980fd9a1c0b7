#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/entities/Entity.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace morvale
{

class LinkFxData;
class ServerClock;

/// The registry and pool of every entity of the match scene. It instantiates entity templates by name, recycles
/// released instances per template name (last in, first out), keeps entities by server id, by type and in the
/// per-frame management list, holds children whose parent has not arrived (orphans), and activates entities whose
/// spawn time lies ahead when the server clock reaches it. Entities are never destroyed during a match.
class EntityManager : public engine::Component
{
public:
    static constexpr const char* SPAWN_TIMER_TEMPLATE = "HUD_SpawnTimer_01";
    static constexpr const char* LINK_FX_ASSET = "LinkFxData";
    static constexpr const char* LINK_FX_BUNDLE = "others";

    /// The manager of the running match scene (the last one initialised that still lives, as `Core` holds it), or
    /// null.
    static EntityManager* Current();

    std::shared_ptr<LinkFxData> linkFxData;

    /// Registers this manager as the current one, creates one empty list per type and loads the effect table.
    void Init();
    /// Per frame: timed activation, then every managed entity's Manage.
    void Manage();

    /// The clock that spawn times and movement are read on. Init takes the network manager's when there is one;
    /// without a clock server time reads 0.
    void SetServerClock(const ServerClock* a_clock) { m_clock = a_clock; }
    uint64_t ServerTime() const;
    /// Read once at the start of Manage, so that every entity of a frame moves on the same instant.
    uint64_t FrameServerTimeWithPing() const { return m_frameTimeWithPing; }

    Entity* SpawnEntity(const std::string& a_name, Entity* a_parent, uint32_t a_id, uint16_t a_colliderId,
                        uint64_t a_spawnTime, uint64_t a_activationTime, uint8_t a_teamId, EOwnership a_ownership,
                        bool a_releaseWithParent, uint8_t a_flags, bool a_isOrphan = false);
    Entity* SpawnEntity(uint16_t a_visualId, uint32_t a_parentId, uint32_t a_id, uint16_t a_colliderId,
                        uint64_t a_spawnTime, uint64_t a_activationTime, uint8_t a_teamId, EOwnership a_ownership,
                        bool a_releaseWithParent, uint8_t a_flags);
    Entity* SpawnEntity(const std::string& a_name, uint32_t a_parentId, uint32_t a_id, uint16_t a_colliderId,
                        uint64_t a_spawnTime, uint64_t a_activationTime, uint8_t a_teamId, EOwnership a_ownership,
                        bool a_releaseWithParent, uint8_t a_flags);
    Entity* SpawnEntity(uint16_t a_visualId, Entity* a_parent, uint32_t a_id, uint16_t a_colliderId,
                        uint64_t a_spawnTime, uint64_t a_activationTime, uint8_t a_teamId, EOwnership a_ownership,
                        bool a_releaseWithParent, uint8_t a_flags);
    /// A local client-side entity: no id, no collider, active at once, team 255, owned by the player.
    Entity* SpawnLocal(const std::string& a_name, Entity* a_parent, bool a_releaseWithParent);

    Entity* GetEntityWithId(uint32_t a_id) const;
    std::vector<Entity*> GetAllEntitiesWithId() const;
    /// The live list of the used entities of that type; always empty for Default.
    const std::vector<engine::Ref<Entity>>& GetEntityListByType(EEntityType a_type) const;

    void ReleaseEntity(Entity* a_entity, bool a_sendEvent);
    void ReleaseEntity(uint32_t a_id, bool a_sendEvent);
    void ReleaseAllEntity();
    void DestroyEntity(Entity* a_entity);
    bool SwapEntity(uint32_t a_id, uint16_t a_visualId);
    void TryDispatchOprhans();

    /// See Entity::Rest and Entity::Wake.
    void Rest(Entity& a_entity);
    void Wake(Entity& a_entity);

    // Read by tests and debug tools.
    size_t PooledCount(const std::string& a_name) const;
    /// Entities in use filed for management, resting ones included.
    size_t ManagedCount() const { return m_manageEntityList.size() + m_restingEntityList.size(); }
    size_t RestingCount() const { return m_restingEntityList.size(); }
    size_t IdLessCount() const { return m_usedEntityPoolWithoutId.size(); }
    size_t OrphanCount() const;
    size_t PendingActivationCount() const;

private:
    bool TryGetUnusedEntity(const std::string& a_name, Entity*& a_entity);
    void DispatchEntityToList(Entity& a_entity);
    void AddOrphan(uint32_t a_parentId, Entity& a_entity);
    /// Takes the entity out of the id map or id-less list, its type list and the management list.
    void Unfile(Entity& a_entity);
    void ForgetPending(Entity& a_entity);
    /// Moves the entities that asked to rest during the walk out of it, once it is over.
    void SettleResting();
    void StopResting(Entity& a_entity);
    std::string TemplateName(uint16_t a_visualId) const;

    const ServerClock* m_clock = nullptr;
    uint64_t m_frameTimeWithPing = 0;
    std::unordered_map<uint32_t, engine::Ref<Entity>> m_usedEntityPoolWithId;
    std::vector<engine::Ref<Entity>> m_usedEntityPoolWithoutId;
    std::unordered_map<std::string, std::vector<engine::Ref<Entity>>> m_unusedEntityPool;
    std::map<uint32_t, std::vector<engine::Ref<Entity>>> m_orphanDic;
    std::map<uint64_t, std::vector<engine::Ref<Entity>>> m_entityDelayedActivation;
    std::vector<engine::Ref<Entity>> m_manageEntityList;
    /// Manageable entities in use that Manage skips until they wake; in no order.
    std::vector<engine::Ref<Entity>> m_restingEntityList;
    bool m_restAsked = false;
    std::array<std::vector<engine::Ref<Entity>>, ENTITY_TYPE_COUNT> m_entityByGenericTypeDic;
};

} // namespace morvale
