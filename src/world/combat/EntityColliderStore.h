#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "protocol/records/MatchSetupMessages.h"
#include "world/entities/EntityLinks.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace engine
{
class BoxCollider2D;
class CircleCollider2D;
class PolygonCollider2D;
} // namespace engine

namespace morvale
{

/// One entity's set of pooled colliders, built from the shape set its collider id names. Each collider sits on a child
/// object of the set's own object; the set hangs under the entity while the entity is in use.
class EntityColliders : public engine::Component
{
public:
    /// The id the set was last built for; kept while the set waits in the pool.
    uint16_t colliderId = 0;
    std::vector<engine::Ref<engine::CircleCollider2D>> circleColliders;
    std::vector<engine::Ref<engine::BoxCollider2D>> boxColliders;
    std::vector<engine::Ref<engine::PolygonCollider2D>> polygonColliders;

    size_t ColliderCount() const { return circleColliders.size() + boxColliders.size() + polygonColliders.size(); }

    static void Describe(engine::Class<EntityColliders>& a_class);
};

/// Keeps the match's collider shape sets with their hit radii, and builds the colliders of obstacle entities from
/// them on the "Obstacle" layer, so that local placement checks see buildings where the server has them. Colliders and
/// sets are pooled per kind under the store's object and reused last in, first out.
class EntityColliderStore : public engine::Component, public ColliderStoreLink
{
public:
    /// What a shape set with an unreadable first shape reaches: nothing can be placed by it.
    static constexpr float UNKNOWN_HIT_RADIUS = 3.4028235e38f;

    /// Caches the number of the "Obstacle" layer (-1 when the project names none), and serves the entities from now on.
    void Init();
    void OnDestroy() override;
    /// Appends a shape set; its collider id is its position among the sets, counted from 0.
    void AddColliderData(const stc_MatchData::ColliderData& a_data);
    /// Forgets every shape set and its radius: each match numbers its collider ids afresh. Sets in use and the pools
    /// stay.
    void ClearColliderData();
    /// A set of enabled colliders for the shapes of a_colliderId, not yet placed under any entity; null (and an
    /// error in the log) for an id beyond the sets. Shapes of unknown layout are left out.
    EntityColliders* GetEntityColliders(uint16_t a_colliderId);
    /// The radius cached for the set, 0 for an id beyond the sets.
    float GetHitRadius(uint16_t a_colliderId) const;
    /// Disables the set's colliders and returns them and the set to the pools.
    void ReleaseEntityColliders(EntityColliders& a_colliders);
    /// Destroys every pooled collider and set. Sets in use, the shape sets and their radii stay.
    void DestroyPool();

    // What entities ask of the store at their spawn and release.
    engine::Object* GetEntityColliderInstance(uint16_t a_colliderId) override;
    void ReleaseEntityColliders(engine::Object& a_colliders) override;
    float GetHitRadius(uint16_t a_colliderId) override { return std::as_const(*this).GetHitRadius(a_colliderId); }

    /// The hit radius of a shape set: only its first shape counts (see the store's notes in the source).
    static float ComputeHitRadius(const stc_MatchData::ColliderData& a_data);

    int ObstacleLayer() const { return m_obstacleLayer; }
    size_t ColliderDataCount() const { return m_colliderDatabase.size(); }
    size_t PooledCircleCount() const { return m_unusedCircleColliders.size(); }
    size_t PooledBoxCount() const { return m_unusedBoxColliders.size(); }
    size_t PooledPolygonCount() const { return m_unusedPolygonColliders.size(); }
    size_t PooledSetCount() const { return m_unusedEntityColliders.size(); }

    static void Describe(engine::Class<EntityColliderStore>& a_class);

private:
    template <class T>
    T& TakeCollider(std::vector<engine::Ref<T>>& a_pool, const char* a_name, EntityColliders& a_set,
                    const stc_MatchData::Collider& a_shape, float a_angle);
    EntityColliders& TakeSet();

    std::vector<stc_MatchData::ColliderData> m_colliderDatabase;
    std::vector<float> m_cachedHitRadiusList;
    std::vector<engine::Ref<engine::CircleCollider2D>> m_unusedCircleColliders;
    std::vector<engine::Ref<engine::BoxCollider2D>> m_unusedBoxColliders;
    std::vector<engine::Ref<engine::PolygonCollider2D>> m_unusedPolygonColliders;
    std::vector<engine::Ref<EntityColliders>> m_unusedEntityColliders;
    int m_obstacleLayer = -1;
};

/// Registers the combat folder's component classes.
void RegisterCombatClasses();

} // namespace morvale
