/*
 * Builds a zip bundle in memory from generated pictures and a sprite list, loads it into an
 * AssetDatabase with small atlas pages and checks the sprites that come out. CUTS repeats the
 * list's rectangles, so a sprite's region on the page can be compared with its source picture
 * texel by texel. Other tests cover when pictures are packed, how long a page lives, a picture
 * that does not fit and faulty sprite entries. The drawing test renders the same regions from the
 * page and from the plain pictures and expects matching frames.
 */
#include "engine/content/AssetDatabase.h"

#include "engine/render/RenderFixture.h"
#include "engine/services/Bundle.h"

#include <SDL_image.h>
#include <zip.h>

#include <gtest/gtest.h>

namespace engine::test
{

namespace
{

using Bytes = std::vector<uint8_t>;

/// Small enough that a wide picture does not fit, large enough for the rest on one page.
constexpr int PAGE_SIZE = 64;

/// A picture of strong, varied colours, so that a pixel taken from a neighbour or from outside shows.
Texture Motley(Int2 a_size, uint32_t a_seed)
{
    Texture texture(a_size);
    for (size_t i = 0; i < texture.Pixels().size(); ++i)
    {
        // Unsigned arithmetic wraps, which scatters neighbouring indices over the colour range,
        // and the seed makes pictures differ at the same index. The top byte is alpha and is set
        // to opaque below, so blending cannot hide a wrong colour.
        const uint32_t hash = (static_cast<uint32_t>(i) + 1) * 2654435761u ^ (a_seed * 40503u);
        texture.EditPixels()[i] = 0xff000000u | (hash & 0x00ffffffu);
    }
    return texture;
}

Bytes Png(const Texture& a_picture)
{
    // The SDL surface does not copy the pixels it is given and wants them writable, so this copy
    // must live until the surface is freed.
    std::vector<uint32_t> pixels = a_picture.Pixels();
    // In this packed format red is the lowest byte, the same layout that Unpack reads.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), a_picture.Width(), a_picture.Height(), 32,
                                                              a_picture.Width() * 4, SDL_PIXELFORMAT_ABGR8888);
    // A memory stream cannot grow, so the PNG has to fit in 64 KiB. The largest picture here has
    // 64 x 3 pixels, 768 bytes before compression.
    Bytes bytes(1 << 16);
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 0 leaves the stream open, because its position is needed next: it tells how many bytes
    // were written.
    EXPECT_EQ(IMG_SavePNG_RW(surface, out, 0), 0) << IMG_GetError();
    bytes.resize(static_cast<size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return bytes;
}

Bytes Zip(const std::vector<std::pair<std::string, Bytes>>& a_entries)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* archive = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* zip = zip_open_from_source(archive, ZIP_TRUNCATE, &error);
    // zip_close gives up the archive's hold on its source. This extra reference keeps the buffer
    // alive so that the finished bytes can be read back, and zip_source_free drops it at the end.
    zip_source_keep(archive);
    // The entry sources point at the caller's bytes without owning them, and they are read when
    // the archive is closed, so a_entries must stay unchanged until then.
    for (const auto& [name, content] : a_entries)
        zip_file_add(zip, name.c_str(), zip_source_buffer(zip, content.data(), content.size(), 0), 0);
    EXPECT_EQ(zip_close(zip), 0);
    // The finished archive is reopened for reading; seeking to its end gives the size to allocate.
    zip_source_open(archive);
    zip_source_seek(archive, 0, SEEK_END);
    Bytes bytes(static_cast<size_t>(zip_source_tell(archive)));
    zip_source_seek(archive, 0, SEEK_SET);
    zip_source_read(archive, bytes.data(), bytes.size());
    zip_source_close(archive);
    zip_source_free(archive);
    return bytes;
}

Bytes Text(std::string_view a_text)
{
    return Bytes(a_text.begin(), a_text.end());
}

/// The pictures of the bundle below, by texture name.
const std::map<std::string, Texture>& Pictures()
{
    // Built once and kept for the whole run, so references to its textures stay valid between
    // tests.
    static const std::map<std::string, Texture> pictures{
        {"hero", Motley({6, 5}, 1)},
        {"frame", Motley({7, 4}, 2)},
        {"sheet", Motley({8, 8}, 3)},
        {"banner", Motley({PAGE_SIZE, 3}, 4)},
    };
    return pictures;
}

/// "cut" and "corner" are regions of "sheet"; "panel" is nine-sliced; "banner" is too wide for a page.
const char* const SPRITE_LIST = R"({
    "textures": [{"name": "hero"}, {"name": "frame"}, {"name": "sheet"}, {"name": "banner"}],
    "sprites": [
        {"name": "hero", "texture": "hero", "rect": [0, 0, 6, 5]},
        {"name": "panel", "texture": "frame", "rect": [0, 0, 7, 4], "pivot": [0.25, 0], "pixelsPerUnit": 50,
         "border": [1, 2, 3, 1]},
        {"name": "cut", "texture": "sheet", "rect": [3, 2, 4, 5]},
        {"name": "corner", "texture": "sheet", "rect": [6, 6, 2, 2]},
        {"name": "banner", "texture": "banner", "rect": [0, 0, 64, 3]}
    ]
})";

// The same four pictures go in whatever the list says, so a custom list can refer to "sheet" while
// a name such as "missing" finds no entry.
Bytes SampleBundle(std::string_view a_spriteList = SPRITE_LIST)
{
    std::vector<std::pair<std::string, Bytes>> entries{{std::string(SPRITES_ENTRY), Text(a_spriteList)}};
    for (const auto& [name, picture] : Pictures())
        entries.emplace_back(name + ".png", Png(picture));
    return Zip(entries);
}

/// The region of the sprite list's "rect" [x, y, width, height] of each sprite, in its own picture.
struct Cut
{
    std::string sprite;
    std::string texture;
    Box rect;
};

// Must agree with SPRITE_LIST when either changes. "banner" is left out because it does not share
// the page.
const Cut CUTS[] = {
    {"hero", "hero", Box::FromSize({0, 0}, {6, 5})},
    {"panel", "frame", Box::FromSize({0, 0}, {7, 4})},
    {"cut", "sheet", Box::FromSize({3, 2}, {4, 5})},
    {"corner", "sheet", Box::FromSize({6, 6}, {2, 2})},
};

Rgba8 Unpack(uint32_t a_pixel)
{
    return {static_cast<uint8_t>(a_pixel), static_cast<uint8_t>(a_pixel >> 8), static_cast<uint8_t>(a_pixel >> 16),
            static_cast<uint8_t>(a_pixel >> 24)};
}

class AtlasedSpritesTest : public RenderTest
{
protected:
    AtlasedSpritesTest() : database(PAGE_SIZE) { database.AddBundle("ui", SampleBundle()); }

    /// Draws a_box of a_texture (in its pixels, from the top) over a_target, a box of window pixels.
    void Draw(const Texture& a_texture, Box a_region, Box a_target)
    {
        const Vec2 size(a_texture.Size());
        auto quad = Quad(a_target, WHITE);
        // Texture rows run down from the top while window y runs up, so the region's max.y belongs
        // to the quad's first two corners, the bottom ones. For "cut" on the 8 x 8 sheet, corner 0
        // gets (3 / 8, 7 / 8).
        quad[0].uv = Vec2(a_region.min.x, a_region.max.y) / size;
        quad[1].uv = Vec2(a_region.max.x, a_region.max.y) / size;
        quad[2].uv = Vec2(a_region.max.x, a_region.min.y) / size;
        quad[3].uv = Vec2(a_region.min.x, a_region.min.y) / size;
        renderer->SubmitQuad(0, &a_texture, nullptr, quad);
    }

    AssetDatabase database;
};

} // namespace

TEST_F(AtlasedSpritesTest, SpritesAreRegionsOfOnePageHoldingTheirPicturesPixels)
{
    const auto hero = database.Find<Sprite>("hero");
    ASSERT_TRUE(hero && hero->texture);
    const std::shared_ptr<Texture> page = hero->texture;
    EXPECT_EQ(page->Size(), Int2(PAGE_SIZE, PAGE_SIZE));
    EXPECT_NE(page, database.Find<Texture>("hero")) << "a texture look-up gives the plain picture";
    EXPECT_EQ(database.Find<Texture>("hero")->Size(), Int2(6, 5));

    for (const Cut& cut : CUTS)
    {
        const auto sprite = database.Find<Sprite>(cut.sprite);
        ASSERT_TRUE(sprite) << cut.sprite;
        EXPECT_EQ(sprite->texture, page) << cut.sprite;
        ASSERT_EQ(sprite->rect.Size(), cut.rect.Size()) << cut.sprite;
        EXPECT_EQ(sprite->name, cut.sprite);
        const Texture& picture = Pictures().at(cut.texture);
        // Both positions are counted from their own corner, so the test does not depend on where
        // the page placed the picture. For "cut", texel (0, 0) is compared with index 2 * 8 + 3 =
        // 19 of the sheet.
        const Int2 pageCorner(sprite->rect.min);
        const Int2 pictureCorner(cut.rect.min);
        for (int y = 0; y < static_cast<int>(cut.rect.Height()); ++y)
            for (int x = 0; x < static_cast<int>(cut.rect.Width()); ++x)
                ASSERT_EQ(
                    page->Pixels()[static_cast<size_t>((pageCorner.y + y) * page->Width() + pageCorner.x + x)],
                    picture
                        .Pixels()[static_cast<size_t>((pictureCorner.y + y) * picture.Width() + pictureCorner.x + x)])
                    << cut.sprite << " at " << x << ", " << y;
    }

    // Two regions of one picture keep their distance within the page.
    EXPECT_EQ(database.Find<Sprite>("corner")->rect.min - database.Find<Sprite>("cut")->rect.min, Vec2(3, 4));

    // The panel's entry gives its own pivot and scale; the hero's gives neither and so shows the
    // defaults, a centred pivot and 100 pixels per unit.
    const auto panel = database.Find<Sprite>("panel");
    EXPECT_EQ(panel->border, Vec4(1, 2, 3, 1));
    EXPECT_EQ(panel->pivot, Vec2(0.25f, 0));
    EXPECT_EQ(panel->pixelsPerUnit, 50);
    EXPECT_EQ(hero->pivot, Vec2(0.5f, 0.5f));
    EXPECT_EQ(hero->pixelsPerUnit, 100);

    // One shared sprite, however it is asked for.
    EXPECT_EQ(database.Find<Sprite>("hero", "ui"), hero);
    EXPECT_EQ(database.FindAsset(typeid(Sprite), Value::String("hero")), hero);
}

TEST_F(AtlasedSpritesTest, APictureTooLargeForAPageKeepsItsOwnTexture)
{
    // The banner is exactly as wide as the page, and that already counts as too large. The sprite
    // then uses the very texture that a plain look-up returns, with its rectangle unshifted.
    const auto banner = database.Find<Sprite>("banner");
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->texture, database.Find<Texture>("banner"));
    EXPECT_EQ(banner->rect, Box::FromSize({0, 0}, {PAGE_SIZE, 3}));
    EXPECT_NE(database.Find<Sprite>("hero")->texture, banner->texture);
}

TEST_F(AtlasedSpritesTest, PicturesArePackedAsTheirSpritesAreFirstAskedFor)
{
    const std::shared_ptr<Texture> page = database.Find<Sprite>("hero")->texture;
    const uint64_t version = page->Version();
    // A copy, because packing edits the same page object in place.
    const std::vector<uint32_t> before = page->Pixels();

    // The first sprite of "sheet" brings the whole picture onto the page, which is why "corner"
    // later finds it there.
    database.Find<Sprite>("cut");
    EXPECT_GT(page->Version(), version) << "a page that grew must be uploaded again";
    EXPECT_NE(page->Pixels(), before);

    // A second region of a packed picture adds nothing.
    const uint64_t packed = page->Version();
    database.Find<Sprite>("corner");
    EXPECT_EQ(page->Version(), packed);
}

TEST_F(AtlasedSpritesTest, RemovingTheBundleDropsItsPages)
{
    // The sprite is a temporary that is gone after this statement, so from here on only the
    // database can keep the page alive.
    std::weak_ptr<Texture> page = database.Find<Sprite>("hero")->texture;
    database.AddBundle("ui", SampleBundle());
    EXPECT_TRUE(page.expired()) << "replacing a bundle starts a new atlas";

    auto hero = database.Find<Sprite>("hero");
    // Points at the page of the replacement bundle; the sprite in hero now holds it as well.
    page = hero->texture;
    database.RemoveBundle("ui");
    EXPECT_FALSE(page.expired()) << "a sprite still held keeps its page";
    EXPECT_EQ(database.Find<Sprite>("hero"), nullptr);
    hero.reset();
    EXPECT_TRUE(page.expired());
}

TEST_F(AtlasedSpritesTest, SpritesOfABundleDrawInOneCallWithThePixelsOfTheirOwnPictures)
{
    // The first picture is uploaded before the others are packed, so the page must be uploaded again.
    Draw(*database.Find<Sprite>("hero")->texture, database.Find<Sprite>("hero")->rect, Box::FromSize({0, 0}, {6, 5}));
    // Ends a frame that has already used the page, so the later packing has to reach a texture the
    // renderer knows.
    renderer->Present();

    // Magnified by an odd factor: the centre of each texel lands on a pixel centre, and the outer pixels blend with
    // what lies just outside the sprite.
    constexpr float SCALE = 3;
    std::vector<Box> targets;
    float left = 1;
    for (const Cut& cut : CUTS)
    {
        targets.push_back(Box::FromSize({left, 1}, cut.rect.Size() * SCALE));
        // One empty pixel separates the targets. Widths of 6, 7, 4 and 2 texels at three pixels
        // each start at 1, 20, 42 and 55, and left ends at 62.
        left += cut.rect.Width() * SCALE + 1;
    }
    ASSERT_LE(left, SIZE.x);

    renderer->Clear(colors::BLACK);
    for (size_t i = 0; i < std::size(CUTS); ++i)
    {
        const auto sprite = database.Find<Sprite>(CUTS[i].sprite);
        Draw(*sprite->texture, sprite->rect, targets[i]);
    }
    // Submitted quads may still be waiting in the batch; they have to be drawn before the pixels
    // are read.
    renderer->Flush();
    const std::vector<uint32_t> fromPage = renderer->ReadPixels(Box::FromSize({0, 0}, Vec2(SIZE)));
    renderer->Present();
    // Sharing one texture is what lets the four quads go out together.
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 1);

    // The reference frame: same targets and regions, but each quad samples its own picture.
    renderer->Clear(colors::BLACK);
    for (size_t i = 0; i < std::size(CUTS); ++i)
        Draw(*database.Find<Texture>(CUTS[i].texture), CUTS[i].rect, targets[i]);
    renderer->Flush();
    const std::vector<uint32_t> fromPictures = renderer->ReadPixels(Box::FromSize({0, 0}, Vec2(SIZE)));
    renderer->Present();

    ASSERT_EQ(fromPage.size(), fromPictures.size());
    for (size_t i = 0; i < fromPage.size(); ++i)
        ASSERT_PRED2(Near, Unpack(fromPage[i]), Unpack(fromPictures[i]))
            << "pixel " << i % SIZE.x << ", " << SIZE.y - 1 - static_cast<int>(i / SIZE.x) << " from the bottom";

    // And what was drawn is the pictures, not two equally blank frames: each texel's centre shows it exactly.
    for (size_t i = 0; i < std::size(CUTS); ++i)
    {
        const Texture& picture = Pictures().at(CUTS[i].texture);
        const Int2 corner(CUTS[i].rect.min);
        for (int y = 0; y < static_cast<int>(CUTS[i].rect.Height()); ++y)
            for (int x = 0; x < static_cast<int>(CUTS[i].rect.Width()); ++x)
            {
                // Rows of a picture run down from its top; rows read back run down from the window's top.
                const int windowX = static_cast<int>(targets[i].min.x) + x * 3 + 1;
                // Each texel covers 3 x 3 pixels, and the + 1 picks the middle one. The hero's
                // target spans y from 1 to 16, so its top texel row is read at row SIZE.y - 16 +
                // 1. The 3 must match SCALE.
                const int windowRow = SIZE.y - static_cast<int>(targets[i].max.y) + y * 3 + 1;
                const uint32_t expected =
                    picture.Pixels()[static_cast<size_t>((corner.y + y) * picture.Width() + corner.x + x)];
                ASSERT_PRED2(Near, Unpack(fromPage[static_cast<size_t>(windowRow * SIZE.x + windowX)]),
                             Unpack(expected))
                    << CUTS[i].sprite << " texel " << x << ", " << y;
            }
    }
}

TEST(AtlasedSprites, ASpriteOutsideItsPictureIsAFaultOfTheBundle)
{
    // On the 8 x 8 sheet the first rectangle ends at x = 6 + 4 = 10, the second starts above the
    // picture and the third has no width. The fourth names a texture the bundle does not hold.
    const std::string_view lists[] = {
        R"({"sprites": [{"name": "bad", "texture": "sheet", "rect": [6, 0, 4, 4]}]})",
        R"({"sprites": [{"name": "bad", "texture": "sheet", "rect": [0, -1, 4, 4]}]})",
        R"({"sprites": [{"name": "bad", "texture": "sheet", "rect": [2, 2, 0, 4]}]})",
        R"({"sprites": [{"name": "bad", "texture": "missing", "rect": [0, 0, 4, 4]}]})",
    };
    for (const std::string_view list : lists)
    {
        AssetDatabase database(PAGE_SIZE);
        // Outside EXPECT_THROW on purpose: adding the bundle must succeed, and the fault shows
        // when the sprite is asked for.
        database.AddBundle("ui", SampleBundle(list));
        EXPECT_THROW(database.Find<Sprite>("bad"), BundleError) << list;
    }
}

} // namespace engine::test
