#pragma once

#include "engine/scene/Component.h"

namespace engine
{

/// Where an object stands relative to its parent: position (z orders depth: larger is farther), rotation as Euler
/// angles in degrees (the plane turns by z; x and y are kept for content that sets them), and scale. The world
/// placement is cached and recomputed only after a change above or at this transform. A change marks only the
/// transform changed: a read finds out whether anything above it changed since, so that moving an object costs the
/// same however many descendants it has.
class Transform : public Component
{
public:
    Vec3 LocalPosition() const { return m_localPosition; }
    Vec3 LocalEuler() const { return m_localEuler; }
    Vec3 LocalScale() const { return m_localScale; }
    void SetLocalPosition(Vec3 a_position);
    void SetLocalPosition(Vec2 a_position) { SetLocalPosition(Vec3(a_position, m_localPosition.z)); }
    void SetLocalEuler(Vec3 a_degrees);
    void SetLocalAngle(float a_degrees) { SetLocalEuler({m_localEuler.x, m_localEuler.y, a_degrees}); }
    void SetLocalScale(Vec3 a_scale);

    /// The plane's map from this object's space into the world (for UI objects: into screen pixels).
    const Affine& WorldMatrix() const
    {
        if (m_checked != s_changes)
            Validate();
        return m_world;
    }
    Vec3 WorldPosition() const
    {
        const Affine& world = WorldMatrix();
        return {world.origin, m_worldZ};
    }
    /// Counter-clockwise degrees of the x axis in the world.
    float WorldAngle() const;
    Vec2 WorldScale() const;
    void SetWorldPosition(Vec3 a_position);
    void SetWorldAngle(float a_degrees);

    Vec2 TransformPoint(Vec2 a_local) const { return WorldMatrix().Point(a_local); }
    Vec2 InverseTransformPoint(Vec2 a_world) const { return WorldMatrix().Inverse().Point(a_world); }

    Transform* Parent() const { return m_parent; }
    const std::vector<Transform*>& Children() const { return m_children; }
    size_t ChildCount() const { return m_children.size(); }
    Transform* Child(size_t a_index) const { return a_index < m_children.size() ? m_children[a_index] : nullptr; }
    /// A descendant by a path of names separated by '/', or null.
    Transform* Find(std::string_view a_path) const;

    /// Keeps the local placement unless a_keepWorld, which keeps the world placement instead.
    void SetParent(Transform* a_parent, bool a_keepWorld = false);
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t a_index);
    void SetAsLastSibling() { SetSiblingIndex(~size_t{0}); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform& a_ancestor) const;

    /// Raised after the placement of this transform or one above it changed, or the order of its children.
    uint64_t ChangeCount() const
    {
        WorldMatrix();
        return m_changes + m_computed;
    }

    static void Describe(Class<Transform>& a_class);

protected:
    /// Recomputes this transform's local placement before its world matrix (anchored rectangles do their layout here).
    virtual Affine LocalMatrix() const;
    void MarkDirty();
    /// Set by a transform whose local placement is laid out in its parent's: its local matrix is then computed again
    /// with each world placement. Others keep theirs until their own placement changes.
    bool m_localFollowsParent = false;

private:
    friend class Object;
    friend class World;

    /// Brings the world placement up to date with the chain of parents, each of them checked first.
    void Validate() const;
    void Recompute() const;

    /// Raised by every change of any transform's own placement or parent. A transform checked since the last change
    /// is up to date, and so is the whole chain above it.
    static inline uint64_t s_changes = 1;

    Vec3 m_localPosition{};
    Vec3 m_localEuler{};
    Vec3 m_localScale{1, 1, 1};

    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;

    mutable Affine m_local{};
    mutable Affine m_world{};
    mutable float m_worldZ = 0;
    /// The own placement or the parent changed since the world placement was computed.
    mutable bool m_dirty = true;
    /// The value of s_changes when this transform was last found up to date.
    mutable uint64_t m_checked = 0;
    /// Raised at each computation of the world placement; a child compares its parent's with the one it used.
    mutable uint64_t m_computed = 0;
    mutable uint64_t m_parentComputed = 0;
    uint64_t m_changes = 0;
};

} // namespace engine
