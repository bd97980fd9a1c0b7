/*
 * Checks that Texture::FromImage turns PNG and SVG bytes into rows of packed 32-bit pixels and
 * throws on bytes it cannot read, and that copying and assigning a texture treat its identity
 * differently. The pictures are held in the code, so no test reads an image file. PNG results are
 * compared pixel for pixel, while the SVG gradient is judged by colour channel within tolerances.
 */
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <string_view>

namespace engine
{

namespace
{

std::vector<uint8_t> Bytes(std::string_view a_text)
{
    return {a_text.begin(), a_text.end()};
}

// A 3 x 2 RGBA picture: red, green, blue above half-transparent white, clear, and (10, 20, 30).
const std::vector<uint8_t> SMALL_PNG = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x9d, 0x74, 0x66, 0x1a, 0x00,
    0x00, 0x00, 0x1c, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x0c, 0x19,
    0xfe, 0x03, 0xc9, 0xff, 0xff, 0x1b, 0x18, 0x80, 0x80, 0x4b, 0x44, 0xee, 0x3f, 0x00, 0x98, 0xa6, 0x0a,
    0xb3, 0x9a, 0x19, 0x5e, 0x2f, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// The delimiter svg is needed because the fill attribute holds a closing bracket followed by a
// quote, which would end a plain raw string.
constexpr std::string_view GRADIENT_SVG = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="10">
  <defs>
    <linearGradient id="fade" x1="0%" y1="0%" x2="100%" y2="0%">
      <stop offset="0%" stop-color="#ff0000"/>
      <stop offset="100%" stop-color="#0000ff"/>
    </linearGradient>
  </defs>
  <rect x="0" y="5" width="40" height="5" fill="url(#fade)"/>
</svg>)svg";

// Index 0 is red, 1 green, 2 blue and 3 alpha, with red in the lowest byte: 0xff1e140a gives 10,
// 20, 30 and 255.
uint8_t Channel(uint32_t a_pixel, int a_index)
{
    return static_cast<uint8_t>(a_pixel >> (8 * a_index));
}

} // namespace

TEST(Texture, PngDecodesToStraightRgbaRowsFromTheTop)
{
    const auto texture = Texture::FromImage(SMALL_PNG, "small");
    ASSERT_EQ(texture->Size(), Int2(3, 2));
    // Straight alpha leaves the colour unscaled, so half-transparent white is 0x80ffffff and not
    // 0x80808080.
    const std::vector<uint32_t> expected = {0xff0000ffu, 0xff00ff00u, 0xffff0000u,
                                            0x80ffffffu, 0x00000000u, 0xff1e140au};
    EXPECT_EQ(texture->Pixels(), expected);
    EXPECT_EQ(texture->Name(), "small");
}

TEST(Texture, SvgGradientIsRasterisedAtTheAskedScale)
{
    // The fractional scale changes both sides: 40 x 10 becomes 100 x 25.
    for (const float scale : {1.0f, 2.5f})
    {
        const auto texture = Texture::FromImage(Bytes(GRADIENT_SVG), "fade", scale);
        ASSERT_EQ(texture->Size(), Int2(ToInt(40 * scale), ToInt(10 * scale))) << scale;
        const auto at = [&](int a_x, int a_y)
        { return texture->Pixels()[static_cast<size_t>(a_y * texture->Width() + a_x)]; };
        const int bottom = texture->Height() - 1;
        const int right = texture->Width() - 1;
        // The rectangle covers the lower half only; the gradient runs from red on the left to blue on the right.
        EXPECT_EQ(Channel(at(0, 0), 3), 0) << scale;
        EXPECT_GT(Channel(at(0, bottom), 0), 230) << scale;
        EXPECT_LT(Channel(at(0, bottom), 2), 25) << scale;
        EXPECT_LT(Channel(at(right, bottom), 0), 25) << scale;
        EXPECT_GT(Channel(at(right, bottom), 2), 230) << scale;
        const uint32_t middle = at(texture->Width() / 2, bottom);
        // At scale 1 this is column 20, whose centre lies 20.5 / 40 along the gradient, so red is
        // near 124 and blue near 131.
        EXPECT_NEAR(Channel(middle, 0), 128, 20) << scale;
        EXPECT_NEAR(Channel(middle, 2), 128, 20) << scale;
        EXPECT_EQ(Channel(middle, 3), 255) << scale;
    }
}

TEST(Texture, MalformedImageBytesThrow)
{
    std::vector<uint8_t> truncatedPng(SMALL_PNG.begin(), SMALL_PNG.begin() + 40);
    std::vector<uint8_t> corruptPng = SMALL_PNG;
    // Only the content of one byte changes, so the length gives no hint of the damage.
    corruptPng[45] ^= 0xff;
    const std::vector<std::vector<uint8_t>> inputs = {
        {}, Bytes("hello, not a picture"), truncatedPng, corruptPng, Bytes("GIF89a\x01\x00\x01\x00"),
    };
    for (size_t i = 0; i < inputs.size(); ++i)
        EXPECT_THROW(Texture::FromImage(inputs[i], "bad"), std::runtime_error) << "input " << i;
    // A bad scale has its own exception type; invalid_argument is not a runtime_error, so neither
    // check can pass for the other.
    EXPECT_THROW(Texture::FromImage(Bytes(GRADIENT_SVG), "fade", 0), std::invalid_argument);
    EXPECT_THROW(Texture::FromImage(Bytes(GRADIENT_SVG), "fade", NAN), std::invalid_argument);
}

TEST(Texture, CopiesAreSeparatePicturesAndAssignmentCountsAsAChange)
{
    Texture original({2, 2}, "original");
    original.EditPixels()[0] = 0xff0000ffu;
    Texture copy = original;
    EXPECT_NE(copy.Serial(), original.Serial());
    EXPECT_EQ(copy.Pixels(), original.Pixels());

    Texture target({1, 1});
    const uint64_t serial = target.Serial();
    const uint64_t version = target.Version();
    // The target keeps its serial and raises its version, whereas a copy-constructed texture gets
    // a new serial.
    target = original;
    EXPECT_EQ(target.Serial(), serial);
    EXPECT_GT(target.Version(), version);
    EXPECT_EQ(target.Size(), Int2(2, 2));
}

} // namespace engine
