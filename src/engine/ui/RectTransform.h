#pragma once

#include "engine/scene/Transform.h"

#include <array>

namespace engine
{

/// The transform of a UI object: a rectangle placed relative to its parent's rectangle. Each edge hangs from an
/// anchor (a fraction of the parent's rectangle); anchoredPosition moves the pivot from the anchors' reference point
/// and sizeDelta is what the rectangle adds to the span between the anchors. Units are canvas units; the object's
/// origin is its pivot.
class RectTransform : public Transform
{
public:
    RectTransform() { m_localFollowsParent = true; }

    Vec2 AnchorMin() const { return m_anchorMin; }
    Vec2 AnchorMax() const { return m_anchorMax; }
    Vec2 Pivot() const { return m_pivot; }
    Vec2 AnchoredPosition() const { return m_anchoredPosition; }
    Vec2 SizeDelta() const { return m_sizeDelta; }
    void SetAnchorMin(Vec2 a_anchor);
    void SetAnchorMax(Vec2 a_anchor);
    void SetAnchors(Vec2 a_min, Vec2 a_max);
    void SetPivot(Vec2 a_pivot);
    void SetAnchoredPosition(Vec2 a_position);
    void SetSizeDelta(Vec2 a_size);
    /// The lower-left and upper-right corners relative to the anchors; setting one keeps the other.
    Vec2 OffsetMin() const { return m_anchoredPosition - m_sizeDelta * m_pivot; }
    Vec2 OffsetMax() const { return m_anchoredPosition + m_sizeDelta * (Vec2(1, 1) - m_pivot); }
    void SetOffsetMin(Vec2 a_offset);
    void SetOffsetMax(Vec2 a_offset);

    /// The rectangle in this object's own units, relative to the pivot.
    const Box& Rect() const
    {
        (void)WorldMatrix();
        return m_rect;
    }
    Vec2 Size() const { return Rect().Size(); }
    /// Sets the rectangle's size on one axis (0 = x, 1 = y), whatever the anchors.
    void SetSize(int a_axis, float a_size);
    /// Places the rectangle a_inset from the parent's left (axis 0) or bottom (axis 1) edge with the given size;
    /// the anchors of that axis move to that edge. Layout groups place their children this way.
    void PlaceInParent(int a_axis, float a_inset, float a_size);

    /// Corners in world (screen pixel) coordinates: bottom-left, bottom-right, top-right, top-left.
    std::array<Vec2, 4> WorldCorners() const;
    /// The smallest upright box around the world corners.
    Box WorldBox() const;
    /// Moves the rectangle so that its pivot stands on a world (screen pixel) point, through its anchored position:
    /// a UI object's place is its anchored position, which the inherited SetWorldPosition does not change.
    void MovePivotTo(Vec2 a_world);
    /// Whether a world point falls inside the rectangle.
    bool ContainsWorld(Vec2 a_point) const;
    /// After its fields were written in place (by an animation track): its placement and the layout around it follow.
    void FieldsChanged() { SizeChanged(); }

    static void Describe(Class<RectTransform>& a_class);

    void OnEnable() override;
    void OnDisable() override;

protected:
    Affine LocalMatrix() const override;

private:
    friend class Canvas;

    void SizeChanged();

    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_anchoredPosition{};
    Vec2 m_sizeDelta{100, 100};

    mutable Box m_rect{};
};

/// The layout pass of the canvas above a_transform must run again (its sizes or children changed).
void MarkLayoutDirty(const Transform& a_transform);

} // namespace engine
