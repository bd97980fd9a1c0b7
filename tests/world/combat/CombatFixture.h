#pragma once

#include "ContentPath.h"
#include "core/ContentWorld.h"
#include "core/assets/AssetLoader.h"
#include "core/assets/AssetRepository.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/scene/Object.h"
#include "engine/services/BundleCache.h"
#include "net/ServerClock.h"
#include "world/entities/EntityManager.h"

#include <filesystem>
#include <string>
#include <vector>

namespace morvale::testing
{

/// The shipped battlefield content (the HUD templates among it) and a few test templates, packed with the real
/// packer; an entity manager on a server clock that reads like a live server's (milliseconds since 1970, far past what
/// a float resolves), stepped by the test in milliseconds; a main camera.
class CombatFixture : public ContentWorld
{
protected:
    /// What the server's clock reads when the test starts.
    static constexpr uint64_t SERVER_START = 1'700'000'000'000;

    void WriteTemplate(const std::string& a_name, const std::string& a_yaml)
    {
        Write("bundles/prefabs/entities/" + a_name + ".yaml", "name: " + a_name + "\n" + a_yaml);
    }

    void Start()
    {
        const std::filesystem::path source = MORVALE_CONTENT_SOURCE;
        const auto options = std::filesystem::copy_options::recursive;
        std::filesystem::create_directories(m_root / "content/bundles");
        std::filesystem::create_directories(m_root / "content/resources");
        std::filesystem::copy(source / "bundles/prefabs", m_root / "content/bundles/prefabs", options);
        std::filesystem::copy(source / "bundles/others", m_root / "content/bundles/others", options);
        std::filesystem::copy(source / "resources/Debug", m_root / "content/resources/Debug", options);
        WriteTemplate("Dummy", R"(components:
  - {class: Entity, manageable: true, healthBartype: SmallUnit, HealthBarTrsf: BarHook}
children:
  - name: BarHook
    components:
      - {class: Transform, position: [0, 1]}
)");
        WriteTemplate("Ghost", R"(components:
  - {class: DisolveEntity, manageable: true, mRenderers: [Body]}
children:
  - name: Body
    components:
      - {class: SpriteRenderer, sprite: HUD_HealthBar_Fill, color: "#336699cc"}
)");
        // A straight flight: both keys have slope 1, so the blend is the flight fraction itself.
        WriteTemplate("Shot", R"(components:
  - class: Projectile
    manageable: true
    posCurve: [[0, 0, 1, 1], [1, 1, 1, 1]]
    pointToTarget: true
    lRenderer: Trail
    spawnOnRelease: Impact
children:
  - name: Trail
    components:
      - {class: LineRenderer}
)");
        WriteTemplate("Impact", "components:\n  - {class: Entity}\n");
        WriteTemplate("Post", "components:\n  - {class: Entity}\n");
        Pack();
        Core::Instance().assetLoader = std::make_unique<AssetLoader>();
        AssetLoader& loader = *Core::Instance().assetLoader;
        const engine::BundleCache cache(Core::Instance().launch.dataDir / "bundle-cache");
        for (const engine::Manifest::Entry& entry : m_manifest->bundles)
        {
            cache.Store(entry.name, entry.hash, ReadBytes(BundlePath(entry.name)));
            m_repository.StartRoutine(loader.LoadAssetBundle(entry.name, entry.hash));
        }
        m_repository.Enter();
        Frames(2);
        ASSERT_TRUE(m_repository.entitiesLoaded);
        Core::Instance().assetRepository = &m_repository;

        m_serverClock.StartSyncServer(EServerType::Game);
        for (int answer = 0; answer < ServerClock::SYNC_COUNT_REQUIRED; ++answer)
        {
            m_serverClock.OnSyncPacketReceive(SERVER_START, m_syncIds.back());
            m_serverClock.Update();
        }
        ASSERT_TRUE(m_serverClock.serverTimeInitialized());
        m_manager.Init();
        m_manager.SetServerClock(&m_serverClock);
    }

    uint64_t Now() const { return m_serverClock.ServerTime(); }

    /// One frame of a_ms milliseconds on both clocks, then the manager's frame.
    void Step(double a_ms = 1000.0 / 60)
    {
        m_localMs += a_ms;
        Frame(a_ms / 1000);
        m_manager.Manage();
    }

    /// Steps until the server clock reads a_time (frames of at most 50 ms).
    void StepTo(uint64_t a_time)
    {
        while (Now() < a_time)
            Step(static_cast<double>(std::min<uint64_t>(a_time - Now(), 50)));
    }

    template <class T = Entity>
    T* Spawn(const std::string& a_name, uint32_t a_id = 0, uint64_t a_spawnTime = 0, uint64_t a_activationTime = 0,
             EOwnership a_ownership = EOwnership::Ally)
    {
        Entity* entity =
            m_manager.SpawnEntity(a_name, nullptr, a_id, 0, a_spawnTime, a_activationTime, 1, a_ownership, false, 0);
        return dynamic_cast<T*>(entity);
    }

    /// Before the objects, so that the camera and the renderers list themselves in it.
    engine::Graphics m_graphics;
    engine::Object& m_rootObject = m_world.CreateObject("Root");
    AssetRepository& m_repository = m_world.CreateObject("Repository", &m_rootObject).Add<AssetRepository>();
    EntityManager& m_manager = m_world.CreateObject("EntityManager").Add<EntityManager>();
    engine::Camera& m_camera = m_world.CreateObject("MainCamera").Add<engine::Camera>();
    double m_localMs = 5000;
    ServerClock m_serverClock{[this](EServerType, uint16_t a_id) { m_syncIds.push_back(a_id); },
                              [this] { return m_localMs; }};

private:
    std::vector<uint16_t> m_syncIds;
};

} // namespace morvale::testing
