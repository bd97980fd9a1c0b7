#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Callback.h"
#include "engine/ui/UIEvents.h"

namespace engine
{

class RectTransform;

enum class EMovementType : uint8_t
{
    Unrestricted,
    /// Content may be pulled past its ends and springs back.
    Elastic,
    /// Content stops at its ends.
    Clamped,
};

/// Moves a content rectangle inside a viewport by dragging, with inertia after release and a wheel. Other components
/// that receive a drag they do not want (a card in a list) pass it on by calling OnBeginDrag, OnDrag and OnEndDrag.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler
{
public:
    Ref<RectTransform> content;
    /// None: the scroll rectangle's own.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    EMovementType movementType = EMovementType::Elastic;
    /// Seconds that content pulled past an end takes to spring back.
    float elasticity = 0.1f;
    bool inertia = true;
    /// The part of its speed that released content keeps after one second.
    float decelerationRate = 0.135f;
    /// Canvas units per unit of wheel movement.
    float scrollSensitivity = 20;
    CallbackOf<Vec2> onValueChanged;

    /// 0 to 1 per axis: 0 shows the content's left or bottom end.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 a_position);
    /// Canvas units per second.
    Vec2 Velocity() const { return m_velocity; }
    void StopMovement() { m_velocity = {}; }
    bool Dragging() const { return m_dragging; }

    void OnBeginDrag(PointerEventData& a_event) override;
    void OnDrag(PointerEventData& a_event) override;
    void OnEndDrag(PointerEventData& a_event) override;
    void OnScroll(PointerEventData& a_event) override;
    void LateUpdate() override;
    void OnDisable() override;

    static void Describe(Class<ScrollRect>& a_class);

private:
    RectTransform& View() const;
    Box ContentBounds() const;
    /// How far content moved by a_delta would have to go back to sit inside the view.
    Vec2 OffsetOutside(Vec2 a_delta) const;
    Vec2 ViewPoint(Vec2 a_screenPoint) const;
    void SetContentPosition(Vec2 a_position);
    void NotifyIfMoved();

    bool m_dragging = false;
    Vec2 m_pointerStart{};
    Vec2 m_contentStart{};
    Vec2 m_velocity{};
    Vec2 m_previousPosition{};
    Vec2 m_notified{-1, -1};
};

} // namespace engine
