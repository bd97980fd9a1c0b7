#pragma once

#include "engine/graphics/RendererComponent.h"
#include "engine/scene/Ref.h"

namespace engine
{

/// Triangles in an object's own space (world units), with uvs into a texture or a sprite's rectangle. An animation
/// shows one mesh per frame by swapping the filter's mesh: each mesh keeps its own vertices and bounds, so a swap
/// costs nothing. Whoever edits a mesh's lists afterwards calls MarkChanged.
class Mesh : public Reflected
{
public:
    std::string name;
    std::vector<Vec2> positions;
    /// 0..1 across the texture (or the sprite's rectangle) from its top-left corner; missing ones read as 0.
    std::vector<Vec2> uvs;
    /// Missing ones read as white.
    std::vector<Color> colors;
    /// Three indices into positions per triangle.
    std::vector<int> triangles;
    std::shared_ptr<Texture> texture;
    /// When set, its texture is used and uvs map into its rectangle.
    std::shared_ptr<Sprite> sprite;

    void MarkChanged() { m_built = false; }

    /// Positions with uvs and colours resolved. Throws std::out_of_range if a triangle names a missing position.
    std::span<const Vertex> Vertices() const;
    std::span<const int> Indices() const;
    /// In the mesh's own space; empty (min > max) without positions.
    const Box& Bounds() const;
    const Texture* DrawnTexture() const { return sprite ? sprite->texture.get() : texture.get(); }

    static void Describe(Class<Mesh>& a_class);

private:
    void Build() const;

    mutable std::vector<Vertex> m_vertices;
    mutable std::vector<int> m_indices;
    mutable Box m_bounds{};
    mutable bool m_built = false;
};

/// Holds the mesh that the object's MeshRenderer draws.
class MeshFilter : public Component
{
public:
    std::shared_ptr<Mesh> mesh;

    static void Describe(Class<MeshFilter>& a_class) { a_class.Field("mesh", &MeshFilter::mesh); }
};

/// Draws the mesh of its object's MeshFilter.
class MeshRenderer : public RendererComponent
{
public:
    void Draw(DrawContext& a_context) override;
    /// A mesh of one quad (most animation frames are) is drawn as one.
    bool DrawnQuad(DrawQuad& a_quad) const override;
    void PrefetchHandles() const override { m_filter.Prefetch(); }
    void PrefetchParts() const override;

protected:
    bool Rebuild(Box& a_worldBounds) override;

private:
    Ref<MeshFilter> m_filter;
    const Mesh* m_drawn = nullptr;
    Affine m_world{};
    /// The mesh's vertices times the renderer's colour, when that is not white.
    std::vector<Vertex> m_tinted;
};

} // namespace engine
