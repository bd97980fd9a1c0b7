/*
 * Fits square cells to a measured width by dividing it by the column count for the screen. Start
 * makes the first pass, and LateUpdate repeats it only when the rectangle differs from the size
 * stored by the last one.
 */
#include "core/widgets/FlexibleGridLayout.h"

#include "engine/scene/Object.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace morvale
{

void FlexibleGridLayout::Describe(engine::Class<FlexibleGridLayout>& a_class)
{
    a_class.Field("gridRectTrsf", &FlexibleGridLayout::gridRectTrsf)
        .Field("gridLayoutGroup", &FlexibleGridLayout::gridLayoutGroup)
        .Field("gridConstrainCount", &FlexibleGridLayout::gridConstrainCount);
}

void FlexibleGridLayout::ResizeCells()
{
    engine::GridLayoutGroup* grid = gridLayoutGroup.Get();
    const engine::RectTransform* measured = gridRectTrsf.Get();
    if (!grid || !measured)
        return;
    grid->constraint = engine::EGridConstraint::FixedColumnCount;
    grid->constraintCount = gridConstrainCount.GetValue();
    // Stored before the count is checked, so that a count of 0 does not bring LateUpdate back here
    // on every frame.
    m_measuredSize = measured->Size();
    // A count of 0 or less from the scene would divide by zero; it leaves the cells as they are.
    if (grid->constraintCount <= 0)
        return;
    // A width of 600 with 4 columns gives cells of 150 by 150.
    const float side = m_measuredSize.x / static_cast<float>(grid->constraintCount);
    grid->cellSize = {side, side};
    engine::MarkLayoutDirty(grid->GetTransform());
}

void FlexibleGridLayout::Start()
{
    ResizeCells();
}

void FlexibleGridLayout::LateUpdate()
{
    if (const engine::RectTransform* measured = gridRectTrsf.Get(); measured && measured->Size() != m_measuredSize)
        ResizeCells();
}

} // namespace morvale
