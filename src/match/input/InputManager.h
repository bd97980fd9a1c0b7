#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/ui/UIEvents.h"

#include <cstdint>

namespace morvale
{

/// Turns the UI's pointer events and the raw list of touches into the gestures of the battlefield: drags, single and
/// double clicks, and two-finger pinches. It only counts, times and measures; the camera, the match state and the
/// hand's cards listen to its events. One lives on the root object for the whole process. Hand cards forward their
/// own drags to OnBeginDrag, OnDrag and OnEndDrag, so drags that start on a card are counted too.
class InputManager : public engine::Component,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler,
                     public engine::IPointerClickHandler,
                     public engine::IPointerDownHandler,
                     public engine::IPointerEnterHandler,
                     public engine::IPointerExitHandler,
                     public engine::IPointerUpHandler
{
public:
    /// Seconds: a click sooner than this after the previous accepted one is a double click.
    static constexpr float DOUBLE_CLICK_DELAY = 0.2f;
    /// Pixels: the change of finger distance over one frame that starts a pinch must be larger than this.
    static constexpr float PINCH_THRESHOLD = 10;
    /// Seconds: the click timer at start-up, so that the first click is a single one.
    static constexpr float INITIAL_CLICK_DELTA = 99;

    engine::Event<engine::PointerEventData&> OnBeginDragAction;
    engine::Event<engine::PointerEventData&> OnDragAction;
    engine::Event<engine::PointerEventData&> OnEndDragAction;
    /// Change of the distance between the two fingers since the previous frame, in pixels; positive: fingers apart.
    engine::Event<float> OnBeginPinchAction;
    engine::Event<float> OnPinchAction;
    /// With two fingers still down, the last change of distance; 0 once a finger has lifted.
    engine::Event<float> OnEndPinchAction;
    engine::Event<engine::PointerEventData&> OnPointerClickAction;
    engine::Event<engine::PointerEventData&> OnPointerDoubleClickAction;
    engine::Event<engine::PointerEventData&> OnPointerDownAction;
    engine::Event<engine::PointerEventData&> OnPointerEnterAction;
    engine::Event<engine::PointerEventData&> OnPointerExitAction;
    engine::Event<engine::PointerEventData&> OnPointerUpAction;

    /// Some drag is under way (several may be: a card and the map, or two fingers).
    bool IsDragging() const { return m_isDragging > 0; }
    bool IsPinching() const { return m_isPinching; }
    /// Fingers on the screen now.
    int NbTouch() const;
    /// Off freezes pinch tracking; switching it off during a pinch ends the pinch first.
    void SetAllowPinch(bool a_value);

    void OnBeginDrag(engine::PointerEventData& a_event) override;
    void OnDrag(engine::PointerEventData& a_event) override;
    void OnEndDrag(engine::PointerEventData& a_event) override;
    void OnPointerClick(engine::PointerEventData& a_event) override;
    void OnPointerDown(engine::PointerEventData& a_event) override;
    void OnPointerEnter(engine::PointerEventData& a_event) override;
    void OnPointerExit(engine::PointerEventData& a_event) override;
    void OnPointerUp(engine::PointerEventData& a_event) override;

    void OnBeginPinch(float a_value);
    void OnPinch(float a_value);
    void OnEndPinch(float a_value);
    void OnPointerDoubleClick(engine::PointerEventData& a_event);

    /// Pinch tracking, then the click timer.
    void Update() override;
    /// Measures the last two touches of the list and starts, steps or ends a pinch.
    void UpdatePinch();

    static void Describe(engine::Class<InputManager>& a_class);

private:
    /// Distance in pixels between the last two touches, or a negative value when fewer than two are down.
    static float CurrentPinchDistance();

    /// A count of drags under way, not a flag.
    int32_t m_isDragging = 0;
    bool m_isPinching = false;
    /// Seconds since the last accepted click.
    float m_lastClickDelta = INITIAL_CLICK_DELTA;
    /// Pixels, measured on the previous frame; -1 when none was.
    float m_lastPinchDist = -1;
    bool m_allowPinch = true;
};

} // namespace morvale
