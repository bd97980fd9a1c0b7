#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace engine
{
class Object;
}

namespace morvale
{

class Entity;

// The calls an entity makes into the battlefield parts built over it (health bars, target arrows, spawn countdowns,
// the collider store, the terrain). Each of those classes implements its contract here, so that entities need not
// know them. A spawned health bar, arrow or countdown is found by its contract; the store and the terrain install
// themselves in EntityLinks while they live.

/// What an entity asks of the health bar it hangs over itself.
class HealthBarLink
{
public:
    virtual ~HealthBarLink() = default;
    /// Shows the health, and stores it as the owner's current health.
    virtual void SetHealth(int32_t a_health) = 0;
    virtual void SetColor(engine::Color a_color) = 0;
    /// Shows a_damage at the server time a_time (ms).
    virtual void DealDamage(uint16_t a_damage, uint64_t a_time) = 0;
};

/// What an interactive entity asks of the target arrow it spawns over itself.
class TargetArrowLink
{
public:
    virtual ~TargetArrowLink() = default;
    virtual void SetTarget(Entity* a_target) = 0;
    virtual void SetState(bool a_selected) = 0;
};

/// What a spawn with an activation time asks of its countdown.
class SpawnTimerLink
{
public:
    virtual ~SpawnTimerLink() = default;
    /// Times in server ms.
    virtual void SetTimer(uint64_t a_spawnTime, uint64_t a_activationTime, Entity& a_entity) = 0;
};

/// The pooled collider sets of entities.
class ColliderStoreLink
{
public:
    virtual ~ColliderStoreLink() = default;
    /// A collider set for the collider id, or null.
    virtual engine::Object* GetEntityColliderInstance(uint16_t a_colliderId) = 0;
    virtual void ReleaseEntityColliders(engine::Object& a_colliders) = 0;
    virtual float GetHitRadius(uint16_t a_colliderId) = 0;
};

/// The terrain's lists of interactive, attackable and defensible entities.
class TerrainLink
{
public:
    virtual ~TerrainLink() = default;
    virtual void AddInteractiveEntity(Entity& a_entity) = 0;
    virtual void RemoveInteractiveEntity(Entity& a_entity) = 0;
    virtual void AddAttackableEntity(Entity& a_entity) = 0;
    virtual void AddDefensibleEntity(Entity& a_entity) = 0;
};

/// A contract held through the component that implements it: it reads as null once that component is destroyed.
template <class TLink>
class ComponentLink
{
public:
    template <class TComponent>
    requires std::derived_from<TComponent, engine::Component> && std::derived_from<TComponent, TLink>
    void Set(TComponent* a_component)
    {
        m_component = a_component;
        m_link = a_component;
    }
    void Reset()
    {
        m_component.Reset();
        m_link = nullptr;
    }
    TLink* Get() const { return m_component ? m_link : nullptr; }

private:
    engine::Ref<engine::Component> m_component;
    TLink* m_link = nullptr;
};

/// The battlefield's links for this process, and the debug switches that entities read at their initialisation.
struct EntityLinks
{
    static inline ComponentLink<ColliderStoreLink> colliderStore;
    static inline ComponentLink<TerrainLink> terrain;

    /// Whether entities show their id label (read by Entity::Init).
    static inline bool drawIds = false;
    /// Debug lines of units: range circles, ray lines and steering lines (read by Unit::Init and Unit::Activate).
    static inline bool drawRangeCircles = false;
    static inline bool drawRaycasts = false;
    static inline bool drawSteeringVectors = false;
};

} // namespace morvale
