#pragma once

#include "engine/graphics/RendererComponent.h"

#include <array>

namespace engine
{

enum class ESpriteDrawMode : uint8_t
{
    /// The sprite at its own size (pixels / pixelsPerUnit).
    Simple,
    /// Nine-slice: the corners keep their size, the edges and middle stretch to `size`.
    Sliced,
};

/// Draws a sprite at its object, its pivot on the object's position. The world corners are cached and recomputed
/// only when the sprite, its settings or the transform change.
class SpriteRenderer : public RendererComponent
{
public:
    std::shared_ptr<Sprite> sprite;
    bool flipX = false;
    bool flipY = false;
    ESpriteDrawMode drawMode = ESpriteDrawMode::Simple;
    /// World units; used when sliced.
    Vec2 size{1, 1};

    void Draw(DrawContext& a_context) override;
    bool DrawnQuad(DrawQuad& a_quad) const override;

    static void Describe(Class<SpriteRenderer>& a_class);

protected:
    bool Rebuild(Box& a_worldBounds) override;

private:
    /// What the sprite's outline depends on, apart from where the object stands.
    struct Shape
    {
        const Sprite* sprite = nullptr;
        bool flipX = false;
        bool flipY = false;
        ESpriteDrawMode drawMode = ESpriteDrawMode::Simple;
        Vec2 size{};
        bool operator==(const Shape&) const = default;
    };

    void BuildSliced();

    Shape m_shape{};
    Affine m_world{};
    bool m_everBuilt = false;
    /// Sliced, and the slices are a single one: drawn as a quad.
    bool m_oneSlice = false;
    Vec2 m_corners[4]{};
    Vec2 m_uvs[4]{};
    /// Sliced: up to 16 points (a 4 x 4 grid) in the object's own space with their uvs, and the triangles of the up to
    /// 9 slices that have an area. Only a new shape rebuilds them; moving the object does not.
    std::array<Vertex, 16> m_slices{};
    std::array<int, 54> m_sliceIndices{};
    size_t m_sliceVertexCount = 0;
    size_t m_sliceIndexCount = 0;
};

/// The uv box of a sprite's rectangle (0..1 from the texture's top-left), as left, bottom, right, top.
Vec4 SpriteUvs(const Sprite& a_sprite);

} // namespace engine
