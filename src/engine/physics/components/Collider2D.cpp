/*
 * Turns a collider's outline, kept in its object's space, into the world-space circle, box or
 * polygon that the shape store holds. Enabling a collider registers it with Physics2D, and
 * disabling, destroying or destructing it takes it out again. Setters only store the value and
 * mark the shape changed. The rebuild comes later, when Physics2D syncs the collider and calls
 * AddShape if it has no shape yet, or SetShape if it has one. Both must derive the same outline
 * from the same matrix.
 */
#include "engine/physics/components/Collider2D.h"

#include "engine/physics/components/Physics2D.h"
#include "engine/scene/Object.h"

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{

/// Axes at right angles within this share of their lengths' product keep a box a rectangle.
constexpr float RIGHT_ANGLE_TOLERANCE = 1e-4f;

// The scale along each axis without its sign: a mirrored scale of (-2, 3) gives (2, 3).
Vec2 AxisLengths(const Affine& a_world)
{
    return {glm::length(a_world.xAxis), glm::length(a_world.yAxis)};
}

// Compares the dot product with the product of the lengths, so the test doesn't depend on scale.
// Axes (1, 0) and (0.5, 1) give 0.5 against about 0.0001 and count as skewed. An axis of length 0
// gives 0 <= 0 and passes, so a flattened box takes the AddBox path.
bool KeepsRightAngles(const Affine& a_world)
{
    const Vec2 lengths = AxisLengths(a_world);
    return std::abs(glm::dot(a_world.xAxis, a_world.yAxis)) <= RIGHT_ANGLE_TOLERANCE * lengths.x * lengths.y;
}

float AngleOf(Vec2 a_axis)
{
    return std::atan2(a_axis.y, a_axis.x) * RAD_TO_DEG;
}

// Goes round the rectangle in order, so that neighbouring points share an edge and the outline
// doesn't cross itself. Halving happens before the matrix is applied, which lets skew and
// mirroring act on each corner.
void Corners(const Affine& a_world, Vec2 a_centre, Vec2 a_size, std::vector<Vec2>& a_corners)
{
    const Vec2 half = a_size * 0.5f;
    a_corners = {a_world.Point(a_centre + Vec2(-half.x, -half.y)), a_world.Point(a_centre + Vec2(half.x, -half.y)),
                 a_world.Point(a_centre + Vec2(half.x, half.y)), a_world.Point(a_centre + Vec2(-half.x, half.y))};
}

} // namespace

// ---- Collider2D ----

void Collider2D::Describe(Class<Collider2D>& a_class)
{
    a_class.Field("offset", &Collider2D::m_offset).Field("isTrigger", &Collider2D::isTrigger);
}

// Physics2D lists colliders by raw pointer, so one that is still registered must leave the list
// before its memory goes.
Collider2D::~Collider2D()
{
    // The World's own teardown destroys objects without hooks.
    if (m_physics)
        m_physics->Remove(*this);
}

void Collider2D::OnEnable()
{
    Physics2D::Get().Add(*this);
}

void Collider2D::OnDisable()
{
    if (m_physics)
        m_physics->Remove(*this);
}

// After OnDisable has run, m_physics is already null and this does nothing.
void Collider2D::OnDestroy()
{
    if (m_physics)
        m_physics->Remove(*this);
}

void Collider2D::SetOffset(Vec2 a_offset)
{
    m_offset = a_offset;
    MarkShapeChanged();
}

// Syncs this collider alone first, so a move or a setter call since the last query already shows
// in the box.
std::optional<Box> Collider2D::Bounds()
{
    if (!m_physics)
        return std::nullopt;
    m_physics->Sync(*this);
    if (!m_shape)
        return std::nullopt;
    return m_physics->Shapes().Bounds(m_shape);
}

// ---- CircleCollider2D ----

void CircleCollider2D::Describe(Class<CircleCollider2D>& a_class)
{
    a_class.Field("radius", &CircleCollider2D::m_radius);
}

void CircleCollider2D::SetRadius(float a_radius)
{
    m_radius = a_radius;
    MarkShapeChanged();
}

ShapeHandle CircleCollider2D::AddShape(PhysicsWorld& a_shapes, const Affine& a_world, int a_layer, uint64_t a_value)
{
    const Vec2 scale = AxisLengths(a_world);
    // With radius 0.5 and scale (2, 3) the world radius is 1.5. The offset goes through the full
    // matrix, so it still follows both axes.
    return a_shapes.AddCircle(a_world.Point(Offset()), m_radius * std::max(scale.x, scale.y), a_layer, a_value);
}

bool CircleCollider2D::SetShape(PhysicsWorld& a_shapes, ShapeHandle a_shape, const Affine& a_world)
{
    const Vec2 scale = AxisLengths(a_world);
    return a_shapes.SetCircle(a_shape, a_world.Point(Offset()), m_radius * std::max(scale.x, scale.y));
}

// ---- BoxCollider2D ----

void BoxCollider2D::Describe(Class<BoxCollider2D>& a_class)
{
    a_class.Field("size", &BoxCollider2D::m_size);
}

void BoxCollider2D::SetSize(Vec2 a_size)
{
    m_size = a_size;
    MarkShapeChanged();
}

ShapeHandle BoxCollider2D::AddShape(PhysicsWorld& a_shapes, const Affine& a_world, int a_layer, uint64_t a_value)
{
    // A mirrored axis needs no care: the rectangle is symmetric about both of its own.
    if (KeepsRightAngles(a_world))
        return a_shapes.AddBox(a_world.Point(Offset()), m_size * AxisLengths(a_world), AngleOf(a_world.xAxis), a_layer,
                               a_value);
    Corners(a_world, Offset(), m_size, m_corners);
    return a_shapes.AddPolygon(m_corners, a_layer, a_value);
}

bool BoxCollider2D::SetShape(PhysicsWorld& a_shapes, ShapeHandle a_shape, const Affine& a_world)
{
    // The choice is made afresh for each placement, so one handle can change between box and
    // polygon as a parent's skew comes and goes.
    if (KeepsRightAngles(a_world))
        return a_shapes.SetBox(a_shape, a_world.Point(Offset()), m_size * AxisLengths(a_world), AngleOf(a_world.xAxis));
    Corners(a_world, Offset(), m_size, m_corners);
    return a_shapes.SetPolygon(a_shape, m_corners);
}

// ---- PolygonCollider2D ----

void PolygonCollider2D::Describe(Class<PolygonCollider2D>& a_class)
{
    a_class.Field("points", &PolygonCollider2D::m_points);
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> a_points)
{
    m_points = std::move(a_points);
    MarkShapeChanged();
}

// The result refers to the scratch vector and holds only until the next call.
const std::vector<Vec2>& PolygonCollider2D::WorldPoints(const Affine& a_world)
{
    m_worldPoints.resize(m_points.size());
    for (size_t i = 0; i < m_points.size(); ++i)
        m_worldPoints[i] = a_world.Point(Offset() + m_points[i]);
    return m_worldPoints;
}

ShapeHandle PolygonCollider2D::AddShape(PhysicsWorld& a_shapes, const Affine& a_world, int a_layer, uint64_t a_value)
{
    return a_shapes.AddPolygon(WorldPoints(a_world), a_layer, a_value);
}

bool PolygonCollider2D::SetShape(PhysicsWorld& a_shapes, ShapeHandle a_shape, const Affine& a_world)
{
    return a_shapes.SetPolygon(a_shape, WorldPoints(a_world));
}

} // namespace engine
