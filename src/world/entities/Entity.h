#pragma once

#include "core/collections/BiList.h"
#include "engine/base/Math.h"
#include "engine/base/Prefetch.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "world/entities/EntityLinks.h"
#include "world/entities/EntityTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{
class Object;
class TextMesh;
class Transform;
} // namespace engine

namespace morvale
{

class AddSound;
class EntityAnimator;
class EntityManager;
class ServerColliders;

/// An object of the battlefield: units, buildings, health bars, projectiles, effects, arrows, icons and the placement
/// preview. The server creates, moves, damages, re-skins and deletes entities by id; client-side effects are entities
/// without id. Instances are pooled by template name by the entity manager, so every operation here leaves a released
/// entity ready for its next use.
class Entity : public engine::Component
{
public:
    /// One position sample of the server's path: where the entity is at a server time.
    struct MovementData
    {
        uint64_t time = 0; ///< server ms
        engine::Vec3 position{};
        float rotation = 0; ///< degrees about z
    };

    /// First-in first-out samples in a ring that keeps its storage across uses, so that a steady frame allocates
    /// nothing.
    class MovementQueue
    {
    public:
        bool Empty() const { return m_count == 0; }
        size_t Size() const { return m_count; }
        void Push(const MovementData& a_data);
        MovementData Pop();
        /// Asks for what the next Pop reads, without waiting.
        void PrefetchFront() const
        {
            if (m_count != 0)
                engine::Prefetch(&m_ring[m_head], sizeof(MovementData));
        }
        void Clear()
        {
            m_head = 0;
            m_count = 0;
        }

    private:
        std::vector<MovementData> m_ring;
        size_t m_head = 0;
        size_t m_count = 0;
    };

    // What the pass over entities reads of each every frame, declared first and side by side so that the pass reads
    // a few lines of an entity rather than all of it (see HotBytes). Set in the template: movable, unitRoot,
    // shadowTrsf, entityAnimator; the rest is state.
    bool movable = false;
    uint32_t focusedTargetId = 0;
    engine::Ref<engine::Transform> unitRoot;
    engine::Ref<engine::Transform> shadowTrsf;
    engine::Ref<EntityAnimator> entityAnimator;
    engine::Ref<Entity> parent;

protected:
    MovementQueue m_movementDataQueue;
    MovementData m_curMovementData;
    MovementData m_nextMovementData;
    float m_curOrientation = 0;
    float m_desiredOrientation = 0;

public:
    // Set in the template.
    bool manageable = false;
    bool obstacle = false;
    EEntityType entityType = EEntityType::Default;
    EHealthBarType healthBartype = EHealthBarType::None;
    engine::Ref<engine::Transform> HealthBarTrsf;
    engine::Ref<AddSound> addSoundScript;
    std::string onSpawnEntity;
    std::string onDeathEntity;
    /// The debug outlines of the server's colliders, on the templates that have them; kept, never used here.
    engine::Ref<ServerColliders> srvColliders;

    // State.
    uint32_t Id = 0;
    std::string HashId;
    uint8_t TeamId = 0;
    EOwnership Ownership = EOwnership::None;
    uint8_t flags = 0;
    bool Used = false;
    bool ReleaseWithParent = false;
    bool Spawned = false;
    bool timeActivated = true;
    std::string entityName;
    /// The health bar (a HealthBarLink), or none.
    engine::Ref<Entity> healthBarRef;
    int32_t currentHealth = 0;
    int32_t maxHealth = 0;
    engine::Ref<engine::Object> entityColliders;
    uint16_t colliderId = 0;
    float hitRadius = 0;

    /// Raised at a release with events, then emptied.
    engine::Event<> OnReleaseAction;
    engine::Event<Entity*> OnReleaseAction_Entity;

    // Life cycle (the entity manager calls these).
    virtual void Init(uint32_t a_id, const std::string& a_hashId, Entity* a_parent, uint8_t a_teamId,
                      EOwnership a_ownership, bool a_releaseWithParent, uint8_t a_flags);
    virtual void InitTransform(engine::Vec3 a_position, float a_rotation, engine::Vec3 a_scale);
    virtual void Activate();
    virtual void Manage();
    /// Asks for the table entries that PrefetchParts reads to follow the entity's handles, once the entity itself is
    /// at hand.
    void PrefetchHandles() const;
    /// Asks for what Manage reads besides the entity itself (its transform, the root and shadow it turns, its
    /// animator), so that a pass over many entities can bring them in some entities ahead.
    virtual void PrefetchParts() const;
    /// What the animator reads in turn, once PrefetchParts has brought the animator in.
    void PrefetchAnimation() const;
    /// The bytes from the entity's start that the pass over entities reads: those up to the end of the fields
    /// declared first.
    size_t HotBytes() const
    {
        return static_cast<size_t>(reinterpret_cast<const char*>(&m_desiredOrientation + 1) -
                                   reinterpret_cast<const char*>(this));
    }
    virtual void OnRelease(bool a_sendEvent);
    virtual void SetParentEntity(Entity* a_parent);
    virtual void AddChild(Entity* a_child);
    virtual void RemoveChild(Entity* a_child);
    virtual void RetrieveDataFrom(Entity& a_old);
    virtual void UpdateMovement();
    virtual void InitHealth(int32_t a_health, int32_t a_healthMax);
    virtual void UpdateHealthPoints(int32_t a_currentHealthPoints, uint32_t a_type);
    virtual void UpdateOwnership(EOwnership a_ownership);
    virtual void DeferredDamage(uint16_t a_damage, uint32_t a_type, uint64_t a_time);
    virtual void CreateHealthBar();

    /// Hands the entity back to the entity manager; an entity not in use is ignored.
    void Release(bool a_sendEvent);
    void SetFlags(uint8_t a_flags);
    bool HasFlags(uint8_t a_bits) const;
    void AddMovementData(uint64_t a_time, engine::Vec3 a_position, float a_rotation);
    void UnfocusTarget() { focusedTargetId = 0; }
    void SetAura(uint16_t a_auraFlags);
    void SetDebugId(const std::string& a_text);

    const std::vector<engine::Ref<Entity>>& Children() const { return m_childs; }
    uint16_t AuraFlags() const { return m_auraFlags; }
    /// The aura effect showing a_flag, or null.
    Entity* AuraEntity(EAuraVisualFlags a_flag) const;
    size_t QueuedMovementCount() const { return m_movementDataQueue.Size(); }
    float CurrentOrientation() const { return m_curOrientation; }
    float DesiredOrientation() const { return m_desiredOrientation; }
    engine::TextMesh* DebugIdLabel() const;
    /// The health bar's contract, or null.
    HealthBarLink* HealthBar() const;

    static void Describe(engine::Class<Entity>& a_class);

protected:
    /// Back to a fresh use: no flags, auras or queued samples (a pooled instance keeps none of its last life).
    void ClearUseState();
    /// Leaves the entity manager's per-frame walk after this frame, for an entity whose Manage has nothing to do until
    /// something changes; Wake brings it back at once. Only for manageable entities in use.
    void Rest();
    void Wake();
    /// Where movement is read: the entity manager's server clock.
    static uint64_t ServerTime();
    static uint64_t ServerTimeWithPing();

    std::vector<engine::Ref<Entity>> m_childs;
    uint16_t m_auraFlags = 0;
    BiList<uint16_t, engine::Ref<Entity>> m_auraEntities;
    engine::Ref<engine::TextMesh> m_debugIdTextMesh;

private:
    friend class EntityManager;

    bool HealthBarExist();
    void OnAuraRelease(Entity* a_effect);

    // Bookkeeping of the manager: where a released entity must be taken out of.
    uint64_t m_pendingActivationTime = 0;
    bool m_pendingActivation = false;
    uint32_t m_orphanOf = 0;
    bool m_orphan = false;
    /// Asked to leave the per-frame walk; and its place in the manager's list of resting entities, or -1.
    bool m_resting = false;
    int32_t m_restSlot = -1;
};

/// Marks a card's spell template; it has no state or behaviour of its own.
class Spell : public engine::Component
{
};

} // namespace morvale
