/*
 * Moves the flip from the click to the press: the press goes through the base click handler, and
 * the real click does nothing.
 */
#include "core/widgets/ToggleExtend.h"

namespace morvale
{

void ToggleExtend::OnPointerDown(engine::PointerEventData& a_event)
{
    engine::Selectable::OnPointerDown(a_event);
    engine::Toggle::OnPointerClick(a_event);
    if (OnPointerClickExtendAction)
        OnPointerClickExtendAction(a_event);
    if (OnPointerDownAction)
        OnPointerDownAction(a_event);
}

// Left to the base class, this click would flip the toggle back.
void ToggleExtend::OnPointerClick(engine::PointerEventData&) {}

void ToggleExtend::OnPointerUp(engine::PointerEventData& a_event)
{
    engine::Selectable::OnPointerUp(a_event);
    if (OnPointerUpAction)
        OnPointerUpAction(a_event);
}

} // namespace morvale
