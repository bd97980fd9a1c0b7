/*
 * Keeps a list of registered colliders in step with the shape store and answers queries from that
 * store. A query first syncs the colliders, then lets the store fill a scratch vector with handles
 * or hits, and finally maps each handle back to its collider through the address kept as the
 * shape's user value. Colliders that are inactive, or triggers while those are turned off, are
 * dropped at that last step. Overlaps are ordered by world z, casts by distance along the sweep.
 * The scratch vectors are shared between queries, so their contents last only until the next one.
 */
#include "engine/physics/components/Physics2D.h"

#include "engine/physics/components/Collider2D.h"
#include "engine/scene/Object.h"

#include <algorithm>
#include <cstdint>

namespace engine
{

namespace
{

float DepthOf(const Collider2D& a_collider)
{
    return a_collider.GetTransform().WorldPosition().z;
}

} // namespace

Physics2D::Physics2D() = default;

// Clearing m_physics turns the collider's later OnDisable, OnDestroy and destructor into no-ops.
// The handle is cleared too, since it names a shape in a store that is going away.
Physics2D::~Physics2D()
{
    // The World may outlive this service: its colliders must not reach back into it.
    for (Collider2D* collider : m_colliders)
    {
        collider->m_physics = nullptr;
        collider->m_shape = {};
    }
}

// Names are looked up in the layers of the current service. An empty list gives 0, a mask with no
// layers.
uint32_t Physics2D::Mask(std::initializer_list<std::string_view> a_layerNames)
{
    const Layers& layers = Get().m_shapes.layers;
    uint32_t mask = 0;
    for (std::string_view name : a_layerNames)
        mask |= Layers::Bit(layers.NameToLayer(name));
    return mask;
}

int Physics2D::NameToLayer(std::string_view a_name)
{
    return Get().m_shapes.layers.NameToLayer(a_name);
}

// ---- Colliders ----

void Physics2D::Add(Collider2D& a_collider)
{
    // A collider already registered keeps its slot; a second entry would leave a dangling pointer
    // behind after Remove.
    if (a_collider.m_physics)
        return;
    a_collider.m_physics = this;
    a_collider.m_slot = m_colliders.size();
    m_colliders.push_back(&a_collider);
    a_collider.m_shape = {};
    // Forces the Sync below to build a shape even if the matrix and layer equal those recorded
    // before the collider was last disabled.
    a_collider.m_shapeChanged = true;
    Sync(a_collider);
}

void Physics2D::Remove(Collider2D& a_collider)
{
    if (a_collider.m_physics != this)
        return;
    // Must come before the handle is cleared, as the handle is the only way to reach the shape.
    if (a_collider.m_shape)
        m_shapes.Remove(a_collider.m_shape);
    a_collider.m_shape = {};
    a_collider.m_physics = nullptr;

    // Fills the gap with the last entry, so removal takes constant time but doesn't keep the
    // list's order. With A, B, C in slots 0, 1, 2, removing A puts C in slot 0. When the collider
    // is itself the last, it is written onto itself and then popped.
    Collider2D* last = m_colliders.back();
    m_colliders[a_collider.m_slot] = last;
    last->m_slot = a_collider.m_slot;
    m_colliders.pop_back();
}

void Physics2D::SyncTransforms()
{
    for (Collider2D* collider : m_colliders)
        Sync(*collider);
}

// Rebuilds only what differs from the recorded placement: nothing, the layer alone, or the outline
// as well.
void Physics2D::Sync(Collider2D& a_collider)
{
    // The world matrix covers every ancestor: a parent that moved changes it, though not the child's change count.
    const Affine& world = a_collider.GetTransform().WorldMatrix();
    const int layer = a_collider.GetObject().Layer();
    const bool moved = a_collider.m_shapeChanged || !(world == a_collider.m_placedAt);
    if (!moved && layer == a_collider.m_placedLayer)
        return;
    // Recorded before the outline is tried, so a refused one isn't tried again on every query, but
    // only once the matrix, the layer or the outline changes.
    a_collider.m_shapeChanged = false;
    a_collider.m_placedAt = world;
    a_collider.m_placedLayer = layer;

    if (!a_collider.m_shape)
    {
        // Also the retry of an outline refused before: the world keeps no shape for it.
        a_collider.m_shape = a_collider.AddShape(m_shapes, world, layer,
                                                 static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&a_collider)));
        return;
    }
    // The layer is settled first, and SetLayer runs only if it differs. When only the layer
    // changed, moved is false and the outline is left alone.
    const bool kept = (m_shapes.Layer(a_collider.m_shape) == layer || m_shapes.SetLayer(a_collider.m_shape, layer)) &&
                      (!moved || a_collider.SetShape(m_shapes, a_collider.m_shape, world));
    if (!kept)
    {
        // A refused outline leaves no shape rather than the old one in its old place.
        m_shapes.Remove(a_collider.m_shape);
        a_collider.m_shape = {};
    }
}

// ---- Queries ----

Collider2D* Physics2D::Visible(ShapeHandle a_shape) const
{
    // The shape store keeps its collider's address as a number.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    auto* collider = reinterpret_cast<Collider2D*>(static_cast<uintptr_t>(m_shapes.UserValue(a_shape)));
    // A shape outlives its collider's activity only while the object is being switched off, hook by hook.
    if (!collider || !collider->IsActiveAndEnabled())
        return nullptr;
    // Read at query time, so switching isTrigger or queriesHitTriggers takes effect without
    // rebuilding a shape.
    if (collider->isTrigger && !queriesHitTriggers)
        return nullptr;
    return collider;
}

void Physics2D::CollectColliders(std::vector<Collider2D*>& a_result)
{
    a_result.clear();
    for (ShapeHandle shape : m_found)
        if (Collider2D* collider = Visible(shape))
            a_result.push_back(collider);
    // Stable, so that colliders at one depth keep the shape store's own order.
    std::stable_sort(a_result.begin(), a_result.end(),
                     [](const Collider2D* a_left, const Collider2D* a_right)
                     { return DepthOf(*a_left) < DepthOf(*a_right); });
}

// Keeps the order of m_hits, nearest along the sweep first; unlike the overlaps, hits aren't
// sorted by depth.
void Physics2D::CollectHits(std::vector<RaycastHit2D>& a_result)
{
    a_result.clear();
    for (const CastHit& hit : m_hits)
        if (Collider2D* collider = Visible(hit.shape))
            a_result.push_back({collider, hit.point, hit.normal, hit.distance, hit.fraction});
}

Collider2D* Physics2D::OverlapPoint(Vec2 a_point, uint32_t a_layerMask)
{
    SyncTransforms();
    m_shapes.OverlapPoint(a_point, a_layerMask, m_found);
    Collider2D* nearest = nullptr;
    float nearestDepth = 0;
    for (ShapeHandle shape : m_found)
    {
        Collider2D* collider = Visible(shape);
        if (!collider)
            continue;
        const float depth = DepthOf(*collider);
        // The strict comparison keeps the first of several colliders at equal depth, the same one
        // that OverlapPointAll puts first.
        if (!nearest || depth < nearestDepth)
        {
            nearest = collider;
            nearestDepth = depth;
        }
    }
    return nearest;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 a_point, uint32_t a_layerMask)
{
    SyncTransforms();
    m_shapes.OverlapPoint(a_point, a_layerMask, m_found);
    std::vector<Collider2D*> result;
    CollectColliders(result);
    return result;
}

// The caller's vector is cleared and refilled, so reusing one between calls spares allocations.
size_t Physics2D::OverlapCircleAll(Vec2 a_centre, float a_radius, uint32_t a_layerMask,
                                   std::vector<Collider2D*>& a_result)
{
    SyncTransforms();
    m_shapes.OverlapCircle(a_centre, a_radius, a_layerMask, m_found);
    CollectColliders(a_result);
    return a_result.size();
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vec2 a_origin, float a_radius, Vec2 a_direction, float a_distance,
                                                   uint32_t a_layerMask)
{
    SyncTransforms();
    m_shapes.CircleCastAll(a_origin, a_radius, a_direction, a_distance, a_layerMask, m_hits);
    std::vector<RaycastHit2D> result;
    CollectHits(result);
    return result;
}

RaycastHit2D Physics2D::CircleCast(Vec2 a_origin, float a_radius, Vec2 a_direction, float a_distance,
                                   uint32_t a_layerMask)
{
    SyncTransforms();
    m_shapes.CircleCastAll(a_origin, a_radius, a_direction, a_distance, a_layerMask, m_hits);
    // All hits are gathered because the nearest may be one the query must not see. With a trigger
    // at distance 2, a solid collider at 5 and queriesHitTriggers off, the hit at 5 is returned.
    for (const CastHit& hit : m_hits)
        if (Collider2D* collider = Visible(hit.shape))
            return {collider, hit.point, hit.normal, hit.distance, hit.fraction};
    return {};
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 a_origin, Vec2 a_direction, float a_distance, uint32_t a_layerMask)
{
    return CircleCastAll(a_origin, 0, a_direction, a_distance, a_layerMask);
}

RaycastHit2D Physics2D::Raycast(Vec2 a_origin, Vec2 a_direction, float a_distance, uint32_t a_layerMask)
{
    return CircleCast(a_origin, 0, a_direction, a_distance, a_layerMask);
}

} // namespace engine
