/*
 * Builds the duel map from its packed bundle and checks it twice: once by its tile maps, colliders
 * and components, once by the pixels a headless renderer draws. The constructor does all the
 * loading and leaves m_map null when the template is not found, so each test asserts it first. The
 * picture test also has to set m_camera before it calls Pixel.
 */
#include "PackedContentPath.h"
#include "WorldFixture.h"

#include "core/CoreClasses.h"
#include "core/widgets/GifViewer.h"
#include "engine/anim/AnimClasses.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Resources.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Tilemap.h"
#include "engine/physics/components/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Template.h"
#include "engine/ui/UIClasses.h"
#include "world/camera/CameraAnimator.h"
#include "world/terrain/BakedMapData.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace morvale::testing
{
namespace
{

/// The packed duel map, built as the terrain builds it, and filmed from above by a headless 1280 x 720 window.
class MapDuelTest : public WorldFixture
{
protected:
    MapDuelTest()
    {
        // The classes are registered ahead of Build below, which makes the map's components from
        // data.
        engine::RegisterAnimClasses();
        engine::RegisterUIClasses();
        RegisterCoreClasses();
        // SDL reads this variable when its video starts, so it is set before the renderer is made.
        // The offscreen driver needs no display, and the last argument replaces a value already
        // present.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::Renderer::Options options;
        options.headless = true;
        options.vsync = false;
        m_renderer = std::make_unique<engine::Renderer>(options);
        m_resources.emplace(m_database, MORVALE_PACKED_CONTENT "/resources.bundle");
        m_physics.GetLayers().SetName(5, "Obstacle");
        std::ifstream file(MORVALE_PACKED_CONTENT "/AssetBundles/1/Android/tilemap", std::ios::binary);
        // The stream-buffer iterators take every byte as it is, whitespace included; a file that
        // fails to open yields an empty vector.
        m_database.AddBundle("tilemap", std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {}));
        const auto map = m_database.Find<engine::Template>("Map_Duel_01", "tilemap");
        // A constructor cannot use ASSERT_NE, which returns from the function, so this only
        // records the failure and the null check below guards the build.
        EXPECT_NE(map, nullptr);
        if (map)
            m_map = &m_world.Build(map->data, m_database);
    }

    uint32_t Pixel(engine::Vec2 a_world)
    {
        const engine::Vec2 screen = m_camera->WorldToScreen({a_world, 0});
        // The mask drops alpha, so two pixels compare by colour alone and the black background
        // reads as 0.
        return m_renderer->ReadPixels(engine::Box::FromSize(glm::floor(screen), {1, 1})).at(0) & 0x00FFFFFFu;
    }

    void SavePicture(const std::string& a_name)
    {
        const engine::Int2 size = m_renderer->ScreenSize();
        std::vector<uint32_t> pixels = m_renderer->ReadPixels(engine::Box::FromSize({0, 0}, engine::Vec2(size)));
        // The surface borrows the vector's memory instead of copying it, so pixels must outlive
        // it. The pitch is in bytes: 1280 pixels of 4 bytes make 5120.
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size.x, size.y, 32, size.x * 4, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        const std::string path = (std::filesystem::temp_directory_path() / a_name).string();
        EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << path;
        SDL_FreeSurface(surface);
    }

    std::unique_ptr<engine::Renderer> m_renderer;
    engine::AssetDatabase m_database;
    // Constructed from m_database and declared after it, so it is destroyed first.
    std::optional<engine::Resources> m_resources;
    engine::Object* m_map = nullptr;
    engine::Camera* m_camera = nullptr;
};

TEST_F(MapDuelTest, TheDuelMapIsSandWithRoadsObstaclesACameraAnimationAndATutorial)
{
    ASSERT_NE(m_map, nullptr);
    const engine::Tilemap* grass = m_map->Find("Grass")->Get<engine::Tilemap>();
    const engine::Tilemap* sand = m_map->Find("Sand")->Get<engine::Tilemap>();
    const engine::Tilemap* roads = m_map->Find("Roads")->Get<engine::Tilemap>();
    EXPECT_EQ(grass->TileCount(), 80 * 50) << "the ground covers the whole map";
    EXPECT_LT(sand->TileCount(), 80 * 50) << "the grass shows through the sand in patches";
    EXPECT_GT(sand->TileCount(), 80 * 50 * 3 / 4);
    const engine::Tilemap::CellBounds bounds = grass->Bounds();
    EXPECT_EQ(grass->origin + engine::Vec2(bounds.min), engine::Vec2(-40, -25));
    // The upper bound names the last cell itself, so one is added to reach its far edge: the last
    // column starts at x 39 and ends at 40.
    EXPECT_EQ(grass->origin + engine::Vec2(bounds.max + 1), engine::Vec2(40, 25));
    // The roads are joined to their neighbours: a crossing at the centre, a straight stretch across.
    const auto spriteAt = [&](engine::Vec2 a_world)
    {
        // The world point is passed as a local one, which holds as long as the map and its roads
        // sit unmoved at the origin.
        const engine::TileData* data = roads->GetTileData(roads->LocalToCell(a_world));
        return data && data->sprite ? data->sprite->name : std::string("none");
    };
    EXPECT_EQ(spriteAt({-0.5f, 0.5f}), "Tile_Road_15");
    EXPECT_EQ(spriteAt({-20.5f, 0.5f}), "Tile_Road_10");
    EXPECT_EQ(spriteAt({-20.5f, 1.5f}), "none");
    // The sand is dressed by its neighbours: filled inside, bordered along the map's edge.
    EXPECT_EQ(sand->GetTileData(sand->LocalToCell({0.5f, 0.5f}))->sprite->name, "Tile_Sand_15");
    // The map ends at y 25, so 24.5 is the middle of its top row.
    EXPECT_EQ(sand->GetTileData(sand->LocalToCell({0.5f, 24.5f}))->sprite->name, "Tile_Sand_14");

    std::vector<engine::Collider2D*> obstacles;
    m_map->GetAllInChildren(obstacles);
    ASSERT_EQ(obstacles.size(), 3u);
    for (const engine::Collider2D* obstacle : obstacles)
        EXPECT_EQ(obstacle->GetObject().Layer(), 5);

    const CameraAnimator* animator = m_map->Get<CameraAnimator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_EQ(animator->camAnims.size(), 1u);
    EXPECT_NE(animator->camAnims[0]->clip, nullptr);
    const BakedMapData* baked = m_map->Get<BakedMapData>();
    ASSERT_NE(baked, nullptr);
    ASSERT_NE(baked->tutoGif, nullptr);
    EXPECT_FALSE(baked->tutoGif->frames.empty());
}

TEST_F(MapDuelTest, FromAboveTheRoadsCrossTheSand)
{
    ASSERT_NE(m_map, nullptr);
    engine::Object& cameraObject = m_world.CreateObject("Overview");
    cameraObject.GetTransform().SetLocalPosition(engine::Vec3{0, 0, -10});
    m_camera = &cameraObject.Add<engine::Camera>();
    // This is half the view's height: 50 units fill 720 pixels, 14.4 pixels to a unit, and the
    // width shows about 89 units, enough for the map's 80.
    m_camera->orthographicSize = 25;
    Frame();
    m_renderer->SetTarget(nullptr, engine::colors::BLACK);
    engine::Graphics::Get().DrawWorld(*m_renderer);
    // Drawing has to be flushed before SavePicture and Pixel read the frame back.
    m_renderer->Flush();
    SavePicture("Map_Duel_01.png");
    // The same cell that the other test finds to be a straight stretch of road.
    const uint32_t road = Pixel({-20.5f, 0.5f});
    const uint32_t sand = Pixel({-20, 10.5f});
    EXPECT_NE(road, sand);
    EXPECT_NE(sand, 0u) << "the sand is drawn";
    EXPECT_EQ(Pixel({-20, 10.5f}), Pixel({15, -10.5f})) << "sand is one colour away from its specks";
}

} // namespace
} // namespace morvale::testing
