#pragma once

#include "engine/base/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine
{

/// Where a submission sorts: sorting layer, order in layer, then depth (larger z is farther, so drawn first).
struct DrawKey
{
    int sortingLayer = 0;
    int order = 0;
    float depth = 0;

    bool operator==(const DrawKey&) const = default;
};

/// One textured quad of a renderer, in one colour, as Graphics keeps it between the renderers' refresh and the
/// cameras' passes. Two cache lines: a frame writes and reads thousands of them.
struct alignas(64) DrawQuad
{
    DrawKey key;
    Rgba8 color{};
    const Texture* texture = nullptr;
    const Material* material = nullptr;
    /// Bottom-left, bottom-right, top-right, top-left.
    Vec2 corners[4]{};
    Vec2 uvs[4]{};
    /// Maps the corners into the world, unless they are in the world already.
    Affine toWorld{};
    bool inWorld = true;
};

/// Channel by channel, as a tint multiplies a vertex colour.
inline Rgba8 MultiplyColor(Rgba8 a_left, Rgba8 a_right)
{
    const auto channel = [](uint8_t a_a, uint8_t a_b) { return static_cast<uint8_t>((a_a * a_b + 127) / 255); };
    return {channel(a_left.r, a_right.r), channel(a_left.g, a_right.g), channel(a_left.b, a_right.b),
            channel(a_left.a, a_right.a)};
}

inline bool IsWhite(Rgba8 a_color)
{
    return a_color.r == 255 && a_color.g == 255 && a_color.b == 255 && a_color.a == 255;
}

/// a_vertices with their colours multiplied by a_tint: copied into a_room, which the caller keeps from frame to frame,
/// unless the tint is white, which changes nothing.
inline std::span<const Vertex> Tinted(std::span<const Vertex> a_vertices, Rgba8 a_tint, std::vector<Vertex>& a_room)
{
    if (IsWhite(a_tint))
        return a_vertices;
    a_room.assign(a_vertices.begin(), a_vertices.end());
    for (Vertex& vertex : a_room)
        vertex.color = MultiplyColor(vertex.color, a_tint);
    return a_room;
}

/// What the world is drawn into: the renderer in the game, a recorder in tests. Vertices are in target pixels. The
/// sink draws by key (see PackSortKey): submissions of one key keep their order, but those of different keys may come
/// in any order.
class DrawSink
{
public:
    virtual ~DrawSink() = default;
    /// Starts a camera's pass into a render texture (null: the screen). If a_clear is given, the viewport (target
    /// pixels) is filled with it first.
    virtual void BeginPass(const std::shared_ptr<Texture>& a_target, std::optional<Color> a_clear,
                           const Box& a_viewport) = 0;
    virtual void Submit(const DrawKey& a_key, const Texture* a_texture, const Material* a_material,
                        std::span<const Vertex> a_vertices, std::span<const int> a_indices, const Box* a_clip) = 0;
    /// Two triangles over four corners, bottom-left, bottom-right, top-right, top-left: the bulk of a frame, which a
    /// sink may take by a shorter way.
    virtual void SubmitQuad(const DrawKey& a_key, const Texture* a_texture, const Material* a_material,
                            std::span<const Vertex, 4> a_corners, const Box* a_clip)
    {
        Submit(a_key, a_texture, a_material, a_corners, QUAD_INDICES, a_clip);
    }
    /// Quads of one key, texture and material, four corners each as SubmitQuad takes them.
    virtual void SubmitQuads(const DrawKey& a_key, const Texture* a_texture, const Material* a_material,
                             std::span<const Vertex> a_corners, const Box* a_clip)
    {
        for (size_t i = 0; i + 4 <= a_corners.size(); i += 4)
            SubmitQuad(a_key, a_texture, a_material, a_corners.subspan(i).first<4>(), a_clip);
    }
    /// Draws what the pass submitted, before the next camera draws over it.
    virtual void EndPass() = 0;

    static constexpr int QUAD_INDICES[6] = {0, 1, 2, 0, 2, 3};
};

/// Whether triangles are one quad, four corners as DrawSink::SubmitQuad takes them.
inline bool IsQuad(std::span<const Vertex> a_vertices, std::span<const int> a_indices)
{
    return a_vertices.size() == 4 && std::ranges::equal(a_indices, DrawSink::QUAD_INDICES);
}

/// One camera's pass as renderers see it: the map from world to target pixels, the area in view, the material that
/// replaces theirs, and reusable buffers so that drawing allocates nothing once warm.
class DrawContext
{
public:
    Affine worldToPixel{};
    /// The world area in view, for culling.
    Box viewBox{};
    const Material* replacement = nullptr;
    /// Target pixels outside the camera's viewport, or null when it covers the whole target.
    const Box* clip = nullptr;
    DrawSink* sink = nullptr;
    int submitted = 0;

    const Material* MaterialFor(const Material* a_own) const { return replacement ? replacement : a_own; }

    /// A quad from four world corners (bottom-left, bottom-right, top-right, top-left) with their uvs.
    void Quad(const DrawKey& a_key, const Texture* a_texture, const Material* a_material, const Vec2 (&a_world)[4],
              const Vec2 (&a_uv)[4], Rgba8 a_color)
    {
        Vertex corners[4];
        for (int i = 0; i < 4; ++i)
            corners[i] = {worldToPixel.Point(a_world[i]), a_color, a_uv[i]};
        sink->SubmitQuad(a_key, a_texture, MaterialFor(a_material), corners, clip);
        ++submitted;
    }

    /// Quads, four corners each as DrawSink::SubmitQuad takes them, in the space that a_toPixel maps to target pixels.
    void Quads(const DrawKey& a_key, const Texture* a_texture, const Material* a_material, const Affine& a_toPixel,
               std::span<const Vertex> a_corners)
    {
        sink->SubmitQuads(a_key, a_texture, MaterialFor(a_material), Mapped(a_toPixel, a_corners), clip);
        ++submitted;
    }

    /// Triangles whose positions are in the space that a_toPixel maps to target pixels.
    void Triangles(const DrawKey& a_key, const Texture* a_texture, const Material* a_material, const Affine& a_toPixel,
                   std::span<const Vertex> a_vertices, std::span<const int> a_indices)
    {
        Send(a_key, a_texture, a_material, Mapped(a_toPixel, a_vertices), a_indices);
    }

    /// The same, every vertex in a_color instead of its own.
    void Triangles(const DrawKey& a_key, const Texture* a_texture, const Material* a_material, const Affine& a_toPixel,
                   std::span<const Vertex> a_vertices, std::span<const int> a_indices, Rgba8 a_color)
    {
        m_scratch.resize(a_vertices.size());
        for (size_t i = 0; i < a_vertices.size(); ++i)
            m_scratch[i] = {a_toPixel.Point(a_vertices[i].position), a_color, a_vertices[i].uv};
        Send(a_key, a_texture, a_material, m_scratch, a_indices);
    }

private:
    /// a_vertices with their positions mapped by a_toPixel, in room kept from call to call.
    std::span<const Vertex> Mapped(const Affine& a_toPixel, std::span<const Vertex> a_vertices)
    {
        m_scratch.resize(a_vertices.size());
        for (size_t i = 0; i < a_vertices.size(); ++i)
            m_scratch[i] = {a_toPixel.Point(a_vertices[i].position), a_vertices[i].color, a_vertices[i].uv};
        return m_scratch;
    }

    void Send(const DrawKey& a_key, const Texture* a_texture, const Material* a_material,
              std::span<const Vertex> a_vertices, std::span<const int> a_indices)
    {
        // A mesh that is one quad (most animation frames are) takes the quads' way.
        if (IsQuad(a_vertices, a_indices))
            sink->SubmitQuad(a_key, a_texture, MaterialFor(a_material), a_vertices.first<4>(), clip);
        else
            sink->Submit(a_key, a_texture, MaterialFor(a_material), a_vertices, a_indices, clip);
        ++submitted;
    }

    std::vector<Vertex> m_scratch;
};

} // namespace engine
