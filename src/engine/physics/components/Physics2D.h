#pragma once

#include "engine/base/Service.h"
#include "engine/physics/PhysicsWorld.h"

#include <initializer_list>
#include <limits>
#include <string_view>
#include <vector>

namespace engine
{

class Collider2D;

/// Where a cast meets a collider.
struct RaycastHit2D
{
    Collider2D* collider = nullptr;
    Vec2 point{};       // on the collider's surface; the origin when the cast starts inside
    Vec2 normal{};      // unit, outward from the surface
    float distance = 0; // along the direction, in world units
    float fraction = 0; // distance over the distance asked for

    explicit operator bool() const { return collider != nullptr; }
};

/// The scene's 2D collision queries: which colliders lie at a point, within a circle, or along a ray or a swept
/// circle. Owns the shapes of every enabled collider and the names of the layers that masks are made from. Before a
/// query it brings up to date the shapes of colliders that moved, turned, scaled, changed layer or outline since the
/// last one; one that did not costs a comparison of its world matrix.
///
/// The colliders found are live until the end of the frame, when destruction may take them.
class Physics2D : public Service<Physics2D>
{
public:
    /// Off to leave trigger colliders out of every query.
    bool queriesHitTriggers = true;

    Physics2D();
    ~Physics2D();

    Layers& GetLayers() { return m_shapes.layers; }
    const PhysicsWorld& Shapes() const { return m_shapes; }
    size_t ColliderCount() const { return m_colliders.size(); }

    /// The mask of the named layers; an unknown name adds nothing.
    static uint32_t Mask(std::initializer_list<std::string_view> a_layerNames);
    /// -1 for a name no layer has.
    static int NameToLayer(std::string_view a_name);

    /// The nearest (least world z) collider containing a_point, or null.
    Collider2D* OverlapPoint(Vec2 a_point, uint32_t a_layerMask = Layers::ALL);
    /// Every collider containing a_point, nearest (least world z) first.
    std::vector<Collider2D*> OverlapPointAll(Vec2 a_point, uint32_t a_layerMask = Layers::ALL);
    /// Fills a_result (cleared first) with the colliders a circle overlaps or touches, nearest first; gives their
    /// count.
    size_t OverlapCircleAll(Vec2 a_centre, float a_radius, uint32_t a_layerMask, std::vector<Collider2D*>& a_result);

    /// Sweeps a circle from a_origin along a_direction for a_distance (may be infinite): every collider met, nearest
    /// first. Those it overlaps at the start are met at distance 0.
    std::vector<RaycastHit2D> CircleCastAll(Vec2 a_origin, float a_radius, Vec2 a_direction,
                                            float a_distance = std::numeric_limits<float>::infinity(),
                                            uint32_t a_layerMask = Layers::ALL);
    /// The first collider met by the swept circle, or an empty hit.
    RaycastHit2D CircleCast(Vec2 a_origin, float a_radius, Vec2 a_direction,
                            float a_distance = std::numeric_limits<float>::infinity(),
                            uint32_t a_layerMask = Layers::ALL);
    std::vector<RaycastHit2D> RaycastAll(Vec2 a_origin, Vec2 a_direction,
                                         float a_distance = std::numeric_limits<float>::infinity(),
                                         uint32_t a_layerMask = Layers::ALL);
    RaycastHit2D Raycast(Vec2 a_origin, Vec2 a_direction, float a_distance = std::numeric_limits<float>::infinity(),
                         uint32_t a_layerMask = Layers::ALL);

    /// Brings every collider's shape up to date with its object; each query does this first.
    void SyncTransforms();

private:
    friend class Collider2D;

    void Add(Collider2D& a_collider);
    void Remove(Collider2D& a_collider);
    void Sync(Collider2D& a_collider);
    /// The collider of a shape, if the query should see it.
    Collider2D* Visible(ShapeHandle a_shape) const;
    void CollectColliders(std::vector<Collider2D*>& a_result);
    void CollectHits(std::vector<RaycastHit2D>& a_result);

    PhysicsWorld m_shapes;
    std::vector<Collider2D*> m_colliders;
    // Scratch of the queries, kept to spare an allocation per call.
    std::vector<ShapeHandle> m_found;
    std::vector<CastHit> m_hits;
};

} // namespace engine
