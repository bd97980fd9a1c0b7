/*
 * Places a rectangle relative to its parent's from anchors, a pivot, an anchored position and a
 * size delta. Setters store a value and mark the transform dirty, and those that can alter the
 * size also ask the root canvas for a layout pass. LocalMatrix later turns the stored values into
 * m_rect and an origin, on which the world corners, box and hit test build. Layout groups and
 * fitters write through the same setters, while MarkLayoutDirty ignores requests during a pass.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

namespace engine
{

void RectTransform::Describe(Class<RectTransform>& a_class)
{
    a_class.Field("anchorMin", &RectTransform::m_anchorMin)
        .Field("anchorMax", &RectTransform::m_anchorMax)
        .Field("pivot", &RectTransform::m_pivot)
        .Field("anchoredPosition", &RectTransform::m_anchoredPosition)
        .Field("sizeDelta", &RectTransform::m_sizeDelta);
}

void RectTransform::SetAnchorMin(Vec2 a_anchor)
{
    if (m_anchorMin == a_anchor)
        return;
    m_anchorMin = a_anchor;
    SizeChanged();
}

void RectTransform::SetAnchorMax(Vec2 a_anchor)
{
    if (m_anchorMax == a_anchor)
        return;
    m_anchorMax = a_anchor;
    SizeChanged();
}

void RectTransform::SetAnchors(Vec2 a_min, Vec2 a_max)
{
    if (m_anchorMin == a_min && m_anchorMax == a_max)
        return;
    m_anchorMin = a_min;
    m_anchorMax = a_max;
    SizeChanged();
}

void RectTransform::SetPivot(Vec2 a_pivot)
{
    if (m_pivot == a_pivot)
        return;
    m_pivot = a_pivot;
    // The pivot does not enter the size, so no layout pass is requested.
    MarkDirty();
}

void RectTransform::MovePivotTo(Vec2 a_world)
{
    // Canvas units per pixel come from the parent's rectangle: the anchored position is in its units.
    Vec2 pixelsPerUnit{1, 1};
    if (const auto* parent = dynamic_cast<const RectTransform*>(Parent()))
    {
        // A parent 400 units wide that covers 800 pixels gives 2 pixels per unit, so a move of 10
        // pixels adds 5 units. A parent with no extent would divide by zero, so the ratio then
        // stays 1.
        const Vec2 size = parent->Size();
        const Vec2 pixels = parent->WorldBox().Size();
        if (size.x > 0 && size.y > 0 && pixels.x > 0 && pixels.y > 0)
            pixelsPerUnit = pixels / size;
    }
    const Vec2 pivot{WorldPosition()};
    SetAnchoredPosition(m_anchoredPosition + (a_world - pivot) / pixelsPerUnit);
}

void RectTransform::SetAnchoredPosition(Vec2 a_position)
{
    if (m_anchoredPosition == a_position)
        return;
    // A move alone changes no size, so the layout stays as it is.
    m_anchoredPosition = a_position;
    MarkDirty();
}

void RectTransform::SetSizeDelta(Vec2 a_size)
{
    if (m_sizeDelta == a_size)
        return;
    m_sizeDelta = a_size;
    SizeChanged();
}

void RectTransform::SizeChanged()
{
    MarkDirty();
    MarkLayoutDirty(*this);
}

void RectTransform::SetSize(int a_axis, float a_size)
{
    const auto* parent = dynamic_cast<const RectTransform*>(Parent());
    const float parentSize = parent ? parent->Size()[a_axis] : 0;
    Vec2 sizeDelta = m_sizeDelta;
    // Inverts the size formula of LocalMatrix: under a parent of 300 with anchors at 0 and 1, a
    // size of 200 needs a delta of -100.
    sizeDelta[a_axis] = a_size - parentSize * (m_anchorMax[a_axis] - m_anchorMin[a_axis]);
    SetSizeDelta(sizeDelta);
}

void RectTransform::PlaceInParent(int a_axis, float a_inset, float a_size)
{
    Vec2 anchorMin = m_anchorMin;
    Vec2 anchorMax = m_anchorMax;
    Vec2 sizeDelta = m_sizeDelta;
    Vec2 position = m_anchoredPosition;
    // With both anchors at 0 the size no longer depends on the parent, and the position counts
    // from its left or bottom edge. The other axis keeps its values.
    anchorMin[a_axis] = 0;
    anchorMax[a_axis] = 0;
    sizeDelta[a_axis] = a_size;
    // The anchored position locates the pivot, not the edge: inset 20, size 100 and pivot 0.5 give
    // 70.
    position[a_axis] = a_inset + a_size * m_pivot[a_axis];
    SetAnchors(anchorMin, anchorMax);
    SetSizeDelta(sizeDelta);
    SetAnchoredPosition(position);
}

Affine RectTransform::LocalMatrix() const
{
    // The parent's rectangle is relative to its pivot; a parent that is not a rectangle is a point.
    const auto* parent = dynamic_cast<const RectTransform*>(Parent());
    const Box parentRect = parent ? parent->Rect() : Box{};
    const Vec2 parentSize = parentRect.Size();
    const Vec2 size = parentSize * (m_anchorMax - m_anchorMin) + m_sizeDelta;
    // Besides returning the matrix, this refreshes the cached rectangle, whose origin is the
    // pivot.
    m_rect = Box::FromSize(-m_pivot * size, size);
    // Between split anchors the reference point follows the pivot: anchors 0 and 1 with pivot 0.5
    // refer to the parent's middle.
    const Vec2 anchorReference = glm::mix(m_anchorMin, m_anchorMax, m_pivot);
    const Vec2 position = parentRect.min + parentSize * anchorReference + m_anchoredPosition;

    Affine local = Transform::LocalMatrix();
    // Only the origin is replaced; the rest of the base matrix stays.
    local.origin = position;
    return local;
}

std::array<Vec2, 4> RectTransform::WorldCorners() const
{
    const Box& rect = Rect();
    const Affine& world = WorldMatrix();
    // Counter-clockwise from the lower left in the rectangle's own space.
    return {world.Point(rect.min), world.Point({rect.max.x, rect.min.y}), world.Point(rect.max),
            world.Point({rect.min.x, rect.max.y})};
}

Box RectTransform::WorldBox() const
{
    // For a rotated rectangle this is the upright box around it, larger than the rectangle itself.
    const auto corners = WorldCorners();
    Box box{corners[0], corners[0]};
    for (const Vec2& corner : corners)
    {
        box.min = glm::min(box.min, corner);
        box.max = glm::max(box.max, corner);
    }
    return box;
}

bool RectTransform::ContainsWorld(Vec2 a_point) const
{
    // A rectangle scaled to nothing covers no point; its matrix has no inverse to test with.
    const Vec2 scale = WorldScale();
    if (scale.x == 0 || scale.y == 0)
        return false;
    return Rect().Contains(InverseTransformPoint(a_point));
}

void RectTransform::OnEnable()
{
    MarkLayoutDirty(*this);
}

void RectTransform::OnDisable()
{
    MarkLayoutDirty(*this);
}

void MarkLayoutDirty(const Transform& a_transform)
{
    // The pass itself resizes rectangles, and without this check each such change would request
    // another pass.
    if (UISystem::Exists() && UISystem::Get().InLayout())
        return;
    if (Canvas* canvas = Canvas::RootOf(a_transform.GetObject()))
        canvas->layoutDirty = true;
}

void RectTransform::SetOffsetMin(Vec2 a_offset)
{
    // Read before anything is set, as the opposite corner must stay put: with it at 100 and a new
    // offset of 20, the size is 80 and a pivot of 0.5 lands at 60.
    const Vec2 offsetMax = OffsetMax();
    const Vec2 size = offsetMax - a_offset;
    SetSizeDelta(size);
    SetAnchoredPosition(a_offset + size * m_pivot);
}

void RectTransform::SetOffsetMax(Vec2 a_offset)
{
    const Vec2 offsetMin = OffsetMin();
    const Vec2 size = a_offset - offsetMin;
    SetSizeDelta(size);
    SetAnchoredPosition(offsetMin + size * m_pivot);
}

} // namespace engine
