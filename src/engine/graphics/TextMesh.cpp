/*
 * Lays text out in label units, RESOLUTION to one world unit, and draws its quads through the
 * object's transform. Rebuild hands the fields to the layout, keeps the label-to-object and
 * object-to-world maps and measures the bounds. Draw reuses those maps and the layout's groups, so
 * it relies on a Rebuild before it.
 */
#include "engine/graphics/TextMesh.h"

#include "engine/scene/Object.h"
#include "engine/text/Font.h"

namespace engine
{

void TextMesh::Describe(Class<TextMesh>& a_class)
{
    a_class.Field("text", &TextMesh::text)
        .Field("font", &TextMesh::font)
        .Field("fontSize", &TextMesh::fontSize)
        .Field("size", &TextMesh::size)
        .Field("pivot", &TextMesh::pivot)
        .Field("horizontal", &TextMesh::horizontal)
        .Field("vertical", &TextMesh::vertical)
        .Field("wrap", &TextMesh::wrap)
        .Field("richText", &TextMesh::richText);
}

bool TextMesh::Rebuild(Box& a_worldBounds)
{
    // Negated so that a NaN size is turned away too.
    if (text.empty() || !(fontSize > 0))
        return false;
    TextSettings settings;
    settings.font = font ? font : Font::Default();
    settings.fontSize = fontSize * RESOLUTION;
    settings.horizontal = horizontal;
    settings.vertical = vertical;
    settings.wrap = wrap;
    settings.richText = richText;
    m_layout.Update(text, settings, size * RESOLUTION);

    // Scales back to world units, then puts the pivot on the object: with size {4, 1} and pivot
    // {0.5, 0.5}, label point (400, 100) lands at (2, 0.5).
    m_labelToLocal = {{1 / RESOLUTION, 0}, {0, 1 / RESOLUTION}, -pivot * size};
    m_world = GetTransform().WorldMatrix();
    bool any = false;
    Box label{};
    for (const TextLayout::QuadGroup& group : m_layout.Groups())
    {
        for (const Vertex& vertex : group.vertices)
        {
            // The first vertex starts the box, since a zero box would pull the label's origin into
            // the bounds.
            label = any ? Box{glm::min(label.min, vertex.position), glm::max(label.max, vertex.position)}
                        : Box{vertex.position, vertex.position};
            any = true;
        }
    }
    if (any)
        a_worldBounds = TransformBox(m_world * m_labelToLocal, label);
    return any;
}

void TextMesh::Draw(DrawContext& a_context)
{
    const Affine toPixel = a_context.worldToPixel * m_world * m_labelToLocal;
    // The layout already carries the text colour; the renderer's colour tints it.
    for (const TextLayout::QuadGroup& group : m_layout.Groups())
    {
        a_context.Quads(Key(), group.texture.get(), material.get(), toPixel,
                        Tinted(group.vertices, VertexColor(), m_tinted));
    }
}

} // namespace engine
