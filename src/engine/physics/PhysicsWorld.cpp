#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <utility>
#include <variant>

namespace engine
{
namespace
{

// Coordinates beyond this are refused, by shapes and queries alike, so that no sum or square in the tests overflows.
constexpr float MAX_COORDINATE = 1e9f;
// Farther than any shape can be from any query: longer sweeps and larger circles are cut to this.
constexpr float MAX_REACH = 4 * MAX_COORDINATE;
// Points closer than this are one point, so that every edge kept is long enough to have a direction.
constexpr float WELD_DISTANCE = 1e-4f;
// A swept circle this close to a shape at its origin touches it already: b2ShapeCast stops half this far off, and
// would take a start any closer for an overlap and report nothing.
constexpr float START_TOLERANCE = b2_linearSlop;
// A ray from a point on an edge may slip past it, so a ray this close starts inside.
constexpr float RAY_START_TOLERANCE = WELD_DISTANCE;
// Each shape is swept from where the sweep enters the shape's box grown by the radius and this much more, so that
// the circle starts clear of the shape by more than b2ShapeCast's tolerance.
constexpr float ENTRY_MARGIN = 4 * b2_linearSlop;
// Below this radius a sweep is a ray: b2ShapeCast gives every shape at least this much skin.
constexpr float MIN_CAST_RADIUS = b2_polygonRadius;
// A convex outline turns once round; a star turns at least twice, and a spike adds half a turn.
constexpr float MAX_CONVEX_TURNING = 2 * b2_pi + 0.5f;

/// A concave or large outline: its closed chain of two-sided edges, inside which lies whatever crosses it an odd
/// number of times.
struct Outline
{
    std::vector<b2EdgeShape> edges;
};

using Geometry = std::variant<b2CircleShape, b2PolygonShape, Outline>;

struct Slot
{
    Geometry geometry;
    b2AABB bounds{};
    int32 proxy = b2_nullNode;
    uint32_t generation = 1;
    int layer = 0;
    uint64_t userValue = 0;
    bool used = false;
};

/// A circle moving along a line: the line's direction is a unit vector, and its length finite and at least 0.
struct Sweep
{
    b2Vec2 origin;
    b2Vec2 direction;
    float distance = 0;
    float radius = 0;
};

struct Contact
{
    b2Vec2 point;
    b2Vec2 normal;
    float distance = 0;
};

b2Vec2 ToB2(Vec2 a_vector)
{
    return {a_vector.x, a_vector.y};
}

Vec2 ToVec(b2Vec2 a_vector)
{
    return {a_vector.x, a_vector.y};
}

bool IsSane(float a_value)
{
    return std::isfinite(a_value) && std::abs(a_value) <= MAX_COORDINATE;
}

bool IsSane(b2Vec2 a_point)
{
    return IsSane(a_point.x) && IsSane(a_point.y);
}

b2Transform Identity()
{
    b2Transform transform;
    transform.SetIdentity();
    return transform;
}

b2AABB AroundPoints(const b2Vec2* a_points, size_t a_count)
{
    b2AABB box{a_points[0], a_points[0]};
    for (size_t i = 1; i < a_count; ++i)
    {
        box.lowerBound = b2Min(box.lowerBound, a_points[i]);
        box.upperBound = b2Max(box.upperBound, a_points[i]);
    }
    return box;
}

b2AABB AroundCircle(b2Vec2 a_centre, float a_radius)
{
    const b2Vec2 extent(a_radius, a_radius);
    return {a_centre - extent, a_centre + extent};
}

b2AABB BoundsOf(const b2EdgeShape& a_edge)
{
    return {b2Min(a_edge.m_vertex1, a_edge.m_vertex2), b2Max(a_edge.m_vertex1, a_edge.m_vertex2)};
}

b2AABB BoundsOf(const Geometry& a_geometry)
{
    if (const auto* circle = std::get_if<b2CircleShape>(&a_geometry))
        return AroundCircle(circle->m_p, circle->m_radius);
    if (const auto* polygon = std::get_if<b2PolygonShape>(&a_geometry))
        return AroundPoints(polygon->m_vertices, static_cast<size_t>(polygon->m_count));
    const auto& edges = std::get<Outline>(a_geometry).edges;
    b2AABB box = BoundsOf(edges[0]);
    for (const b2EdgeShape& edge : edges)
        box.Combine(BoundsOf(edge));
    return box;
}

bool Touch(const b2AABB& a_first, const b2AABB& a_second)
{
    return b2TestOverlap(a_first, a_second);
}

// ---- Building shapes ----

/// Copies a_points into a_result without repeats, counter-clockwise. False for fewer than three distinct points,
/// a point out of range, or an outline with no area to speak of.
bool CleanOutline(std::span<const Vec2> a_points, std::vector<b2Vec2>& a_result)
{
    constexpr float WELD_SQUARED = WELD_DISTANCE * WELD_DISTANCE;
    a_result.clear();
    for (Vec2 point : a_points)
    {
        const b2Vec2 vertex = ToB2(point);
        if (!IsSane(vertex))
            return false;
        if (a_result.empty() || b2DistanceSquared(vertex, a_result.back()) > WELD_SQUARED)
            a_result.push_back(vertex);
    }
    while (a_result.size() > 1 && b2DistanceSquared(a_result.front(), a_result.back()) <= WELD_SQUARED)
        a_result.pop_back();
    if (a_result.size() < 3)
        return false;

    // Measured from the first point, so that an outline far from the origin keeps its precision.
    double twiceArea = 0;
    double perimeter = 0;
    const size_t count = a_result.size();
    for (size_t i = 0; i < count; ++i)
    {
        const b2Vec2 from = a_result[i] - a_result[0];
        const b2Vec2 to = a_result[(i + 1) % count] - a_result[0];
        twiceArea += static_cast<double>(b2Cross(from, to));
        perimeter += static_cast<double>((to - from).Length());
    }
    // The outline's mean thickness must exceed the weld distance: this refuses points in a line.
    if (std::abs(twiceArea) <= WELD_DISTANCE * perimeter)
        return false;
    if (twiceArea < 0)
        std::reverse(a_result.begin(), a_result.end());
    return true;
}

/// a_points is counter-clockwise.
bool IsConvex(const std::vector<b2Vec2>& a_points)
{
    constexpr float STRAIGHT = 1e-6f; // the sine of the sharpest right turn still taken for straight on
    const size_t count = a_points.size();
    float turning = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const b2Vec2 in = a_points[(i + 1) % count] - a_points[i];
        const b2Vec2 out = a_points[(i + 2) % count] - a_points[(i + 1) % count];
        const float cross = b2Cross(in, out);
        if (cross < -STRAIGHT * in.Length() * out.Length())
            return false;
        turning += std::atan2(std::abs(cross), b2Dot(in, out));
    }
    return turning < MAX_CONVEX_TURNING;
}

void FillPolygon(b2PolygonShape& a_polygon, const std::vector<b2Vec2>& a_points)
{
    const int32 count = static_cast<int32>(a_points.size());
    a_polygon.m_count = count;
    b2Vec2 weighted(0, 0);
    float twiceArea = 0;
    for (int32 i = 0; i < count; ++i)
    {
        const b2Vec2 from = a_points[i];
        const b2Vec2 to = a_points[(i + 1) % count];
        a_polygon.m_vertices[i] = from;
        a_polygon.m_normals[i] = b2Cross(to - from, 1.0f);
        a_polygon.m_normals[i].Normalize();

        const float triangle = b2Cross(from - a_points[0], to - a_points[0]);
        twiceArea += triangle;
        weighted += triangle * (from + to - 2 * a_points[0]);
    }
    a_polygon.m_centroid = a_points[0] + (1 / (3 * twiceArea)) * weighted;
    // No skin: queries see the outline exactly as given.
    a_polygon.m_radius = 0;
}

void FillOutline(Outline& a_outline, const std::vector<b2Vec2>& a_points)
{
    const size_t count = a_points.size();
    a_outline.edges.resize(count);
    for (size_t i = 0; i < count; ++i)
    {
        a_outline.edges[i].SetTwoSided(a_points[i], a_points[(i + 1) % count]);
        a_outline.edges[i].m_radius = 0;
    }
}

/// Leaves a_geometry as it was when it refuses the input.
bool BuildCircle(Geometry& a_geometry, Vec2 a_centre, float a_radius)
{
    if (!IsSane(ToB2(a_centre)) || !IsSane(a_radius) || a_radius < 0)
        return false;
    auto& circle = a_geometry.emplace<b2CircleShape>();
    circle.m_p = ToB2(a_centre);
    circle.m_radius = a_radius;
    return true;
}

bool BuildPolygon(Geometry& a_geometry, std::span<const Vec2> a_points, std::vector<b2Vec2>& a_scratch)
{
    if (!CleanOutline(a_points, a_scratch))
        return false;
    if (a_scratch.size() <= b2_maxPolygonVertices && IsConvex(a_scratch))
    {
        FillPolygon(a_geometry.emplace<b2PolygonShape>(), a_scratch);
        return true;
    }
    if (!std::holds_alternative<Outline>(a_geometry))
        a_geometry.emplace<Outline>();
    FillOutline(std::get<Outline>(a_geometry), a_scratch);
    return true;
}

bool BuildBox(Geometry& a_geometry, Vec2 a_centre, Vec2 a_size, float a_angle, std::vector<b2Vec2>& a_scratch)
{
    if (!IsSane(ToB2(a_centre)) || !IsSane(ToB2(a_size)) || !std::isfinite(a_angle))
        return false;
    const b2Rot rotation(a_angle * DEG_TO_RAD);
    const b2Vec2 half = 0.5f * b2Abs(ToB2(a_size));
    const std::array<b2Vec2, 4> corners{b2Vec2(-half.x, -half.y), b2Vec2(half.x, -half.y), b2Vec2(half.x, half.y),
                                        b2Vec2(-half.x, half.y)};
    std::array<Vec2, 4> points;
    for (size_t i = 0; i < corners.size(); ++i)
        points[i] = a_centre + ToVec(b2Mul(rotation, corners[i]));
    return BuildPolygon(a_geometry, points, a_scratch);
}

void Shift(Geometry& a_geometry, b2Vec2 a_offset)
{
    if (auto* circle = std::get_if<b2CircleShape>(&a_geometry))
    {
        circle->m_p += a_offset;
    }
    else if (auto* polygon = std::get_if<b2PolygonShape>(&a_geometry))
    {
        for (int32 i = 0; i < polygon->m_count; ++i)
            polygon->m_vertices[i] += a_offset;
        polygon->m_centroid += a_offset;
    }
    else
    {
        for (b2EdgeShape& edge : std::get<Outline>(a_geometry).edges)
        {
            edge.m_vertex1 += a_offset;
            edge.m_vertex2 += a_offset;
        }
    }
}

// ---- Tests ----

/// Even-odd: a point on an edge may go either way.
bool IsInside(const Outline& a_outline, b2Vec2 a_point)
{
    bool inside = false;
    for (const b2EdgeShape& edge : a_outline.edges)
    {
        const b2Vec2 from = edge.m_vertex1;
        const b2Vec2 to = edge.m_vertex2;
        if ((from.y > a_point.y) != (to.y > a_point.y))
        {
            const float crossing = from.x + (a_point.y - from.y) * (to.x - from.x) / (to.y - from.y);
            if (a_point.x < crossing)
                inside = !inside;
        }
    }
    return inside;
}

/// From a_point to the nearest point of a polygon or an edge, without its radius: 0 inside a polygon.
float CoreDistance(const b2Shape& a_shape, b2Vec2 a_point)
{
    b2DistanceInput input;
    input.proxyA.Set(&a_shape, 0);
    input.proxyB.Set(&a_point, 1, 0);
    input.transformA = Identity();
    input.transformB = Identity();
    input.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return output.distance;
}

bool ContainsPoint(const Geometry& a_geometry, b2Vec2 a_point)
{
    if (const auto* circle = std::get_if<b2CircleShape>(&a_geometry))
        return b2DistanceSquared(a_point, circle->m_p) <= circle->m_radius * circle->m_radius;
    if (const auto* polygon = std::get_if<b2PolygonShape>(&a_geometry))
        return polygon->TestPoint(Identity(), a_point);
    return IsInside(std::get<Outline>(a_geometry), a_point);
}

/// Whether a circle overlaps the shape or comes within a_tolerance of it.
bool TouchesCircle(const Geometry& a_geometry, b2Vec2 a_centre, float a_radius, float a_tolerance)
{
    const float reach = a_radius + a_tolerance;
    if (const auto* circle = std::get_if<b2CircleShape>(&a_geometry))
        return b2Distance(a_centre, circle->m_p) <= circle->m_radius + reach;
    if (const auto* polygon = std::get_if<b2PolygonShape>(&a_geometry))
        return CoreDistance(*polygon, a_centre) <= reach;

    const Outline& outline = std::get<Outline>(a_geometry);
    if (IsInside(outline, a_centre))
        return true;
    const b2AABB around = AroundCircle(a_centre, reach);
    for (const b2EdgeShape& edge : outline.edges)
    {
        if (Touch(around, BoundsOf(edge)) && CoreDistance(edge, a_centre) <= reach)
            return true;
    }
    return false;
}

// ---- Casts ----

/// The stretch of the sweep's line, from a_enter to a_exit, that lies within a_box grown by a_grow.
bool Clip(const Sweep& a_sweep, const b2AABB& a_box, float a_grow, float& a_enter, float& a_exit)
{
    a_enter = 0;
    a_exit = a_sweep.distance;
    for (int axis = 0; axis < 2; ++axis)
    {
        const float origin = axis == 0 ? a_sweep.origin.x : a_sweep.origin.y;
        const float direction = axis == 0 ? a_sweep.direction.x : a_sweep.direction.y;
        const float low = (axis == 0 ? a_box.lowerBound.x : a_box.lowerBound.y) - a_grow;
        const float high = (axis == 0 ? a_box.upperBound.x : a_box.upperBound.y) + a_grow;
        if (direction == 0)
        {
            if (origin < low || origin > high)
                return false;
            continue;
        }
        float near = (low - origin) / direction;
        float far = (high - origin) / direction;
        if (near > far)
            std::swap(near, far);
        a_enter = std::max(a_enter, near);
        a_exit = std::min(a_exit, far);
        if (!(a_enter < a_exit))
            return false;
    }
    return true;
}

/// Sweeps against one piece, a circle of a_pieceRadius, a polygon or an edge, that the circle is clear of at its
/// origin. Only the stretch of the sweep that passes the piece's box is cast, so that a long sweep loses no precision.
std::optional<Contact> CastPiece(const b2Shape& a_piece, float a_pieceRadius, const b2AABB& a_box, const Sweep& a_sweep)
{
    float enter = 0;
    float exit = 0;
    if (!Clip(a_sweep, a_box, a_sweep.radius + ENTRY_MARGIN, enter, exit))
        return std::nullopt;
    // Far from the world's origin the entry point rounds by more than the margin: widen the stretch by that much.
    const float roundOff = 8 * std::numeric_limits<float>::epsilon() *
                           std::max({std::abs(a_sweep.origin.x), std::abs(a_sweep.origin.y), exit});
    enter = std::max(0.0f, enter - roundOff);
    exit = std::min(a_sweep.distance, exit + roundOff);
    const b2Vec2 start = a_sweep.origin + enter * a_sweep.direction;
    const b2Vec2 translation = (exit - enter) * a_sweep.direction;

    if (a_sweep.radius < MIN_CAST_RADIUS)
    {
        b2RayCastInput input;
        input.p1 = start;
        input.p2 = start + translation;
        input.maxFraction = 1;
        b2RayCastOutput output;
        if (!a_piece.RayCast(&output, input, Identity(), 0))
            return std::nullopt;
        return Contact{start + output.fraction * translation, output.normal, enter + output.fraction * (exit - enter)};
    }

    // b2ShapeCast aims for the two radii less one skin of b2_polygonRadius, and gives either shape at least that
    // skin; with this radius for the moving circle it aims for the exact sum of the radii.
    const float castRadius =
        a_pieceRadius + a_sweep.radius + b2_polygonRadius - std::max(a_pieceRadius, float{b2_polygonRadius});
    b2ShapeCastInput input;
    input.proxyA.Set(&a_piece, 0);
    input.proxyB.Set(&start, 1, castRadius);
    input.transformA = Identity();
    input.transformB = Identity();
    input.translationB = translation;
    b2ShapeCastOutput output;
    if (!b2ShapeCast(&output, &input))
        return std::nullopt;
    const b2Vec2 normal = output.normal.LengthSquared() > 0 ? output.normal : -a_sweep.direction;
    const b2Vec2 centre = start + output.lambda * translation;
    return Contact{centre - a_sweep.radius * normal, normal, enter + output.lambda * (exit - enter)};
}

std::optional<Contact> Cast(const Slot& a_slot, const Sweep& a_sweep)
{
    const float startTolerance = a_sweep.radius < MIN_CAST_RADIUS ? RAY_START_TOLERANCE : START_TOLERANCE;
    if (TouchesCircle(a_slot.geometry, a_sweep.origin, a_sweep.radius, startTolerance))
        return Contact{a_sweep.origin, -a_sweep.direction, 0};
    if (a_sweep.distance <= 0)
        return std::nullopt;

    if (const auto* circle = std::get_if<b2CircleShape>(&a_slot.geometry))
        return CastPiece(*circle, circle->m_radius, a_slot.bounds, a_sweep);
    if (const auto* polygon = std::get_if<b2PolygonShape>(&a_slot.geometry))
        return CastPiece(*polygon, 0, a_slot.bounds, a_sweep);

    std::optional<Contact> nearest;
    for (const b2EdgeShape& edge : std::get<Outline>(a_slot.geometry).edges)
    {
        const std::optional<Contact> contact = CastPiece(edge, 0, BoundsOf(edge), a_sweep);
        if (contact && (!nearest || contact->distance < nearest->distance))
            nearest = contact;
    }
    return nearest;
}

/// The unit vector along a_direction, or none for a direction of 0 or one not finite.
std::optional<b2Vec2> UnitDirection(Vec2 a_direction)
{
    if (!IsFinite(a_direction))
        return std::nullopt;
    // Scaled first, so that a tiny direction does not vanish when squared.
    const float scale = std::max(std::abs(a_direction.x), std::abs(a_direction.y));
    if (scale == 0)
        return std::nullopt;
    b2Vec2 unit = ToB2(a_direction / scale);
    unit.Normalize();
    return unit;
}

bool InMask(uint32_t a_mask, int a_layer)
{
    return (a_mask & Layers::Bit(a_layer)) != 0;
}

} // namespace

struct PhysicsWorld::Impl
{
    b2DynamicTree tree;
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    std::vector<b2Vec2> scratch; // a cleaned outline, kept to reuse its memory
    size_t count = 0;

    const Slot* Find(ShapeHandle a_shape) const
    {
        if (a_shape.index >= slots.size())
            return nullptr;
        const Slot& slot = slots[a_shape.index];
        return slot.used && slot.generation == a_shape.generation ? &slot : nullptr;
    }

    Slot* Find(ShapeHandle a_shape) { return const_cast<Slot*>(std::as_const(*this).Find(a_shape)); }

    ShapeHandle HandleOf(uint32_t a_index) const { return {a_index, slots[a_index].generation}; }

    uint32_t IndexOf(int32 a_proxy) const
    {
        return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(tree.GetUserData(a_proxy)));
    }

    template <class Build>
    ShapeHandle Add(int a_layer, uint64_t a_userValue, Build a_build)
    {
        if (a_layer < 0 || a_layer >= Layers::COUNT)
            return {};
        Geometry geometry;
        if (!a_build(geometry))
            return {};

        uint32_t index = 0;
        if (freeSlots.empty())
        {
            index = static_cast<uint32_t>(slots.size());
            slots.emplace_back();
        }
        else
        {
            index = freeSlots.back();
            freeSlots.pop_back();
        }
        Slot& slot = slots[index];
        slot.geometry = std::move(geometry);
        slot.layer = a_layer;
        slot.userValue = a_userValue;
        slot.used = true;
        ++count;
        Place(slot, index);
        return HandleOf(index);
    }

    template <class Build>
    bool Set(ShapeHandle a_shape, Build a_build)
    {
        Slot* slot = Find(a_shape);
        if (!slot || !a_build(slot->geometry))
            return false;
        Place(*slot, a_shape.index);
        return true;
    }

    /// Brings the tree up to date with the slot's geometry. The tree keeps a margin round each box, so a small move
    /// leaves the tree as it is.
    void Place(Slot& a_slot, uint32_t a_index)
    {
        a_slot.bounds = BoundsOf(a_slot.geometry);
        if (a_slot.proxy == b2_nullNode)
            // The tree keeps the slot's index in its user pointer.
            // NOLINTNEXTLINE(performance-no-int-to-ptr)
            a_slot.proxy = tree.CreateProxy(a_slot.bounds, reinterpret_cast<void*>(static_cast<uintptr_t>(a_index)));
        else
            tree.MoveProxy(a_slot.proxy, a_slot.bounds, b2Vec2_zero);
    }

    /// Calls a_visit(index, slot) for each shape on the mask whose box may touch a_area.
    template <class Visit>
    void Query(const b2AABB& a_area, uint32_t a_layerMask, Visit a_visit) const
    {
        struct Callback
        {
            const Impl& impl;
            uint32_t mask;
            Visit& visit;

            bool QueryCallback(int32 a_proxy)
            {
                const uint32_t index = impl.IndexOf(a_proxy);
                const Slot& slot = impl.slots[index];
                if (InMask(mask, slot.layer))
                    visit(index, slot);
                return true;
            }
        };
        Callback callback{*this, a_layerMask, a_visit};
        tree.Query(&callback, a_area);
    }

    void SortByIndex(std::vector<ShapeHandle>& a_shapes) const
    {
        std::sort(a_shapes.begin(), a_shapes.end(),
                  [](ShapeHandle a_first, ShapeHandle a_second) { return a_first.index < a_second.index; });
    }
};

PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

ShapeHandle PhysicsWorld::AddCircle(Vec2 a_centre, float a_radius, int a_layer, uint64_t a_userValue)
{
    return m_impl->Add(a_layer, a_userValue,
                       [&](Geometry& a_geometry) { return BuildCircle(a_geometry, a_centre, a_radius); });
}

ShapeHandle PhysicsWorld::AddBox(Vec2 a_centre, Vec2 a_size, float a_angle, int a_layer, uint64_t a_userValue)
{
    return m_impl->Add(a_layer, a_userValue,
                       [&](Geometry& a_geometry)
                       { return BuildBox(a_geometry, a_centre, a_size, a_angle, m_impl->scratch); });
}

ShapeHandle PhysicsWorld::AddPolygon(std::span<const Vec2> a_points, int a_layer, uint64_t a_userValue)
{
    return m_impl->Add(a_layer, a_userValue,
                       [&](Geometry& a_geometry) { return BuildPolygon(a_geometry, a_points, m_impl->scratch); });
}

bool PhysicsWorld::Remove(ShapeHandle a_shape)
{
    Slot* slot = m_impl->Find(a_shape);
    if (!slot)
        return false;
    m_impl->tree.DestroyProxy(slot->proxy);
    slot->proxy = b2_nullNode;
    slot->geometry = b2CircleShape(); // frees an outline's edges
    slot->used = false;
    // Generation 0 is no shape's.
    slot->generation = slot->generation == std::numeric_limits<uint32_t>::max() ? 1 : slot->generation + 1;
    m_impl->freeSlots.push_back(a_shape.index);
    --m_impl->count;
    return true;
}

bool PhysicsWorld::SetCircle(ShapeHandle a_shape, Vec2 a_centre, float a_radius)
{
    return m_impl->Set(a_shape, [&](Geometry& a_geometry) { return BuildCircle(a_geometry, a_centre, a_radius); });
}

bool PhysicsWorld::SetBox(ShapeHandle a_shape, Vec2 a_centre, Vec2 a_size, float a_angle)
{
    return m_impl->Set(a_shape, [&](Geometry& a_geometry)
                       { return BuildBox(a_geometry, a_centre, a_size, a_angle, m_impl->scratch); });
}

bool PhysicsWorld::SetPolygon(ShapeHandle a_shape, std::span<const Vec2> a_points)
{
    return m_impl->Set(a_shape,
                       [&](Geometry& a_geometry) { return BuildPolygon(a_geometry, a_points, m_impl->scratch); });
}

bool PhysicsWorld::Translate(ShapeHandle a_shape, Vec2 a_offset)
{
    const Slot* slot = m_impl->Find(a_shape);
    if (!slot || !IsFinite(a_offset))
        return false;
    const b2Vec2 offset = ToB2(a_offset);
    if (!IsSane(slot->bounds.lowerBound + offset) || !IsSane(slot->bounds.upperBound + offset))
        return false;
    return m_impl->Set(a_shape,
                       [&](Geometry& a_geometry)
                       {
                           Shift(a_geometry, offset);
                           return true;
                       });
}

bool PhysicsWorld::SetLayer(ShapeHandle a_shape, int a_layer)
{
    Slot* slot = m_impl->Find(a_shape);
    if (!slot || a_layer < 0 || a_layer >= Layers::COUNT)
        return false;
    slot->layer = a_layer;
    return true;
}

void PhysicsWorld::SetUserValue(ShapeHandle a_shape, uint64_t a_userValue)
{
    if (Slot* slot = m_impl->Find(a_shape))
        slot->userValue = a_userValue;
}

bool PhysicsWorld::Contains(ShapeHandle a_shape) const
{
    return m_impl->Find(a_shape) != nullptr;
}

int PhysicsWorld::Layer(ShapeHandle a_shape) const
{
    const Slot* slot = m_impl->Find(a_shape);
    return slot ? slot->layer : -1;
}

uint64_t PhysicsWorld::UserValue(ShapeHandle a_shape) const
{
    const Slot* slot = m_impl->Find(a_shape);
    return slot ? slot->userValue : 0;
}

std::optional<Box> PhysicsWorld::Bounds(ShapeHandle a_shape) const
{
    const Slot* slot = m_impl->Find(a_shape);
    if (!slot)
        return std::nullopt;
    return Box{ToVec(slot->bounds.lowerBound), ToVec(slot->bounds.upperBound)};
}

size_t PhysicsWorld::ShapeCount() const
{
    return m_impl->count;
}

void PhysicsWorld::OverlapPoint(Vec2 a_point, uint32_t a_layerMask, std::vector<ShapeHandle>& a_result) const
{
    a_result.clear();
    const b2Vec2 point = ToB2(a_point);
    if (!IsSane(point))
        return;
    m_impl->Query(b2AABB{point, point}, a_layerMask,
                  [&](uint32_t a_index, const Slot& a_slot)
                  {
                      if (ContainsPoint(a_slot.geometry, point))
                          a_result.push_back(m_impl->HandleOf(a_index));
                  });
    m_impl->SortByIndex(a_result);
}

std::vector<ShapeHandle> PhysicsWorld::OverlapPoint(Vec2 a_point, uint32_t a_layerMask) const
{
    std::vector<ShapeHandle> result;
    OverlapPoint(a_point, a_layerMask, result);
    return result;
}

void PhysicsWorld::OverlapCircle(Vec2 a_centre, float a_radius, uint32_t a_layerMask,
                                 std::vector<ShapeHandle>& a_result) const
{
    a_result.clear();
    const b2Vec2 centre = ToB2(a_centre);
    if (!IsSane(centre) || std::isnan(a_radius) || a_radius < 0)
        return;
    if (a_radius == 0)
    {
        OverlapPoint(a_centre, a_layerMask, a_result);
        return;
    }
    const float radius = std::min(a_radius, MAX_REACH);
    m_impl->Query(AroundCircle(centre, radius), a_layerMask,
                  [&](uint32_t a_index, const Slot& a_slot)
                  {
                      if (TouchesCircle(a_slot.geometry, centre, radius, 0))
                          a_result.push_back(m_impl->HandleOf(a_index));
                  });
    m_impl->SortByIndex(a_result);
}

std::vector<ShapeHandle> PhysicsWorld::OverlapCircle(Vec2 a_centre, float a_radius, uint32_t a_layerMask) const
{
    std::vector<ShapeHandle> result;
    OverlapCircle(a_centre, a_radius, a_layerMask, result);
    return result;
}

void PhysicsWorld::CircleCastAll(Vec2 a_origin, float a_radius, Vec2 a_direction, float a_distance,
                                 uint32_t a_layerMask, std::vector<CastHit>& a_result) const
{
    a_result.clear();
    if (!IsSane(ToB2(a_origin)) || std::isnan(a_radius) || a_radius < 0 || std::isnan(a_distance) ||
        !IsFinite(a_direction))
        return;

    Sweep sweep;
    sweep.origin = ToB2(a_origin);
    sweep.radius = std::min(a_radius, MAX_REACH);
    const std::optional<b2Vec2> direction = UnitDirection(a_direction);
    sweep.direction = direction.value_or(b2Vec2_zero);
    sweep.distance = direction ? std::clamp(a_distance, 0.0f, MAX_REACH) : 0.0f;

    const b2Vec2 end = sweep.origin + sweep.distance * sweep.direction;
    const b2Vec2 grow(sweep.radius + ENTRY_MARGIN, sweep.radius + ENTRY_MARGIN);
    const b2AABB area{b2Min(sweep.origin, end) - grow, b2Max(sweep.origin, end) + grow};
    m_impl->Query(area, a_layerMask,
                  [&](uint32_t a_index, const Slot& a_slot)
                  {
                      const std::optional<Contact> contact = Cast(a_slot, sweep);
                      if (!contact || !std::isfinite(contact->distance))
                          return;
                      CastHit& hit = a_result.emplace_back();
                      hit.shape = m_impl->HandleOf(a_index);
                      hit.point = ToVec(contact->point);
                      hit.normal = ToVec(contact->normal);
                      hit.distance = contact->distance;
                      // An infinite sweep gives 0 here.
                      hit.fraction = a_distance > 0 && direction ? contact->distance / a_distance : 0.0f;
                  });
    std::sort(a_result.begin(), a_result.end(),
              [](const CastHit& a_first, const CastHit& a_second)
              {
                  if (a_first.distance != a_second.distance)
                      return a_first.distance < a_second.distance;
                  return a_first.shape.index < a_second.shape.index;
              });
}

std::vector<CastHit> PhysicsWorld::CircleCastAll(Vec2 a_origin, float a_radius, Vec2 a_direction, float a_distance,
                                                 uint32_t a_layerMask) const
{
    std::vector<CastHit> result;
    CircleCastAll(a_origin, a_radius, a_direction, a_distance, a_layerMask, result);
    return result;
}

void PhysicsWorld::RaycastAll(Vec2 a_origin, Vec2 a_direction, float a_distance, uint32_t a_layerMask,
                              std::vector<CastHit>& a_result) const
{
    CircleCastAll(a_origin, 0, a_direction, a_distance, a_layerMask, a_result);
}

std::vector<CastHit> PhysicsWorld::RaycastAll(Vec2 a_origin, Vec2 a_direction, float a_distance,
                                              uint32_t a_layerMask) const
{
    return CircleCastAll(a_origin, 0, a_direction, a_distance, a_layerMask);
}

} // namespace engine
