/*
 * Colours a row of stars by rating and keeps the rating for later reading.
 */
#include "core/widgets/UIRate.h"

#include "engine/scene/Object.h"
#include "engine/ui/Image.h"

namespace morvale
{

void UIRate::Describe(engine::Class<UIRate>& a_class)
{
    a_class.Field("rates", &UIRate::rates).Operation("SetValue", &UIRate::SetValue);
}

void UIRate::SetValue(int32_t a_value)
{
    m_value = a_value;
    // Rating 3 lights indices 0 to 2; zero or less lights none.
    for (size_t i = 0; i < rates.size(); ++i)
        if (engine::Image* star = rates[i].Get())
            star->color = static_cast<int64_t>(i) < a_value ? STAR_ON : STAR_OFF;
}

} // namespace morvale
