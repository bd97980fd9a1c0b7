/*
 * Lets the scroll view handle the start of the drag first and then fires the event; without an
 * event manager it only scrolls.
 */
#include "core/widgets/ScrollViewEventHandler.h"

#include "core/Core.h"
#include "core/events/EventManager.h"

namespace morvale
{

void ScrollViewEventHandler::Describe(engine::Class<ScrollViewEventHandler>& a_class)
{
    a_class.Field("OnBeginDragEvent", &ScrollViewEventHandler::OnBeginDragEvent);
}

void ScrollViewEventHandler::OnBeginDrag(engine::PointerEventData& a_event)
{
    engine::ScrollRect::OnBeginDrag(a_event);
    if (EventManager* events = Core::Instance().eventManager.get())
        events->FireEvent(OnBeginDragEvent);
}

} // namespace morvale
