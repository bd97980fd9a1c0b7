#include "engine/scene/Transform.h"

#include "engine/scene/Object.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace engine
{

namespace
{

/// The placements of every transform, in blocks that never move, so that a placement keeps its address for its
/// transform's whole life. A freed placement is the next one handed out.
class PlacementStore
{
public:
    Placement* Acquire()
    {
        if (m_free.empty())
            Grow();
        Placement* placement = m_free.back();
        m_free.pop_back();
        *placement = {};
        return placement;
    }

    void Release(Placement* a_placement)
    {
        *a_placement = {};
        m_free.push_back(a_placement);
    }

private:
    /// 48 KiB a block.
    static constexpr size_t BLOCK = 512;

    void Grow()
    {
        m_blocks.push_back(std::make_unique<Placement[]>(BLOCK));
        Placement* block = m_blocks.back().get();
        // Handed out in address order: the transforms of one copied template then lie side by side.
        for (size_t i = BLOCK; i-- > 0;)
            m_free.push_back(block + i);
    }

    std::vector<std::unique_ptr<Placement[]>> m_blocks;
    std::vector<Placement*> m_free;
};

PlacementStore& Store()
{
    // Never destroyed: a transform of a world that outlives static destruction still hands its placement back.
    static PlacementStore* const store = new PlacementStore();
    return *store;
}

} // namespace

Transform::Transform() : m_placement(Store().Acquire())
{
    m_placement->owner = this;
}

Transform::~Transform()
{
    Store().Release(m_placement);
}

void Transform::Describe(Class<Transform>& a_class)
{
    a_class.Field("position", &Transform::m_localPosition)
        .Field("rotation", &Transform::m_localEuler)
        .Field("scale", &Transform::m_localScale);
}

void Transform::SetLocalPosition(Vec3 a_position)
{
    m_localPosition = a_position;
    // Moving needs no trigonometry: only the matrix's origin changes.
    if (m_placement->localFresh)
    {
        m_placement->local.origin = Vec2(a_position);
        m_placement->localZ = a_position.z;
    }
    MarkChanged();
}

void Transform::SetLocalEuler(Vec3 a_degrees)
{
    m_localEuler = a_degrees;
    // Made here, while this transform is at hand, rather than by the pass that reads the world placement.
    if (m_placement->localFresh)
        m_placement->local = LocalMatrix();
    MarkChanged();
}

void Transform::SetLocalScale(Vec3 a_scale)
{
    m_localScale = a_scale;
    if (m_placement->localFresh)
        m_placement->local = LocalMatrix();
    MarkChanged();
}

void Transform::MarkDirty()
{
    m_placement->localFresh = false;
    MarkChanged();
}

void Transform::MarkChanged()
{
    ++m_changes;
    m_placement->dirty = true;
    // The descendants are not visited: each finds out at its next read, by the count of its parent's computations.
    ++s_changes;
}

void Transform::LinkParent(Transform* a_parent)
{
    m_parent = a_parent;
    m_placement->parent = a_parent ? a_parent->m_placement : nullptr;
}

Affine Transform::LocalMatrix() const
{
    // Most transforms are not turned at all; their matrix needs no trigonometry. Of those that are, the parts of one
    // unit often turn to one angle one after another (a body and its shadow): the last angle's is kept.
    struct Turn
    {
        float degrees = 0;
        float cosine = 1;
        float sine = 0;
    };
    thread_local Turn last;
    if (m_localEuler.z != 0 && m_localEuler.z != last.degrees)
    {
        const float radians = m_localEuler.z * DEG_TO_RAD;
        last = {m_localEuler.z, std::cos(radians), std::sin(radians)};
    }
    const float cosine = m_localEuler.z == 0 ? 1.0f : last.cosine;
    const float sine = m_localEuler.z == 0 ? 0.0f : last.sine;
    // Turning about x or y by 180 degrees mirrors the plane; other angles there only foreshorten it.
    const float flipX = m_localEuler.y == 0 ? 1.0f : std::cos(m_localEuler.y * DEG_TO_RAD);
    const float flipY = m_localEuler.x == 0 ? 1.0f : std::cos(m_localEuler.x * DEG_TO_RAD);
    const Vec2 scale{m_localScale.x * flipX, m_localScale.y * flipY};
    return {Vec2(cosine, sine) * scale.x, Vec2(-sine, cosine) * scale.y, Vec2(m_localPosition)};
}

void Transform::Validate(Placement& a_placement)
{
    // Taken first: should a local matrix change some other transform, this one is checked again at its next read.
    const uint64_t changes = s_changes;
    bool stale = a_placement.dirty;
    if (Placement* parent = a_placement.parent)
    {
        Current(*parent);
        stale = stale || parent->computed != a_placement.parentComputed;
    }
    if (stale)
        Recompute(a_placement);
    a_placement.checked = changes;
}

void Transform::Recompute(Placement& a_placement)
{
    // Only its own changes touch a transform's local matrix: when just a parent moved, it is still good, unless it is
    // laid out in the parent's.
    if (!a_placement.localFresh)
    {
        const Transform& owner = *a_placement.owner;
        a_placement.local = owner.LocalMatrix();
        a_placement.localZ = owner.m_localPosition.z;
        a_placement.localFresh = !owner.m_localFollowsParent;
    }
    if (const Placement* parent = a_placement.parent)
    {
        a_placement.world = parent->world * a_placement.local;
        a_placement.worldZ = parent->worldZ + a_placement.localZ;
        a_placement.parentComputed = parent->computed;
    }
    else
    {
        a_placement.world = a_placement.local;
        a_placement.worldZ = a_placement.localZ;
    }
    a_placement.dirty = false;
    ++a_placement.computed;
}

float Transform::WorldAngle() const
{
    const Vec2 axis = WorldMatrix().xAxis;
    // Most transforms are not turned: the arc tangent of (+0 or -0, x > 0) is that same zero.
    if (axis.y == 0 && axis.x > 0)
        return axis.y * RAD_TO_DEG;
    return std::atan2(axis.y, axis.x) * RAD_TO_DEG;
}

Vec2 Transform::WorldScale() const
{
    const Affine& world = WorldMatrix();
    return {glm::length(world.xAxis), glm::length(world.yAxis)};
}

void Transform::SetWorldPosition(Vec3 a_position)
{
    if (!m_parent)
    {
        SetLocalPosition(a_position);
        return;
    }
    const Vec2 local = m_parent->WorldMatrix().Inverse().Point(Vec2(a_position));
    SetLocalPosition(Vec3(local, a_position.z - m_parent->WorldPosition().z));
}

void Transform::SetWorldAngle(float a_degrees)
{
    const float parentAngle = m_parent ? m_parent->WorldAngle() : 0;
    SetLocalAngle(a_degrees - parentAngle);
}

Transform* Transform::Find(std::string_view a_path) const
{
    const Transform* current = this;
    while (!a_path.empty() && current)
    {
        const size_t slash = a_path.find('/');
        const std::string_view part = a_path.substr(0, slash);
        a_path = slash == std::string_view::npos ? std::string_view{} : a_path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* child : current->m_children)
            if (child->GetObject().name == part)
            {
                next = child;
                break;
            }
        current = next;
    }
    return const_cast<Transform*>(current);
}

void Transform::SetParent(Transform* a_parent, bool a_keepWorld)
{
    if (a_parent == m_parent)
        return;
    for (const Transform* ancestor = a_parent; ancestor; ancestor = ancestor->m_parent)
        if (ancestor == this)
            throw std::logic_error("An object cannot become its own descendant");

    const Vec3 worldPosition = WorldPosition();
    const float worldAngle = WorldAngle();
    const Vec2 worldScale = WorldScale();

    if (m_parent)
        std::erase(m_parent->m_children, this);
    LinkParent(a_parent);
    if (m_parent)
        m_parent->m_children.push_back(this);
    MarkChanged();

    if (a_keepWorld)
    {
        SetWorldPosition(worldPosition);
        SetWorldAngle(worldAngle);
        const Vec2 parentScale = m_parent ? m_parent->WorldScale() : Vec2(1, 1);
        SetLocalScale({parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                       parentScale.y != 0 ? worldScale.y / parentScale.y : 0, m_localScale.z});
    }
    GetObject().OnParentChanged();
}

size_t Transform::SiblingIndex() const
{
    if (!m_parent)
        return 0;
    const auto& siblings = m_parent->m_children;
    return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(size_t a_index)
{
    if (!m_parent)
        return;
    auto& siblings = m_parent->m_children;
    std::erase(siblings, this);
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(a_index, siblings.size())), this);
    ++m_parent->m_changes;
}

bool Transform::IsChildOf(const Transform& a_ancestor) const
{
    for (const Transform* current = m_parent; current; current = current->m_parent)
        if (current == &a_ancestor)
            return true;
    return false;
}

} // namespace engine
