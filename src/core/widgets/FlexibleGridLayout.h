#pragma once

#include "core/util/ScreenRatioValue.h"
#include "engine/scene/Component.h"

namespace engine
{
class GridLayoutGroup;
class RectTransform;
} // namespace engine

namespace morvale
{

/// Drives a grid of square cells whose column count follows the screen's shape: the cells share the width of a
/// measured rectangle, at the first frame and whenever that rectangle's size changes.
class FlexibleGridLayout : public engine::Component
{
public:
    engine::Ref<engine::RectTransform> gridRectTrsf;
    engine::Ref<engine::GridLayoutGroup> gridLayoutGroup;
    /// Columns by screen ratio.
    IntByScreenRatio gridConstrainCount;

    void ResizeCells();

    void Start() override;
    /// Before the frame's layout pass, so that new cell sizes are laid out in the same frame.
    void LateUpdate() override;

    static void Describe(engine::Class<FlexibleGridLayout>& a_class);

private:
    engine::Vec2 m_measuredSize{-1, -1};
};

} // namespace morvale
