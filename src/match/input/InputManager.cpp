/*
 * Tracks drags, clicks and pinches, and raises an event for each change. Pinches are measured from
 * the touch list once per frame, while drags and clicks arrive as pointer callbacks. The two sides
 * meet in shared state: a pinch keeps new drags from starting, and either gesture suppresses
 * clicks. State changes before the matching event is raised, so a listener asking IsDragging or
 * IsPinching gets the new answer.
 */
#include "match/input/InputManager.h"

#include "engine/platform/Clock.h"
#include "engine/platform/Input.h"

#include <cmath>

namespace morvale
{

void InputManager::Describe(engine::Class<InputManager>& a_class)
{
    a_class.Operation("SetAllowPinch", &InputManager::SetAllowPinch);
}

int InputManager::NbTouch() const
{
    return engine::Input::Exists() ? static_cast<int>(engine::Input::Get().Touches().size()) : 0;
}

float InputManager::CurrentPinchDistance()
{
    // A real distance can't be negative, so -1 tells the callers that there is no pair to measure.
    if (!engine::Input::Exists())
        return -1;
    const auto& touches = engine::Input::Get().Touches();
    if (touches.size() < 2)
        return -1;
    // With three or more fingers down the earlier ones are ignored.
    const size_t count = touches.size();
    return glm::distance(touches[count - 2].position, touches[count - 1].position);
}

void InputManager::Update()
{
    UpdatePinch();
    m_lastClickDelta += engine::Clock::Get().DeltaTime();
}

void InputManager::UpdatePinch()
{
    if (!m_allowPinch)
        return;
    const float distance = CurrentPinchDistance();
    if (distance < 0)
    {
        // A finger has lifted, so there is no distance to compare and the pinch ends with a change
        // of 0.
        if (m_isPinching)
            OnEndPinch(0);
        m_lastPinchDist = -1;
        return;
    }
    // Consecutive frames are compared, not the distance at the start of the gesture.
    const float delta = distance - m_lastPinchDist;
    // A pinch starts only on a jump above the threshold: 100 to 112 pixels begins one with 12.
    // After that any change is passed on, so 112 to 115 sends 3.
    if (m_isPinching)
        OnPinch(delta);
    else if (m_lastPinchDist > 0 && std::abs(delta) > PINCH_THRESHOLD)
        OnBeginPinch(delta);
    m_lastPinchDist = distance;
}

void InputManager::SetAllowPinch(bool a_value)
{
    // The pinch must end here, because UpdatePinch returns at once when pinching is off and would
    // leave m_isPinching set, blocking drags and clicks.
    if (!a_value && m_isPinching)
    {
        const float distance = CurrentPinchDistance();
        OnEndPinch(distance < 0 ? 0 : distance - m_lastPinchDist);
    }
    m_allowPinch = a_value;
}

void InputManager::OnBeginPinch(float a_value)
{
    m_isPinching = true;
    OnBeginPinchAction.Raise(a_value);
}

void InputManager::OnPinch(float a_value)
{
    OnPinchAction.Raise(a_value);
}

void InputManager::OnEndPinch(float a_value)
{
    m_isPinching = false;
    OnEndPinchAction.Raise(a_value);
}

void InputManager::OnBeginDrag(engine::PointerEventData& a_event)
{
    // A drag refused here isn't counted, so with no other drag under way its later moves and end
    // are dropped as well.
    if (m_isPinching)
        return;
    ++m_isDragging;
    OnBeginDragAction.Raise(a_event);
}

void InputManager::OnDrag(engine::PointerEventData& a_event)
{
    if (m_isDragging > 0)
        OnDragAction.Raise(a_event);
}

void InputManager::OnEndDrag(engine::PointerEventData& a_event)
{
    // Ignoring an end that has no counted start keeps the count from going below 0.
    if (m_isDragging <= 0)
        return;
    --m_isDragging;
    OnEndDragAction.Raise(a_event);
}

void InputManager::OnPointerClick(engine::PointerEventData& a_event)
{
    // A tap during a drag or a pinch is part of that gesture: the click timer runs on.
    if (m_isDragging > 0 || m_isPinching)
        return;
    // The first tap of the pair has already raised a single click, as nothing waits to see whether
    // a second one follows.
    if (m_lastClickDelta < DOUBLE_CLICK_DELAY)
    {
        OnPointerDoubleClick(a_event);
        // The timer restarts here too, so a third tap within the delay is another double click.
        m_lastClickDelta = 0;
        return;
    }
    m_lastClickDelta = 0;
    OnPointerClickAction.Raise(a_event);
}

void InputManager::OnPointerDoubleClick(engine::PointerEventData& a_event)
{
    OnPointerDoubleClickAction.Raise(a_event);
}

void InputManager::OnPointerDown(engine::PointerEventData& a_event)
{
    OnPointerDownAction.Raise(a_event);
}

void InputManager::OnPointerEnter(engine::PointerEventData& a_event)
{
    OnPointerEnterAction.Raise(a_event);
}

void InputManager::OnPointerExit(engine::PointerEventData& a_event)
{
    OnPointerExitAction.Raise(a_event);
}

void InputManager::OnPointerUp(engine::PointerEventData& a_event)
{
    OnPointerUpAction.Raise(a_event);
}

} // namespace morvale
