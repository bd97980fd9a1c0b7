#pragma once

#include "engine/scene/Component.h"

namespace engine
{

class Transform;

/// What a frame reads of a transform, kept apart from the component in the flat blocks of a store, so that a pass over
/// thousands of transforms streams over memory: the placements of one object's family are made together and lie side
/// by side. A placement lives at one address from its transform's creation to its destruction.
struct Placement
{
    Affine world{};
    float worldZ = 0;
    /// Raised at each computation of the world placement; a child compares its parent's with the one it used.
    uint32_t computed = 0;
    /// The local matrix and depth, as of the last change when localFresh, else to be made again from the transform.
    Affine local{};
    float localZ = 0;
    uint32_t parentComputed = 0;
    /// The value of the global change count when this placement was last found up to date.
    uint64_t checked = 0;
    Placement* parent = nullptr;
    const Transform* owner = nullptr;
    /// The own placement or the parent changed since the world placement was computed.
    bool dirty = true;
    /// The local matrix follows the transform's fields: a change of position, angle or scale keeps it so, with no
    /// read of the transform at the next computation. Never set for a transform laid out in its parent's.
    bool localFresh = false;
};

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

    Transform();
    ~Transform() override;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    /// The plane's map from this object's space into the world (for UI objects: into screen pixels).
    const Affine& WorldMatrix() const { return Current(*m_placement).world; }
    Vec3 WorldPosition() const
    {
        const Placement& placement = Current(*m_placement);
        return {placement.world.origin, placement.worldZ};
    }
    /// This transform's placement, for passes that keep it rather than the transform (see Current).
    Placement& GetPlacement() const { return *m_placement; }
    /// a_placement brought up to date with the chain of its parents.
    static const Placement& Current(Placement& a_placement)
    {
        if (a_placement.checked != s_changes)
            Validate(a_placement);
        return a_placement;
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
    uint64_t ChangeCount() const { return m_changes + Current(*m_placement).computed; }

    static void Describe(Class<Transform>& a_class);

protected:
    /// Recomputes this transform's local placement before its world matrix (anchored rectangles do their layout here).
    virtual Affine LocalMatrix() const;
    /// After fields were written in place: the local matrix is made again from them at the next read.
    void MarkDirty();
    /// Set by a transform whose local placement is laid out in its parent's: its local matrix is then computed again
    /// with each world placement. Others keep theirs until their own placement changes.
    bool m_localFollowsParent = false;

private:
    friend class Object;
    friend class World;

    /// Brings a placement up to date with the chain of parents, each of them checked first.
    static void Validate(Placement& a_placement);
    static void Recompute(Placement& a_placement);
    /// The own placement changed: the world placement is computed again at its next read.
    void MarkChanged();
    /// Sets the parent pointer and the placement's link to the parent's placement together.
    void LinkParent(Transform* a_parent);

    /// Raised by every change of any transform's own placement or parent. A transform checked since the last change
    /// is up to date, and so is the whole chain above it.
    static inline uint64_t s_changes = 1;

    Vec3 m_localPosition{};
    Vec3 m_localEuler{};
    Vec3 m_localScale{1, 1, 1};

    Transform* m_parent = nullptr;
    Placement* m_placement;
    uint64_t m_changes = 0;
    // Last: moving and turning read the fields above, and with the component's own they fit in two cache lines.
    std::vector<Transform*> m_children;
};

} // namespace engine
