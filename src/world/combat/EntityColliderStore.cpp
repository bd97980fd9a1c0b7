/*
 * Turns the collider shapes of a match into physics colliders for entities and takes them back for
 * reuse. Shape sets come in through AddColliderData, which also works out their hit radius;
 * GetEntityColliders then assembles a set from pooled parts, or new ones when a pool is empty, and
 * ReleaseEntityColliders splits it up again. A collider id is an index into two lists that grow
 * and clear together. Init has to run before sets are built, since it looks up the layer they are
 * put on.
 */
#include "world/combat/EntityColliderStore.h"

#include "core/log/Logger.h"
#include "engine/physics/components/Collider2D.h"
#include "engine/physics/components/Physics2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "world/combat/HealthBar.h"
#include "world/combat/Markers.h"
#include "world/combat/Projectile.h"
#include "world/combat/SpawnTimer.h"

#include <algorithm>
#include <cmath>

namespace morvale
{

namespace
{

constexpr const char* OBSTACLE_LAYER = "Obstacle";

enum class EShapeLayout
{
    Unknown,
    Circle,
    Box,
    Polygon,
};

// The count of a shape's values selects it: [radius]; [angle, width, height]; [angle, x0, y0, x1, y1, ...].
EShapeLayout LayoutOf(const stc_MatchData::Collider& a_shape)
{
    const size_t count = a_shape.data.size();
    if (count == 1)
        return EShapeLayout::Circle;
    if (count == 3)
        return EShapeLayout::Box;
    // An angle and at least two points: 7 values make 3 points. Empty data and even counts fall
    // through to Unknown.
    if (count >= 5 && count % 2 == 1)
        return EShapeLayout::Polygon;
    return EShapeLayout::Unknown;
}

// Drains a set's list into the pool, so the set is left empty for its next use. References whose
// collider is gone are dropped on the way.
template <class T>
void ReturnToPool(std::vector<engine::Ref<T>>& a_from, std::vector<engine::Ref<T>>& a_pool, engine::Transform& a_store)
{
    while (!a_from.empty())
    {
        engine::Ref<T> collider = a_from.back();
        a_from.pop_back();
        if (!collider)
            continue;
        collider->SetEnabled(false);
        // Moved out of the set's object, because the next shape to take this collider may belong
        // to another set.
        collider->GetTransform().SetParent(&a_store);
        a_pool.push_back(collider);
    }
}

template <class T>
void DestroyAll(std::vector<engine::Ref<T>>& a_pool)
{
    // Destroys the whole object that carries the component, since each pooled item was created
    // with an object of its own.
    for (const engine::Ref<T>& item : a_pool)
        if (item)
            item->GetObject().Destroy();
    a_pool.clear();
}

} // namespace

void EntityColliders::Describe(engine::Class<EntityColliders>& a_class)
{
    a_class.Field("colliderId", &EntityColliders::colliderId);
}

void EntityColliderStore::Describe(engine::Class<EntityColliderStore>&) {}

void EntityColliderStore::Init()
{
    m_obstacleLayer = engine::Physics2D::NameToLayer(OBSTACLE_LAYER);
    EntityLinks::colliderStore.Set(this);
}

void EntityColliderStore::OnDestroy()
{
    // Cleared only while the link still names this store, so one that registered later keeps its
    // place.
    if (EntityLinks::colliderStore.Get() == this)
        EntityLinks::colliderStore.Reset();
}

engine::Object* EntityColliderStore::GetEntityColliderInstance(uint16_t a_colliderId)
{
    EntityColliders* set = GetEntityColliders(a_colliderId);
    return set ? &set->GetObject() : nullptr;
}

void EntityColliderStore::ReleaseEntityColliders(engine::Object& a_colliders)
{
    if (EntityColliders* set = a_colliders.Get<EntityColliders>())
        ReleaseEntityColliders(*set);
}

// Gives one reach for a whole shape set. An empty set reaches 0, while a first shape of unknown
// layout gives UNKNOWN_HIT_RADIUS. A box of [30, 4, 2] gives 2, and a polygon of [0, 3, 4, 6, 8]
// has corners at distances 5 and 10 and gives 5.
float EntityColliderStore::ComputeHitRadius(const stc_MatchData::ColliderData& a_data)
{
    if (a_data.shapes.empty())
        return 0;
    const stc_MatchData::Collider& shape = a_data.shapes.front();
    const std::vector<float>& data = shape.data;
    switch (LayoutOf(shape))
    {
    case EShapeLayout::Circle:
        return data[0];
    case EShapeLayout::Box:
        // The full side, not half of it: the server places hits by this reach.
        return data[1] < data[2] ? data[1] : data[2];
    case EShapeLayout::Polygon:
    {
        // From the shape's own origin: neither its rotation nor its offset is applied.
        float nearest = UNKNOWN_HIT_RADIUS;
        // Starts at 1 to skip the angle and steps by whole x, y pairs. Corners alone are measured,
        // not the edges between them.
        for (size_t index = 1; index + 1 < data.size(); index += 2)
            nearest = std::min(nearest, std::sqrt(data[index] * data[index] + data[index + 1] * data[index + 1]));
        return nearest;
    }
    case EShapeLayout::Unknown:
        break;
    }
    return UNKNOWN_HIT_RADIUS;
}

void EntityColliderStore::AddColliderData(const stc_MatchData::ColliderData& a_data)
{
    m_colliderDatabase.push_back(a_data);
    // Pushed in step with the shape set, so both lists answer to the same id.
    m_cachedHitRadiusList.push_back(ComputeHitRadius(a_data));
}

void EntityColliderStore::ClearColliderData()
{
    m_colliderDatabase.clear();
    m_cachedHitRadiusList.clear();
}

float EntityColliderStore::GetHitRadius(uint16_t a_colliderId) const
{
    return a_colliderId < m_cachedHitRadiusList.size() ? m_cachedHitRadiusList[a_colliderId] : 0.0f;
}

// Prefers the set released last and discards references to destroyed ones. A pooled set comes back
// with empty collider lists, because release drained them.
EntityColliders& EntityColliderStore::TakeSet()
{
    while (!m_unusedEntityColliders.empty())
    {
        engine::Ref<EntityColliders> pooled = m_unusedEntityColliders.back();
        m_unusedEntityColliders.pop_back();
        if (pooled)
            return *pooled;
    }
    engine::Object& object = engine::World::Get().CreateObject("EntityCollider", &GetObject());
    return object.Add<EntityColliders>();
}

template <class T>
T& EntityColliderStore::TakeCollider(std::vector<engine::Ref<T>>& a_pool, const char* a_name, EntityColliders& a_set,
                                     const stc_MatchData::Collider& a_shape, float a_angle)
{
    // Stays null when the pool runs out or holds only dead references; a new object is then
    // created under the store.
    T* collider = nullptr;
    while (!a_pool.empty() && collider == nullptr)
    {
        collider = a_pool.back().Get();
        a_pool.pop_back();
    }
    if (collider == nullptr)
        collider = &engine::World::Get().CreateObject(a_name, &GetObject()).template Add<T>();

    // A pooled collider still carries the placement of its last use, so parent, position, angle
    // and scale are all overwritten. The local values come after the parent, as they are relative
    // to it. Size and enabling are left to the caller.
    engine::Transform& node = collider->GetTransform();
    node.SetParent(&a_set.GetTransform());
    node.SetLocalPosition(engine::Vec3(a_shape.offset.x, a_shape.offset.y, 0));
    node.SetLocalEuler({0, 0, a_angle});
    node.SetLocalScale({1, 1, 1});
    // A layer number of -1, meaning the name was not found, becomes layer 0.
    collider->GetObject().SetLayer(std::max(m_obstacleLayer, 0));
    return *collider;
}

EntityColliders* EntityColliderStore::GetEntityColliders(uint16_t a_colliderId)
{
    // Checked before TakeSet, so a bad id takes nothing out of the pools.
    if (a_colliderId >= m_colliderDatabase.size())
    {
        Logger::LogError("ColliderId out of bound", "EntityColliderStore", "ff0000ff");
        return nullptr;
    }
    EntityColliders& set = TakeSet();
    set.colliderId = a_colliderId;
    set.GetObject().SetLayer(std::max(m_obstacleLayer, 0));

    for (const stc_MatchData::Collider& shape : m_colliderDatabase[a_colliderId].shapes)
    {
        const std::vector<float>& data = shape.data;
        switch (LayoutOf(shape))
        {
        case EShapeLayout::Box:
        {
            engine::BoxCollider2D& box = TakeCollider(m_unusedBoxColliders, "BoxCollider", set, shape, data[0]);
            // Sized before it is enabled, so a reused box does not become active with its former
            // size. The circle and polygon cases keep the same order.
            box.SetSize({data[1], data[2]});
            box.SetEnabled(true);
            set.boxColliders.emplace_back(box);
            break;
        }
        case EShapeLayout::Circle:
        {
            // A circle's data holds no angle, so 0 is passed; its offset still applies.
            engine::CircleCollider2D& circle = TakeCollider(m_unusedCircleColliders, "CircleCollider", set, shape, 0);
            circle.SetRadius(data[0]);
            circle.SetEnabled(true);
            set.circleColliders.emplace_back(circle);
            break;
        }
        case EShapeLayout::Polygon:
        {
            engine::PolygonCollider2D& polygon =
                TakeCollider(m_unusedPolygonColliders, "PolygonCollider", set, shape, data[0]);
            std::vector<engine::Vec2> points;
            // One value is the angle and the rest are pairs: 7 values reserve (7 - 1) / 2 = 3
            // points.
            points.reserve((data.size() - 1) / 2);
            for (size_t index = 1; index + 1 < data.size(); index += 2)
                points.emplace_back(data[index], data[index + 1]);
            polygon.SetPoints(std::move(points));
            polygon.SetEnabled(true);
            set.polygonColliders.emplace_back(polygon);
            break;
        }
        // The error concerns this shape alone; the loop goes on and the set is returned with the
        // others.
        case EShapeLayout::Unknown:
            Logger::LogError("(GetEntityColliderInstance) - Unknow Collider Layout !", "General", "ff0000ff");
            break;
        }
    }
    return &set;
}

// The colliders go back before the set itself, so a set waiting in the pool owns none and TakeSet
// can hand it out as it is. The caller must not use the set afterwards, since the next request may
// receive it.
void EntityColliderStore::ReleaseEntityColliders(EntityColliders& a_colliders)
{
    engine::Transform& store = GetTransform();
    ReturnToPool(a_colliders.circleColliders, m_unusedCircleColliders, store);
    ReturnToPool(a_colliders.boxColliders, m_unusedBoxColliders, store);
    ReturnToPool(a_colliders.polygonColliders, m_unusedPolygonColliders, store);
    a_colliders.GetTransform().SetParent(&store);
    m_unusedEntityColliders.emplace_back(a_colliders);
}

void EntityColliderStore::DestroyPool()
{
    DestroyAll(m_unusedCircleColliders);
    DestroyAll(m_unusedBoxColliders);
    DestroyAll(m_unusedPolygonColliders);
    DestroyAll(m_unusedEntityColliders);
}

void RegisterCombatClasses()
{
    engine::Register<EntityColliders, engine::Component>("EntityColliders");
    engine::Register<EntityColliderStore, engine::Component>("EntityColliderStore");
    // After the entities' own classes: each of these builds on Entity.
    engine::Register<HealthBar, Entity>("HealthBar");
    engine::Register<DisolveEntity, Entity>("DisolveEntity");
    engine::Register<Projectile, Entity>("Projectile");
    engine::Register<SpawnTimer, Entity>("SpawnTimer");
    engine::Register<TargetArrowEntity, Entity>("TargetArrowEntity");
    engine::Register<IconEntity, Entity>("IconEntity");
}

} // namespace morvale
