#pragma once

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace morvale
{

class DrawCollider2D;

/// The outlines of the colliders that the game server gives an entity, carried by its template and shown together
/// with the debug panel's collider switch. The entity keeps a reference to it but never calls it.
class ServerColliders : public engine::Component
{
public:
    /// The collider switch: one for the whole process, off at start.
    static inline bool display = false;
    static constexpr const char* UPDATE_EVENT = "UpdateServerColliders";

    /// Filled by the template.
    std::vector<engine::Ref<DrawCollider2D>> drawColliders;

    void Awake() override;
    void OnDestroy() override;
    /// Enables every listed outline while `display` is set, and disables it otherwise; the points stay.
    void UpdateServerColliders();

    static void Describe(engine::Class<ServerColliders>& a_class);
};

/// One circle or rectangle outline, drawn by a line renderer of its own in its object's coordinates, so that it moves
/// with the object.
class DrawCollider2D : public engine::Component
{
public:
    static constexpr float LINE_WIDTH = 0.04f;
    /// The depth the outlines are meant at, above the ground; the line itself is flat.
    static constexpr float DEPTH = -8;

    engine::Color lineColor = engine::colors::BLUE;

    /// Made at creation.
    engine::LineRenderer* line() const { return m_line.Get(); }

    void Awake() override;
    /// a_step + 1 points round the circle, the last on the first; no points for a_step below 1.
    void DrawCircle(float a_radius, engine::Vec3 a_offset, int a_step);
    /// Five points from the top-right corner clockwise, the fifth closing on the first.
    void DrawRectangle(float a_width, float a_height, engine::Vec3 a_offset);

    static void Describe(engine::Class<DrawCollider2D>& a_class);

private:
    engine::Ref<engine::LineRenderer> m_line;
};

/// A general debug line of two or more points over the line renderer of its own object; Init must come first.
class DebugLine : public engine::Component
{
public:
    void Init(engine::Vec2 a_firstPoint);
    void SetStartColor(uint8_t a_r, uint8_t a_g, uint8_t a_b);
    void SetEndColor(uint8_t a_r, uint8_t a_g, uint8_t a_b);
    void SetStartColor(engine::Color a_color);
    void SetEndColor(engine::Color a_color);
    void SetColors(engine::Color a_startColor, engine::Color a_endColor);
    void SetStartWidth(float a_width);
    void SetEndWidth(float a_width);
    /// The first two points; the point count stays.
    void UpdateLine(engine::Vec2 a_firstPoint, engine::Vec2 a_secondPoint);
    void UpdateLine(const std::vector<engine::Vec2>& a_pointList);

    engine::LineRenderer* lineRenderer() const { return m_lineRenderer.Get(); }

    static void Describe(engine::Class<DebugLine>& a_class);

private:
    engine::LineRenderer& Line() const;

    engine::Ref<engine::LineRenderer> m_lineRenderer;
};

} // namespace morvale
