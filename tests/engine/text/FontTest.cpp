#include "engine/text/Font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace engine
{

namespace
{

/// The pixels of a glyph's picture, row by row.
std::vector<uint32_t> PixelsOf(const Font& a_font, const Font::Glyph& a_glyph)
{
    const Texture& atlas = *a_font.Atlas();
    std::vector<uint32_t> pixels;
    for (int y = 0; y < a_glyph.size.y; ++y)
        for (int x = 0; x < a_glyph.size.x; ++x)
            pixels.push_back(atlas.Pixels()[static_cast<size_t>(a_glyph.atlasPosition.y + y) * atlas.Width() +
                                            a_glyph.atlasPosition.x + x]);
    return pixels;
}

/// Total coverage of a glyph at 40 pixels: heavier strokes hold more.
double InkOf(Font& a_font, char32_t a_codepoint, bool a_bold)
{
    double ink = 0;
    for (const uint32_t pixel : PixelsOf(a_font, a_font.GetGlyph(a_codepoint, 40, a_bold)))
        ink += pixel >> 24;
    return ink;
}

std::string SystemFontFile(const std::string& a_name)
{
    for (const char* path : {"/usr/share/fonts/opentype/roboto/slab/", "/usr/share/fonts/truetype/roboto/slab/"})
        for (const char* extension : {".otf", ".ttf"})
            if (std::filesystem::exists(path + a_name + extension))
                return path + a_name + extension;
    return {};
}

} // namespace

TEST(Font, DrawsAccentedLatinLettersWithTheirOwnGlyphs)
{
    const auto font = Font::Default();
    for (const char32_t letter : std::u32string(U"éèàçôüÉÀÇñßøåæœŒšžłő"))
    {
        EXPECT_TRUE(font->HasGlyph(letter)) << static_cast<uint32_t>(letter);
        EXPECT_TRUE(font->HasGlyph(letter, true)) << static_cast<uint32_t>(letter);
        const Font::Glyph glyph = font->GetGlyph(letter, 24, false);
        EXPECT_FALSE(glyph.fallback) << static_cast<uint32_t>(letter);
        EXPECT_GT(glyph.size.x, 0);
        EXPECT_GT(glyph.advance, 0);
    }
    // The accent sits above the letter, so é is taller than e.
    EXPECT_GT(font->GetGlyph(U'é', 40, false).bearing.y, font->GetGlyph(U'e', 40, false).bearing.y);
}

TEST(Font, ACodepointTheFaceLacksGetsAVisibleStandIn)
{
    const auto font = Font::Default();
    for (const char32_t missing : {char32_t{0x4e2d}, char32_t{0x1f600}, char32_t{0x10ffff}, char32_t{0}})
    {
        EXPECT_FALSE(font->HasGlyph(missing));
        const Font::Glyph glyph = font->GetGlyph(missing, 24, false);
        EXPECT_TRUE(glyph.fallback);
        EXPECT_GT(glyph.size.x, 0);
        EXPECT_EQ(glyph.advance, font->GetGlyph(U'?', 24, false).advance);
    }
}

TEST(Font, GlyphsAreWhiteWithCoverageInAlpha)
{
    const auto font = Font::OpenDefault();
    const Font::Glyph glyph = font->GetGlyph(U'H', 40, false);
    // Roughly the size of a capital at this size: the cap height of the face is about 0.7 em.
    EXPECT_NEAR(glyph.size.y, 29, 2);
    EXPECT_GT(glyph.bearing.y, 25);

    int opaque = 0;
    for (const uint32_t pixel : PixelsOf(*font, glyph))
    {
        EXPECT_EQ(pixel & 0x00ffffff, 0x00ffffffu);
        opaque += pixel >> 24 == 0xff;
    }
    EXPECT_GT(opaque, 50);
}

TEST(Font, AtlasGrowsWithoutDisturbingEarlierGlyphs)
{
    const auto font = Font::OpenDefault();
    const Font::Glyph first = font->GetGlyph(U'Q', 48, true);
    const std::vector<uint32_t> before = PixelsOf(*font, first);
    const Int2 firstSize = font->Atlas()->Size();
    const uint64_t generation = font->AtlasGeneration();

    for (int size = 30; font->Atlas()->Size() == firstSize; ++size)
    {
        ASSERT_LT(size, Font::MAX_PIXEL_SIZE);
        for (char32_t letter = U'A'; letter <= U'Z'; ++letter)
            font->GetGlyph(letter, size, false);
    }

    EXPECT_NE(font->AtlasGeneration(), generation);
    EXPECT_EQ(font->AtlasResets(), 0u);
    const Font::Glyph again = font->GetGlyph(U'Q', 48, true);
    EXPECT_EQ(again.atlasPosition, first.atlasPosition);
    EXPECT_EQ(PixelsOf(*font, again), before);
}

TEST(Font, BoldIsWiderWithTheBoldFaceAndWithTheSyntheticOne)
{
    const auto font = Font::Default();
    ASSERT_TRUE(font->HasBoldFace());
    EXPECT_GT(InkOf(*font, U'l', true), InkOf(*font, U'l', false) * 1.2);

    // Only the regular face: bold is made from it.
    const std::string regular = SystemFontFile("RobotoSlab-Regular");
    ASSERT_FALSE(regular.empty());
    const auto synthetic = Font::Open(regular);
    ASSERT_TRUE(synthetic);
    EXPECT_FALSE(synthetic->HasBoldFace());
    EXPECT_GT(synthetic->Advance(U'H', 40, true), synthetic->Advance(U'H', 40, false));
    EXPECT_GT(InkOf(*synthetic, U'l', true), InkOf(*synthetic, U'l', false) * 1.2);
}

TEST(Font, RefusesWhatIsNotAFont)
{
    EXPECT_THROW(Font::FromBytes({}), std::runtime_error);
    EXPECT_THROW(Font::FromBytes(std::vector<uint8_t>(1000, 0x42)), std::runtime_error);
    EXPECT_THROW(Font::Open("no/such/font.ttf"), std::runtime_error);
}

} // namespace engine
