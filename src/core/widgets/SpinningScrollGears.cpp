/*
 * Listens to a scroll view while enabled and sets the angle of its gears from the scroll position.
 * The angle is computed anew from the position rather than added up, so scrolling back brings a
 * gear back to its earlier angle. OnEnable and OnDisable must name the same listener for the
 * removal to match.
 */
#include "core/widgets/SpinningScrollGears.h"

#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace morvale
{

void SpinningScrollGears::Describe(engine::Class<SpinningScrollGears>& a_class)
{
    a_class.Field("scrollrect", &SpinningScrollGears::scrollrect).Field("gears", &SpinningScrollGears::gears);
}

void SpinningScrollGears::OnEnable()
{
    if (engine::ScrollRect* scroll = scrollrect.Get())
        scroll->onValueChanged.AddListener(this, &SpinningScrollGears::OnScrollValueChange);
}

void SpinningScrollGears::OnDisable()
{
    if (engine::ScrollRect* scroll = scrollrect.Get())
        scroll->onValueChanged.RemoveListener(this, &SpinningScrollGears::OnScrollValueChange);
}

void SpinningScrollGears::OnScrollValueChange(engine::Vec2 a_position)
{
    const engine::ScrollRect* scroll = scrollrect.Get();
    const engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (!content)
        return;
    const float contentWidth = content->SizeDelta().x;
    for (const auto& gear : gears)
        if (GearData* data = gear.Get())
        {
            engine::Transform& transform = data->GetTransform();
            const engine::Vec3 euler = transform.LocalEuler();
            // Only the z angle is driven. Position 0.5, factor 0.1 and a size delta of 1000 give
            // 50 degrees.
            transform.SetLocalEuler({euler.x, euler.y, a_position.x * data->spinFactor * contentWidth});
        }
}

} // namespace morvale
