/*
 * Turns a list of points into triangles for a line whose width and colour change along its length.
 * Rebuild compares the settings and points with those last built and, when they differ, filters
 * the points into m_world, works out how far along the line each one lies, and hands both to
 * BuildStrip for mitred corners or BuildSegments for round ones. Both builders append to the same
 * vertex and index lists, which Rebuild clears first. The vertices are already in world space, so
 * Draw applies only the world-to-pixel transform.
 */
#include "engine/graphics/LineRenderer.h"

#include "engine/scene/Object.h"

namespace engine
{
namespace
{

// A quarter turn counterclockwise with y up: (1, 0) becomes (0, 1).
Vec2 LeftNormal(Vec2 a_direction)
{
    return {-a_direction.y, a_direction.x};
}

// A zero vector stays zero instead of being divided by its length; BuildStrip uses that to detect
// a full reversal.
Vec2 Normalized(Vec2 a_vector)
{
    const float length = glm::length(a_vector);
    return length > 0 ? a_vector / length : Vec2{};
}

} // namespace

// The world matrix counts only for points in the object's own space, so moving the object does not
// rebuild a world-space line.
bool LineRenderer::Settings::operator==(const Settings& a_other) const
{
    return useWorldSpace == a_other.useWorldSpace && startWidth == a_other.startWidth && endWidth == a_other.endWidth &&
           startColor == a_other.startColor && endColor == a_other.endColor && tint.r == a_other.tint.r &&
           tint.g == a_other.tint.g && tint.b == a_other.tint.b && tint.a == a_other.tint.a && loop == a_other.loop &&
           join == a_other.join && (useWorldSpace || world == a_other.world);
}

void LineRenderer::Describe(Class<LineRenderer>& a_class)
{
    a_class.Field("points", &LineRenderer::points)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("loop", &LineRenderer::loop)
        .Field("join", &LineRenderer::join);
}

// The renderer's tint is baked into the vertices, which is why it is part of Settings: a change of
// tint has to rebuild them.
Rgba8 LineRenderer::ColorAt(float a_fraction) const
{
    return MultiplyColor(Rgba8::From(Lerp(startColor, endColor, a_fraction)), VertexColor());
}

// Clamped after interpolation, so a negative end width makes the line vanish early: from 0.2 to
// -0.2 it reaches zero half-way and stays there.
float LineRenderer::HalfWidthAt(float a_fraction) const
{
    return std::max(0.0f, Lerp(startWidth, endWidth, a_fraction)) * 0.5f;
}

bool LineRenderer::Rebuild(Box& a_worldBounds)
{
    const Settings now{useWorldSpace, startWidth, endWidth,
                       startColor,    endColor,   VertexColor(),
                       loop,          join,       useWorldSpace ? Affine{} : GetTransform().WorldMatrix()};
    // The first call builds whatever the settings are. When nothing changed, the old triangles are
    // kept and only the bounds below are computed again.
    if (!m_everBuilt || !(now == m_built) || points != m_builtPoints)
    {
        m_built = now;
        m_builtPoints = points;
        m_everBuilt = true;
        m_vertices.clear();
        m_indices.clear();

        // World points without repeats (a zero-length segment has no direction), closed when looping.
        m_world.clear();
        for (const Vec2& point : points)
        {
            const Vec2 world = useWorldSpace ? point : now.world.Point(point);
            // Drops points that are not finite, and compares with the last point kept, so only
            // consecutive repeats go. A path may return to an earlier point.
            if (IsFinite(world) && (m_world.empty() || world != m_world.back()))
                m_world.push_back(world);
        }
        // A loop needs at least three points. If the caller already repeated the first point at
        // the end, it is removed before the closing copy is added, so A, B, C, A builds the same
        // line as A, B, C.
        const bool closed = loop && m_world.size() > 2;
        if (closed && m_world.front() == m_world.back())
            m_world.pop_back();
        if (closed)
            m_world.push_back(m_world.front());

        // Width and colour run along the length.
        m_fractions.assign(m_world.size(), 0);
        float total = 0;
        // Stores the running length at each point, then scales it to 0..1. Segments of length 3
        // and 1 give fractions 0, 0.75 and 1.
        for (size_t i = 1; i < m_world.size(); ++i)
            m_fractions[i] = total += glm::length(m_world[i] - m_world[i - 1]);
        for (float& fraction : m_fractions)
            fraction = total > 0 ? fraction / total : 0;

        if (m_world.size() >= 2)
        {
            if (join == ELineJoin::Miter)
                BuildStrip(m_world, m_fractions);
            else
                BuildSegments(m_world, m_fractions);
        }
    }
    if (m_indices.empty())
        return false;
    // Measured from the finished vertices, so the line's width and its miter tips are included.
    // Indices exist only where vertices do, which makes reading the first one valid.
    a_worldBounds = {m_vertices[0].position, m_vertices[0].position};
    for (const Vertex& vertex : m_vertices)
    {
        a_worldBounds.min = glm::min(a_worldBounds.min, vertex.position);
        a_worldBounds.max = glm::max(a_worldBounds.max, vertex.position);
    }
    return true;
}

// Adds two vertices per point, shared by the segments on both sides: 2i on the right and 2i + 1 on
// the left. The indices count from 0, so m_vertices must be empty on entry.
void LineRenderer::BuildStrip(std::span<const Vec2> a_points, std::span<const float> a_fractions)
{
    const size_t count = a_points.size();
    // The smallest closed shape is a triangle, stored as four points. A, B, A is therefore handled
    // as an open line there and back.
    const bool closed = loop && count > 3 && a_points.front() == a_points.back();
    for (size_t i = 0; i < count; ++i)
    {
        // The directions of the segments before and after this point; an open end has only one.
        const bool wraps = closed && (i == 0 || i == count - 1);
        // On a closed line the first and last points both see the last segment before them and the
        // first one after, so they get the same miter direction and the ends line up.
        const Vec2 before = i > 0   ? Normalized(a_points[i] - a_points[i - 1])
                            : wraps ? Normalized(a_points[count - 1] - a_points[count - 2])
                                    : Normalized(a_points[1] - a_points[0]);
        const Vec2 after = i + 1 < count ? Normalized(a_points[i + 1] - a_points[i])
                           : wraps       ? Normalized(a_points[1] - a_points[0])
                                         : before;
        const Vec2 normal = LeftNormal(before);
        Vec2 miter = Normalized(LeftNormal(before) + LeftNormal(after));
        // A turn of 180 degrees has no miter direction; treat it as a straight end.
        if (miter == Vec2{})
            miter = normal;
        const float halfWidth = HalfWidthAt(a_fractions[i]);
        // Dividing by the cosine between miter and normal keeps the segments at full width through
        // the corner: a 90 degree turn has cosine 0.707, so the offset is about 1.41 half widths.
        // The lower bound of 1/4 caps it at 4.
        const float cosine = std::max(glm::dot(miter, normal), 1 / MITER_LIMIT);
        const Vec2 offset = miter * (halfWidth / cosine);
        const Rgba8 color = ColorAt(a_fractions[i]);
        m_vertices.push_back({a_points[i] - offset, color, {a_fractions[i], 1}});
        m_vertices.push_back({a_points[i] + offset, color, {a_fractions[i], 0}});
        if (i > 0)
        {
            // Joins this point's pair to the previous one. For i = 2 the base is 2, giving
            // triangles 2, 4, 5 and 2, 5, 3.
            const int base = static_cast<int>(2 * (i - 1));
            m_indices.insert(m_indices.end(), {base, base + 2, base + 3, base, base + 3, base + 1});
        }
    }
}

// Gives each segment four vertices of its own, so the ends are square and a turn leaves an open
// wedge on its outer side. The second loop fills those wedges.
void LineRenderer::BuildSegments(std::span<const Vec2> a_points, std::span<const float> a_fractions)
{
    const size_t count = a_points.size();
    for (size_t i = 0; i + 1 < count; ++i)
    {
        const Vec2 normal = LeftNormal(Normalized(a_points[i + 1] - a_points[i]));
        const int base = static_cast<int>(m_vertices.size());
        for (const size_t end : {i, i + 1})
        {
            const Vec2 offset = normal * HalfWidthAt(a_fractions[end]);
            const Rgba8 color = ColorAt(a_fractions[end]);
            m_vertices.push_back({a_points[end] - offset, color, {a_fractions[end], 1}});
            m_vertices.push_back({a_points[end] + offset, color, {a_fractions[end], 0}});
        }
        m_indices.insert(m_indices.end(), {base, base + 2, base + 3, base, base + 3, base + 1});
    }

    // A fan around each inner corner (and the closing one) covers the wedge between the two segments' ends.
    const bool closed = loop && count > 3 && a_points.front() == a_points.back();
    for (size_t i = 1; i < count; ++i)
    {
        // On a closed line the last point equals the first, so its corner lies between the last
        // segment and the first one.
        const bool last = i == count - 1;
        if (last && !closed)
            break;
        const Vec2 before = Normalized(a_points[i] - a_points[i - 1]);
        const Vec2 after = Normalized(last ? a_points[1] - a_points[0] : a_points[i + 1] - a_points[i]);
        const float turn = SignedAngle(before, after) * DEG_TO_RAD;
        if (turn == 0)
            continue;
        // The outside of a left turn is on the right.
        const Vec2 from = turn > 0 ? -LeftNormal(before) : LeftNormal(before);
        // The closing corner takes its width and colour from the start of the line.
        const float fraction = last ? 0 : a_fractions[i];
        const float radius = HalfWidthAt(fraction);
        const Rgba8 color = ColorAt(fraction);
        // The triangle count grows with the angle, with at least one: a 60 degree turn gives a
        // third of 8, rounded up to 3.
        const int steps =
            std::max(1, ToInt(std::ceil(std::abs(turn) / std::numbers::pi_v<float> * static_cast<float>(ROUND_STEPS))));
        const int center = static_cast<int>(m_vertices.size());
        m_vertices.push_back({a_points[i], color, {fraction, 0.5f}});
        for (int step = 0; step <= steps; ++step)
        {
            // Rotates the outer normal of the segment before through the turn. Step 0 is that
            // normal and the last step is the outer normal of the segment after, so the fan meets
            // the edges of both.
            const float angle = turn * static_cast<float>(step) / static_cast<float>(steps);
            const Vec2 direction{from.x * std::cos(angle) - from.y * std::sin(angle),
                                 from.x * std::sin(angle) + from.y * std::cos(angle)};
            m_vertices.push_back({a_points[i] + direction * radius, color, {fraction, 0}});
            // Rim vertices directly follow the centre, so step 1 joins center, center + 1 and
            // center + 2.
            if (step > 0)
                m_indices.insert(m_indices.end(), {center, center + step, center + step + 1});
        }
    }
}

void LineRenderer::Draw(DrawContext& a_context)
{
    a_context.Triangles(Key(), nullptr, material.get(), a_context.worldToPixel, m_vertices, m_indices);
}

} // namespace engine
