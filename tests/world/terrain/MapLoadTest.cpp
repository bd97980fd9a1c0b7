/*
 * Follows the duel map from a bundle on disk to a loaded map in the scene. LoadMapBundle puts the
 * bundle in the cache and runs the asset loader's routine; only then can TerrainManager::LoadMap
 * build the map, announce its tutorial through OnTutoGif and pass its animations to the camera
 * manager. The tests check those results after a first load, a repeated load and a load of an
 * unknown name.
 */
#include "PackedContentPath.h"
#include "core/ContentWorld.h"

#include "core/assets/AssetLoader.h"
#include "core/widgets/GifViewer.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Tilemap.h"
#include "engine/physics/components/Physics2D.h"
#include "engine/platform/Input.h"
#include "engine/services/BundleCache.h"
#include "world/camera/CameraAnimator.h"
#include "world/camera/CameraManager.h"
#include "world/terrain/TerrainManager.h"

namespace morvale::testing
{
namespace
{

constexpr const char* MAP = "Map_Duel_01";

/// The shipped map bundle, fetched by the asset loader from its cache as at start-up, and a terrain with the scene's
/// camera manager.
class MapLoadTest : public ContentWorld
{
protected:
    MapLoadTest()
    {
        m_physics.GetLayers().SetName(5, "Obstacle");
        m_resources.emplace(m_database, MORVALE_PACKED_CONTENT "/resources.bundle");
        // Core gets only the address of the value inside the optional, so m_resources must stay
        // filled while Core uses it.
        Core::Instance().launch.resources = &*m_resources;
        Core::Instance().assetLoader = std::make_unique<AssetLoader>();
        m_camera = &m_world.CreateObject("Camera").Add<CameraManager>();
        m_terrain = &m_world.CreateObject("Terrain").Add<TerrainManager>();
        // Set before a test calls LoadMap, which hands the map's camera animations to this
        // manager.
        m_terrain->cameraMgr = m_camera;
        // Keeps every announced GIF, so the size of m_gifs tells how many loads sent one.
        m_terrain->OnTutoGif.AddLambda(m_terrain, [this](std::shared_ptr<GifData> a_gif) { m_gifs.push_back(a_gif); });
    }

    void LoadMapBundle()
    {
        const std::filesystem::path root = MORVALE_PACKED_CONTENT "/AssetBundles/1/Android";
        const engine::Manifest manifest = engine::Manifest::Parse(ReadBytes(root / "Android"));
        const engine::BundleCache cache(Core::Instance().launch.dataDir / "bundle-cache");
        // If the manifest does not list the map bundle, no routine starts and the final assertion
        // here fails.
        for (const engine::Manifest::Entry& entry : manifest.bundles)
            if (entry.name == TerrainManager::MAP_BUNDLE)
            {
                // Stored under the same name and hash that the loader is given next, so that it
                // finds the bundle in its cache.
                cache.Store(entry.name, entry.hash, ReadBytes(root / entry.name));
                m_terrain->StartRoutine(Core::Instance().assetLoader->LoadAssetBundle(entry.name, entry.hash));
            }
        // The routine advances with the world's frames, so it is given two before the result is
        // checked.
        Frames(2);
        ASSERT_TRUE(Core::Instance().assetLoader->IsBundleLoaded(TerrainManager::MAP_BUNDLE));
    }

    // Collects all roots with the map's name, so an old map left beside the new one would show up.
    std::vector<engine::Object*> MapRoots() const
    {
        std::vector<engine::Object*> maps;
        for (engine::Object* root : m_world.Roots())
            if (root->name == MAP)
                maps.push_back(root);
        return maps;
    }

    engine::Physics2D m_physics;
    engine::Graphics m_graphics;
    engine::Input m_input;
    CameraManager* m_camera = nullptr;
    TerrainManager* m_terrain = nullptr;
    std::vector<std::shared_ptr<GifData>> m_gifs;
};

TEST_F(MapLoadTest, TheDuelMapComesFromTheMapBundleWithItsCameraMoveAndTutorial)
{
    LoadMapBundle();
    engine::Object* map = m_terrain->LoadMap(MAP);

    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->name, MAP);
    EXPECT_EQ(map->GetTransform().Parent(), nullptr) << "at the scene root";
    EXPECT_EQ(m_terrain->Map(), map);
    EXPECT_EQ(map->Find("Grass")->Get<engine::Tilemap>()->TileCount(), 80 * 50);
    ASSERT_TRUE(m_terrain->bakedmapData);
    EXPECT_EQ(&m_terrain->bakedmapData->GetObject(), map);
    ASSERT_EQ(m_gifs.size(), 1u);
    // Compares pointers: the listener received the very object that the baked data holds.
    EXPECT_EQ(m_gifs[0], m_terrain->bakedmapData->tutoGif);
    EXPECT_FALSE(m_gifs[0]->frames.empty());
    // The camera manager was handed the map's camera animations.
    m_camera->PlayCameraAnimation(0);
    EXPECT_TRUE(map->Get<CameraAnimator>()->IsPlaying());
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(m_failures.empty()) << m_failures.front();
}

TEST_F(MapLoadTest, LoadingAgainReplacesTheMapAndAMissingMapKeepsIt)
{
    LoadMapBundle();
    engine::Object* first = m_terrain->LoadMap(MAP);
    ASSERT_NE(first, nullptr);
    // Unlike the raw pointer, this reference turns false once its object is destroyed.
    const engine::Ref<engine::Object> firstRef = first;
    Frame();

    engine::Object* second = m_terrain->LoadMap(MAP);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    Frame();
    EXPECT_FALSE(firstRef) << "the earlier map is destroyed";
    EXPECT_EQ(MapRoots(), std::vector<engine::Object*>{second});
    EXPECT_EQ(&m_terrain->bakedmapData->GetObject(), second);
    EXPECT_EQ(m_gifs.size(), 2u);
    m_camera->PlayCameraAnimation(0);
    EXPECT_TRUE(second->Get<CameraAnimator>()->IsPlaying()) << "the camera plays the new map's animations";

    // An unknown name returns the current map and announces nothing, so the GIF count stays at 2.
    EXPECT_EQ(m_terrain->LoadMap("Map_Nowhere"), second);
    Frame();
    EXPECT_EQ(MapRoots(), std::vector<engine::Object*>{second});
    EXPECT_EQ(&m_terrain->bakedmapData->GetObject(), second);
    EXPECT_EQ(m_gifs.size(), 2u);
}

} // namespace
} // namespace morvale::testing
