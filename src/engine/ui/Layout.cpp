/*
 * Computes sizes and positions for trees of rectangles under layout groups and size fitters.
 * RunLayout handles x completely and then y: Calculate climbs from the leaves and stores each
 * group's needs in m_total, then Set descends from the root, letting an object fit itself and
 * place its children before they place theirs. Groups read their children through GetLayoutSizes,
 * which in turn reads the m_total of nested groups, so SetLayout depends on CalculateLayout having
 * run for the same axis. Results are written through RectTransform::PlaceInParent and SetSize.
 */
#include "engine/ui/Layout.h"

#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine
{

void LayoutElement::Describe(Class<LayoutElement>& a_class)
{
    a_class.Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight);
}

void RectOffset::Describe(Class<RectOffset>& a_class)
{
    a_class.Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
}

// Enabled sources each raise the sizes, so their order does not matter and the largest request
// wins. With several enabled LayoutElements, the last one found is used.
LayoutSizes GetLayoutSizes(const RectTransform& a_rect, int a_axis)
{
    LayoutSizes sizes;
    const LayoutElement* element = nullptr;
    for (const auto& component : a_rect.GetObject().Components())
    {
        if (!component->Enabled())
            continue;
        if (const auto* source = dynamic_cast<const ILayoutSource*>(component.get()))
            source->GetLayoutSizes(a_axis, sizes);
        else if (const auto* found = dynamic_cast<const LayoutElement*>(component.get()))
            element = found;
    }
    // Applied after the loop so that the element overrides sources listed after it too. It can
    // also lower a size: a reported preferred of 120 with preferredWidth 80 gives 80, and 0 counts
    // as a real value.
    if (element)
    {
        const float minimum = a_axis == 0 ? element->minWidth : element->minHeight;
        const float preferred = a_axis == 0 ? element->preferredWidth : element->preferredHeight;
        const float flexible = a_axis == 0 ? element->flexibleWidth : element->flexibleHeight;
        if (minimum >= 0)
            sizes.min = minimum;
        if (preferred >= 0)
            sizes.preferred = preferred;
        if (flexible >= 0)
            sizes.flexible = flexible;
    }
    // Keeps preferred from falling below min, which the interpolation in SetLayout relies on: min
    // 50 with preferred 30 becomes 50 and 50.
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

bool TakesPartInLayout(const RectTransform& a_rect)
{
    if (!a_rect.GetObject().ActiveInHierarchy())
        return false;
    // A disabled LayoutElement does not exclude its object, even with ignoreLayout set.
    const auto* element = a_rect.GetObject().Get<LayoutElement>();
    return !(element && element->Enabled() && element->ignoreLayout);
}

// ---- LayoutGroup ----

void LayoutGroup::GetLayoutSizes(int a_axis, LayoutSizes& a_sizes) const
{
    // Reports what the last CalculateLayout stored, not a fresh sum. Taking the maximum lets
    // another source on the same object, such as a label, ask for more than the children need.
    const LayoutSizes& own = m_total[a_axis];
    a_sizes.min = std::max(a_sizes.min, own.min);
    a_sizes.preferred = std::max(a_sizes.preferred, own.preferred);
    a_sizes.flexible = std::max(a_sizes.flexible, own.flexible);
}

void LayoutGroup::OnEnable()
{
    MarkLayoutDirty(GetTransform());
}

void LayoutGroup::OnDisable()
{
    // Nothing is put back here: the children keep the anchors and sizes that the group last gave
    // them.
    MarkLayoutDirty(GetTransform());
}

void LayoutGroup::CollectChildren()
{
    // The list holds plain pointers that the group does not own, so both halves of the pass
    // rebuild it before use.
    m_children.clear();
    for (Transform* child : GetTransform().Children())
        if (auto* rect = dynamic_cast<RectTransform*>(child); rect && TakesPartInLayout(*rect))
            m_children.push_back(rect);
}

RectTransform& LayoutGroup::OwnRect() const
{
    // Needs the group's object to have a RectTransform. Calculate and Set check this before they
    // call a group.
    return static_cast<RectTransform&>(GetTransform());
}

float LayoutGroup::AlignmentFraction(int a_axis) const
{
    // The alignments run in rows of three, top row first.
    const int index = static_cast<int>(childAlignment);
    // MiddleRight is 5, so column 2 and row 1 give 1 along x and 0.5 along y. Rows count downwards
    // while y points up, hence the subtraction below.
    const int column = index % 3;
    const int row = index / 3;
    if (a_axis == 0)
        return static_cast<float>(column) * 0.5f;
    return 1 - static_cast<float>(row) * 0.5f;
}

// ---- Horizontal and vertical ----

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& a_child, int a_axis) const
{
    const bool control = a_axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = a_axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    LayoutSizes sizes;
    // The qualified name is needed because the group's own GetLayoutSizes member hides the free
    // function. An uncontrolled child reports its current size as both min and preferred, so it
    // has no slack to shrink.
    if (control)
        sizes = engine::GetLayoutSizes(a_child, a_axis);
    else
        sizes.min = sizes.preferred = a_child.Size()[a_axis];
    // A child that already asks for more than one share keeps its larger number.
    if (expand)
        sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalculateLayout(int a_axis)
{
    CollectChildren();
    // Along the main axis the children's needs add up; across it the neediest child decides.
    // Children of 40 by 20 and 60 by 30 make a row of 100 by 30 before spacing and padding.
    const bool mainAxis = a_axis == (m_vertical ? 1 : 0);
    LayoutSizes total;
    for (const RectTransform* child : m_children)
    {
        const LayoutSizes sizes = ChildSizes(*child, a_axis);
        if (mainAxis)
        {
            total.min += sizes.min;
            total.preferred += sizes.preferred;
            total.flexible += sizes.flexible;
        }
        else
        {
            total.min = std::max(total.min, sizes.min);
            total.preferred = std::max(total.preferred, sizes.preferred);
            total.flexible = std::max(total.flexible, sizes.flexible);
        }
    }
    if (mainAxis && m_children.size() > 1)
    {
        // Gaps lie only between children: three children with spacing 10 add 20. Neither gaps nor
        // padding can shrink, so they count towards min and preferred alike.
        const float gaps = spacing * static_cast<float>(m_children.size() - 1);
        total.min += gaps;
        total.preferred += gaps;
    }
    total.min += PaddingOn(a_axis);
    total.preferred += PaddingOn(a_axis);
    m_total[a_axis] = total;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int a_axis)
{
    // Expects m_total for this axis from CalculateLayout, and the group's own size along it to be
    // settled already by its parent or fitter.
    CollectChildren();
    const bool mainAxis = a_axis == (m_vertical ? 1 : 0);
    const bool control = a_axis == 0 ? childControlWidth : childControlHeight;
    const float size = OwnRect().Size()[a_axis];
    const float available = size - PaddingOn(a_axis);
    const float alignment = AlignmentFraction(a_axis);
    // Insets below are measured from the left, or from the top for y, and turned into bottom insets when placing.
    const float startPadding = a_axis == 0 ? padding.left : padding.top;
    const auto place = [&](RectTransform& a_child, float a_fromStart, float a_size)
    {
        if (a_axis == 0)
            a_child.PlaceInParent(0, a_fromStart, a_size);
        else
            a_child.PlaceInParent(1, size - a_fromStart - a_size, a_size);
    };

    if (!mainAxis)
    {
        for (RectTransform* child : m_children)
        {
            const LayoutSizes sizes = ChildSizes(*child, a_axis);
            // Across the main axis any flexible share fills the whole width, while other children
            // get their preferred size, cut to what is available. Min wins over both, so a child
            // may stick out of the group.
            const float childSize = !control             ? child->Size()[a_axis]
                                    : sizes.flexible > 0 ? std::max(available, sizes.min)
                                                         : std::max(std::min(available, sizes.preferred), sizes.min);
            // Alignment is a fraction from the bottom; from the top it is the rest.
            const float from = a_axis == 0 ? alignment : 1 - alignment;
            // With 200 available, a child of 80 and centre alignment start 60 past the padding. A
            // child larger than the space makes this term negative and overhangs according to the
            // alignment.
            place(*child, startPadding + (available - childSize) * from, childSize);
        }
        return;
    }

    const LayoutSizes& total = m_total[a_axis];
    const float gaps = m_children.size() > 1 ? spacing * static_cast<float>(m_children.size() - 1) : 0;
    // Padding and gaps are taken off again to leave the children's own sums, since only those can
    // stretch or shrink.
    const float minTotal = total.min - PaddingOn(a_axis) - gaps;
    const float preferredTotal = total.preferred - PaddingOn(a_axis) - gaps;
    const float space = available - gaps;
    float towardsPreferred = 1;
    float perFlexible = 0;
    float offset = 0;
    // Too little space shrinks the children evenly between preferred and min: two children of min
    // 20 and preferred 100 in a space of 120 get (120 - 40) / (200 - 40) = 0.5, so 60 each. Below
    // the min total they stay at min and run past the end. Spare space goes to flexible shares:
    // 100 spare over shares of 1 and 3 adds 25 and 75. Without shares or without size control, the
    // whole row shifts by the alignment instead.
    if (space < preferredTotal)
        towardsPreferred = preferredTotal > minTotal ? Clamp01((space - minTotal) / (preferredTotal - minTotal)) : 0;
    else if (total.flexible > 0 && control)
        perFlexible = (space - preferredTotal) / total.flexible;
    else
        offset = (space - preferredTotal) * (a_axis == 0 ? alignment : 1 - alignment);

    float position = startPadding + offset;
    for (RectTransform* child : m_children)
    {
        const LayoutSizes sizes = ChildSizes(*child, a_axis);
        float childSize = child->Size()[a_axis];
        // Uncontrolled children keep their size, yet they still move position on, so the next
        // child starts after them.
        if (control)
            childSize = sizes.min + (sizes.preferred - sizes.min) * towardsPreferred + sizes.flexible * perFlexible;
        place(*child, position, childSize);
        position += childSize + spacing;
    }
}

void HorizontalLayoutGroup::Describe(Class<HorizontalLayoutGroup>& a_class)
{
    // The shared fields are registered through the concrete class, here and in
    // VerticalLayoutGroup, as the common base has no Describe.
    a_class.Field("padding", &HorizontalLayoutGroup::padding)
        .Field("childAlignment", &HorizontalLayoutGroup::childAlignment)
        .Field("spacing", &HorizontalLayoutGroup::spacing)
        .Field("childControlWidth", &HorizontalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &HorizontalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalLayoutGroup::childForceExpandHeight);
}

void VerticalLayoutGroup::Describe(Class<VerticalLayoutGroup>& a_class)
{
    a_class.Field("padding", &VerticalLayoutGroup::padding)
        .Field("childAlignment", &VerticalLayoutGroup::childAlignment)
        .Field("spacing", &VerticalLayoutGroup::spacing)
        .Field("childControlWidth", &VerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &VerticalLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &VerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &VerticalLayoutGroup::childForceExpandHeight);
}

// ---- Grid ----

void GridLayoutGroup::Describe(Class<GridLayoutGroup>& a_class)
{
    a_class.Field("padding", &GridLayoutGroup::padding)
        .Field("childAlignment", &GridLayoutGroup::childAlignment)
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

namespace
{

// Rounds up for a count of zero or more and a positive divisor: 7 by 3 gives 3, and 0 gives 0.
int CeilDivide(int a_count, int a_by)
{
    return (a_count + a_by - 1) / a_by;
}

// Three cells of 100 with spacing 10 span 320. No cells span 0; without the check the formula
// would yield minus one spacing.
float Span(int a_cells, float a_cell, float a_spacing)
{
    return a_cells > 0 ? static_cast<float>(a_cells) * a_cell + static_cast<float>(a_cells - 1) * a_spacing : 0;
}

} // namespace

Int2 GridLayoutGroup::CellCounts() const
{
    // Reads m_children, so CollectChildren must run first. Both results are at least 1, because
    // SetLayout divides by them.
    const int count = static_cast<int>(m_children.size());
    const int fixed = std::max(constraintCount, 1);
    int columns = 1;
    if (constraint == EGridConstraint::FixedColumnCount)
        columns = fixed;
    else if (constraint == EGridConstraint::FixedRowCount)
        columns = std::max(CeilDivide(count, fixed), 1);
    else
    {
        // One spacing is added to the width because n cells have only n - 1 gaps: cells of 100
        // with spacing 10 fit three times in 320, as 330 / 110 = 3.
        const float width = OwnRect().Size().x - PaddingOn(0);
        // The small allowance keeps a width of exactly n cells from losing a column to rounding.
        columns = std::max(ToInt((width + spacing.x + 0.001f) / (cellSize.x + spacing.x)), 1);
    }
    // A fixed row count stands even when there are too few children to fill those rows.
    const int rows = constraint == EGridConstraint::FixedRowCount ? fixed : std::max(CeilDivide(count, columns), 1);
    return {columns, rows};
}

void GridLayoutGroup::CalculateLayout(int a_axis)
{
    CollectChildren();
    const int count = static_cast<int>(m_children.size());
    LayoutSizes total;
    if (a_axis == 0)
    {
        // The width is not known yet on this axis, so a flexible grid asks for at least one column
        // and prefers a roughly square block: 7 children have a root of about 2.65, so 3 columns.
        int minColumns = 1;
        int preferredColumns = std::max(ToInt(std::ceil(std::sqrt(static_cast<double>(count)))), 1);
        if (constraint == EGridConstraint::FixedColumnCount)
            minColumns = preferredColumns = std::max(constraintCount, 1);
        else if (constraint == EGridConstraint::FixedRowCount)
            minColumns = preferredColumns = std::max(CeilDivide(count, std::max(constraintCount, 1)), 1);
        total.min = Span(minColumns, cellSize.x, spacing.x) + PaddingOn(0);
        total.preferred = Span(preferredColumns, cellSize.x, spacing.x) + PaddingOn(0);
    }
    else
    {
        // The rows follow from the current width, so x must already be set. An empty grid bypasses
        // CellCounts, which would report one row, and asks for its padding alone.
        const int rows = count > 0 ? CellCounts().y : 0;
        total.min = total.preferred = Span(rows, cellSize.y, spacing.y) + PaddingOn(1);
    }
    m_total[a_axis] = total;
}

void GridLayoutGroup::SetLayout(int a_axis)
{
    CollectChildren();
    // On the x axis the grid's own width is already set, as parents place their children before
    // Set descends. The y axis then sees the same width and arrives at the same cells.
    const Int2 counts = CellCounts();
    const int count = static_cast<int>(m_children.size());
    const Vec2 size = OwnRect().Size();
    // The block actually used: a partly filled last row still spans as many columns as there are children in it.
    const int usedColumns =
        startAxis == EGridAxis::Horizontal ? std::min(counts.x, count) : CeilDivide(count, counts.y);
    const int usedRows = startAxis == EGridAxis::Horizontal ? CeilDivide(count, counts.x) : std::min(counts.y, count);
    const Vec2 block{Span(usedColumns, cellSize.x, spacing.x), Span(usedRows, cellSize.y, spacing.y)};
    // Measured from the top left corner of the group. The y fraction counts from the bottom, so it
    // is inverted: an upper alignment gives 1 and leaves only the top padding.
    const Vec2 start{padding.left + (size.x - PaddingOn(0) - block.x) * AlignmentFraction(0),
                     padding.top + (size.y - PaddingOn(1) - block.y) * (1 - AlignmentFraction(1))};
    const bool fromRight = startCorner == EGridCorner::UpperRight || startCorner == EGridCorner::LowerRight;
    const bool fromBottom = startCorner == EGridCorner::LowerLeft || startCorner == EGridCorner::LowerRight;

    for (int i = 0; i < count; ++i)
    {
        // Filling along rows with 3 columns puts child 4 in column 1 of row 1; filling along
        // columns with 3 rows puts it in the same cell by the opposite operations.
        int column = startAxis == EGridAxis::Horizontal ? i % counts.x : i / counts.y;
        int row = startAxis == EGridAxis::Horizontal ? i / counts.x : i % counts.y;
        // Mirrored within the used block rather than the whole grid: two children in a row made
        // for five columns take columns 1 and 0, so alignment still governs where the block sits.
        if (fromRight)
            column = usedColumns - 1 - column;
        if (fromBottom)
            row = usedRows - 1 - row;
        RectTransform& child = *m_children[static_cast<size_t>(i)];
        if (a_axis == 0)
            child.PlaceInParent(0, start.x + static_cast<float>(column) * (cellSize.x + spacing.x), cellSize.x);
        else
        {
            // PlaceInParent wants the inset from the bottom: in a height of 300, a cell of 100
            // that starts 10 from the top gets 190.
            const float fromTop = start.y + static_cast<float>(row) * (cellSize.y + spacing.y);
            child.PlaceInParent(1, size.y - fromTop - cellSize.y, cellSize.y);
        }
    }
}

// ---- Fitter and the pass ----

void ContentSizeFitter::Describe(Class<ContentSizeFitter>& a_class)
{
    a_class.Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

void ContentSizeFitter::SetLayout(int a_axis)
{
    const EFitMode mode = a_axis == 0 ? horizontalFit : verticalFit;
    if (mode == EFitMode::Unconstrained)
        return;
    // Only objects with a RectTransform get here, since Set tests for one before it looks for
    // fitters.
    auto& rect = static_cast<RectTransform&>(GetTransform());
    // For a fitter beside a group this includes the group's fresh m_total, which is how a list
    // grows with its items.
    const LayoutSizes sizes = GetLayoutSizes(rect, a_axis);
    rect.SetSize(a_axis, mode == EFitMode::MinSize ? sizes.min : sizes.preferred);
}

namespace
{

void Calculate(Transform& a_transform, int a_axis)
{
    // Children go first because a group's total is built from its children's totals. Inactive
    // children are skipped with everything below them.
    for (Transform* child : a_transform.Children())
        if (child->GetObject().ActiveInHierarchy())
            Calculate(*child, a_axis);
    // Checked after the recursion, so groups beneath a plain Transform are still worked out.
    if (!dynamic_cast<RectTransform*>(&a_transform))
        return;
    for (const auto& component : a_transform.GetObject().Components())
        if (auto* group = dynamic_cast<LayoutGroup*>(component.get()); group && group->Enabled())
            group->CalculateLayout(a_axis);
}

void Set(Transform& a_transform, int a_axis)
{
    if (dynamic_cast<RectTransform*>(&a_transform))
    {
        // The object sizes itself before it places its children.
        for (const auto& component : a_transform.GetObject().Components())
            if (auto* fitter = dynamic_cast<ContentSizeFitter*>(component.get()); fitter && fitter->Enabled())
                fitter->SetLayout(a_axis);
        // Groups run before the descent because a nested group lays out its children inside the
        // size that it receives here.
        for (const auto& component : a_transform.GetObject().Components())
            if (auto* group = dynamic_cast<LayoutGroup*>(component.get()); group && group->Enabled())
                group->SetLayout(a_axis);
    }
    for (Transform* child : a_transform.Children())
        if (child->GetObject().ActiveInHierarchy())
            Set(*child, a_axis);
}

} // namespace

void RunLayout(RectTransform& a_root)
{
    // The axes must not be merged or swapped: a wrapped label's height and a flexible grid's row
    // count depend on widths that the x round has just set.
    for (int axis = 0; axis < 2; ++axis)
    {
        Calculate(a_root, axis);
        Set(a_root, axis);
    }
}

} // namespace engine
