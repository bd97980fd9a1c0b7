/*
 * Lays out a label's text in its box and writes textured quads for it, with y up and the origin at
 * the lower left. Update compares its input with the last one and, on a change, has Build flatten
 * the text into items (one codepoint or picture each), measure them into lines and emit the
 * vertices. Measure changes no member, so shrink-to-fit can run it at many sizes before one result
 * goes to Emit. Item, style and line records refer to each other by index, so they are valid only
 * until the next flattening. Glyph positions stay in atlas pixels until the last glyph is
 * rasterised, since the atlas can grow meanwhile.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/Font.h"

#include <utf8.h>

#include <cmath>
#include <iterator>
#include <limits>

namespace engine
{

namespace
{

/// Slack for comparing widths and heights that were summed from many floats.
constexpr float FIT_EPSILON = 0.01f;
constexpr float MIN_PIXEL_SCALE = 0.25f;
constexpr float MAX_PIXEL_SCALE = 8;
constexpr float MAX_LINE_SPACING = 10;
constexpr char32_t REPLACEMENT = 0xfffd;
constexpr char32_t ELLIPSIS = 0x2026;

bool IsSpace(char32_t a_codepoint)
{
    return a_codepoint == U' ' || a_codepoint == U'\t';
}

/// NaN and negatives read as zero.
float NonNegative(float a_value)
{
    return a_value > 0 ? a_value : 0;
}

// Guards std::clamp in Build, which would hand a NaN straight back.
float Finite(float a_value, float a_fallback)
{
    return std::isfinite(a_value) ? a_value : a_fallback;
}

} // namespace

// What Measure finds out about one item, at the same index as in m_items. Kerning is kept apart
// from the advance because the first item of a line must not use it, and which item that is
// depends on the wrapping.
struct TextLayout::ItemMetrics
{
    int pixelSize = 1;
    /// UI units from here on.
    float advance = 0;
    /// Added before this item when the previous one is on the same line.
    float kerning = 0;
    float ascent = 0;
    // Positive downwards, unlike Font::Metrics.
    float descent = 0;
    float lineSkip = 0;
};

// A half-open range of m_items. The newline that ends a line, or the space it wrapped at, belongs
// to no line.
struct TextLayout::Line
{
    size_t begin = 0;
    size_t end = 0;
    /// End without the trailing spaces.
    size_t contentEnd = 0;
    float width = 0;
    float ascent = 0;
    float descent = 0;
    float lineSkip = 0;
    /// From the top of the text to the lowest point of this line.
    float bottom = 0;
    /// Ends at a line break or the end of the text, not at a wrap.
    bool paragraphEnd = false;
};

struct TextLayout::Measured
{
    float baseSize = 0;
    std::vector<ItemMetrics> items;
    std::vector<Line> lines;
    float width = 0;
    float height = 0;
};

// A resolver cannot be compared with the one before it, so setting one forces a rebuild at the
// next Update.
void TextLayout::SetSpriteResolver(SpriteResolver a_resolver)
{
    m_resolver = std::move(a_resolver);
    m_dirty = true;
}

const TextLayout::QuadGroup* TextLayout::GlyphGroup() const
{
    // Emit puts the glyph group at the front whenever it makes one. The pointer goes into m_groups
    // and lasts only until the next rebuild.
    return m_hasGlyphGroup ? &m_groups.front() : nullptr;
}

bool TextLayout::Update(std::string_view a_text, const TextSettings& a_settings, Vec2 a_size)
{
    const uint64_t generation = a_settings.font ? a_settings.font->AtlasGeneration() : 0;
    // Compares with the settings as requested, not with m_settings, whose values Build clamps.
    // Otherwise an out-of-range setting would look changed on every call and force a rebuild each
    // time.
    if (!m_dirty && a_text == m_text && a_settings == m_requested && a_size == m_size &&
        generation == m_atlasGeneration)
        return false;

    m_text = a_text;
    m_requested = a_settings;
    m_settings = a_settings;
    m_size = a_size;
    Build();
    // Laying out may itself have grown the atlas; the uv written are for the atlas as it is now.
    m_atlasGeneration = m_settings.font ? m_settings.font->AtlasGeneration() : 0;
    m_dirty = false;
    return true;
}

// Rebuilds the items and the style and sprite tables they index. It has to run before Measure and
// Emit, which read all three.
void TextLayout::Flatten()
{
    m_items.clear();
    m_styles.clear();
    m_sprites.clear();

    std::vector<TextRun> runs = m_settings.richText ? RichText::Parse(m_text) : std::vector<TextRun>{{m_text, {}, {}}};
    for (TextRun& run : runs)
    {
        // The label's bold is merged in before styles are compared, so in a bold label <b> starts
        // no new style, and no tag can switch bold off.
        run.style.bold = run.style.bold || m_settings.bold;
        if (m_styles.empty() || !(m_styles.back() == run.style))
            m_styles.push_back(run.style);
        const auto style = static_cast<uint32_t>(m_styles.size() - 1);

        if (!run.sprite.empty())
        {
            // A name the resolver does not know draws nothing, so that a missing picture never shows its name.
            std::optional<Sprite> sprite = m_resolver ? m_resolver(run.sprite) : std::nullopt;
            // A zero height would be a division by zero in Measure, and Emit reads the texture's
            // size, so both are checked here once.
            if (sprite && sprite->texture && sprite->rect.Width() > 0 && sprite->rect.Height() > 0)
            {
                m_sprites.push_back(std::move(*sprite));
                m_items.push_back({0, style, static_cast<int>(m_sprites.size() - 1)});
            }
            continue;
        }

        std::string valid;
        // Invalid bytes become U+FFFD first, because the unchecked decoder below trusts the lead
        // byte and could run past the end on a cut-off sequence.
        utf8::replace_invalid(run.text.begin(), run.text.end(), std::back_inserter(valid), REPLACEMENT);
        for (auto it = valid.begin(); it != valid.end();)
        {
            const char32_t codepoint = utf8::unchecked::next(it);
            // Other control characters have no picture and no width.
            if (codepoint == U'\n' || codepoint == U'\t' || codepoint >= 0x20)
                m_items.push_back({codepoint, style, -1});
        }
    }
}

// Measures and wraps all items at one base size. Needs a font, flattened items and the settings
// already clamped by Build, as it divides by the pixel scale. The width matters only when wrapping
// is on.
TextLayout::Measured TextLayout::Measure(float a_baseSize, float a_width, bool a_wrap) const
{
    Font& font = *m_settings.font;
    const float scale = m_settings.pixelScale;
    // With shrink-to-fit, absolute tag sizes are as written at the largest size and shrink along with the text.
    const float tagRatio = m_settings.shrinkToFit ? a_baseSize / std::max(m_settings.maxSize, 1.0f) : 1;
    const float lineSpacing = m_settings.lineSpacing;

    Measured measured;
    measured.baseSize = a_baseSize;
    measured.items.resize(m_items.size());

    const auto metricsAt = [&](const TextStyle& a_style, ItemMetrics& a_metrics)
    {
        // With a largest size of 40 and a trial size of 20 the ratio is 0.5, so a 30 tag with 150%
        // inside it gives 30 * 0.5 * 1.5 = 22.5 units.
        const float size = std::clamp((a_style.size > 0 ? a_style.size * tagRatio : a_baseSize) * a_style.scale,
                                      RichText::MIN_SIZE, RichText::MAX_SIZE);
        // Fonts are rasterised at whole pixels: 22.5 units at scale 1.25 are 28.125, so 28. The
        // upper limit matters for big text on dense screens, where 500 units at scale 8 would ask
        // for 4000 pixels.
        a_metrics.pixelSize = std::clamp(static_cast<int>(std::lround(size * scale)), 1, Font::MAX_PIXEL_SIZE);
        const Font::Metrics line = font.LineMetrics(a_metrics.pixelSize, a_style.bold);
        a_metrics.ascent = static_cast<float>(line.ascent) / scale;
        a_metrics.descent = static_cast<float>(-line.descent) / scale;
        a_metrics.lineSkip = static_cast<float>(line.lineSkip) / scale;
    };

    for (size_t i = 0; i < m_items.size(); ++i)
    {
        const Item& item = m_items[i];
        const TextStyle& style = m_styles[item.style];
        ItemMetrics& metrics = measured.items[i];
        metricsAt(style, metrics);
        if (item.sprite >= 0)
        {
            // A picture is as tall as the line and keeps its proportions.
            const Sprite& sprite = m_sprites[static_cast<size_t>(item.sprite)];
            // With ascent 12, descent 4 and a 32 x 16 picture the advance is 16 * 32 / 16 = 32.
            metrics.advance = (metrics.ascent + metrics.descent) * sprite.rect.Width() / sprite.rect.Height();
        }
        else if (item.codepoint != U'\n')
        {
            // A tab is exactly as wide as a space; there are no tab stops.
            const char32_t codepoint = item.codepoint == U'\t' ? U' ' : item.codepoint;
            metrics.advance = static_cast<float>(font.Advance(codepoint, metrics.pixelSize, style.bold)) / scale;
            if (i > 0)
            {
                const Item& previous = m_items[i - 1];
                const ItemMetrics& before = measured.items[i - 1];
                // A kerning pair exists only within one face at one pixel size. Pictures, tabs and
                // line breaks on the left side have none.
                if (previous.sprite < 0 && previous.codepoint >= 0x20 && before.pixelSize == metrics.pixelSize &&
                    m_styles[previous.style].bold == style.bold)
                    metrics.kerning =
                        static_cast<float>(font.Kerning(previous.codepoint, codepoint, metrics.pixelSize, style.bold)) /
                        scale;
            }
        }
    }

    // Width of a half-open range as if it began a line, so its first item's kerning is left out.
    const auto span = [&](size_t a_begin, size_t a_end)
    {
        float width = 0;
        for (size_t i = a_begin; i < a_end; ++i)
            width += (i > a_begin ? measured.items[i].kerning : 0) + measured.items[i].advance;
        return width;
    };

    // Metrics of the label's plain style at the base size, for lines without items.
    ItemMetrics empty;
    metricsAt(TextStyle{}, empty);
    // Appends one line and stacks it under the previous one, so lines must be closed from top to
    // bottom.
    const auto closeLine = [&](size_t a_begin, size_t a_end, bool a_paragraphEnd)
    {
        Line line{a_begin, a_end, a_end};
        // Trailing spaces are left out of the width, so they neither shift aligned text nor make a
        // line count as too wide. They still count towards its height below.
        while (line.contentEnd > a_begin && m_items[line.contentEnd - 1].sprite < 0 &&
               IsSpace(m_items[line.contentEnd - 1].codepoint))
            --line.contentEnd;
        line.width = span(a_begin, line.contentEnd);
        line.paragraphEnd = a_paragraphEnd;
        // An empty line is as tall as the label's own text.
        const bool blank = a_begin == a_end;
        line.ascent = blank ? empty.ascent : 0;
        line.descent = blank ? empty.descent : 0;
        line.lineSkip = blank ? empty.lineSkip : 0;
        for (size_t i = a_begin; i < a_end; ++i)
        {
            line.ascent = std::max(line.ascent, measured.items[i].ascent);
            line.descent = std::max(line.descent, measured.items[i].descent);
            line.lineSkip = std::max(line.lineSkip, measured.items[i].lineSkip);
        }
        // The distance from the text's top down to this baseline. With ascent 12, descent 4, skip
        // 18 and spacing 1, the first baseline is at 12 and its bottom at 16; the second is at 16
        // - 4 + 18 = 30 and its bottom at 34.
        const float top = measured.lines.empty() ? line.ascent
                                                 : measured.lines.back().bottom - measured.lines.back().descent +
                                                       line.lineSkip * lineSpacing;
        line.bottom = top + line.descent;
        measured.width = std::max(measured.width, line.width);
        measured.lines.push_back(line);
    };

    size_t lineBegin = 0;
    float pen = 0;
    // The last space of this line where it may wrap, if any.
    std::optional<size_t> breakAt;
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        const Item& item = m_items[i];
        if (item.sprite < 0 && item.codepoint == U'\n')
        {
            closeLine(lineBegin, i, true);
            lineBegin = i + 1;
            pen = 0;
            breakAt.reset();
            continue;
        }

        const bool space = item.sprite < 0 && IsSpace(item.codepoint);
        const float width = (i > lineBegin ? measured.items[i].kerning : 0) + measured.items[i].advance;
        // Spaces may hang past the edge; anything else wraps, at the last space or else before itself.
        if (a_wrap && !space && i > lineBegin && pen + width > a_width + FIT_EPSILON)
        {
            if (breakAt)
            {
                // "ab cd" with every item 10 wide and a width of 45 reaches 50 at "d". The line
                // ends before the space, the next begins at "c", and the pen becomes 10 + 10 = 20.
                closeLine(lineBegin, *breakAt, false);
                lineBegin = *breakAt + 1;
            }
            else
            {
                closeLine(lineBegin, i, false);
                lineBegin = i;
            }
            breakAt.reset();
            // Recounted from the new line start, because items already passed move down with it
            // and the first one loses its kerning.
            pen = span(lineBegin, i) + (i > lineBegin ? measured.items[i].kerning : 0);
            pen += measured.items[i].advance;
            continue;
        }
        if (space)
            breakAt = i;
        pen += width;
    }
    // Runs even for empty text or after a final newline, so there is always at least one line. The
    // back() below and Emit's first line rely on that.
    closeLine(lineBegin, m_items.size(), true);
    measured.height = measured.lines.back().bottom;
    return measured;
}

// Resets the results first, so that without a font the layout is empty rather than left over from
// the previous text.
void TextLayout::Build()
{
    m_groups.clear();
    m_hasGlyphGroup = false;
    m_preferredSize = {};
    m_lineCount = 0;
    m_fits = true;

    TextSettings& settings = m_settings;
    settings.pixelScale = std::clamp(Finite(settings.pixelScale, 1), MIN_PIXEL_SCALE, MAX_PIXEL_SCALE);
    settings.lineSpacing = std::clamp(Finite(settings.lineSpacing, 1), 0.0f, MAX_LINE_SPACING);
    settings.fontSize =
        std::clamp(Finite(settings.fontSize, RichText::MIN_SIZE), RichText::MIN_SIZE, RichText::MAX_SIZE);
    settings.minSize = std::clamp(Finite(settings.minSize, RichText::MIN_SIZE), RichText::MIN_SIZE, RichText::MAX_SIZE);
    // Comes after minSize is settled, since that is the lower bound here and std::clamp needs its
    // bounds in order.
    settings.maxSize = std::clamp(Finite(settings.maxSize, settings.minSize), settings.minSize, RichText::MAX_SIZE);
    m_usedFontSize = settings.fontSize;
    if (!settings.font)
        return;

    Flatten();
    const float width = NonNegative(m_size.x);
    const float height = NonNegative(m_size.y);
    const auto fits = [&](const Measured& a_measured)
    { return a_measured.width <= width + FIT_EPSILON && a_measured.height <= height + FIT_EPSILON; };

    float size = settings.fontSize;
    if (settings.shrinkToFit)
    {
        // Fitting only gets easier as the size goes down, so the largest size that fits is found by halving.
        int low = static_cast<int>(std::ceil(settings.minSize));
        int high = std::max(low, static_cast<int>(std::floor(settings.maxSize)));
        // Kept if no size fits: the text is then laid out at the smallest size and m_fits turns
        // false.
        int best = low;
        while (low <= high)
        {
            // Between 10 and 20 with 13 the largest that fits, this tries 15 (no), 12 (yes), 13
            // (yes) and 14 (no), and ends with 13.
            const int middle = low + (high - low) / 2;
            if (fits(Measure(static_cast<float>(middle), width, settings.wrap)))
            {
                best = middle;
                low = middle + 1;
            }
            else
                high = middle - 1;
        }
        size = static_cast<float>(best);
    }
    m_usedFontSize = size;

    const Measured measured = Measure(size, width, settings.wrap);
    m_fits = fits(measured);
    // The width the text would take without wrapping, which needs a second measurement when
    // wrapping is on. The preferred height below remains that of the wrapped text.
    const float preferredWidth =
        settings.wrap ? Measure(size, std::numeric_limits<float>::infinity(), false).width : measured.width;
    m_preferredSize = {preferredWidth, measured.height};

    // Emit writes uv for the atlas as it stands at its end; should the atlas have been cleared on the way (it was
    // full), the glyphs from before are gone, and one more pass has them all again.
    const uint64_t resets = settings.font->AtlasResets();
    Emit(measured);
    if (settings.font->AtlasResets() != resets)
        Emit(measured);
}

// Places the measured lines and fills m_groups. Glyphs and underlines are collected first and
// become vertices only at the end. It starts from cleared groups because Build may call it twice.
void TextLayout::Emit(const Measured& a_measured)
{
    Font& font = *m_settings.font;
    const TextSettings& settings = m_settings;
    const float scale = settings.pixelScale;
    const float width = NonNegative(m_size.x);
    const float height = NonNegative(m_size.y);
    const bool clip = settings.overflow != EOverflow::Visible;
    // Rounds to whole pixels: at scale 2, 10.3 units become 21 pixels, so 10.5 units.
    const auto snap = [scale](float a_value) { return std::round(a_value * scale) / scale; };

    m_groups.clear();
    m_hasGlyphGroup = false;
    const auto colorOf = [&](const TextStyle& a_style)
    {
        Color color = a_style.color.value_or(settings.color);
        color.a *= settings.color.a;
        return Rgba8::From(color);
    };

    // Lines that fit the height; the first always shows.
    size_t visible = a_measured.lines.size();
    if (clip)
    {
        visible = 1;
        while (visible < a_measured.lines.size() && a_measured.lines[visible].bottom <= height + FIT_EPSILON)
            ++visible;
    }
    m_lineCount = static_cast<int>(visible);
    const float textHeight = a_measured.lines[visible - 1].bottom;
    // The y of the text's upper edge. In a box 100 high, text of 40 starts at 100 for top, (100 +
    // 40) / 2 = 70 for middle and 40 for bottom.
    float top = height;
    if (settings.vertical == EVerticalAlign::Middle)
        top = (height + textHeight) / 2;
    else if (settings.vertical == EVerticalAlign::Bottom)
        top = textHeight;

    // Holds the atlas place in pixels, not uv: a later glyph may enlarge the atlas, which keeps
    // pixel positions but changes the size they are divided by.
    struct GlyphQuad
    {
        Vec2 min;
        Vec2 max;
        Int2 atlasPosition;
        Int2 atlasSize;
        Rgba8 color;
    };
    std::vector<GlyphQuad> glyphs;
    std::vector<std::pair<Box, Rgba8>> lines;

    const auto addPicture = [&](const Sprite& a_sprite, Box a_box, Rgba8 a_color)
    {
        // One group per texture, in order of first use, so repeated pictures share a group.
        auto group = std::find_if(m_groups.begin(), m_groups.end(),
                                  [&](const QuadGroup& a_group) { return a_group.texture == a_sprite.texture; });
        if (group == m_groups.end())
            group = m_groups.insert(m_groups.end(), QuadGroup{a_sprite.texture, {}});
        const Vec2 textureSize = a_sprite.texture->Size();
        const Vec2 uvMin = Vec2(a_sprite.rect.min) / textureSize;
        const Vec2 uvMax = Vec2(a_sprite.rect.max) / textureSize;
        // Corners go round from the lower left. Texture rows run downwards while y runs up, so the
        // lower corners take uvMax.y.
        group->vertices.push_back({a_box.min, a_color, {uvMin.x, uvMax.y}});
        group->vertices.push_back({{a_box.max.x, a_box.min.y}, a_color, uvMax});
        group->vertices.push_back({a_box.max, a_color, {uvMax.x, uvMin.y}});
        group->vertices.push_back({{a_box.min.x, a_box.max.y}, a_color, uvMin});
    };

    const auto addGlyph =
        [&](char32_t a_codepoint, const ItemMetrics& a_metrics, bool a_bold, Vec2 a_pen, Rgba8 a_color)
    {
        const Font::Glyph glyph = font.GetGlyph(a_codepoint, a_metrics.pixelSize, a_bold);
        if (glyph.size.x <= 0)
            return;
        // Only the drawn position is rounded, not the caller's pen, so rounding errors do not add
        // up along the line.
        const Vec2 topLeft{snap(a_pen.x) + static_cast<float>(glyph.bearing.x) / scale,
                           a_pen.y + static_cast<float>(glyph.bearing.y) / scale};
        const Vec2 size = Vec2(glyph.size) / scale;
        const Vec2 min{topLeft.x, topLeft.y - size.y};
        const Vec2 max{topLeft.x + size.x, topLeft.y};
        // Clipping drops a whole glyph that crosses the left or right edge; nothing is cut in
        // half. Vertically, the number of visible lines does the clipping.
        if (clip && (min.x < -FIT_EPSILON || max.x > width + FIT_EPSILON))
            return;
        glyphs.push_back({min, max, glyph.atlasPosition, glyph.size, a_color});
    };

    // The ellipsis that ends a cut line, in the style of the last item kept.
    const bool ownEllipsis = font.HasGlyph(ELLIPSIS);
    const std::u32string ellipsis = ownEllipsis ? std::u32string(1, ELLIPSIS) : std::u32string(3, U'.');

    float baseline = 0;
    for (size_t l = 0; l < visible; ++l)
    {
        const Line& line = a_measured.lines[l];
        // Takes the same steps as closeLine in Measure, only downwards in y. The two must agree,
        // or the visible line count and the vertical alignment would no longer match what is
        // drawn.
        baseline = l == 0 ? top - line.ascent : baseline - line.lineSkip * settings.lineSpacing;
        const float pixelBaseline = snap(baseline);

        // A cut line keeps what fits before its ellipsis.
        size_t drawEnd = line.contentEnd;
        float lineWidth = line.width;
        // Hidden lines below also call for an ellipsis, even if the last visible line is short.
        const bool cutBelow = l + 1 == visible && visible < a_measured.lines.size();
        const bool ellipsize =
            settings.overflow == EOverflow::Ellipsis && (cutBelow || line.width > width + FIT_EPSILON);
        size_t ellipsisStyle = 0;
        float ellipsisWidth = 0;
        ItemMetrics ellipsisMetrics;
        if (ellipsize)
        {
            // The last item that is not a trailing space, or the line's start when there is none.
            // For a blank last line that start equals m_items.size(), hence the bounds checks.
            const size_t styleFrom = line.contentEnd > line.begin ? line.contentEnd - 1 : line.begin;
            ellipsisStyle = styleFrom < m_items.size() ? m_items[styleFrom].style : 0;
            ellipsisMetrics = styleFrom < m_items.size() ? a_measured.items[styleFrom] : ItemMetrics{};
            const bool bold = !m_styles.empty() && m_styles[ellipsisStyle].bold;
            if (styleFrom >= m_items.size())
                ellipsisMetrics.pixelSize = std::max(1, static_cast<int>(std::lround(a_measured.baseSize * scale)));
            for (const char32_t dot : ellipsis)
                ellipsisWidth += static_cast<float>(font.Advance(dot, ellipsisMetrics.pixelSize, bold)) / scale;

            if (line.width + ellipsisWidth > width + FIT_EPSILON)
            {
                float pen = 0;
                // Keeps items while they and the ellipsis fit. Five letters of 10 with an ellipsis
                // of 10 in a width of 45 keep three, as 30 + 10 fits and 40 + 10 does not. If not
                // even one fits, the ellipsis stands alone.
                drawEnd = line.begin;
                for (size_t i = line.begin; i < line.contentEnd; ++i)
                {
                    pen += (i > line.begin ? a_measured.items[i].kerning : 0) + a_measured.items[i].advance;
                    if (pen + ellipsisWidth > width + FIT_EPSILON)
                        break;
                    drawEnd = i + 1;
                }
            }
            // The cut may fall behind a space, which would leave a gap before the ellipsis.
            while (drawEnd > line.begin && m_items[drawEnd - 1].sprite < 0 && IsSpace(m_items[drawEnd - 1].codepoint))
                --drawEnd;
            // Alignment below has to place what is really drawn, ellipsis included.
            lineWidth = 0;
            for (size_t i = line.begin; i < drawEnd; ++i)
                lineWidth += (i > line.begin ? a_measured.items[i].kerning : 0) + a_measured.items[i].advance;
            lineWidth += ellipsisWidth;
        }

        float pen = 0;
        float spaceStretch = 0;
        switch (settings.horizontal)
        {
        case EHorizontalAlign::Left:
            break;
        case EHorizontalAlign::Center:
            // Negative for a line wider than the box, so it sticks out equally on both sides.
            pen = (width - lineWidth) / 2;
            break;
        case EHorizontalAlign::Right:
            pen = width - lineWidth;
            break;
        case EHorizontalAlign::Justified:
            // The last line of a paragraph and a cut line keep their natural spacing. Otherwise
            // the missing width is shared among the spaces: 100 - 88 over 3 spaces adds 4 to each.
            if (!line.paragraphEnd && !ellipsize && lineWidth < width)
            {
                const auto spaces =
                    std::count_if(m_items.begin() + static_cast<ptrdiff_t>(line.begin),
                                  m_items.begin() + static_cast<ptrdiff_t>(drawEnd),
                                  [](const Item& a_item) { return a_item.sprite < 0 && IsSpace(a_item.codepoint); });
                if (spaces > 0)
                    spaceStretch = (width - lineWidth) / static_cast<float>(spaces);
            }
            break;
        }

        // Underlines are drawn per stretch of one colour and size, under the glyphs' baseline.
        std::optional<std::pair<Box, Rgba8>> underline;
        const auto endUnderline = [&]()
        {
            if (underline)
                lines.push_back(*underline);
            underline.reset();
        };

        for (size_t i = line.begin; i < drawEnd; ++i)
        {
            const Item& item = m_items[i];
            const ItemMetrics& metrics = a_measured.items[i];
            const TextStyle& style = m_styles[item.style];
            const Rgba8 color = colorOf(style);
            if (i > line.begin)
                pen += metrics.kerning;
            const float start = pen;
            if (item.sprite >= 0)
            {
                const Sprite& sprite = m_sprites[static_cast<size_t>(item.sprite)];
                const Box box{{snap(pen), pixelBaseline - metrics.descent},
                              {snap(pen + metrics.advance), pixelBaseline + metrics.ascent}};
                // Pictures are drawn in white with the label's alpha, so a colour tag does not
                // tint them.
                if (!clip || (box.min.x >= -FIT_EPSILON && box.max.x <= width + FIT_EPSILON))
                    addPicture(sprite, box, Rgba8::From(colors::WHITE.WithAlpha(settings.color.a)));
            }
            else if (!IsSpace(item.codepoint))
                addGlyph(item.codepoint, metrics, style.bold, {pen, pixelBaseline}, color);
            pen += metrics.advance;
            // Added before the underline box is made, so an underline also covers the stretched
            // gaps.
            if (item.sprite < 0 && IsSpace(item.codepoint))
                pen += spaceStretch;

            if (!style.underline)
            {
                endUnderline();
                continue;
            }
            // At 28 pixels both come to 2 pixels by integer division. The minimum of 1 keeps the
            // line visible, and clear of the baseline, at small sizes.
            const float thickness = static_cast<float>(std::max(1, metrics.pixelSize / 14)) / scale;
            const float offset = static_cast<float>(std::max(1, metrics.pixelSize / 10)) / scale;
            const Box box{{start, pixelBaseline - offset - thickness}, {pen, pixelBaseline - offset}};
            // Exact float comparison works here because equal pixel sizes on one line go through
            // identical arithmetic.
            const bool same = underline && underline->second.r == color.r && underline->second.g == color.g &&
                              underline->second.b == color.b && underline->second.a == color.a &&
                              underline->first.min.y == box.min.y && underline->first.max.y == box.max.y;
            if (same)
                underline->first.max.x = box.max.x;
            else
            {
                endUnderline();
                underline = std::make_pair(box, color);
            }
        }
        // Stores a stretch that runs up to the line's end. The ellipsis is drawn afterwards and so
        // is not underlined.
        endUnderline();

        if (ellipsize)
        {
            const TextStyle style = m_styles.empty() ? TextStyle{} : m_styles[ellipsisStyle];
            for (const char32_t dot : ellipsis)
            {
                addGlyph(dot, ellipsisMetrics, style.bold, {pen, pixelBaseline}, colorOf(style));
                pen += static_cast<float>(font.Advance(dot, ellipsisMetrics.pixelSize, style.bold)) / scale;
            }
        }
    }

    // Pictures alone, or nothing at all, need no atlas group, and GlyphGroup then gives null.
    if (glyphs.empty() && lines.empty())
        return;

    // All glyphs are in the atlas now, so its size is final for this layout.
    QuadGroup atlasGroup{font.Atlas(), {}};
    const Vec2 atlasSize = font.Atlas()->Size();
    atlasGroup.vertices.reserve((glyphs.size() + lines.size()) * 4);
    for (const GlyphQuad& glyph : glyphs)
    {
        const Vec2 uvMin = Vec2(glyph.atlasPosition) / atlasSize;
        const Vec2 uvMax = Vec2(glyph.atlasPosition + glyph.atlasSize) / atlasSize;
        atlasGroup.vertices.push_back({glyph.min, glyph.color, {uvMin.x, uvMax.y}});
        atlasGroup.vertices.push_back({{glyph.max.x, glyph.min.y}, glyph.color, uvMax});
        atlasGroup.vertices.push_back({glyph.max, glyph.color, {uvMax.x, uvMin.y}});
        atlasGroup.vertices.push_back({{glyph.min.x, glyph.max.y}, glyph.color, uvMin});
    }
    // Underlines sample the atlas's opaque block, so they live in the same group as the glyphs and
    // need no texture of their own.
    const Vec2 white = font.WhiteUv();
    for (const auto& [box, color] : lines)
    {
        atlasGroup.vertices.push_back({box.min, color, white});
        atlasGroup.vertices.push_back({{box.max.x, box.min.y}, color, white});
        atlasGroup.vertices.push_back({box.max, color, white});
        atlasGroup.vertices.push_back({{box.min.x, box.max.y}, color, white});
    }
    // At the front, where GlyphGroup looks for it.
    m_groups.insert(m_groups.begin(), std::move(atlasGroup));
    m_hasGlyphGroup = true;
}

} // namespace engine
