#pragma once

#include "engine/graphics/RendererComponent.h"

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
    Vec2 m_corners[4]{};
    Vec2 m_uvs[4]{};
    /// Sliced: 16 points in the object's own space and their uvs, drawn as 9 quads. Only a new shape rebuilds them;
    /// moving the object does not.
    std::vector<Vertex> m_slices;
};

/// The uv box of a sprite's rectangle (0..1 from the texture's top-left), as left, bottom, right, top.
Vec4 SpriteUvs(const Sprite& a_sprite);

} // namespace engine
