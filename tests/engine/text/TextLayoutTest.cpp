#include "engine/text/TextLayout.h"

#include "engine/text/Font.h"

#include <gtest/gtest.h>

namespace engine
{

namespace
{

/// A quad by its bottom-left and top-right corners, with its uv corners and colour.
struct Quad
{
    Box box;
    Vec2 uvMin;
    Vec2 uvMax;
    Rgba8 color;
};

std::vector<Quad> QuadsOf(const TextLayout::QuadGroup* a_group)
{
    std::vector<Quad> quads;
    if (!a_group)
        return quads;
    for (size_t i = 0; i + 3 < a_group->vertices.size(); i += 4)
    {
        const Vertex* corner = &a_group->vertices[i];
        quads.push_back({{corner[0].position, corner[2].position}, corner[3].uv, corner[1].uv, corner[0].color});
    }
    return quads;
}

Box Bounds(const std::vector<Quad>& a_quads)
{
    Box bounds{Vec2(1e9f), Vec2(-1e9f)};
    for (const Quad& quad : a_quads)
        bounds = {glm::min(bounds.min, quad.box.min), glm::max(bounds.max, quad.box.max)};
    return bounds;
}

class TextLayoutTest : public testing::Test
{
protected:
    TextLayoutTest()
    {
        settings.font = font;
        settings.fontSize = 20;
    }

    /// Width of a_text on one line at the test's settings.
    float WidthOf(std::string_view a_text)
    {
        TextLayout measure;
        TextSettings oneLine = settings;
        oneLine.wrap = false;
        measure.Update(a_text, oneLine, {1000, 1000});
        return measure.PreferredSize().x;
    }

    std::vector<Quad> Glyphs() const { return QuadsOf(layout.GlyphGroup()); }

    std::shared_ptr<Font> font = Font::Default();
    TextSettings settings;
    TextLayout layout;
};

} // namespace

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksWordsLongerThanTheLine)
{
    const float twoWords = WidthOf("word word");
    const float fiveLetters = WidthOf("mmmmm");
    struct Case
    {
        const char* text;
        float width;
        bool wrap;
        int lines;
    };
    const Case cases[] = {
        {"word word word word word", twoWords + 1, true, 3},
        {"word word word word word", 1000, true, 1},
        {"word word word word word", twoWords + 1, false, 1},
        {"word   word   word", twoWords, true, 3},
        {"one\ntwo\n\nfour", 1000, true, 4},
        {"one<br>two", 1000, true, 2},
        {"mmmmmmmmmmmmmmmmmmmm", fiveLetters + 0.5f, true, 4},
        {"abc", 0, true, 3},
        {"", 100, true, 1},
    };
    for (const Case& test : cases)
    {
        settings.wrap = test.wrap;
        layout.Update(test.text, settings, {test.width, 1000});
        EXPECT_EQ(layout.LineCount(), test.lines) << test.text << " in " << test.width;
        if (test.wrap && test.width > fiveLetters)
        {
            EXPECT_LE(Bounds(Glyphs()).max.x, test.width + 0.01f) << test.text;
        }
    }
}

TEST_F(TextLayoutTest, AlignmentPlacesTheTextInItsRectangle)
{
    const Vec2 box{300, 100};
    const float width = WidthOf("Hello");
    struct Case
    {
        EHorizontalAlign horizontal;
        EVerticalAlign vertical;
        /// Where the text's advance begins and where its bounds' centre is expected, roughly.
        float left;
        float centerY;
    };
    const Case cases[] = {
        {EHorizontalAlign::Left, EVerticalAlign::Top, 0, 90},
        {EHorizontalAlign::Center, EVerticalAlign::Middle, (box.x - width) / 2, 50},
        {EHorizontalAlign::Right, EVerticalAlign::Bottom, box.x - width, 10},
    };
    for (const Case& test : cases)
    {
        settings.horizontal = test.horizontal;
        settings.vertical = test.vertical;
        layout.Update("Hello", settings, box);
        const auto glyphs = Glyphs();
        ASSERT_EQ(glyphs.size(), 5u);
        // The first glyph stands a bearing (a pixel or two) right of the pen.
        EXPECT_NEAR(glyphs[0].box.min.x, test.left, 3) << static_cast<int>(test.horizontal);
        EXPECT_NEAR(Bounds(glyphs).Center().y, test.centerY, 6) << static_cast<int>(test.vertical);
    }
}

TEST_F(TextLayoutTest, JustifiedLinesFillTheWidthButTheLastDoesNot)
{
    settings.horizontal = EHorizontalAlign::Justified;
    const float width = WidthOf("aa bb cc") + 40;
    layout.Update("aa bb cc dd ee ff gg", settings, {width, 1000});
    ASSERT_GE(layout.LineCount(), 2);

    const auto glyphs = Glyphs();
    const float top = Bounds(glyphs).max.y;
    float firstLineRight = 0;
    float lastLineRight = 0;
    const float lowest = Bounds(glyphs).min.y;
    for (const Quad& glyph : glyphs)
    {
        if (glyph.box.max.y > top - 10)
            firstLineRight = std::max(firstLineRight, glyph.box.max.x);
        if (glyph.box.min.y < lowest + 10)
            lastLineRight = std::max(lastLineRight, glyph.box.max.x);
    }
    EXPECT_NEAR(firstLineRight, width, 2);
    EXPECT_LT(lastLineRight, width - 20);
}

TEST_F(TextLayoutTest, ShrinkToFitPicksTheLargestWholeSizeThatFits)
{
    const std::string text = "A long sentence that cannot fit a small box at its largest size";
    const Vec2 box{200, 60};
    settings.shrinkToFit = true;
    settings.minSize = 6;
    settings.maxSize = 60;
    layout.Update(text, settings, box);

    const float chosen = layout.UsedFontSize();
    EXPECT_LT(chosen, 60);
    EXPECT_GT(chosen, 6);
    EXPECT_EQ(chosen, std::floor(chosen));
    EXPECT_TRUE(layout.Fits());
    const Box bounds = Bounds(Glyphs());
    EXPECT_GE(bounds.min.y, -0.01f);
    EXPECT_LE(bounds.max.x, box.x + 0.01f);

    // One size up no longer fits.
    TextLayout larger;
    TextSettings fixed = settings;
    fixed.shrinkToFit = false;
    fixed.fontSize = chosen + 1;
    larger.Update(text, fixed, box);
    EXPECT_FALSE(larger.Fits());

    // A short text stays at the largest size.
    layout.Update("Hi", settings, {1000, 1000});
    EXPECT_EQ(layout.UsedFontSize(), 60);
}

TEST_F(TextLayoutTest, AccentedTextDrawsRealGlyphs)
{
    const std::string text = "Élève à l'école, garçon, côté, über";
    for (const char32_t letter : std::u32string(U"Éèàéçôü"))
        EXPECT_TRUE(font->HasGlyph(letter)) << static_cast<uint32_t>(letter);
    layout.Update(text, settings, {1000, 100});
    // Every letter and punctuation mark has a quad; spaces have none.
    EXPECT_EQ(Glyphs().size(), 30u);
}

TEST_F(TextLayoutTest, BrokenUtf8AndControlCharactersDrawStandInsWithoutFailing)
{
    const std::string broken = "a\xff\xfe"
                               "b\xc3"
                               "\x01\r\xe2\x82";
    EXPECT_NO_THROW(layout.Update(broken, settings, {1000, 100}));
    EXPECT_GE(Glyphs().size(), 3u);
    EXPECT_EQ(layout.LineCount(), 1);
}

TEST_F(TextLayoutTest, SpriteIsOneQuadOfItsOwnTextureAsTallAsTheLine)
{
    const auto texture = std::make_shared<Texture>(Int2{64, 32}, "icons");
    layout.SetSpriteResolver(
        [&](std::string_view a_name) -> std::optional<Sprite>
        {
            if (a_name != "coin")
                return std::nullopt;
            return Sprite{"coin", texture, {{32, 0}, {64, 32}}};
        });

    layout.Update("a<sprite name=coin>b", settings, {1000, 100});
    ASSERT_EQ(layout.Groups().size(), 2u);
    EXPECT_EQ(layout.Groups()[1].texture, texture);
    const auto pictures = QuadsOf(&layout.Groups()[1]);
    ASSERT_EQ(pictures.size(), 1u);
    const Quad& coin = pictures[0];
    EXPECT_EQ(coin.uvMin, Vec2(0.5f, 0));
    EXPECT_EQ(coin.uvMax, Vec2(1, 1));
    const Font::Metrics metrics = font->LineMetrics(20, false);
    EXPECT_NEAR(coin.box.Height(), metrics.ascent - metrics.descent, 0.01f);
    EXPECT_NEAR(coin.box.Width(), coin.box.Height(), 0.01f);

    const auto glyphs = Glyphs();
    ASSERT_EQ(glyphs.size(), 2u);
    // Glyphs may reach a pixel past their advance.
    EXPECT_LE(glyphs[0].box.max.x, coin.box.min.x + 1.5f);
    EXPECT_GE(glyphs[1].box.min.x, coin.box.max.x - 1.5f);

    // A name the resolver does not know draws nothing, neither a picture nor its name.
    layout.Update("a<sprite name=ruby>b", settings, {1000, 100});
    ASSERT_EQ(layout.Groups().size(), 1u);
    EXPECT_EQ(Glyphs().size(), 2u);
}

TEST_F(TextLayoutTest, TagsColourAndUnderlineTheirText)
{
    settings.color = {0, 0, 1, 0.5f};
    layout.Update("<color=#ff0000>a</color>b <u>cd</u>", settings, {1000, 100});
    const auto quads = Glyphs();
    ASSERT_EQ(quads.size(), 5u);
    // Tag colours replace the label's, but its alpha still applies.
    EXPECT_EQ(quads[0].color.r, 255);
    EXPECT_EQ(quads[0].color.b, 0);
    EXPECT_EQ(quads[0].color.a, 128);
    EXPECT_EQ(quads[1].color.b, 255);

    const Quad& underline = quads.back();
    EXPECT_EQ(underline.uvMin, font->WhiteUv());
    EXPECT_EQ(underline.uvMax, font->WhiteUv());
    EXPECT_LT(underline.box.max.y, std::min(quads[2].box.min.y, quads[3].box.min.y) + 1);
    EXPECT_NEAR(underline.box.min.x, quads[2].box.min.x, 3);
    EXPECT_NEAR(underline.box.max.x, quads[3].box.max.x, 3);
    EXPECT_GE(underline.box.Height(), 1);
}

TEST_F(TextLayoutTest, BoldSettingDrawsTheBoldFaceWithOrWithoutMarkup)
{
    // A glyph by its place in the atlas: the bold face's glyphs are rasterised apart from the regular ones.
    const auto uvsOf = [&](std::string_view a_text, bool a_richText, bool a_bold)
    {
        TextSettings style = settings;
        style.richText = a_richText;
        style.bold = a_bold;
        TextLayout drawn;
        drawn.Update(a_text, style, {1000, 100});
        std::vector<Vec2> uvs;
        for (const Quad& quad : QuadsOf(drawn.GlyphGroup()))
            uvs.push_back(quad.uvMin);
        return uvs;
    };
    const auto markedUp = uvsOf("<b>Slim</b>", true, false);
    ASSERT_EQ(markedUp.size(), 4u);
    EXPECT_NE(uvsOf("Slim", false, false), markedUp);
    EXPECT_EQ(uvsOf("Slim", false, true), markedUp);
    EXPECT_EQ(uvsOf("Slim", true, true), markedUp);
    // Without markup a tag is only text, and it is bold too.
    EXPECT_EQ(uvsOf("<b>", false, true).size(), 3u);
}

TEST_F(TextLayoutTest, OverflowCutsWhatDoesNotFit)
{
    const std::string text = "The quick brown fox jumps over the lazy dog";
    const float width = WidthOf("The quick brown") + 2;
    const float oneLine = font->LineMetrics(20, false).lineSkip;

    settings.overflow = EOverflow::Visible;
    layout.Update(text, settings, {width, oneLine * 1.5f});
    EXPECT_EQ(layout.LineCount(), 3);

    settings.overflow = EOverflow::Truncate;
    layout.Update(text, settings, {width, oneLine * 1.5f});
    EXPECT_EQ(layout.LineCount(), 1);
    EXPECT_GE(Bounds(Glyphs()).min.y, 0);

    // One line with no wrap: cut at the width and ended with an ellipsis.
    settings.overflow = EOverflow::Ellipsis;
    settings.wrap = false;
    layout.Update(text, settings, {width, 100});
    const auto glyphs = Glyphs();
    EXPECT_LE(Bounds(glyphs).max.x, width + 0.01f);
    const Font::Glyph ellipsis = font->GetGlyph(0x2026, 20, false);
    EXPECT_NEAR(glyphs.back().box.Width(), static_cast<float>(ellipsis.size.x), 0.01f);
    EXPECT_LT(glyphs.size(), 35u);
}

TEST_F(TextLayoutTest, DoubleCanvasScaleRasterisesAtDoubleSizeInTheSameSpace)
{
    const auto measure = [&](float a_scale)
    {
        settings.pixelScale = a_scale;
        layout.Update("Hello", settings, {1000, 100});
        const Quad first = Glyphs().front();
        const Vec2 pixels = (first.uvMax - first.uvMin) * Vec2(font->Atlas()->Size());
        return std::make_tuple(first.box.Size(), pixels, layout.PreferredSize());
    };
    const auto [units1, pixels1, preferred1] = measure(1);
    const auto [units2, pixels2, preferred2] = measure(2);

    EXPECT_NEAR(pixels2.y / pixels1.y, 2, 0.15f);
    EXPECT_NEAR(pixels2.x / pixels1.x, 2, 0.25f);
    EXPECT_NEAR(units2.y, units1.y, 1);
    EXPECT_NEAR(preferred2.x, preferred1.x, preferred1.x * 0.05f);
    EXPECT_NEAR(preferred2.y, preferred1.y, 1);
}

TEST_F(TextLayoutTest, LaysOutAgainOnlyWhenSomethingChanged)
{
    const Vec2 box{300, 100};
    EXPECT_TRUE(layout.Update("Hello", settings, box));
    EXPECT_FALSE(layout.Update("Hello", settings, box));
    EXPECT_TRUE(layout.Update("Hello!", settings, box));
    EXPECT_TRUE(layout.Update("Hello!", settings, {310, 100}));
    settings.color = colors::RED;
    EXPECT_TRUE(layout.Update("Hello!", settings, {310, 100}));
    EXPECT_FALSE(layout.Update("Hello!", settings, {310, 100}));
}

TEST_F(TextLayoutTest, AnotherLabelGrowingTheAtlasRebuildsThisOne)
{
    settings.font = Font::OpenDefault();
    const Vec2 box{300, 100};
    layout.Update("Hello", settings, box);
    const std::vector<Quad> before = Glyphs();
    const Vec2 atlasBefore = settings.font->Atlas()->Size();

    TextLayout other;
    TextSettings big = settings;
    for (int size = 40; settings.font->Atlas()->Size() == Int2(atlasBefore); size += 5)
    {
        ASSERT_LT(size, 500);
        big.fontSize = static_cast<float>(size);
        other.Update("ABCDEFGHIJKLMNOPQRSTUVWXYZ", big, {5000, 5000});
    }

    EXPECT_TRUE(layout.Update("Hello", settings, box));
    EXPECT_EQ(layout.GlyphGroup()->texture, settings.font->Atlas());
    const std::vector<Quad> after = Glyphs();
    ASSERT_EQ(after.size(), before.size());
    const Vec2 atlasAfter = settings.font->Atlas()->Size();
    for (size_t i = 0; i < after.size(); ++i)
    {
        EXPECT_EQ(after[i].box, before[i].box);
        // Same pixels of the atlas, now a smaller share of it.
        EXPECT_EQ(after[i].uvMin * atlasAfter, before[i].uvMin * atlasBefore);
    }
}

TEST_F(TextLayoutTest, AbsurdSettingsAndNoFontDrawNothingOrSomethingButNeverFail)
{
    TextSettings none;
    none.font = nullptr;
    EXPECT_TRUE(layout.Update("Hello", none, {100, 100}));
    EXPECT_TRUE(layout.Groups().empty());

    settings.fontSize = NAN;
    settings.pixelScale = -3;
    settings.lineSpacing = INFINITY;
    EXPECT_NO_THROW(layout.Update("<size=99999>Hello</size> world", settings, {NAN, -5}));
    EXPECT_FALSE(Glyphs().empty());
}

} // namespace engine
