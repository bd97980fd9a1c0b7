/*
 * Runs the click listeners on the press and then fires the named event, while the click handler is
 * overridden to do nothing so that one tap does not act twice.
 */
#include "core/widgets/ButtonExtend.h"

#include "core/Core.h"
#include "core/events/EventManager.h"
#include "engine/scene/Object.h"

namespace morvale
{

void ButtonExtend::Describe(engine::Class<ButtonExtend>& a_class)
{
    a_class.Field("eventName", &ButtonExtend::eventName)
        .Field("strArg", &ButtonExtend::strArg)
        .Field("intArg", &ButtonExtend::intArg)
        .Field("ftArg", &ButtonExtend::ftArg)
        .Field("objArg", &ButtonExtend::objArg);
}

void ButtonExtend::OnPointerDown(engine::PointerEventData& a_event)
{
    // The base handling also runs for a button that is not interactable; everything after the
    // check is skipped.
    engine::Selectable::OnPointerDown(a_event);
    if (!IsInteractable())
        return;
    a_event.Use();
    onClick.Invoke();
    if (eventName.empty())
        return;
    if (EventManager* events = Core::Instance().eventManager.get())
        events->FireEvent(eventName, EventArgs{strArg, intArg, ftArg, false, {}});
}

void ButtonExtend::OnPointerClick(engine::PointerEventData&) {}

} // namespace morvale
