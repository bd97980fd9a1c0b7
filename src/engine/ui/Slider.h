#pragma once

#include "engine/ui/Selectable.h"

namespace engine
{

class RectTransform;

enum class ESliderDirection : uint8_t
{
    LeftToRight,
    RightToLeft,
    BottomToTop,
    TopToBottom,
};

/// A value between two bounds, set by pressing or dragging along the slider. The fill rectangle stretches from the
/// start to the value and the handle sits at the value; both move by their anchors inside their parents.
class Slider : public Selectable, public IDragHandler, public IBeginDragHandler
{
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    ESliderDirection direction = ESliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    CallbackOf<float> onValueChanged;

    float Value() const { return m_value; }
    /// Clamped to the bounds (and rounded for whole numbers); notifies onValueChanged when it changes.
    void SetValue(float a_value);
    float NormalizedValue() const;
    void SetNormalizedValue(float a_fraction) { SetValue(minValue + (maxValue - minValue) * Clamp01(a_fraction)); }

    void OnPointerDown(PointerEventData& a_event) override;
    void OnBeginDrag(PointerEventData& a_event) override;
    void OnDrag(PointerEventData& a_event) override;
    void OnEnable() override;

    static void Describe(Class<Slider>& a_class);

private:
    float Limit(float a_value) const;
    void ShowValue();
    void FollowPointer(Vec2 a_screenPoint);

    float m_value = 0;
};

} // namespace engine
