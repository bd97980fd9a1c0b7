/*
 * Resolves a mesh's lists into vertices ready to draw and lets a renderer submit them, as one quad
 * where possible. The mesh builds its vertices, indices and bounds on first access and keeps them
 * until MarkChanged. MeshRenderer::Rebuild picks the mesh and its world matrix; DrawnQuad and Draw
 * use both without checking, so they may run only after a Rebuild that returned true.
 */
#include "engine/graphics/Mesh.h"

#include "engine/base/Prefetch.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/Object.h"

#include <algorithm>
#include <stdexcept>

namespace engine
{

void Mesh::Describe(Class<Mesh>& a_class)
{
    a_class.Field("positions", &Mesh::positions)
        .Field("uvs", &Mesh::uvs)
        .Field("colors", &Mesh::colors)
        .Field("triangles", &Mesh::triangles)
        .Field("texture", &Mesh::texture)
        .Field("sprite", &Mesh::sprite);
}

// Const because it fills only the mutable cache. The lists are checked before the cache is touched
// and m_built is set last, so a mesh that throws is tried again on the next access.
void Mesh::Build() const
{
    if (m_built)
        return;
    if (triangles.size() % 3 != 0)
        throw std::out_of_range("Mesh \"" + name + "\": the triangle list is not a multiple of 3");
    for (const int index : triangles)
        if (index < 0 || static_cast<size_t>(index) >= positions.size())
            throw std::out_of_range("Mesh \"" + name + "\": a triangle names a missing position");

    // A sprite's rectangle as left, bottom, right, top in texture uvs; a plain texture spans 0..1.
    const Vec4 frame = sprite ? SpriteUvs(*sprite) : Vec4{0, 1, 1, 0};
    m_vertices.resize(positions.size());
    // Starts inverted so that the first position sets both corners.
    m_bounds = {{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
                {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    for (size_t i = 0; i < positions.size(); ++i)
    {
        const Vec2 uv = i < uvs.size() ? uvs[i] : Vec2{};
        // Maps v down from the top edge. With a frame of left 0.25, bottom 1, right 0.5, top 0.5,
        // uv (0, 0) becomes (0.25, 0.5) and (1, 1) becomes (0.5, 1).
        m_vertices[i] = {positions[i],
                         Rgba8::From(i < colors.size() ? colors[i] : Color{}),
                         {frame.x + (frame.z - frame.x) * uv.x, frame.w + (frame.y - frame.w) * uv.y}};
        m_bounds.min = glm::min(m_bounds.min, positions[i]);
        m_bounds.max = glm::max(m_bounds.max, positions[i]);
    }
    m_indices = triangles;
    m_built = true;
}

std::span<const Vertex> Mesh::Vertices() const
{
    Build();
    return m_vertices;
}

std::span<const int> Mesh::Indices() const
{
    Build();
    return m_indices;
}

const Box& Mesh::Bounds() const
{
    Build();
    return m_bounds;
}

void MeshRenderer::PrefetchParts() const
{
    if (const MeshFilter* filter = m_filter.Get())
        Prefetch(filter, sizeof(MeshFilter));
}

bool MeshRenderer::Rebuild(Box& a_worldBounds)
{
    // The filter found is kept for later calls. While there is none, each Rebuild looks again, so
    // a filter added later is picked up.
    if (!m_filter)
        m_filter = Get<MeshFilter>();
    m_drawn = m_filter ? m_filter->mesh.get() : nullptr;
    // Asking for the indices builds the mesh, so a bad triangle list throws here, before anything
    // is drawn.
    if (!m_drawn || m_drawn->Indices().empty())
        return false;
    m_world = WorldPlacement().world;
    a_worldBounds = TransformBox(m_world, m_drawn->Bounds());
    return true;
}

bool MeshRenderer::DrawnQuad(DrawQuad& a_quad) const
{
    const std::span<const Vertex> vertices = m_drawn->Vertices();
    const std::span<const int> indices = m_drawn->Indices();
    if (!IsQuad(vertices, indices))
        return false;
    // A quad carries one colour: a mesh whose corners differ draws itself.
    const Rgba8 color = vertices[0].color;
    if (!std::ranges::all_of(vertices, [color](const Vertex& a_vertex) { return a_vertex.color == color; }))
        return false;
    a_quad.key = Key();
    const Rgba8 tint = VertexColor();
    a_quad.color = IsWhite(tint) ? color : MultiplyColor(color, tint);
    a_quad.texture = m_drawn->DrawnTexture();
    a_quad.material = material.get();
    // The corners stay in the mesh's own space, and toWorld carries the matrix that places them.
    a_quad.inWorld = false;
    a_quad.toWorld = m_world;
    for (size_t i = 0; i < 4; ++i)
    {
        a_quad.corners[i] = vertices[i].position;
        a_quad.uvs[i] = vertices[i].uv;
    }
    return true;
}

void MeshRenderer::Draw(DrawContext& a_context)
{
    // The vertices are in mesh space, so the combined matrix applies m_world first and
    // worldToPixel second.
    a_context.Triangles(Key(), m_drawn->DrawnTexture(), material.get(), a_context.worldToPixel * m_world,
                        Tinted(m_drawn->Vertices(), VertexColor(), m_tinted), m_drawn->Indices());
}

} // namespace engine
