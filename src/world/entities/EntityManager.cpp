/*
 * Owns the life of battlefield entities from spawn to reuse. A spawn takes a pooled instance or
 * copies a template, initialises it, files it by id, type and per-frame need, and then activates
 * it or queues it until its server time. Manage first activates what is due, then walks the
 * per-frame list, and finally moves entities that asked to rest out of that list. A release undoes
 * the filing and returns the instance to the pool under its template name. An entity whose parent
 * id is unknown waits as an orphan, outside the filing lists, until TryDispatchOprhans finds the
 * parent. The lists hold references that read as null once an entity is destroyed, so their
 * readers check each one.
 */
#include "world/entities/EntityManager.h"

#include "core/Core.h"
#include "core/assets/AssetLoader.h"
#include "core/assets/AssetRepository.h"
#include "core/log/Logger.h"
#include "engine/base/Prefetch.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "net/NetworkManager.h"
#include "world/entities/EntityLinks.h"
#include "world/entities/LinkFxData.h"

#include <algorithm>
#include <stdexcept>

namespace morvale
{

namespace
{
// Team given to entities spawned on the client itself, such as those of SpawnLocal and the
// countdown timer.
constexpr uint8_t LOCAL_TEAM = 255;
constexpr const char* NO_ID_SUFFIX = " NO_ID";
constexpr const char* UNUSED_SUFFIX = " UNUSED";
/// How many entities ahead of the one managed each step of what it reads is asked for, each once the one before has
/// had time to arrive: the table entry of its handle, the entity, the entries of its own handles, its parts, then
/// what its animator reads.
constexpr size_t SLOT_AHEAD = 12;
constexpr size_t ENTITY_AHEAD = 8;
constexpr size_t HANDLES_AHEAD = 6;
constexpr size_t PARTS_AHEAD = 4;
constexpr size_t ANIMATION_AHEAD = 2;

// Removes the first match and keeps the order of the rest; an entity not in the list is ignored,
// which Unfile relies on for resting entities.
void EraseRef(std::vector<engine::Ref<Entity>>& a_list, Entity& a_entity)
{
    const auto found = std::find(a_list.begin(), a_list.end(), engine::Ref<Entity>(a_entity));
    if (found != a_list.end())
        a_list.erase(found);
}

AssetRepository& Repository()
{
    AssetRepository* repository = Core::Instance().assetRepository.Get();
    if (!repository)
        throw std::logic_error("Entities are spawned once the asset repository is set");
    return *repository;
}
} // namespace

EntityManager* EntityManager::Current()
{
    return Core::Instance().entityManager.Get();
}

void EntityManager::Init()
{
    Core::Instance().entityManager = this;
    // The clock is looked up only here, so a network manager set later is not used until Init runs
    // again.
    if (NetworkManager* network = Core::Instance().networkManager.get())
        m_clock = &network->Clock();
    for (auto& list : m_entityByGenericTypeDic)
        list.clear();
    if (AssetLoader* loader = Core::Instance().assetLoader.get())
        linkFxData = loader->GetAssetFromBundle<LinkFxData>(LINK_FX_ASSET, LINK_FX_BUNDLE);
}

uint64_t EntityManager::ServerTime() const
{
    // Without a clock the time reads as 0, so an entity with any spawn time above 0 is queued
    // rather than activated.
    return m_clock ? m_clock->ServerTime() : 0;
}

void EntityManager::Manage()
{
    // Sampled once, before any entity is activated or managed in this frame.
    m_frameTimeWithPing = m_clock ? m_clock->ServerTimeWithPing() : 0;
    while (!m_entityDelayedActivation.empty())
    {
        const auto earliest = m_entityDelayedActivation.begin();
        // The comparison is strict: an entity queued for 5000 is activated once the clock reads
        // 5001. The clock is read again for each entry.
        if (!(earliest->first < ServerTime()))
            break;
        // Taken out first: an activation may spawn, and so queue, further entities.
        const std::vector<engine::Ref<Entity>> due = std::move(earliest->second);
        m_entityDelayedActivation.erase(earliest);
        for (const engine::Ref<Entity>& ref : due)
            if (Entity* entity = ref.Get())
            {
                // Cleared before Activate, so that a release from within the activation does not
                // search the queue for an entry already taken out.
                entity->m_pendingActivation = false;
                entity->Activate();
            }
    }
    // By index against the current length: a release during the walk shifts the rest down, a spawn appends.
    // Entities lie all over memory: what each reads is asked for step by step, some entities ahead (see above).
    for (size_t i = 0; i < m_manageEntityList.size(); ++i) // NOLINT(modernize-loop-convert)
    {
        // The distances shrink from step to step, so each entity goes through the steps in order.
        // Entity 12 has its table entry requested at i = 0, its own bytes at i = 4, its handles at
        // i = 6, its parts at i = 8 and its animator's data at i = 10, and is managed at i = 12.
        // The bounds checks drop the steps that would reach past the end of the list.
        if (i + SLOT_AHEAD < m_manageEntityList.size())
            m_manageEntityList[i + SLOT_AHEAD].Prefetch();
        if (i + ENTITY_AHEAD < m_manageEntityList.size())
            if (const Entity* ahead = m_manageEntityList[i + ENTITY_AHEAD].Get())
                engine::Prefetch(ahead, ahead->HotBytes());
        if (i + HANDLES_AHEAD < m_manageEntityList.size())
            if (const Entity* ahead = m_manageEntityList[i + HANDLES_AHEAD].Get())
                ahead->PrefetchHandles();
        if (i + PARTS_AHEAD < m_manageEntityList.size())
            if (const Entity* ahead = m_manageEntityList[i + PARTS_AHEAD].Get())
                ahead->PrefetchParts();
        if (i + ANIMATION_AHEAD < m_manageEntityList.size())
            if (const Entity* ahead = m_manageEntityList[i + ANIMATION_AHEAD].Get())
                ahead->PrefetchAnimation();
        if (Entity* entity = m_manageEntityList[i].Get())
            entity->Manage();
    }
    // Done after the walk, since taking entities out during it would shift those not yet managed.
    SettleResting();
}

// Only marks the entity; SettleResting moves it later. One already in the resting list, or not
// part of the per-frame walk at all, is left alone.
void EntityManager::Rest(Entity& a_entity)
{
    if (!a_entity.manageable || !a_entity.Used || a_entity.m_restSlot >= 0)
        return;
    a_entity.m_resting = true;
    m_restAsked = true;
}

void EntityManager::Wake(Entity& a_entity)
{
    // Cancels a request made since the last SettleResting. Such an entity has no slot yet and is
    // still in the per-frame list, so nothing has to be moved.
    a_entity.m_resting = false;
    if (a_entity.m_restSlot < 0)
        return;
    StopResting(a_entity);
    // Appended at the end, so an entity woken during the walk is still managed in that same frame.
    m_manageEntityList.emplace_back(&a_entity);
}

// Requires a valid slot, which both callers check. With five resting entities, taking out slot 1
// moves the entry of slot 4 there and sets that entity's m_restSlot to 1; taking out slot 4 only
// shortens the list.
void EntityManager::StopResting(Entity& a_entity)
{
    // Swapped with the last: the resting list keeps no order.
    const auto slot = static_cast<size_t>(a_entity.m_restSlot);
    a_entity.m_restSlot = -1;
    if (slot + 1 != m_restingEntityList.size())
    {
        m_restingEntityList[slot] = m_restingEntityList.back();
        if (Entity* moved = m_restingEntityList[slot].Get())
            moved->m_restSlot = static_cast<int32_t>(slot);
    }
    m_restingEntityList.pop_back();
}

void EntityManager::SettleResting()
{
    // Keeps frames in which nobody asked to rest from scanning the whole list.
    if (!m_restAsked)
        return;
    m_restAsked = false;
    // The predicate also files the entity it selects, which works because std::erase_if tests each
    // element exactly once. The slot is the list's size before the push: with three entities
    // resting, the next gets slot 3. The entities that stay keep their order.
    std::erase_if(m_manageEntityList,
                  [this](const engine::Ref<Entity>& a_ref)
                  {
                      Entity* entity = a_ref.Get();
                      if (!entity || !entity->m_resting)
                          return false;
                      entity->m_resting = false;
                      entity->m_restSlot = static_cast<int32_t>(m_restingEntityList.size());
                      m_restingEntityList.push_back(a_ref);
                      return true;
                  });
}

// Leaves the instance it finds at the back of the pool; the caller must pop it. The most recently
// released instance is reused first.
bool EntityManager::TryGetUnusedEntity(const std::string& a_name, Entity*& a_entity)
{
    a_entity = nullptr;
    const auto found = m_unusedEntityPool.find(a_name);
    if (found == m_unusedEntityPool.end())
        return false;
    auto& pool = found->second;
    // Instances destroyed with a scene are dropped on the way.
    while (!pool.empty() && !pool.back())
        pool.pop_back();
    if (pool.empty())
        return false;
    a_entity = pool.back().Get();
    return true;
}

// The overload the others end in. It returns null when the id is already filed and throws when the
// name has no template. With a_isOrphan, the caller must follow up with AddOrphan, which records
// the parent id to wait for.
Entity* EntityManager::SpawnEntity(const std::string& a_name, Entity* a_parent, uint32_t a_id, uint16_t a_colliderId,
                                   uint64_t a_spawnTime, uint64_t a_activationTime, uint8_t a_teamId,
                                   EOwnership a_ownership, bool a_releaseWithParent, uint8_t a_flags, bool a_isOrphan)
{
    if (a_id != 0 && m_usedEntityPoolWithId.contains(a_id))
        return nullptr;
    Entity* entity = nullptr;
    if (TryGetUnusedEntity(a_name, entity))
        m_unusedEntityPool[a_name].pop_back();
    else
    {
        Entity* prefab = Repository().GetEntityPrefab(a_name);
        if (!prefab)
            throw std::runtime_error("No entity template \"" + a_name + "\"");
        engine::Object& copy = engine::World::Get().Copy(prefab->GetObject(), &GetObject());
        entity = copy.Get<Entity>();
    }

    // Init receives the id before DispatchEntityToList files the entity by its Id and names its
    // object.
    entity->Init(a_id, a_name, a_parent, a_teamId, a_ownership, a_releaseWithParent, a_flags);

    entity->colliderId = a_colliderId;
    if (a_colliderId != 0)
    {
        ColliderStoreLink* store = EntityLinks::colliderStore.Get();
        // Only obstacles take a collider set, while the hit radius below is read for any entity
        // with a collider id.
        if (store && entity->obstacle)
            if (engine::Object* colliders = store->GetEntityColliderInstance(a_colliderId))
            {
                engine::Transform* root = entity->unitRoot.Get();
                engine::Transform& node = colliders->GetTransform();
                node.SetParent(root ? root : &entity->GetTransform());
                // The set is pooled and may carry a placement from an earlier owner, so it is
                // aligned with its new parent.
                node.SetLocalPosition(engine::Vec3{0, 0, 0});
                node.SetLocalEuler({0, 0, 0});
                node.SetLocalScale({1, 1, 1});
                entity->entityColliders = colliders;
            }
        if (store)
            entity->hitRadius = store->GetHitRadius(a_colliderId);
    }

    // An orphan stays out of every filing list, so it can't be found by id and is not managed
    // until its parent appears. Its activation below still follows the spawn time.
    if (a_isOrphan)
        entity->m_orphan = true;
    else
        DispatchEntityToList(*entity);

    // A spawn time of 0 can never lie ahead of the unsigned clock, so it means activation at once.
    if (ServerTime() < a_spawnTime)
    {
        entity->GetObject().SetActive(false);
        entity->m_pendingActivation = true;
        // Kept on the entity because it is the queue's key: ForgetPending needs the same value to
        // find the entry again.
        entity->m_pendingActivationTime = a_spawnTime;
        m_entityDelayedActivation[a_spawnTime].emplace_back(entity);
    }
    else
        entity->Activate();

    if (a_activationTime != 0)
    {
        // The countdown is spawned with an activation time of 0, so this recursion goes only one
        // level deep.
        Entity* timer =
            SpawnEntity(SPAWN_TIMER_TEMPLATE, nullptr, 0, 0, 0, 0, LOCAL_TEAM, EOwnership::Player, false, 0, false);
        if (auto* link = dynamic_cast<SpawnTimerLink*>(timer))
            link->SetTimer(a_spawnTime, a_activationTime, *entity);
        entity->timeActivated = false;
    }
    else
        entity->timeActivated = true;
    return entity;
}

std::string EntityManager::TemplateName(uint16_t a_visualId) const
{
    return Repository().GetEntityName(a_visualId);
}

Entity* EntityManager::SpawnEntity(uint16_t a_visualId, uint32_t a_parentId, uint32_t a_id, uint16_t a_colliderId,
                                   uint64_t a_spawnTime, uint64_t a_activationTime, uint8_t a_teamId,
                                   EOwnership a_ownership, bool a_releaseWithParent, uint8_t a_flags)
{
    const std::string name = TemplateName(a_visualId);
    // A visual id with an empty template name spawns nothing and returns null, unlike a name
    // without a template, which throws.
    if (name.empty())
        return nullptr;
    return SpawnEntity(name, a_parentId, a_id, a_colliderId, a_spawnTime, a_activationTime, a_teamId, a_ownership,
                       a_releaseWithParent, a_flags);
}

Entity* EntityManager::SpawnEntity(const std::string& a_name, uint32_t a_parentId, uint32_t a_id, uint16_t a_colliderId,
                                   uint64_t a_spawnTime, uint64_t a_activationTime, uint8_t a_teamId,
                                   EOwnership a_ownership, bool a_releaseWithParent, uint8_t a_flags)
{
    Entity* parentEntity = a_parentId == 0 ? nullptr : GetEntityWithId(a_parentId);
    // Parent id 0 means no parent is wanted. A nonzero id that finds no entity makes an orphan:
    // with parent 40 not yet spawned, the entity waits under key 40.
    const bool orphan = a_parentId != 0 && !parentEntity;
    Entity* entity = SpawnEntity(a_name, parentEntity, a_id, a_colliderId, a_spawnTime, a_activationTime, a_teamId,
                                 a_ownership, a_releaseWithParent, a_flags, orphan);
    // The spawn returns null for an id in use, and then there is nothing to put in the waiting
    // list.
    if (entity && orphan)
        AddOrphan(a_parentId, *entity);
    return entity;
}

// The parent is given directly, so null simply means no parent and the entity never waits as an
// orphan.
Entity* EntityManager::SpawnEntity(uint16_t a_visualId, Entity* a_parent, uint32_t a_id, uint16_t a_colliderId,
                                   uint64_t a_spawnTime, uint64_t a_activationTime, uint8_t a_teamId,
                                   EOwnership a_ownership, bool a_releaseWithParent, uint8_t a_flags)
{
    const std::string name = TemplateName(a_visualId);
    if (name.empty())
        return nullptr;
    return SpawnEntity(name, a_parent, a_id, a_colliderId, a_spawnTime, a_activationTime, a_teamId, a_ownership,
                       a_releaseWithParent, a_flags, false);
}

Entity* EntityManager::SpawnLocal(const std::string& a_name, Entity* a_parent, bool a_releaseWithParent)
{
    return SpawnEntity(a_name, a_parent, 0, 0, 0, 0, LOCAL_TEAM, EOwnership::Player, a_releaseWithParent, 0, false);
}

// Files the entity in one of the two id lists, then by type and for the per-frame walk where these
// apply. Unfile reads Id, entityType and manageable again to find the same lists, so these must
// not change while the entity is filed.
void EntityManager::DispatchEntityToList(Entity& a_entity)
{
    if (a_entity.Id != 0)
    {
        // SpawnEntity refuses a filed id up front, but an orphan is filed later, and its id may
        // have been taken while it waited.
        if (m_usedEntityPoolWithId.contains(a_entity.Id))
            throw std::runtime_error("Entity id " + std::to_string(a_entity.Id) + " is already in use");
        a_entity.GetObject().name = a_entity.entityName + " (ID:" + std::to_string(a_entity.Id) + ")";
        m_usedEntityPoolWithId.emplace(a_entity.Id, &a_entity);
    }
    else
    {
        a_entity.GetObject().name = a_entity.entityName + NO_ID_SUFFIX;
        m_usedEntityPoolWithoutId.emplace_back(&a_entity);
    }
    if (a_entity.entityType != EEntityType::Default)
        m_entityByGenericTypeDic[static_cast<size_t>(a_entity.entityType)].emplace_back(&a_entity);
    if (a_entity.manageable)
        m_manageEntityList.emplace_back(&a_entity);
}

void EntityManager::AddOrphan(uint32_t a_parentId, Entity& a_entity)
{
    a_entity.m_orphan = true;
    a_entity.m_orphanOf = a_parentId;
    m_orphanDic[a_parentId].emplace_back(&a_entity);
}

// Files the orphans whose parent can now be found by id. An orphan filed here may itself be a
// parent: entities waiting for it are adopted in this pass only if their entry comes later in the
// walk, otherwise at the next call.
void EntityManager::TryDispatchOprhans()
{
    std::vector<uint32_t> adopted;
    for (auto& [parentId, waiting] : m_orphanDic)
    {
        Entity* parentEntity = GetEntityWithId(parentId);
        if (!parentEntity)
            continue;
        for (const engine::Ref<Entity>& ref : waiting)
        {
            Entity* orphan = ref.Get();
            if (!orphan)
                continue;
            const engine::Transform& node = orphan->GetTransform();
            // Read before the parent changes and applied again afterwards, so the same numbers now
            // count relative to the parent. Of the rotation, only the angle about z is carried
            // over.
            const engine::Vec3 position = node.LocalPosition();
            const float angle = node.LocalEuler().z;
            const engine::Vec3 scale = node.LocalScale();
            orphan->SetParentEntity(parentEntity);
            orphan->InitTransform(position, angle, scale);
            // Cleared so that a later release takes the entity out of the lists it is now filed
            // in.
            orphan->m_orphan = false;
            DispatchEntityToList(*orphan);
        }
        waiting.clear();
        adopted.push_back(parentId);
    }
    // Erased after the loop, since removing an entry while walking the map would invalidate the
    // iterator in use.
    for (uint32_t parentId : adopted)
        m_orphanDic.erase(parentId);
}

// Id 0 stands for no id and finds nothing. Orphans are not found either, as they are not filed
// yet.
Entity* EntityManager::GetEntityWithId(uint32_t a_id) const
{
    if (a_id == 0)
        return nullptr;
    const auto found = m_usedEntityPoolWithId.find(a_id);
    return found == m_usedEntityPoolWithId.end() ? nullptr : found->second.Get();
}

std::vector<Entity*> EntityManager::GetAllEntitiesWithId() const
{
    std::vector<Entity*> entities;
    entities.reserve(m_usedEntityPoolWithId.size());
    for (const auto& [id, ref] : m_usedEntityPoolWithId)
        if (Entity* entity = ref.Get())
            entities.push_back(entity);
    return entities;
}

// Gives the live list, which spawns and releases change, so a caller that does either while
// walking it must copy it first. Default entities are not filed by type; Default and values past
// the array yield list 0 instead of an out-of-range read.
const std::vector<engine::Ref<Entity>>& EntityManager::GetEntityListByType(EEntityType a_type) const
{
    const auto index = static_cast<size_t>(a_type);
    if (a_type == EEntityType::Default || index >= m_entityByGenericTypeDic.size())
        return m_entityByGenericTypeDic[0];
    return m_entityByGenericTypeDic[index];
}

void EntityManager::Unfile(Entity& a_entity)
{
    if (a_entity.Id != 0)
    {
        const auto found = m_usedEntityPoolWithId.find(a_entity.Id);
        // Erased only if the entry is this very entity, so another one filed under the same id
        // keeps its place.
        if (found != m_usedEntityPoolWithId.end() && found->second == &a_entity)
            m_usedEntityPoolWithId.erase(found);
    }
    else
        EraseRef(m_usedEntityPoolWithoutId, a_entity);
    if (a_entity.entityType != EEntityType::Default)
        EraseRef(m_entityByGenericTypeDic[static_cast<size_t>(a_entity.entityType)], a_entity);
    if (a_entity.manageable)
        EraseRef(m_manageEntityList, a_entity);
    // Drops a rest request not yet settled. An entity already resting was not in the per-frame
    // list above and leaves the resting list here.
    a_entity.m_resting = false;
    if (a_entity.m_restSlot >= 0)
        StopResting(a_entity);
}

// Takes the entity out of the activation queue and the orphans' waiting list, using the keys
// stored on it. Lists left empty are removed with their key. It clears m_orphan, so callers test
// that flag beforehand to decide on Unfile.
void EntityManager::ForgetPending(Entity& a_entity)
{
    if (a_entity.m_pendingActivation)
    {
        const auto found = m_entityDelayedActivation.find(a_entity.m_pendingActivationTime);
        if (found != m_entityDelayedActivation.end())
        {
            EraseRef(found->second, a_entity);
            if (found->second.empty())
                m_entityDelayedActivation.erase(found);
        }
        a_entity.m_pendingActivation = false;
    }
    if (a_entity.m_orphan)
    {
        const auto found = m_orphanDic.find(a_entity.m_orphanOf);
        if (found != m_orphanDic.end())
        {
            EraseRef(found->second, a_entity);
            if (found->second.empty())
                m_orphanDic.erase(found);
        }
        a_entity.m_orphan = false;
    }
}

void EntityManager::ReleaseEntity(Entity* a_entity, bool a_sendEvent)
{
    // A second release of the same entity stops here, which keeps it from entering the pool twice.
    if (!a_entity || !a_entity->Used)
        return;
    if (engine::Object* colliders = a_entity->entityColliders.Get())
        if (ColliderStoreLink* store = EntityLinks::colliderStore.Get())
            store->ReleaseEntityColliders(*colliders);
    a_entity->entityColliders.Reset();
    // An orphan was never filed, and a released entity is neither activated nor adopted later.
    if (!a_entity->m_orphan)
        Unfile(*a_entity);
    ForgetPending(*a_entity);
    m_unusedEntityPool[a_entity->HashId].emplace_back(a_entity);
    a_entity->GetObject().name = a_entity->entityName + UNUSED_SUFFIX;
    // Runs last, because unfiling and pooling read Id, HashId and entityName as the ending use
    // left them.
    a_entity->OnRelease(a_sendEvent);
}

void EntityManager::ReleaseEntity(uint32_t a_id, bool a_sendEvent)
{
    if (Entity* entity = GetEntityWithId(a_id))
        ReleaseEntity(entity, a_sendEvent);
}

void EntityManager::ReleaseAllEntity()
{
    // Starts from the front each time, because one release may take further entities out of the
    // list. An entry that is destroyed or no longer in use is erased directly, so the loop always
    // advances.
    while (!m_usedEntityPoolWithoutId.empty())
    {
        Entity* entity = m_usedEntityPoolWithoutId.front().Get();
        if (entity && entity->Used)
            ReleaseEntity(entity, true);
        else
            m_usedEntityPoolWithoutId.erase(m_usedEntityPoolWithoutId.begin());
    }
    // The ids are copied because releases change the map, and each is looked up again because an
    // earlier release may have removed it already.
    std::vector<uint32_t> ids;
    ids.reserve(m_usedEntityPoolWithId.size());
    for (const auto& [id, ref] : m_usedEntityPoolWithId)
        ids.push_back(id);
    for (uint32_t id : ids)
    {
        const auto found = m_usedEntityPoolWithId.find(id);
        if (found == m_usedEntityPoolWithId.end())
            continue;
        if (Entity* entity = found->second.Get())
            ReleaseEntity(entity, true);
        else
            m_usedEntityPoolWithId.erase(found);
    }
}

// Removes the entity for good: it leaves the lists, or the pool if it was not in use, before its
// object is destroyed. OnRelease is not called here.
void EntityManager::DestroyEntity(Entity* a_entity)
{
    if (!a_entity)
        return;
    if (a_entity->Used)
    {
        if (!a_entity->m_orphan)
            Unfile(*a_entity);
        ForgetPending(*a_entity);
    }
    else
    {
        const auto pool = m_unusedEntityPool.find(a_entity->HashId);
        if (pool != m_unusedEntityPool.end())
            EraseRef(pool->second, *a_entity);
    }
    a_entity->GetObject().Destroy();
}

// Replaces the entity by one of another visual under the same id. An unknown id or visual returns
// false before anything is changed.
bool EntityManager::SwapEntity(uint32_t a_id, uint16_t a_visualId)
{
    try
    {
        Entity* old = GetEntityWithId(a_id);
        if (!old || !old->Used || !Repository().ContainEntity(a_visualId))
            return false;
        if (engine::Object* colliders = old->entityColliders.Get())
            if (ColliderStoreLink* store = EntityLinks::colliderStore.Get())
                store->ReleaseEntityColliders(*colliders);
        old->entityColliders.Reset();
        // The old entity has to leave the id table first, or SpawnEntity would refuse the id for
        // its replacement.
        Unfile(*old);
        ForgetPending(*old);
        m_unusedEntityPool.try_emplace(old->HashId);

        // Both times are 0, so the replacement is active at once and gets no countdown. The old
        // instance is not in the pool yet, so it can't be picked as its own replacement.
        Entity* replacement = SpawnEntity(a_visualId, old->parent.Get(), old->Id, old->colliderId, 0, 0, old->TeamId,
                                          old->Ownership, old->ReleaseWithParent, old->flags);
        if (!replacement)
            throw std::runtime_error("The new visual of entity " + std::to_string(a_id) + " could not be spawned");
        // Copies from the old entity before its OnRelease, while it still holds its state.
        replacement->RetrieveDataFrom(*old);

        m_unusedEntityPool[old->HashId].emplace_back(old);
        old->GetObject().name = old->entityName + UNUSED_SUFFIX;
        // Released without events, since the entity lives on under its id in the replacement.
        old->OnRelease(false);
        return true;
    }
    catch (const std::exception& failure)
    {
        Logger::LogError(std::string(failure.what()) + "\n------------\n", "Swap Entity failure", "ff0000ff");
        Logger::ReportException("Swap Entity failure", failure, "");
        return false;
    }
}

// May include destroyed instances, which TryGetUnusedEntity drops only when it meets them at the
// back of the pool.
size_t EntityManager::PooledCount(const std::string& a_name) const
{
    const auto found = m_unusedEntityPool.find(a_name);
    return found == m_unusedEntityPool.end() ? 0 : found->second.size();
}

size_t EntityManager::OrphanCount() const
{
    size_t count = 0;
    for (const auto& [id, list] : m_orphanDic)
        count += list.size();
    return count;
}

// An orphan with a spawn time still ahead is counted here and in OrphanCount as well.
size_t EntityManager::PendingActivationCount() const
{
    size_t count = 0;
    for (const auto& [time, list] : m_entityDelayedActivation)
        count += list.size();
    return count;
}

} // namespace morvale
