#include "GraphicsFixture.h"

#include "../render/RenderFixture.h"
#include "engine/graphics/Layers.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/TextMesh.h"

#include <SDL_image.h>

#include <filesystem>

namespace engine::test
{
namespace
{

constexpr uint32_t OPAQUE_RED = 0xff0000ff;
constexpr uint32_t OPAQUE_GREEN = 0xff00ff00;
constexpr uint32_t OPAQUE_WHITE = 0xffffffff;

/// A 200 x 100 headless window: a camera of orthographic size 5 shows 10 pixels per unit.
class WorldPixelsTest : public GraphicsTest
{
protected:
    WorldPixelsTest()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Renderer::Options options;
        options.size = {200, 100};
        options.headless = true;
        options.vsync = false;
        renderer = std::make_unique<Renderer>(options);
    }

    /// A sprite covering a whole texture, a_pixels wide, at 10 pixels per unit.
    static std::shared_ptr<Sprite> Covering(std::shared_ptr<Texture> a_texture)
    {
        auto sprite = std::make_shared<Sprite>();
        sprite->rect = Box::FromSize({0, 0}, Vec2(a_texture->Size()));
        sprite->texture = std::move(a_texture);
        sprite->pixelsPerUnit = 10;
        return sprite;
    }

    Rgba8 PixelAt(Int2 a_point)
    {
        const uint32_t pixel = renderer->ReadPixels(Box::FromSize(Vec2(a_point), {1, 1})).at(0);
        return {static_cast<uint8_t>(pixel), static_cast<uint8_t>(pixel >> 8), static_cast<uint8_t>(pixel >> 16),
                static_cast<uint8_t>(pixel >> 24)};
    }

    void SaveScreenshot(const std::string& a_name)
    {
        const Int2 size = renderer->ScreenSize();
        std::vector<uint32_t> pixels = renderer->ReadPixels(Box::FromSize({0, 0}, Vec2(size)));
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size.x, size.y, 32, size.x * 4, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        const std::string path = (std::filesystem::temp_directory_path() / a_name).string();
        EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << path;
        SDL_FreeSurface(surface);
    }

    std::unique_ptr<Renderer> renderer;
};

TEST_F(WorldPixelsTest, CamerasDrawSpritesRenderTexturesAndSilhouettes)
{
    SortingLayers::Define({"Default", "Units"});
    constexpr int CAPTURED = 5;
    constexpr int OUTLINED = 6;

    // A camera far to the right films a green square into a 20 x 20 render texture, before the main camera draws.
    Camera& film = AddCamera({100, 0}, 1);
    film.depth = -1;
    film.cullingMask = LayerMask::Of({CAPTURED});
    film.backgroundColor = colors::BLACK;
    film.targetTexture = Texture::CreateRenderTarget({20, 20}, "Film");
    AddSprite("Filmed", {100, 0, 0}, Covering(Solid({10, 10}, OPAQUE_GREEN))).GetObject().SetLayer(CAPTURED);

    Camera& main = AddCamera({0, 0}, 5);
    main.cullingMask = LayerMask::Of({0});
    main.backgroundColor = colors::BLUE;
    AddSprite("Red", {2, 1, 0}, Covering(Solid({10, 10}, OPAQUE_RED)));
    AddSprite("Screen", {-3, 0, 0}, Covering(film.targetTexture));
    // Submitted first but on a later layer: the white square covers the red one.
    AddSprite("Above", {6, -2, 0}, Covering(Solid({10, 10}, OPAQUE_WHITE))).sortingLayer = "Units";
    AddSprite("Below", {6, -2, 0}, Covering(Solid({10, 10}, OPAQUE_RED)));

    // An overlay camera draws its layer's sprites in one colour: the opaque left half only, in cyan.
    Camera& outline = AddCamera({0, 0}, 5);
    outline.depth = 1;
    outline.clearFlags = ECameraClear::Nothing;
    outline.cullingMask = LayerMask::Of({OUTLINED});
    outline.replacementMaterial =
        std::make_shared<Material>(Material{"Silhouette", EBlend::Alpha, EColorRule::Silhouette, {}});
    auto halfRed = Solid({10, 10}, OPAQUE_RED);
    for (int row = 0; row < 10; ++row)
        for (int column = 5; column < 10; ++column)
            halfRed->EditPixels()[static_cast<size_t>(row * 10 + column)] = 0;
    halfRed->smooth = false;
    SpriteRenderer& ghost = AddSprite("Ghost", {-7, 3, 0}, Covering(halfRed));
    ghost.GetObject().SetLayer(OUTLINED);
    ghost.color = colors::CYAN;

    Draw();
    graphics.DrawWorld(*renderer);
    EXPECT_EQ(graphics.LastStats().cameras, 3);
    SaveScreenshot("world-drawing.png");

    EXPECT_PRED2(Near, PixelAt({120, 60}), RED) << "the sprite at (2, 1) is centred on pixel (120, 60)";
    EXPECT_PRED2(Near, PixelAt({114, 54}), BLUE) << "just outside it";
    EXPECT_PRED2(Near, PixelAt({70, 50}), GREEN) << "the render texture shows the filmed square";
    EXPECT_PRED2(Near, PixelAt({62, 42}), BLACK) << "and the film camera's background around it";
    EXPECT_PRED2(Near, PixelAt({160, 30}), WHITE) << "the later sorting layer is on top";
    EXPECT_PRED2(Near, PixelAt({27, 80}), (Rgba8{0, 255, 255, 255})) << "silhouette of the opaque half";
    EXPECT_PRED2(Near, PixelAt({33, 80}), BLUE) << "the transparent half stays clear";
}

TEST_F(WorldPixelsTest, ARenderersOwnMaterialColoursItOnce)
{
    // Half-transparent white over black through a material at half alpha, with the renderer's own colour at half:
    // a quarter of white once (64), not an eighth as when the material's colour was applied twice (32).
    Camera& camera = AddCamera({0, 0}, 5);
    camera.backgroundColor = colors::BLACK;
    SpriteRenderer& faded = AddSprite("Faded", {0, 0, 0}, Covering(Solid({10, 10}, OPAQUE_WHITE)));
    faded.color = colors::WHITE.WithAlpha(0.5f);
    faded.material = std::make_shared<Material>(Material{"Faded", EBlend::Alpha, EColorRule::Tint, {1, 1, 1, 0.5f}});

    Draw();
    graphics.DrawWorld(*renderer);
    const Rgba8 pixel = PixelAt({100, 50});
    EXPECT_NEAR(pixel.r, 64, 2);
    EXPECT_NEAR(pixel.g, 64, 2);
}

TEST_F(WorldPixelsTest, AThousandUnitsBatchIntoFewDrawCalls)
{
    // One atlas for bodies, shadows and health bars: four quads per unit, as the game draws them.
    SortingLayers::Define({"Ground", "Shadow", "Units", "Overlay"});
    auto atlas = Solid({30, 10}, OPAQUE_WHITE);
    const auto part = [&](int a_index)
    {
        auto sprite = Covering(atlas);
        sprite->rect = Box::FromSize({static_cast<float>(a_index * 10), 0}, {10, 10});
        sprite->pixelsPerUnit = 40;
        return sprite;
    };
    const auto body = part(0);
    const auto shadow = part(1);
    const auto bar = part(2);
    AddCamera({0, 0}, 5);
    constexpr int UNITS = 1000;
    for (int i = 0; i < UNITS; ++i)
    {
        const Vec3 position{static_cast<float>(i % 40) * 0.25f - 5, static_cast<float>(i / 40) * 0.4f - 5, 0};
        AddSprite("Body", position, body).sortingLayer = "Units";
        AddSprite("Shadow", position, shadow).sortingLayer = "Shadow";
        AddSprite("Back", position + Vec3(0, 0.2f, 0), bar).sortingLayer = "Overlay";
        SpriteRenderer& fill = AddSprite("Fill", position + Vec3(0, 0.2f, 0), bar);
        fill.sortingLayer = "Overlay";
        fill.orderInLayer = 1;
    }
    graphics.DrawWorld(*renderer);
    // A quad drawn after the world, as the UI is, counts in the frame's calls but not in the world's.
    const Vertex corners[4] = {{{0, 0}, {}, {}}, {{10, 0}, {}, {}}, {{10, 10}, {}, {}}, {{0, 10}, {}, {}}};
    renderer->SubmitQuad(0, nullptr, nullptr, corners);
    renderer->Present();
    EXPECT_EQ(graphics.LastStats().submissions, 4 * UNITS);
    EXPECT_GT(graphics.LastStats().drawCalls, 0);
    EXPECT_LE(graphics.LastStats().drawCalls, 8) << "one call per layer and order, plus the clear";
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, graphics.LastStats().drawCalls + 1);
}

TEST_F(WorldPixelsTest, SlicesWithoutAreaAreLeftOutWithTheSamePixels)
{
    // Every texel its own colour, so that a slice with a wrong uv or a missing slice shows.
    auto gradient = std::make_shared<Texture>(Int2{10, 10});
    for (uint32_t y = 0; y < 10; ++y)
        for (uint32_t x = 0; x < 10; ++x)
            gradient->EditPixels()[y * 10 + x] = 0xff800000u | (y * 25) << 8 | x * 25;
    AddCamera({0, 0}, 5);
    SpriteRenderer& sliced = AddSprite("Sliced", {0, 0, 0});
    sliced.drawMode = ESpriteDrawMode::Sliced;
    Object& reference = world.CreateObject("Reference");
    MeshFilter& filter = reference.Add<MeshFilter>();
    MeshRenderer& grid = reference.Add<MeshRenderer>();

    struct Case
    {
        Vec4 border;
        Vec2 size;
        /// The slices' grid lines from the left and from the bottom, written out by hand.
        std::array<float, 4> xs;
        std::array<float, 4> ys;
        size_t vertices;
        size_t indices;
        const char* what;
    };
    for (const Case& row : std::initializer_list<Case>{
             {{0, 0, 0, 0}, {12, 6}, {0, 0, 12, 12}, {0, 0, 6, 6}, 4, 6, "no border: one quad"},
             {{3, 0, 0, 0}, {12, 6}, {0, 3, 12, 12}, {0, 0, 6, 6}, 6, 12, "a left margin only: two slices"},
             {{3, 2, 5, 1}, {12, 6}, {0, 3, 7, 12}, {0, 2, 5, 6}, 16, 54, "every margin: nine slices"},
             {{3, 2, 5, 1}, {4, 6}, {0, 1.5f, 1.5f, 4}, {0, 2, 5, 6}, 16, 36, "margins halved: no middle column"}})
    {
        // A sprite of its own: the renderer keeps its slices until it is given another sprite.
        auto sprite = Covering(gradient);
        sprite->pixelsPerUnit = 1;
        sprite->border = row.border;
        sliced.sprite = sprite;
        sliced.size = row.size;
        // The whole 4 x 4 grid with all nine slices, those without area too, as the reference.
        auto mesh = std::make_shared<Mesh>();
        const std::array<float, 4> us{0, row.border.x / 10, 1 - row.border.z / 10, 1};
        const std::array<float, 4> vs{1, 1 - row.border.y / 10, row.border.w / 10, 0};
        for (size_t line = 0; line < 16; ++line)
        {
            mesh->positions.push_back(Vec2(row.xs[line % 4], row.ys[line / 4]) - row.size / 2.0f);
            mesh->uvs.emplace_back(us[line % 4], vs[line / 4]);
        }
        for (int corner : {0, 1, 2, 4, 5, 6, 8, 9, 10})
            for (int offset : {0, 1, 5, 0, 5, 4})
                mesh->triangles.push_back(corner + offset);
        mesh->texture = gradient;
        filter.mesh = mesh;

        grid.SetEnabled(false);
        sliced.SetEnabled(true);
        const auto& submissions = Draw().passes.at(0).submissions;
        ASSERT_EQ(submissions.size(), 1u) << row.what;
        EXPECT_EQ(submissions[0].vertices.size(), row.vertices) << row.what;
        EXPECT_EQ(submissions[0].indices.size(), row.indices) << row.what;
        graphics.DrawWorld(*renderer);
        const std::vector<uint32_t> drawn = renderer->ReadPixels(Box::FromSize({0, 0}, {200, 100}));

        sliced.SetEnabled(false);
        grid.SetEnabled(true);
        graphics.DrawWorld(*renderer);
        const std::vector<uint32_t> expected = renderer->ReadPixels(Box::FromSize({0, 0}, {200, 100}));
        const auto lit =
            std::count_if(drawn.begin(), drawn.end(), [&](uint32_t a_pixel) { return a_pixel != drawn[0]; });
        EXPECT_GT(lit, 2000) << row.what << ": the sprite covers the middle of the screen";
        EXPECT_TRUE(drawn == expected) << row.what;
    }
}

TEST_F(WorldPixelsTest, TextMeshDrawsALabelAroundItsObject)
{
    Camera& camera = AddCamera({0, 0}, 5);
    camera.backgroundColor = colors::BLACK;
    Object& object = world.CreateObject("Label");
    object.GetTransform().SetLocalPosition(Vec2{-3, 2});
    TextMesh& label = object.Add<TextMesh>();
    label.text = "HH";
    label.fontSize = 2;
    label.color = colors::YELLOW;

    graphics.DrawWorld(*renderer);
    SaveScreenshot("world-label.png");
    ASSERT_TRUE(label.HasGeometry());
    // The glyphs lie around the object's position, (70, 70) in pixels, within the 4 x 1 unit rectangle.
    const Box bounds = label.WorldBounds();
    EXPECT_LT(bounds.min.x, -3);
    EXPECT_GT(bounds.max.x, -3);
    EXPECT_GE(bounds.min.x, -5);
    EXPECT_LE(bounds.max.x, -1);
    int lit = 0;
    for (const uint32_t pixel : renderer->ReadPixels(Box::FromSize({50, 55}, {40, 30})))
        lit += (pixel & 0xff) > 128 && ((pixel >> 8) & 0xff) > 128 ? 1 : 0;
    EXPECT_GT(lit, 40) << "yellow strokes around the label's position";
    int elsewhere = 0;
    for (const uint32_t pixel : renderer->ReadPixels(Box::FromSize({120, 0}, {80, 50})))
        elsewhere += (pixel & 0xff) > 128 ? 1 : 0;
    EXPECT_EQ(elsewhere, 0);
}

} // namespace
} // namespace engine::test
