#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace engine
{

class RectTransform;

/// What a layout asks of an element along one axis, in canvas units. Flexible is a share of the space left over.
struct LayoutSizes
{
    float min = 0;
    float preferred = 0;
    float flexible = 0;
};

/// A component that knows how big its object would like to be: images, labels, layout groups.
class ILayoutSource
{
public:
    virtual ~ILayoutSource() = default;
    /// Raises a_sizes to at least what this source needs along a_axis (0 = x, 1 = y).
    virtual void GetLayoutSizes(int a_axis, LayoutSizes& a_sizes) const = 0;
};

/// Overrides what the other components of its object report; a negative value leaves that one alone.
class LayoutElement : public Component
{
public:
    /// The parent's group skips this object.
    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;

    static void Describe(Class<LayoutElement>& a_class);
};

/// Where a block of children sits inside the space that it does not fill.
enum class ETextAnchor : uint8_t
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// Inner margins in canvas units.
struct RectOffset
{
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    static void Describe(Class<RectOffset>& a_class);
};

/// The sizes that an object's components report along an axis, with its LayoutElement applied.
LayoutSizes GetLayoutSizes(const RectTransform& a_rect, int a_axis);
/// Whether the object takes part in its parent's layout (active and not ignored).
bool TakesPartInLayout(const RectTransform& a_rect);

/// Base of the components that place their children. A pass works per axis: sizes are gathered from the leaves up,
/// then set from the root down, x before y, since a text's height depends on its width.
class LayoutGroup : public Component, public ILayoutSource
{
public:
    RectOffset padding;
    ETextAnchor childAlignment = ETextAnchor::UpperLeft;

    void GetLayoutSizes(int a_axis, LayoutSizes& a_sizes) const override;
    /// Works out this group's sizes along a_axis from its children's (already worked out).
    virtual void CalculateLayout(int a_axis) = 0;
    /// Places the children along a_axis inside the group's rectangle.
    virtual void SetLayout(int a_axis) = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// The children that take part, in sibling order; refreshed by CollectChildren.
    void CollectChildren();
    RectTransform& OwnRect() const;
    /// 0 at the left or bottom, 1 at the right or top.
    float AlignmentFraction(int a_axis) const;
    float PaddingOn(int a_axis) const
    {
        return a_axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    }

    std::vector<RectTransform*> m_children;
    LayoutSizes m_total[2];
};

/// Children in a row (or a column, top to bottom) with spacing between them.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup
{
public:
    float spacing = 0;
    /// The group sets its children's sizes from what they report; off, they keep their own.
    bool childControlWidth = true;
    bool childControlHeight = true;
    /// Children take at least one share of any space left over.
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void CalculateLayout(int a_axis) override;
    void SetLayout(int a_axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool a_vertical) : m_vertical(a_vertical) {}

private:
    LayoutSizes ChildSizes(const RectTransform& a_child, int a_axis) const;

    bool m_vertical;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup
{
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    static void Describe(Class<HorizontalLayoutGroup>& a_class);
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup
{
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    static void Describe(Class<VerticalLayoutGroup>& a_class);
};

enum class EGridCorner : uint8_t
{
    UpperLeft,
    UpperRight,
    LowerLeft,
    LowerRight,
};

enum class EGridAxis : uint8_t
{
    Horizontal,
    Vertical,
};

enum class EGridConstraint : uint8_t
{
    /// As many columns as the width holds.
    Flexible,
    FixedColumnCount,
    FixedRowCount,
};

/// Children in cells of one size, filled from a corner along rows or columns.
class GridLayoutGroup : public LayoutGroup
{
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{};
    EGridCorner startCorner = EGridCorner::UpperLeft;
    EGridAxis startAxis = EGridAxis::Horizontal;
    EGridConstraint constraint = EGridConstraint::Flexible;
    int constraintCount = 2;

    void CalculateLayout(int a_axis) override;
    void SetLayout(int a_axis) override;

    static void Describe(Class<GridLayoutGroup>& a_class);

private:
    /// Columns and rows for the children at the current width.
    Int2 CellCounts() const;
};

enum class EFitMode : uint8_t
{
    Unconstrained,
    MinSize,
    PreferredSize,
};

/// Sizes its own rectangle to what its components report (a list that grows with its items, a label's box).
class ContentSizeFitter : public Component
{
public:
    EFitMode horizontalFit = EFitMode::Unconstrained;
    EFitMode verticalFit = EFitMode::Unconstrained;

    void SetLayout(int a_axis);

    static void Describe(Class<ContentSizeFitter>& a_class);
};

/// Runs the layout pass over the tree under a_root.
void RunLayout(RectTransform& a_root);

} // namespace engine
