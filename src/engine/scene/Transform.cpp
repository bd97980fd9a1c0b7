#include "engine/scene/Transform.h"

#include "engine/scene/Object.h"

#include <algorithm>

namespace engine
{

void Transform::Describe(Class<Transform>& a_class)
{
    a_class.Field("position", &Transform::m_localPosition)
        .Field("rotation", &Transform::m_localEuler)
        .Field("scale", &Transform::m_localScale);
}

void Transform::SetLocalPosition(Vec3 a_position)
{
    m_localPosition = a_position;
    MarkDirty();
}

void Transform::SetLocalEuler(Vec3 a_degrees)
{
    m_localEuler = a_degrees;
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 a_scale)
{
    m_localScale = a_scale;
    MarkDirty();
}

void Transform::MarkDirty()
{
    ++m_changes;
    m_dirty = true;
    // The descendants are not visited: each finds out at its next read, by the count of its parent's computations.
    ++s_changes;
}

Affine Transform::LocalMatrix() const
{
    // Most transforms are not turned at all; their matrix needs no trigonometry.
    const float radians = m_localEuler.z * DEG_TO_RAD;
    const float cosine = m_localEuler.z == 0 ? 1.0f : std::cos(radians);
    const float sine = m_localEuler.z == 0 ? 0.0f : std::sin(radians);
    // Turning about x or y by 180 degrees mirrors the plane; other angles there only foreshorten it.
    const float flipX = m_localEuler.y == 0 ? 1.0f : std::cos(m_localEuler.y * DEG_TO_RAD);
    const float flipY = m_localEuler.x == 0 ? 1.0f : std::cos(m_localEuler.x * DEG_TO_RAD);
    const Vec2 scale{m_localScale.x * flipX, m_localScale.y * flipY};
    return {Vec2(cosine, sine) * scale.x, Vec2(-sine, cosine) * scale.y, Vec2(m_localPosition)};
}

void Transform::Validate() const
{
    // Taken first: should a local matrix change some other transform, this one is checked again at its next read.
    const uint64_t changes = s_changes;
    bool stale = m_dirty;
    if (m_parent)
    {
        m_parent->WorldMatrix();
        stale = stale || m_parent->m_computed != m_parentComputed;
    }
    if (stale)
        Recompute();
    m_checked = changes;
}

void Transform::Recompute() const
{
    // Only its own changes mark a transform dirty: when just a parent moved, its local matrix is still good.
    if (m_dirty || m_localFollowsParent)
        m_local = LocalMatrix();
    const Affine& local = m_local;
    if (m_parent)
    {
        m_world = m_parent->WorldMatrix() * local;
        m_worldZ = m_parent->m_worldZ + m_localPosition.z;
        m_parentComputed = m_parent->m_computed;
    }
    else
    {
        m_world = local;
        m_worldZ = m_localPosition.z;
    }
    m_dirty = false;
    ++m_computed;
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
    m_parent = a_parent;
    if (m_parent)
        m_parent->m_children.push_back(this);
    MarkDirty();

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
