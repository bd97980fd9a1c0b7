/*
 * Writes a number into a label as text, with one overload for whole numbers and one for floats.
 */
#include "core/widgets/SliderValue.h"

#include "engine/scene/Object.h"
#include "engine/ui/Label.h"

#include <fmt/format.h>

namespace morvale
{

void SliderValue::Describe(engine::Class<SliderValue>& a_class)
{
    // Each operation is bound to a wrapper with a name of its own, because SetValue is overloaded;
    // the operation "SetValue" takes the float form.
    a_class.Field("valueText", &SliderValue::valueText)
        .Operation("SetValue", &SliderValue::SetFloatValue)
        .Operation("SetIntValue", &SliderValue::SetIntValue);
}

void SliderValue::SetValue(int32_t a_value)
{
    if (engine::Label* label = valueText.Get())
        label->SetText(std::to_string(a_value));
}

void SliderValue::SetValue(float a_value)
{
    if (engine::Label* label = valueText.Get())
        label->SetText(fmt::format("{}", a_value));
}

} // namespace morvale
