#include "WorldFixture.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Layers.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/Tilemap.h"
#include "engine/graphics/TilemapRenderer.h"
#include "engine/render/Renderer.h"
#include "world/terrain/Grid2Tex.h"

#include <cstdlib>
#include <memory>

namespace morvale::testing
{
namespace
{

using engine::Vec2;
using engine::Vec3;

// Pixels as the renderer reads them: 0xAABBGGRR.
constexpr uint32_t RED = 0xFF0000FFu;
constexpr uint32_t BLUE = 0xFFFF0000u;
constexpr uint32_t BLACK = 0xFF000000u;
constexpr uint32_t WHITE = 0xFFFFFFFFu;
constexpr int MAP_BUILDER = 9;

/// A one-unit sprite of one colour, unfiltered so that cell edges stay sharp.
std::shared_ptr<engine::Sprite> Solid(uint32_t a_pixel, const std::string& a_name)
{
    auto texture = std::make_shared<engine::Texture>(engine::Int2{4, 4}, a_name);
    texture->EditPixels().assign(16, a_pixel);
    texture->MarkChanged();
    texture->smooth = false;
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = a_name;
    sprite->texture = texture;
    sprite->rect = engine::Box{{0, 0}, {4, 4}};
    sprite->pixelsPerUnit = 4;
    return sprite;
}

/// Tile maps drawn by the headless renderer (1280 x 720) and baked into squares.
class Grid2TexTest : public WorldFixture
{
protected:
    Grid2TexTest()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::Renderer::Options options;
        options.headless = true;
        options.vsync = false;
        m_renderer = std::make_unique<engine::Renderer>(options);
        engine::LayerNames::SetName(MAP_BUILDER, Grid2Tex::LAYER);
    }

    /// A filled block of a_size cells of one unit, its bottom-left corner at a_origin.
    engine::Tilemap& Block(const std::string& a_name, Vec2 a_origin, engine::Int2 a_size, uint32_t a_pixel)
    {
        engine::Object& object = m_world.CreateObject(a_name);
        engine::Tilemap& tilemap = object.Add<engine::Tilemap>();
        object.Add<engine::TilemapRenderer>();
        tilemap.origin = a_origin;
        auto tile = std::make_shared<engine::Tile>();
        tile->sprite = Solid(a_pixel, a_name);
        for (int x = 0; x < a_size.x; ++x)
            for (int y = 0; y < a_size.y; ++y)
                tilemap.SetTile({x, y}, tile);
        return tilemap;
    }

    std::vector<engine::SpriteRenderer*> MegaTiles() const
    {
        std::vector<engine::SpriteRenderer*> found;
        for (engine::Object* root : m_world.Roots())
            if (root->name == "MegaTile")
                found.push_back(root->Get<engine::SpriteRenderer>());
        return found;
    }

    /// The baked pixel of a square at a world point: 200 pixels per unit, row 0 at the square's top.
    static uint32_t Baked(const engine::SpriteRenderer& a_square, Vec2 a_world)
    {
        const Vec3 centre = a_square.GetTransform().WorldPosition();
        const float half = Grid2Tex::SQUARE_SIDE / 2;
        constexpr float PIXELS_PER_UNIT = 200;
        const int column = static_cast<int>((a_world.x - (centre.x - half)) * PIXELS_PER_UNIT);
        const int row = static_cast<int>(((centre.y + half) - a_world.y) * PIXELS_PER_UNIT);
        const engine::Texture& texture = *a_square.sprite->texture;
        return texture.Pixels().at(static_cast<size_t>(row * texture.Width() + column));
    }

    uint32_t OnScreen(const engine::Camera& a_camera, Vec2 a_world)
    {
        const Vec2 screen = a_camera.WorldToScreen({a_world, 0});
        return m_renderer->ReadPixels(engine::Box::FromSize(glm::floor(screen), {1, 1})).at(0);
    }

    std::unique_ptr<engine::Renderer> m_renderer;
};

TEST_F(Grid2TexTest, TwoMapsOfTwentyByTenUnitsBakeIntoTwoSquaresThatShowThem)
{
    // Red from x -4 to 6, blue from 6 to 16, both from y -2 to 8: together 20 x 10 units.
    engine::Tilemap& red = Block("Red", {-4, -2}, {10, 10}, RED);
    engine::Tilemap& blue = Block("Blue", {6, -2}, {10, 10}, BLUE);
    // On no baking layer: the baking camera must not see it.
    engine::Object& stray = m_world.CreateObject("Stray");
    stray.GetTransform().SetLocalPosition(Vec3{0, 0, -1});
    stray.Add<engine::SpriteRenderer>().sprite = Solid(WHITE, "Stray");
    // The scene's own camera, which must not draw into the bake.
    engine::Object& viewObject = m_world.CreateObject("View");
    viewObject.GetTransform().SetLocalPosition(Vec3{6, 3, -10});
    engine::Camera& view = viewObject.Add<engine::Camera>();
    view.orthographicSize = 6;
    view.backgroundColor = engine::Color{0, 1, 0, 1};
    view.clearFlags = engine::ECameraClear::Color;
    Frame();

    Grid2Tex::Convert();

    EXPECT_EQ(red.GetObject().Layer(), MAP_BUILDER);
    EXPECT_EQ(blue.GetObject().Layer(), MAP_BUILDER);
    EXPECT_EQ(stray.Layer(), 0);
    const std::vector<engine::SpriteRenderer*> squares = MegaTiles();
    ASSERT_EQ(squares.size(), 2u);
    // Columns first; each centre is half a square in from the maps' bottom-left corner, the quads at z 0.
    EXPECT_EQ(squares[0]->GetTransform().WorldPosition(), Vec3(-4 + 5.12f, -2 + 5.12f, 0));
    EXPECT_EQ(squares[1]->GetTransform().WorldPosition(), Vec3(-4 + 10.24f + 5.12f, -2 + 5.12f, 0));
    for (const engine::SpriteRenderer* square : squares)
    {
        EXPECT_EQ(square->GetTransform().LocalScale(), Vec3(10.24f));
        EXPECT_EQ(square->material->name, "Unlit/ShadowReceiver");
        EXPECT_EQ(square->sprite->texture->Size(), engine::Int2(2048, 2048));
        EXPECT_EQ(square->sprite->SizeInUnits(), Vec2(1, 1));
    }

    // The first square: red, with the stray sprite left out, blue past x 6, black above the maps.
    EXPECT_EQ(Baked(*squares[0], {-3.5f, -1.5f}), RED);
    EXPECT_EQ(Baked(*squares[0], {0, 0}), RED);
    EXPECT_EQ(Baked(*squares[0], {6.1f, 4}), BLUE);
    EXPECT_EQ(Baked(*squares[0], {1, 8.1f}), BLACK);
    // The second: blue up to x 16, then the black past the maps' right edge.
    EXPECT_EQ(Baked(*squares[1], {6.5f, 7.5f}), BLUE);
    EXPECT_EQ(Baked(*squares[1], {15.9f, -1.9f}), BLUE);
    EXPECT_EQ(Baked(*squares[1], {16.1f, 0}), BLACK);

    // Drawn by the scene's camera in place of the maps, the squares show the same picture.
    red.GetObject().SetActive(false);
    blue.GetObject().SetActive(false);
    stray.SetActive(false);
    m_renderer->SetTarget(nullptr, engine::colors::BLACK);
    engine::Graphics::Get().DrawWorld(*m_renderer);
    m_renderer->Flush();
    EXPECT_EQ(OnScreen(view, {-3.5f, -1.5f}), RED);
    EXPECT_EQ(OnScreen(view, {0, 0}), RED);
    EXPECT_EQ(OnScreen(view, {5.5f, 7.5f}), RED);
    EXPECT_EQ(OnScreen(view, {6.5f, -1.5f}), BLUE);
    EXPECT_EQ(OnScreen(view, {15.5f, 7.5f}), BLUE);
    EXPECT_EQ(OnScreen(view, {-4.5f, 0}) | 0xFF000000u, 0xFF00FF00u)
        << "left of the squares: the view's own background";
}

TEST_F(Grid2TexTest, SquaresCoverTheMapsExtentRoundedUp)
{
    struct Case
    {
        Vec2 size;
        size_t across;
        size_t up;
    };
    const Case cases[] = {{{20, 10}, 2, 1}, {{10.24f, 10.24f}, 1, 1}, {{10.5f, 1}, 2, 1}, {{30, 25}, 3, 3}};
    for (const Case& c : cases)
    {
        const std::vector<Vec3> centres = Grid2Tex::SquareCentres(engine::Box{{-1, 2}, Vec2(-1, 2) + c.size});
        ASSERT_EQ(centres.size(), c.across * c.up) << c.size.x << " x " << c.size.y;
        // Column by column: the last centre is the top-right square's, at the baking camera's depth.
        EXPECT_EQ(centres.back(), Vec3(-1 + 10.24f * static_cast<float>(c.across - 1) + 5.12f,
                                       2 + 10.24f * static_cast<float>(c.up - 1) + 5.12f, -10));
        if (c.up > 1)
        {
            EXPECT_EQ(centres[1].x, centres[0].x);
        }
    }
}

TEST_F(Grid2TexTest, ASceneWithoutTileMapsBakesNothing)
{
    Grid2Tex::Convert();
    EXPECT_TRUE(MegaTiles().empty());
    ASSERT_NE(m_world.Find("Grid2Tex_Cam"), nullptr);
    EXPECT_EQ(m_world.Find("Grid2Tex_Cam")->Get<engine::Camera>()->cullingMask, engine::LayerMask::Of({MAP_BUILDER}));
}

} // namespace
} // namespace morvale::testing
