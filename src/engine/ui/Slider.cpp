/*
 * Keeps a number within two bounds and shows it by moving the anchors of a fill and a handle. A
 * press or drag is turned into a fraction along the track, then into a value through
 * SetNormalizedValue and SetValue, which limits it, updates the rectangles and notifies. OnEnable
 * limits and shows the stored value without notifying.
 */
#include "engine/ui/Slider.h"

#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine
{

void Slider::Describe(Class<Slider>& a_class)
{
    a_class.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::m_value)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Operation("SetValue", &Slider::SetValue);
}

float Slider::Limit(float a_value) const
{
    // The bounds may be given in reverse, and std::clamp requires low not to exceed high.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    // NaN and both infinities become the lower bound, since NaN would pass through the clamp.
    float value = std::isfinite(a_value) ? std::clamp(a_value, low, high) : low;
    if (wholeNumbers)
        value = std::round(value);
    return value;
}

void Slider::SetValue(float a_value)
{
    const float value = Limit(a_value);
    // Compared after limiting, so dragging on past an end does not notify again.
    if (value == m_value)
        return;
    m_value = value;
    // The value and the rectangles are up to date before listeners run.
    ShowValue();
    onValueChanged.Invoke(value);
}

float Slider::NormalizedValue() const
{
    // Equal bounds would divide zero by zero. Reversed bounds work: from 10 to 0, a value of 7
    // gives -3 / -10 = 0.3.
    return maxValue == minValue ? 0 : Clamp01((m_value - minValue) / (maxValue - minValue));
}

void Slider::ShowValue()
{
    const int axis = direction == ESliderDirection::LeftToRight || direction == ESliderDirection::RightToLeft ? 0 : 1;
    const bool reversed = direction == ESliderDirection::RightToLeft || direction == ESliderDirection::TopToBottom;
    const float fraction = NormalizedValue();
    if (RectTransform* fill = fillRect.Get())
    {
        Vec2 anchorMin = fill->AnchorMin();
        Vec2 anchorMax = fill->AnchorMax();
        // At a fraction of 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed. Anchors on
        // the other axis are left as they are.
        anchorMin[axis] = reversed ? 1 - fraction : 0;
        anchorMax[axis] = reversed ? 1 : fraction;
        fill->SetAnchors(anchorMin, anchorMax);
    }
    if (RectTransform* handle = handleRect.Get())
    {
        Vec2 anchorMin = handle->AnchorMin();
        Vec2 anchorMax = handle->AnchorMax();
        anchorMin[axis] = anchorMax[axis] = reversed ? 1 - fraction : fraction;
        handle->SetAnchors(anchorMin, anchorMax);
    }
}

void Slider::FollowPointer(Vec2 a_screenPoint)
{
    // The track is the rectangle that the handle (or else the fill) moves in.
    const Transform* trackTransform = &GetTransform();
    if (handleRect && handleRect->Parent())
        trackTransform = handleRect->Parent();
    else if (fillRect && fillRect->Parent())
        trackTransform = fillRect->Parent();
    const auto* track = dynamic_cast<const RectTransform*>(trackTransform);
    if (!track)
        return;
    const int axis = direction == ESliderDirection::LeftToRight || direction == ESliderDirection::RightToLeft ? 0 : 1;
    const bool reversed = direction == ESliderDirection::RightToLeft || direction == ESliderDirection::TopToBottom;
    const Box& rect = track->Rect();
    const float length = rect.Size()[axis];
    if (length <= 0)
        return;
    const Vec2 local = track->InverseTransformPoint(a_screenPoint);
    // On a track from -50 to 150, a local position of 0 gives 50 / 200 = 0.25, or 0.75 when
    // reversed. Points beyond the track count as its ends.
    const float fraction = Clamp01((local[axis] - rect.min[axis]) / length);
    SetNormalizedValue(reversed ? 1 - fraction : fraction);
}

void Slider::OnPointerDown(PointerEventData& a_event)
{
    // The base records and shows the press but returns nothing, so the interactability test is
    // repeated here.
    Selectable::OnPointerDown(a_event);
    if (!IsInteractable())
        return;
    a_event.Use();
    FollowPointer(a_event.position);
}

void Slider::OnBeginDrag(PointerEventData& a_event)
{
    if (IsInteractable())
        FollowPointer(a_event.position);
}

void Slider::OnDrag(PointerEventData& a_event)
{
    if (IsInteractable())
        FollowPointer(a_event.position);
}

void Slider::OnEnable()
{
    Selectable::OnEnable();
    m_value = Limit(m_value);
    ShowValue();
}

} // namespace engine
