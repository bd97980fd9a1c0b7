#pragma once

#include "engine/base/Math.h"
#include "engine/physics/Layers.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine
{

/// Names a shape of a PhysicsWorld. Once the shape is removed the handle is stale, and stays so when its slot is
/// reused.
struct ShapeHandle
{
    uint32_t index = 0;
    uint32_t generation = 0; // 0 for no shape

    explicit operator bool() const { return generation != 0; }
    bool operator==(const ShapeHandle&) const = default;
};

/// Where a swept circle (or a ray) first touches one shape.
struct CastHit
{
    ShapeHandle shape;
    Vec2 point{};       // on the shape's surface; the cast's origin when it starts inside
    Vec2 normal{};      // unit, the surface's outward normal at the point; against the direction when it starts inside
    float distance = 0; // along the direction, in world units
    float fraction = 0; // distance over the distance asked for; 0 when that was 0
};

/// The collision shapes of one engine, in world space, each on a layer and tagged with a value of its owner's, and the
/// queries that find them: the shapes at a point, those a circle overlaps, and those a circle meets along a sweep.
///
/// A shape is a circle, a box or a polygon. A convex polygon of at most 8 points is kept as one convex piece; any
/// other simple outline, concave or larger, is kept as its edges with an inside test, so it still contains what lies
/// within it. Input that is not finite, or would make a shape without area, is refused (an empty handle or false),
/// and a query given such input finds nothing. Points closer than 0.0001 are taken as one. Queries allocate nothing
/// beyond their result, which a caller may pass in to reuse; results are sorted, so that the same world gives the same
/// answer.
class PhysicsWorld
{
public:
    Layers layers;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// a_layer is 0 to 31; any other refuses the shape. A radius of 0 makes a point.
    ShapeHandle AddCircle(Vec2 a_centre, float a_radius, int a_layer = 0, uint64_t a_userValue = 0);
    /// a_size is the full width and height before turning by a_angle degrees about the centre.
    ShapeHandle AddBox(Vec2 a_centre, Vec2 a_size, float a_angle, int a_layer = 0, uint64_t a_userValue = 0);
    /// Any simple outline, in either winding; the last point joins the first.
    ShapeHandle AddPolygon(std::span<const Vec2> a_points, int a_layer = 0, uint64_t a_userValue = 0);

    /// False for a stale handle.
    bool Remove(ShapeHandle a_shape);

    /// Give the shape a new outline and place, of any kind, keeping its handle, layer and value. Small moves only
    /// touch the shape itself. False, and the shape as it was, for a stale handle or refused input.
    bool SetCircle(ShapeHandle a_shape, Vec2 a_centre, float a_radius);
    bool SetBox(ShapeHandle a_shape, Vec2 a_centre, Vec2 a_size, float a_angle);
    bool SetPolygon(ShapeHandle a_shape, std::span<const Vec2> a_points);
    bool Translate(ShapeHandle a_shape, Vec2 a_offset);

    bool SetLayer(ShapeHandle a_shape, int a_layer);
    void SetUserValue(ShapeHandle a_shape, uint64_t a_userValue);

    bool Contains(ShapeHandle a_shape) const;
    /// -1 for a stale handle.
    int Layer(ShapeHandle a_shape) const;
    /// 0 for a stale handle.
    uint64_t UserValue(ShapeHandle a_shape) const;
    /// The upright box around the shape.
    std::optional<Box> Bounds(ShapeHandle a_shape) const;
    size_t ShapeCount() const;

    /// The shapes containing a_point, on the layers of a_layerMask. A point on the edge of a circle, a box or a convex
    /// piece is inside; one on a concave outline's edge may go either way.
    void OverlapPoint(Vec2 a_point, uint32_t a_layerMask, std::vector<ShapeHandle>& a_result) const;
    std::vector<ShapeHandle> OverlapPoint(Vec2 a_point, uint32_t a_layerMask = Layers::ALL) const;

    /// The shapes that a circle overlaps or touches. A radius of 0 is a point; a negative one finds nothing.
    void OverlapCircle(Vec2 a_centre, float a_radius, uint32_t a_layerMask, std::vector<ShapeHandle>& a_result) const;
    std::vector<ShapeHandle> OverlapCircle(Vec2 a_centre, float a_radius, uint32_t a_layerMask = Layers::ALL) const;

    /// Sweeps a circle from a_origin along a_direction (any length but 0) for a_distance, which may be infinite, and
    /// gives each shape it meets once, nearest first. A shape that the circle already overlaps or touches at the origin
    /// is met at distance 0; so, with a direction of 0 or a distance of 0, are those alone. Radii under 0.01 sweep as
    /// a ray, whose distances are then short by at most the radius.
    void CircleCastAll(Vec2 a_origin, float a_radius, Vec2 a_direction, float a_distance, uint32_t a_layerMask,
                       std::vector<CastHit>& a_result) const;
    std::vector<CastHit> CircleCastAll(Vec2 a_origin, float a_radius, Vec2 a_direction,
                                       float a_distance = std::numeric_limits<float>::infinity(),
                                       uint32_t a_layerMask = Layers::ALL) const;

    /// A cast of radius 0.
    void RaycastAll(Vec2 a_origin, Vec2 a_direction, float a_distance, uint32_t a_layerMask,
                    std::vector<CastHit>& a_result) const;
    std::vector<CastHit> RaycastAll(Vec2 a_origin, Vec2 a_direction,
                                    float a_distance = std::numeric_limits<float>::infinity(),
                                    uint32_t a_layerMask = Layers::ALL) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine
