#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace engine
{
class ScrollRect;
}

namespace morvale
{

/// A gear that turns with a scroll view; its factor scales the turn (negative turns it the other way).
class GearData : public engine::Component
{
public:
    float spinFactor = 1;

    static void Describe(engine::Class<GearData>& a_class) { a_class.Field("spinFactor", &GearData::spinFactor); }
};

/// Turns decorative gears as a scroll view scrolls: each gear's angle, in degrees, is the horizontal scroll position
/// times its factor times the content's horizontal size delta.
class SpinningScrollGears : public engine::Component
{
public:
    engine::Ref<engine::ScrollRect> scrollrect;
    std::vector<engine::Ref<GearData>> gears;

    /// a_position: the scroll position, 0 to 1 on each axis.
    void OnScrollValueChange(engine::Vec2 a_position);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Class<SpinningScrollGears>& a_class);
};

} // namespace morvale
