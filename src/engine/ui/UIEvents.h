#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerInput.h"

#include <string_view>

namespace engine
{

class Object;

/// What the UI knows of one pointer while it is down (or hovering, for the mouse). The same record is handed to every
/// handler of the pointer's events, from its press to its release.
struct PointerEventData
{
    int pointerId = 0;
    /// Screen pixels from the bottom-left corner.
    Vec2 position{};
    /// Movement since the previous event of this pointer.
    Vec2 delta{};
    Vec2 pressPosition{};
    /// Wheel movement, for scroll events.
    Vec2 scrollDelta{};
    /// The topmost hit graphic's object under the pointer now (the raycast result), or none.
    Ref<Object> pointerCurrent;
    /// The object that took the press (the handler of down, or of click when nothing handles down).
    Ref<Object> pointerPress;
    /// The object that receives the drag events, once one starts.
    Ref<Object> pointerDrag;
    /// The object under the pointer when it went down.
    Ref<Object> pressRaycast;
    /// The object that the pointer is over for enter and exit events.
    Ref<Object> pointerEnter;
    /// The object of the last click, for counting double clicks.
    Ref<Object> lastClicked;
    bool pressed = false;
    bool dragging = false;
    /// Presses in a row on the same object, each within the double-click time of the previous.
    int clickCount = 0;
    /// Real time of the last click, in seconds.
    double clickTime = -1;
    bool eligibleForClick = false;

    /// Marks the event as handled; the UI then reports the input as taken.
    void Use() { m_used = true; }
    bool IsUsed() const { return m_used; }
    void ResetUsed() { m_used = false; }

private:
    bool m_used = false;
};

class IPointerDownHandler
{
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& a_event) = 0;
};

class IPointerUpHandler
{
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& a_event) = 0;
};

class IPointerClickHandler
{
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& a_event) = 0;
};

class IPointerEnterHandler
{
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& a_event) = 0;
};

class IPointerExitHandler
{
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& a_event) = 0;
};

class IBeginDragHandler
{
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& a_event) = 0;
};

/// Implementing this makes an object a drag target: the pointer's drag goes to the nearest one above the press.
class IDragHandler
{
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& a_event) = 0;
};

class IEndDragHandler
{
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& a_event) = 0;
};

class IDropHandler
{
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& a_event) = 0;
};

class IScrollHandler
{
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& a_event) = 0;
};

/// The object that has keyboard focus (a text field). Focus moves with presses.
class IFocusHandler
{
public:
    virtual ~IFocusHandler() = default;
    virtual void OnFocus() = 0;
    virtual void OnBlur() = 0;
    /// UTF-8 text typed or pasted.
    virtual void OnText(std::string_view a_utf8) = 0;
    virtual void OnKey(EKey a_key) = 0;
};

} // namespace engine
