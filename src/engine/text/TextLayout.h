#pragma once

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"
#include "engine/text/RichText.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Font;

enum class EHorizontalAlign : uint8_t
{
    Left,
    Center,
    Right,
    /// Spreads the spaces of every line but a paragraph's last so that it fills the width.
    Justified,
};

enum class EVerticalAlign : uint8_t
{
    Top,
    Middle,
    Bottom,
};

enum class EOverflow : uint8_t
{
    /// Every line is drawn, even outside the rectangle.
    Visible,
    /// Only lines that fit the height (the first at least), and only glyphs inside the width.
    Truncate,
    /// As Truncate, but a line that was cut ends with an ellipsis.
    Ellipsis,
};

/// How a label sets its text. Sizes and spacing are UI units.
struct TextSettings
{
    std::shared_ptr<Font> font;
    float fontSize = 24;
    /// Tag colours replace it; its alpha multiplies every colour, pictures included, so a label fades as one.
    Color color{};
    EHorizontalAlign horizontal = EHorizontalAlign::Left;
    EVerticalAlign vertical = EVerticalAlign::Top;
    bool wrap = true;
    /// A multiple of the font's own distance between baselines.
    float lineSpacing = 1;
    EOverflow overflow = EOverflow::Visible;
    /// The largest whole size from minSize to maxSize at which the text fits; fontSize is then ignored, and the sizes
    /// of <size=N> tags scale with it.
    bool shrinkToFit = false;
    float minSize = 8;
    float maxSize = 72;
    /// Canvas pixels per UI unit. Glyphs are rasterised at the size times this, so they stay sharp.
    float pixelScale = 1;
    /// Off: the text is shown as written, tags included.
    bool richText = true;
    /// The whole text in bold, markup or not; a <b> inside it adds nothing.
    bool bold = false;

    bool operator==(const TextSettings&) const = default;
};

/// Gives the picture for a <sprite name=...> tag, or none; a name with no picture draws nothing.
using SpriteResolver = std::function<std::optional<Sprite>(std::string_view a_name)>;

/// Lays out a label's text in its rectangle and keeps the result until the text, settings, size or glyph atlas change.
/// Output is quads grouped by texture (the glyph atlas, then one group per picture), in label coordinates: UI units
/// from the rectangle's bottom-left corner, y up.
class TextLayout
{
public:
    /// Quads of one texture: four vertices each, bottom-left, bottom-right, top-right, top-left.
    struct QuadGroup
    {
        std::shared_ptr<Texture> texture;
        std::vector<Vertex> vertices;

        size_t QuadCount() const { return vertices.size() / 4; }
    };

    void SetSpriteResolver(SpriteResolver a_resolver);

    /// Lays out again if anything that shows has changed since the last call; returns whether it did.
    bool Update(std::string_view a_text, const TextSettings& a_settings, Vec2 a_size);

    const std::vector<QuadGroup>& Groups() const { return m_groups; }
    /// The glyph atlas's group (the first), or null when no glyph or underline was drawn.
    const QuadGroup* GlyphGroup() const;

    /// Width of the longest line with no wrapping, and height of the text as wrapped now, at the size used.
    Vec2 PreferredSize() const { return m_preferredSize; }
    /// Base font size that was used: fontSize, or what shrink-to-fit chose.
    float UsedFontSize() const { return m_usedFontSize; }
    /// Lines drawn, after overflow.
    int LineCount() const { return m_lineCount; }
    /// Whether all the text fits the rectangle at the size used.
    bool Fits() const { return m_fits; }

private:
    /// One codepoint, line break or picture of the text, in order.
    struct Item
    {
        char32_t codepoint = 0;
        uint32_t style = 0;
        /// Index into m_sprites, or -1 for a codepoint.
        int sprite = -1;
    };
    struct ItemMetrics;
    struct Line;
    struct Measured;

    void Build();
    void Flatten();
    Measured Measure(float a_baseSize, float a_width, bool a_wrap) const;
    void Emit(const Measured& a_measured);

    SpriteResolver m_resolver;
    bool m_dirty = true;

    std::string m_text;
    /// As the caller gave them, to compare with; m_settings has them within range.
    TextSettings m_requested;
    TextSettings m_settings;
    Vec2 m_size{};
    uint64_t m_atlasGeneration = 0;

    std::vector<Item> m_items;
    std::vector<TextStyle> m_styles;
    std::vector<Sprite> m_sprites;

    /// The glyph atlas's group, when there is one, comes first.
    std::vector<QuadGroup> m_groups;
    bool m_hasGlyphGroup = false;
    Vec2 m_preferredSize{};
    float m_usedFontSize = 0;
    int m_lineCount = 0;
    bool m_fits = true;
};

} // namespace engine
