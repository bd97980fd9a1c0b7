/*
 * Builds and caches the geometry of a UI graphic in two stages. Mesh first has the derived class
 * fill quads in rectangle units, then places them by the world matrix and bakes in the colour;
 * each stage reruns only when its inputs differ from those it last used. AddQuad gathers the quads
 * into runs by texture.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

void UIMesh::AddQuad(const Texture* a_texture, const std::array<Vec2, 4>& a_positions, const std::array<Vec2, 4>& a_uvs,
                     Rgba8 a_color)
{
    // Only the last run can grow: textures A, B, A give three runs, which keeps the quads in the
    // order they were added.
    if (runs.empty() || runs.back().texture != a_texture)
        runs.push_back({a_texture, static_cast<uint32_t>(vertices.size()), 0});
    for (size_t i = 0; i < 4; ++i)
        vertices.push_back({a_positions[i], a_color, a_uvs[i]});
    runs.back().vertexCount += 4;
}

void Graphic::Describe(Class<Graphic>& a_class)
{
    a_class.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform& Graphic::Rect() const
{
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    if (!rect)
        throw std::logic_error("UI object \"" + GetObject().name + "\" needs a RectTransform");
    return *rect;
}

bool Graphic::IsHit(Vec2 a_screenPoint) const
{
    return Rect().ContainsWorld(a_screenPoint);
}

const UIMesh& Graphic::Mesh(float a_alpha)
{
    const RectTransform& rect = Rect();
    const Box& box = rect.Rect();
    // ContentChanged comes last and is skipped when an earlier test holds, so Populate has to
    // record for itself what it drew.
    if (m_contentDirty || box != m_builtRect || ContentChanged())
    {
        m_local.Clear();
        Populate(m_local, box);
        m_builtRect = box;
        m_contentDirty = false;
        m_screenDirty = true;
    }
    const Affine& world = rect.WorldMatrix();
    // Vertices that already carry color take only the tint, or color would be multiplied in twice.
    Color shade = m_colorInVertices ? tint : color * tint;
    shade.a *= a_alpha;
    if (m_screenDirty || world != m_builtWorld || shade != m_builtColor)
    {
        m_screen.vertices.resize(m_local.vertices.size());
        m_screen.runs = m_local.runs;
        for (size_t i = 0; i < m_local.vertices.size(); ++i)
        {
            const Vertex& local = m_local.vertices[i];
            Vertex& placed = m_screen.vertices[i];
            placed.position = world.Point(local.position);
            placed.uv = local.uv;
            const Color base{local.color.r / 255.0f, local.color.g / 255.0f, local.color.b / 255.0f,
                             local.color.a / 255.0f};
            placed.color = Rgba8::From(base * shade);
        }
        m_builtWorld = world;
        m_builtColor = shade;
        m_screenDirty = false;
    }
    return m_screen;
}

} // namespace engine
