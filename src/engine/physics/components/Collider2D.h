#pragma once

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"

#include <optional>
#include <vector>

namespace engine
{

class Physics2D;

/// A collision shape that follows its object: the object's layer is the shape's layer, and its world placement
/// (position, rotation, scale) carries the shape, which is described in the object's own space. The shape exists while
/// the component is enabled on an active object; Physics2D finds it and brings it up to date before each query.
class Collider2D : public Component
{
public:
    /// Left to the game to act on; queries find triggers unless Physics2D::queriesHitTriggers is off.
    bool isTrigger = false;

    ~Collider2D() override;

    /// In the object's space, so it turns and scales with it.
    Vec2 Offset() const { return m_offset; }
    void SetOffset(Vec2 a_offset);

    /// The shape in the world, empty while the collider is off or its shape is refused (a scale of 0, say).
    ShapeHandle Shape() const { return m_shape; }
    /// The upright world box around the shape, as the next query will see it.
    std::optional<Box> Bounds();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(Class<Collider2D>& a_class);

protected:
    /// Marks the outline for rebuilding before the next query; setters of derived classes call it.
    void MarkShapeChanged() { m_shapeChanged = true; }

    /// Puts the outline in place for a_world (the object's world matrix): a new shape when a_shape is empty, else that
    /// shape reshaped. Empty, or false, when the world refuses the outline.
    virtual ShapeHandle AddShape(PhysicsWorld& a_shapes, const Affine& a_world, int a_layer, uint64_t a_value) = 0;
    virtual bool SetShape(PhysicsWorld& a_shapes, ShapeHandle a_shape, const Affine& a_world) = 0;

private:
    friend class Physics2D;

    Vec2 m_offset{};

    // Bookkeeping of Physics2D: where this collider sits in its list, and what its shape was last built from.
    Physics2D* m_physics = nullptr;
    size_t m_slot = 0;
    ShapeHandle m_shape;
    Affine m_placedAt{};
    int m_placedLayer = 0;
    bool m_shapeChanged = true;
};

/// A circle about the offset. Under an uneven scale the radius follows the larger axis.
class CircleCollider2D : public Collider2D
{
public:
    float Radius() const { return m_radius; }
    void SetRadius(float a_radius);

    static void Describe(Class<CircleCollider2D>& a_class);

protected:
    ShapeHandle AddShape(PhysicsWorld& a_shapes, const Affine& a_world, int a_layer, uint64_t a_value) override;
    bool SetShape(PhysicsWorld& a_shapes, ShapeHandle a_shape, const Affine& a_world) override;

private:
    float m_radius = 0.5f;
};

/// A rectangle of full width and height a_size about the offset, turned with the object. Under a parent's uneven scale
/// that skews it, the shape is the parallelogram the rectangle maps onto.
class BoxCollider2D : public Collider2D
{
public:
    Vec2 Size() const { return m_size; }
    void SetSize(Vec2 a_size);

    static void Describe(Class<BoxCollider2D>& a_class);

protected:
    ShapeHandle AddShape(PhysicsWorld& a_shapes, const Affine& a_world, int a_layer, uint64_t a_value) override;
    bool SetShape(PhysicsWorld& a_shapes, ShapeHandle a_shape, const Affine& a_world) override;

private:
    Vec2 m_size{1, 1};
    std::vector<Vec2> m_corners; // scratch for the skewed case
};

/// Any simple outline, convex or concave, in the object's space and moved by the offset; the last point joins the
/// first.
class PolygonCollider2D : public Collider2D
{
public:
    const std::vector<Vec2>& Points() const { return m_points; }
    void SetPoints(std::vector<Vec2> a_points);

    static void Describe(Class<PolygonCollider2D>& a_class);

protected:
    ShapeHandle AddShape(PhysicsWorld& a_shapes, const Affine& a_world, int a_layer, uint64_t a_value) override;
    bool SetShape(PhysicsWorld& a_shapes, ShapeHandle a_shape, const Affine& a_world) override;

private:
    const std::vector<Vec2>& WorldPoints(const Affine& a_world);

    std::vector<Vec2> m_points;
    std::vector<Vec2> m_worldPoints; // scratch, kept to spare an allocation per move
};

} // namespace engine
