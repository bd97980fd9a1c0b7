/*
 * Turns a label's text and style into glyph quads for the canvas and a preferred size for layout
 * passes. The layout query, the content check, the size report and the mesh build all go through
 * UpdateLayout first, so each works from the current text, settings and rectangle. A change found
 * there is held in m_layoutUnbuilt until Populate copies the quads, so one found early by a layout
 * pass is still reported by ContentChanged.
 */
#include "engine/ui/Label.h"

#include "engine/scene/Object.h"
#include "engine/text/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

void Label::Describe(Class<Label>& a_class)
{
    a_class.Field("text", &Label::text)
        .Field("font", &Label::font)
        .Field("fontSize", &Label::fontSize)
        .Field("alignment", &Label::horizontalAlignment)
        .Field("verticalAlignment", &Label::verticalAlignment)
        .Field("wrapping", &Label::wrapping)
        .Field("overflow", &Label::overflow)
        .Field("lineSpacing", &Label::lineSpacing)
        .Field("autoSize", &Label::autoSize)
        .Field("autoSizeMin", &Label::autoSizeMin)
        .Field("autoSizeMax", &Label::autoSizeMax)
        .Field("bold", &Label::bold)
        .Field("richText", &Label::richText)
        .Operation("SetText", &Label::SetText);
}

TextSettings Label::Settings() const
{
    TextSettings settings;
    settings.font = font ? font : Font::Default();
    settings.fontSize = fontSize;
    settings.color = color;
    settings.horizontal = horizontalAlignment;
    settings.vertical = verticalAlignment;
    settings.wrap = wrapping;
    settings.lineSpacing = lineSpacing;
    settings.overflow = overflow;
    settings.shrinkToFit = autoSize;
    settings.minSize = autoSizeMin;
    settings.maxSize = autoSizeMax;
    settings.richText = richText;
    settings.bold = bold;
    // The scale is read anew on each call, so a canvas that changes scale hands different settings
    // to the layout; a label outside a canvas uses 1.
    const Canvas* canvas = Canvas::RootOf(GetObject());
    settings.pixelScale = canvas ? canvas->PixelScale() : 1;
    return settings;
}

bool Label::UpdateLayout() const
{
    const bool changed = m_layout.Update(text, Settings(), Rect().Size());
    // The flag is only ever raised here: a second update that finds nothing new must not hide the
    // first one's change.
    m_layoutUnbuilt = m_layoutUnbuilt || changed;
    return changed;
}

const TextLayout& Label::Layout()
{
    UpdateLayout();
    return m_layout;
}

bool Label::ContentChanged()
{
    UpdateLayout();
    return m_layoutUnbuilt;
}

void Label::GetLayoutSizes(int a_axis, LayoutSizes& a_sizes) const
{
    UpdateLayout();
    // Min and flexible are left alone, so a row short of space may squeeze a label below its
    // text's width.
    a_sizes.preferred = std::max(a_sizes.preferred, m_layout.PreferredSize()[a_axis]);
}

void Label::Populate(UIMesh& a_mesh, const Box& a_rect)
{
    UpdateLayout();
    m_layoutUnbuilt = false;
    for (const TextLayout::QuadGroup& group : m_layout.Groups())
    {
        const Texture* texture = group.texture.get();
        // Four vertices in a row make one quad; positions are relative to the rectangle's
        // lower-left corner until a_rect.min is added.
        for (size_t i = 0; i + 3 < group.vertices.size(); i += 4)
        {
            std::array<Vec2, 4> positions;
            std::array<Vec2, 4> uvs;
            for (size_t corner = 0; corner < 4; ++corner)
            {
                positions[corner] = group.vertices[i + corner].position + a_rect.min;
                uvs[corner] = group.vertices[i + corner].uv;
            }
            a_mesh.AddQuad(texture, positions, uvs, group.vertices[i].color);
        }
    }
}

} // namespace engine
