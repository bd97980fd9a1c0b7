/*
 * Scrolls a content rectangle by writing its anchored position, driven by drag events, the wheel
 * and a step once per frame. Drags and the wheel only place the content; LateUpdate measures a
 * drag's speed from how far the content went since the last frame, and after release uses that
 * speed to coast, spring back or stop at an end. Both ends are judged in the viewport's own units
 * by OffsetOutside. Listeners hear of a changed normalized position from LateUpdate or straight
 * from SetNormalizedPosition, not from the pointer events.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/platform/Clock.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine
{

namespace
{

/// Below this speed (canvas units per second) released content stops.
constexpr float REST_SPEED = 1;

/// How far content follows a finger that pulls it a_overStretch past an end: less and less the further it goes.
float RubberDelta(float a_overStretch, float a_viewSize)
{
    // A view without size would divide by zero below.
    if (a_viewSize <= 0)
        return 0;
    // Levels off towards a_viewSize and keeps the sign of the pull. In a 100-unit view, a pull of
    // 100 gives (1 - 1 / 1.55) * 100, about 35.5.
    return (1 - 1 / (std::abs(a_overStretch) * 0.55f / a_viewSize + 1)) * a_viewSize * (a_overStretch < 0 ? -1 : 1);
}

/// A critically damped spring towards a_target that takes about a_time seconds.
float SmoothDamp(float a_current, float a_target, float& a_velocity, float a_time, float a_delta)
{
    // The floor keeps omega finite when elasticity is zero; content then snaps back almost at
    // once.
    const float time = std::max(0.0001f, a_time);
    const float omega = 2 / time;
    const float x = omega * a_delta;
    // Approximates exp(-x) and stays between 0 and 1 for any positive x, so a long frame cannot
    // make the spring blow up.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = a_current - a_target;
    const float temp = (a_velocity + omega * change) * a_delta;
    a_velocity = (a_velocity - omega * temp) * decay;
    float result = a_target + (change + temp) * decay;
    // Never overshoot the target.
    if ((a_target - a_current > 0) == (result > a_target))
    {
        result = a_target;
        a_velocity = 0;
    }
    return result;
}

// Returns 0 without a clock, and LateUpdate then moves nothing.
float FrameSeconds()
{
    // UI motion runs on real time, so that it goes on while the game is paused.
    return Clock::Exists() ? Clock::Get().UnscaledDeltaTime() : 0;
}

} // namespace

void ScrollRect::Describe(Class<ScrollRect>& a_class)
{
    a_class.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Field("onValueChanged", &ScrollRect::onValueChanged);
}

RectTransform& ScrollRect::View() const
{
    if (RectTransform* view = viewport.Get())
        return *view;
    // The cast is unchecked: with no viewport set, this object's transform must be a
    // RectTransform.
    return static_cast<RectTransform&>(GetTransform());
}

Vec2 ScrollRect::ViewPoint(Vec2 a_screenPoint) const
{
    return View().InverseTransformPoint(a_screenPoint);
}

// Needs content to be set, which the callers check. Taking all four corners gives an upright box
// in view units even for rotated content.
Box ScrollRect::ContentBounds() const
{
    const RectTransform& view = View();
    const auto corners = content->WorldCorners();
    Box bounds{view.InverseTransformPoint(corners[0]), view.InverseTransformPoint(corners[0])};
    for (const Vec2& corner : corners)
    {
        const Vec2 local = view.InverseTransformPoint(corner);
        bounds.min = glm::min(bounds.min, local);
        bounds.max = glm::max(bounds.max, local);
    }
    return bounds;
}

// Unrestricted content and disabled axes give 0, so callers can add the result without asking for
// the mode first.
Vec2 ScrollRect::OffsetOutside(Vec2 a_delta) const
{
    Vec2 offset{};
    if (movementType == EMovementType::Unrestricted || !content)
        return offset;
    const Box view = View().Rect();
    const Box bounds = ContentBounds();
    const Vec2 pivot = content->Pivot();
    const bool enabled[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis)
    {
        if (!enabled[axis])
            continue;
        float low = bounds.min[axis] + a_delta[axis];
        float high = bounds.max[axis] + a_delta[axis];
        // Content smaller than the view is treated as view-sized around its pivot, so it rests at its pivot's side.
        const float shortfall = view.Size()[axis] - (high - low);
        // With a view from 0 to 100, content from 0 to 60 and pivot 1, the shortfall of 40 widens
        // the span to -40..60. The offset is then 40, and the content rests at 40..100, against
        // the top or right.
        if (shortfall > 0)
        {
            low -= shortfall * pivot[axis];
            high += shortfall * (1 - pivot[axis]);
        }
        // At most one side can apply: the span is now at least as long as the view, so a gap at
        // the low end means the high end is covered.
        if (low > view.min[axis])
            offset[axis] = view.min[axis] - low;
        else if (high < view.max[axis])
            offset[axis] = view.max[axis] - high;
    }
    return offset;
}

// Every move this class makes goes through here, so a locked axis stays put whatever the caller
// worked out.
void ScrollRect::SetContentPosition(Vec2 a_position)
{
    const Vec2 current = content->AnchoredPosition();
    if (!horizontal)
        a_position.x = current.x;
    if (!vertical)
        a_position.y = current.y;
    content->SetAnchoredPosition(a_position);
}

void ScrollRect::OnBeginDrag(PointerEventData& a_event)
{
    if (!IsActiveAndEnabled() || !content)
        return;
    m_dragging = true;
    m_velocity = {};
    // From where the press began, so that the distance before the drag was recognised is not lost.
    m_pointerStart = ViewPoint(a_event.pressPosition);
    m_contentStart = content->AnchoredPosition();
    // Movement from before the drag must not count towards its measured speed.
    m_previousPosition = m_contentStart;
}

void ScrollRect::OnDrag(PointerEventData& a_event)
{
    if (!m_dragging || !content)
        return;
    // Worked out from the start of the drag, not added up per event, so corrections at an end do
    // not pile up and the content stays under the finger when it comes back.
    Vec2 position = m_contentStart + (ViewPoint(a_event.position) - m_pointerStart);
    const Vec2 offset = OffsetOutside(position - content->AnchoredPosition());
    // Puts the content exactly at its end; Elastic then lets it out again by the damped distance.
    // Pulled 100 past the low end of a 100-unit view, offset is -100 and RubberDelta about -35.5,
    // which leaves a gap of 35.5.
    position += offset;
    if (movementType == EMovementType::Elastic)
    {
        const Vec2 viewSize = View().Size();
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0)
                position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&)
{
    // m_velocity is kept, so the next LateUpdate carries on from the drag's speed.
    m_dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& a_event)
{
    if (!IsActiveAndEnabled() || !content)
        return;
    Vec2 delta = a_event.scrollDelta * scrollSensitivity;
    // Wheel up shows what lies above: the content moves down.
    if (!vertical)
        delta = {delta.y, 0};
    Vec2 position = content->AnchoredPosition() - delta;
    // The whole offset is added back, so the wheel stops at the ends even in Elastic mode.
    position += OffsetOutside(position - content->AnchoredPosition());
    SetContentPosition(position);
    a_event.Use();
}

void ScrollRect::LateUpdate()
{
    if (!content)
        return;
    const float delta = FrameSeconds();
    const Vec2 position = content->AnchoredPosition();
    if (!m_dragging && delta > 0)
    {
        // A zero delta asks how far the content is outside right now.
        const Vec2 offset = OffsetOutside({});
        if (offset != Vec2{} || m_velocity != Vec2{})
        {
            Vec2 next = position;
            for (int axis = 0; axis < 2; ++axis)
            {
                // Each axis is handled by itself: one may spring back while the other still
                // coasts.
                if (movementType == EMovementType::Elastic && offset[axis] != 0)
                {
                    float speed = m_velocity[axis];
                    // position plus offset is the nearest end. The speed is passed in and out, so
                    // the spring takes over the speed of release.
                    next[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, delta);
                    m_velocity[axis] = std::abs(speed) < REST_SPEED ? 0 : speed;
                }
                else if (inertia)
                {
                    // The power of the frame time makes the slowdown independent of the frame
                    // rate: at 0.135, a speed of 1000 drops to about 367 in half a second.
                    m_velocity[axis] *= std::pow(decelerationRate, delta);
                    if (std::abs(m_velocity[axis]) < REST_SPEED)
                        m_velocity[axis] = 0;
                    next[axis] += m_velocity[axis] * delta;
                }
                else
                    m_velocity[axis] = 0;
            }
            if (movementType == EMovementType::Clamped)
            {
                // Tests the planned position before it is applied, so the content is not shown
                // past its end. Only the axis that hit an end loses its speed.
                const Vec2 back = OffsetOutside(next - position);
                next += back;
                for (int axis = 0; axis < 2; ++axis)
                    if (back[axis] != 0)
                        m_velocity[axis] = 0;
            }
            SetContentPosition(next);
        }
    }
    if (m_dragging && inertia && delta > 0)
    {
        // position holds what the drag events did since the last LateUpdate. Blending evens out
        // jumpy events: a frame of 0.02 seconds takes a fifth of the new speed, one of 0.1 seconds
        // or more takes all of it.
        const Vec2 measured = (position - m_previousPosition) / delta;
        m_velocity = glm::mix(m_velocity, measured, std::min(delta * 10, 1.0f));
    }
    // Read again because the step above may have moved the content.
    m_previousPosition = content->AnchoredPosition();
    NotifyIfMoved();
}

void ScrollRect::OnDisable()
{
    m_dragging = false;
    m_velocity = {};
}

Vec2 ScrollRect::NormalizedPosition() const
{
    if (!content)
        return {};
    const Box view = View().Rect();
    const Box bounds = ContentBounds();
    Vec2 normalized{};
    for (int axis = 0; axis < 2; ++axis)
    {
        const float room = bounds.Size()[axis] - view.Size()[axis];
        // Not clamped: content pulled past an end gives values outside 0 to 1. With a view from 0
        // to 100 and content from -50 to 250, room is 200 and the result 0.25.
        normalized[axis] = room > 0 ? (view.min[axis] - bounds.min[axis]) / room : 0;
    }
    return normalized;
}

void ScrollRect::SetNormalizedPosition(Vec2 a_position)
{
    if (!content)
        return;
    const Box view = View().Rect();
    const Box bounds = ContentBounds();
    Vec2 position = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis)
    {
        const float room = bounds.Size()[axis] - view.Size()[axis];
        if (room <= 0)
            continue;
        // Reverses NormalizedPosition: 0.25 with a room of 200 puts the content's low edge 50
        // below the view's. The move is added as a difference because the anchored position
        // belongs to the pivot, not to the edge.
        const float wantedMin = view.min[axis] - Clamp01(a_position[axis]) * room;
        position[axis] += wantedMin - bounds.min[axis];
    }
    SetContentPosition(position);
    // Leftover speed would carry the content away from the requested place.
    m_velocity = {};
    NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved()
{
    const Vec2 now = NormalizedPosition();
    if (now == m_notified)
        return;
    // Stored before the call, so that if a listener moves the content, the new position is
    // compared with the value just reported.
    m_notified = now;
    onValueChanged.Invoke(now);
}

} // namespace engine
