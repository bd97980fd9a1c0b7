/*
 * Packs numbered pictures into an Atlas and compares the pages pixel by pixel with the sources,
 * then draws sprites from a page through the renderer. Add copies a picture into a page and
 * returns a Sprite that holds the page's texture and the picture's rectangle in it. That rectangle
 * leaves out the extruded border, so the checks widen it by one pixel wherever the border matters.
 */
#include "engine/render/Atlas.h"

#include "RenderFixture.h"

namespace engine::test
{

namespace
{

/// A picture whose every pixel is distinct, so a misplaced copy shows.
Texture Numbered(Int2 a_size, uint32_t a_seed)
{
    Texture texture(a_size);
    // The seed sits above bit 12 and the pixel's index below it, so pixel 5 of picture 2 is
    // 0xff002005. Pictures need fewer than 4096 pixels for the two not to mix; the largest size
    // here is 31 x 24.
    for (size_t i = 0; i < texture.Pixels().size(); ++i)
        texture.EditPixels()[i] = 0xff000000u | (a_seed << 12) | static_cast<uint32_t>(i);
    return texture;
}

} // namespace

TEST(Atlas, PacksManyPicturesIntoPagesWithoutOverlapAndWithExtrudedEdges)
{
    Atlas atlas({.pageSize = 128, .extrude = 1, .spacing = 1});
    std::vector<Texture> pictures;
    std::vector<Sprite> sprites;
    for (uint32_t i = 0; i < 100; ++i)
    {
        // The remainders vary the sizes from 3 to 31 wide and from 2 to 24 high; picture 5 is 9 x
        // 11.
        pictures.push_back(Numbered({3 + static_cast<int>(i * 7 % 29), 2 + static_cast<int>(i * 11 % 23)}, i));
        sprites.push_back(atlas.Add("sprite" + std::to_string(i), pictures.back(), {0.5f, 0}, 50));
    }
    ASSERT_GT(atlas.Pages().size(), 1u);
    ASSERT_LT(atlas.Pages().size(), 10u);

    for (size_t i = 0; i < sprites.size(); ++i)
    {
        const Sprite& sprite = sprites[i];
        const Texture& page = *sprite.texture;
        const Int2 origin(sprite.rect.min);
        ASSERT_EQ(Int2(sprite.rect.Size()), pictures[i].Size());
        // Leaves room for the border on each side, which also keeps the reads at -1 below inside
        // the page.
        ASSERT_GE(origin.x, 1);
        ASSERT_GE(origin.y, 1);
        ASSERT_LE(origin.x + pictures[i].Width() + 1, page.Width());
        ASSERT_LE(origin.y + pictures[i].Height() + 1, page.Height());
        EXPECT_EQ(atlas.Find(sprite.name)->rect, sprite.rect);
        EXPECT_EQ(sprite.pixelsPerUnit, 50);

        // Every pixel as in the source, and the edges one pixel further out too.
        const auto pagePixel = [&](int a_x, int a_y)
        { return page.Pixels()[static_cast<size_t>((origin.y + a_y) * page.Width() + origin.x + a_x)]; };
        const Texture& source = pictures[i];
        for (int y = -1; y <= source.Height(); ++y)
        {
            for (int x = -1; x <= source.Width(); ++x)
            {
                // Clamping maps each border pixel to the nearest source pixel: in a picture 3
                // wide, x = -1 reads column 0 and x = 3 reads column 2.
                const int sx = std::clamp(x, 0, source.Width() - 1);
                const int sy = std::clamp(y, 0, source.Height() - 1);
                ASSERT_EQ(pagePixel(x, y), source.Pixels()[static_cast<size_t>(sy * source.Width() + sx)])
                    << sprite.name << " at " << x << ", " << y;
            }
        }

        // Extruded cells of one page never touch.
        for (size_t j = 0; j < i; ++j)
        {
            if (sprites[j].texture != sprite.texture)
                continue;
            const Box a{sprite.rect.min - 1.0f, sprite.rect.max + 1.0f};
            const Box b{sprites[j].rect.min - 1.0f, sprites[j].rect.max + 1.0f};
            const bool apart = a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
            EXPECT_TRUE(apart) << sprite.name << " overlaps " << sprites[j].name;
        }
    }
}

TEST(Atlas, RefusesWhatCannotBePacked)
{
    Atlas atlas({.pageSize = 16});
    atlas.Add("one", Texture({4, 4}));
    EXPECT_THROW(atlas.Add("one", Texture({4, 4})), std::invalid_argument);
    // The border takes two pixels of the 16, so a width of 15 is refused and the 14 added at the
    // end just fits. That last Add also shows that the refusals leave the atlas usable.
    EXPECT_THROW(atlas.Add("wide", Texture({15, 4})), std::invalid_argument);
    EXPECT_THROW(atlas.Add("empty", Texture({0, 4})), std::invalid_argument);
    EXPECT_THROW(atlas.Add("target", *Texture::CreateRenderTarget({4, 4})), std::invalid_argument);
    EXPECT_EQ(atlas.Find("wide"), nullptr);
    atlas.Add("fits", Texture({14, 4}));
}

TEST_F(RenderTest, SpritesOfOneAtlasPageDrawInOneCall)
{
    Atlas atlas;
    std::vector<Sprite> sprites;
    for (uint32_t i = 0; i < 20; ++i)
        sprites.push_back(atlas.Add(std::to_string(i), Numbered({4 + static_cast<int>(i), 6}, i)));
    ASSERT_EQ(atlas.Pages().size(), 1u);

    for (const Sprite& sprite : sprites)
    {
        const Vec2 size = Vec2(sprite.texture->Size());
        auto quad = Quad(Box::FromSize({0, 0}, sprite.rect.Size()));
        // The rectangle is in page pixels with rows counted from the top, so the quad's bottom
        // corners take max.y. Dividing by the page's size turns pixels into the 0 to 1 range of
        // uv.
        quad[0].uv = {sprite.rect.min.x / size.x, sprite.rect.max.y / size.y};
        quad[1].uv = {sprite.rect.max.x / size.x, sprite.rect.max.y / size.y};
        quad[2].uv = {sprite.rect.max.x / size.x, sprite.rect.min.y / size.y};
        quad[3].uv = {sprite.rect.min.x / size.x, sprite.rect.min.y / size.y};
        renderer->SubmitQuad(0, sprite.texture.get(), nullptr, quad);
    }
    renderer->Present();
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 1);
    EXPECT_EQ(renderer->LastFrameStats().triangles, 40);
}

} // namespace engine::test
