#pragma once

#include "engine/graphics/RendererComponent.h"
#include "engine/text/TextLayout.h"

namespace engine
{

class Font;

/// A label in the world (names over units, damage numbers), sorted with the other renderers. The text is laid out in
/// a rectangle of `size` world units whose `pivot` lies on the object, and laid out again only when it changes.
class TextMesh : public RendererComponent
{
public:
    /// Layout units per world unit: glyphs are rasterised at fontSize times this, in pixels.
    static constexpr float RESOLUTION = 100;

    std::string text;
    /// Null: the default face.
    std::shared_ptr<Font> font;
    /// World units.
    float fontSize = 0.5f;
    Vec2 size{4, 1};
    /// 0..1 across the rectangle from its bottom-left corner.
    Vec2 pivot{0.5f, 0.5f};
    EHorizontalAlign horizontal = EHorizontalAlign::Center;
    EVerticalAlign vertical = EVerticalAlign::Middle;
    bool wrap = true;
    bool richText = true;

    const TextLayout& Layout() const { return m_layout; }

    void Draw(DrawContext& a_context) override;

    static void Describe(Class<TextMesh>& a_class);

protected:
    bool Rebuild(Box& a_worldBounds) override;

private:
    TextLayout m_layout;
    /// Label units to the object's space.
    Affine m_labelToLocal{};
    Affine m_world{};
    std::vector<Vertex> m_tinted;
};

} // namespace engine
