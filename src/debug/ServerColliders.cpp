/*
 * Draws collider outlines and free debug lines through line renderers. One flag for the whole
 * process decides whether the outlines show: its event reaches each registered ServerColliders,
 * which enables or disables the renderers of its list without touching their points. An outline
 * makes its own renderer when it awakes, while a debug line looks up one that its object already
 * has. Wherever points change, Refresh is called after the last of them is written.
 */
#include "debug/ServerColliders.h"

#include "core/Core.h"
#include "core/events/EventManager.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/scene/Class.h"
#include "engine/scene/Object.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace morvale
{

void ServerColliders::Awake()
{
    if (EventManager* events = Core::Instance().eventManager.get())
        events->RegisterEvent(UPDATE_EVENT, this, &ServerColliders::UpdateServerColliders);
}

void ServerColliders::OnDestroy()
{
    // The registration names this object, so it has to end with it. The null test covers a Core
    // that has no event manager at that moment.
    if (EventManager* events = Core::Instance().eventManager.get())
        events->UnregisterEvent(UPDATE_EVENT, this, &ServerColliders::UpdateServerColliders);
}

void ServerColliders::UpdateServerColliders()
{
    // An empty reference, or an outline whose renderer is not there, is skipped and the rest are
    // still switched.
    for (const engine::Ref<DrawCollider2D>& outline : drawColliders)
        if (DrawCollider2D* collider = outline.Get())
            if (engine::LineRenderer* line = collider->line())
                line->SetEnabled(display);
}

void ServerColliders::Describe(engine::Class<ServerColliders>& a_class)
{
    a_class.Field("drawColliders", &ServerColliders::drawColliders)
        .Operation("UpdateServerColliders", &ServerColliders::UpdateServerColliders);
}

void DrawCollider2D::Awake()
{
    engine::LineRenderer& line = GetObject().Add<engine::LineRenderer>();
    // The colour is copied once, so a later change of lineColor does not reach the line.
    line.startColor = lineColor;
    line.endColor = lineColor;
    line.startWidth = LINE_WIDTH;
    line.endWidth = LINE_WIDTH;
    // Points are read in the object's own coordinates, which is what makes the outline follow it.
    line.useWorldSpace = false;
    m_line = &line;
}

void DrawCollider2D::DrawCircle(float a_radius, engine::Vec3 a_offset, int a_step)
{
    engine::LineRenderer* renderer = line();
    if (!renderer)
        return;
    // Cleared before the step count is looked at, so a call with a_step below 1 still removes the
    // old circle.
    renderer->points.clear();
    // A circle of no steps has no points at all; the division below needs at least one.
    for (int i = 0; a_step >= 1 && i <= a_step; ++i)
    {
        // With a_step 4, radius 1 and no offset, i runs from 0 to 4 and gives (1, 0), (0, 1), (-1,
        // 0), (0, -1) and (1, 0) again, up to rounding.
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(a_step);
        renderer->points.emplace_back(a_offset.x + a_radius * std::cos(angle), a_offset.y + a_radius * std::sin(angle));
    }
    // Sine and cosine of a full turn are not exact in floats, so the first point is copied over
    // the last to close the ring. The test also keeps front and back off an empty list.
    if (a_step >= 1)
        renderer->points.back() = renderer->points.front();
    renderer->Refresh();
}

void DrawCollider2D::DrawRectangle(float a_width, float a_height, engine::Vec3 a_offset)
{
    engine::LineRenderer* renderer = line();
    if (!renderer)
        return;
    const float w = a_width / 2;
    const float h = a_height / 2;
    // Drops the depth of the offset. A width of 4 and a height of 2 at no offset give (2, 1), (2,
    // -1), (-2, -1), (-2, 1) and (2, 1).
    const engine::Vec2 offset(a_offset);
    renderer->points = {offset + engine::Vec2{w, h}, offset + engine::Vec2{w, -h}, offset + engine::Vec2{-w, -h},
                        offset + engine::Vec2{-w, h}, offset + engine::Vec2{w, h}};
    renderer->Refresh();
}

void DrawCollider2D::Describe(engine::Class<DrawCollider2D>& a_class)
{
    a_class.Field("lineColor", &DrawCollider2D::lineColor);
}

// Looks the renderer up rather than adding one, and throws through Line when the object has none.
// Points already there are kept except the first, which is replaced.
void DebugLine::Init(engine::Vec2 a_firstPoint)
{
    m_lineRenderer = GetObject().Get<engine::LineRenderer>();
    engine::LineRenderer& line = Line();
    if (line.points.empty())
        line.points.push_back(a_firstPoint);
    else
        line.points[0] = a_firstPoint;
    line.Refresh();
}

// The single way to the renderer for the setters and updates below, so a missing one ends in an
// exception instead of a null dereference.
engine::LineRenderer& DebugLine::Line() const
{
    engine::LineRenderer* line = m_lineRenderer.Get();
    if (!line)
        throw std::logic_error("A debug line is used before Init, or without a line renderer");
    return *line;
}

namespace
{
// Maps 0 to 255 onto 0 to 1, fully opaque: (255, 51, 0) becomes (1, 0.2, 0, 1).
engine::Color FromBytes(uint8_t a_r, uint8_t a_g, uint8_t a_b)
{
    return {static_cast<float>(a_r) / 255.0f, static_cast<float>(a_g) / 255.0f, static_cast<float>(a_b) / 255.0f, 1};
}
} // namespace

void DebugLine::SetStartColor(uint8_t a_r, uint8_t a_g, uint8_t a_b)
{
    SetStartColor(FromBytes(a_r, a_g, a_b));
}

void DebugLine::SetEndColor(uint8_t a_r, uint8_t a_g, uint8_t a_b)
{
    SetEndColor(FromBytes(a_r, a_g, a_b));
}

void DebugLine::SetStartColor(engine::Color a_color)
{
    Line().startColor = a_color;
}

void DebugLine::SetEndColor(engine::Color a_color)
{
    Line().endColor = a_color;
}

void DebugLine::SetColors(engine::Color a_startColor, engine::Color a_endColor)
{
    SetStartColor(a_startColor);
    SetEndColor(a_endColor);
}

void DebugLine::SetStartWidth(float a_width)
{
    Line().startWidth = a_width;
}

void DebugLine::SetEndWidth(float a_width)
{
    Line().endWidth = a_width;
}

void DebugLine::UpdateLine(engine::Vec2 a_firstPoint, engine::Vec2 a_secondPoint)
{
    engine::LineRenderer& line = Line();
    // The count stays: a one-point line grows to two, a longer one keeps its tail.
    if (line.points.size() < 2)
        line.points.resize(2);
    line.points[0] = a_firstPoint;
    line.points[1] = a_secondPoint;
    line.Refresh();
}

// Replaces the whole line, count included, with a copy of the list; an empty list leaves no
// points.
void DebugLine::UpdateLine(const std::vector<engine::Vec2>& a_pointList)
{
    engine::LineRenderer& line = Line();
    line.points = a_pointList;
    line.Refresh();
}

void DebugLine::Describe(engine::Class<DebugLine>& a_class)
{
    a_class.Operation("SetStartWidth", &DebugLine::SetStartWidth).Operation("SetEndWidth", &DebugLine::SetEndWidth);
}

} // namespace morvale
