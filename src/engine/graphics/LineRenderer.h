#pragma once

#include "engine/graphics/RendererComponent.h"

namespace engine
{

enum class ELineJoin : uint8_t
{
    /// Edges meet at a point; very sharp corners are cut at MITER_LIMIT half widths.
    Miter,
    /// Each segment is its own strip and the outside of each corner is filled with a fan.
    Round,
};

/// A polyline with a width and a colour that run from start to end: debug lines, paths, rays. Points are world
/// positions, or the object's own when !useWorldSpace (the width stays in world units either way). The strip is
/// rebuilt only when the points, settings or transform change.
class LineRenderer : public RendererComponent
{
public:
    static constexpr float MITER_LIMIT = 4;
    /// Triangles in a half turn of a round join.
    static constexpr int ROUND_STEPS = 8;

    std::vector<Vec2> points;
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor{};
    Color endColor{};
    /// Joins the last point back to the first.
    bool loop = false;
    ELineJoin join = ELineJoin::Miter;

    /// The strip in world space, as of the last Refresh.
    std::span<const Vertex> WorldVertices() const { return m_vertices; }
    std::span<const int> Indices() const { return m_indices; }

    void Draw(DrawContext& a_context) override;

    static void Describe(Class<LineRenderer>& a_class);

protected:
    bool Rebuild(Box& a_worldBounds) override;

private:
    struct Settings
    {
        bool useWorldSpace = true;
        float startWidth = 0;
        float endWidth = 0;
        Color startColor{};
        Color endColor{};
        Rgba8 tint{};
        bool loop = false;
        ELineJoin join = ELineJoin::Miter;
        Affine world{};
        bool operator==(const Settings& a_other) const;
    };

    void BuildStrip(std::span<const Vec2> a_points, std::span<const float> a_fractions);
    void BuildSegments(std::span<const Vec2> a_points, std::span<const float> a_fractions);
    Rgba8 ColorAt(float a_fraction) const;
    float HalfWidthAt(float a_fraction) const;

    Settings m_built{};
    std::vector<Vec2> m_builtPoints;
    bool m_everBuilt = false;
    std::vector<Vec2> m_world;
    std::vector<float> m_fractions;
    std::vector<Vertex> m_vertices;
    std::vector<int> m_indices;
};

} // namespace engine
