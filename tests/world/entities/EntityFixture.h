/*
 * Builds a small game world for entity tests: content is written as YAML, packed, loaded back
 * through the asset loader and handed to an entity manager. Recording versions of the health bar,
 * target arrow and terrain keep what they are told, so that tests can read it back. A test writes
 * its own templates first, then calls Start once, then spawns entities and moves time with Step.
 * Engine time and server time advance by the same amount there, and spawn times are compared with
 * the server time.
 */
#pragma once

#include "core/ContentWorld.h"
#include "core/assets/AssetLoader.h"
#include "core/assets/AssetRepository.h"
#include "engine/services/BundleCache.h"
#include "net/ServerClock.h"
#include "world/entities/EntityLinks.h"
#include "world/entities/EntityManager.h"

#include <string>
#include <vector>

namespace morvale::testing
{

/// A health bar that writes down what its owner asks of it.
class TestHealthBar : public Entity, public HealthBarLink
{
public:
    std::vector<int32_t> healths;
    std::vector<engine::Color> colors;
    std::vector<std::pair<uint16_t, uint64_t>> damages;

    void SetHealth(int32_t a_health) override
    {
        healths.push_back(a_health);
        // A bar without a parent only records the value. With one, the value also lands in the
        // owner's currentHealth.
        if (Entity* owner = parent.Get())
            owner->currentHealth = a_health;
    }
    void SetColor(engine::Color a_color) override { colors.push_back(a_color); }
    void DealDamage(uint16_t a_damage, uint64_t a_time) override { damages.emplace_back(a_damage, a_time); }
};

/// A target arrow that remembers its target.
class TestArrow : public Entity, public TargetArrowLink
{
public:
    engine::Ref<Entity> target;
    bool selected = true;

    void SetTarget(Entity* a_target) override { target = a_target; }
    void SetState(bool a_selected) override { selected = a_selected; }
};

/// The terrain's entity lists, as calls.
class TestTerrain : public engine::Component, public TerrainLink
{
public:
    // In call order, as list name, sign and entity id: adding entity 7 as attackable gives
    // "attackable+7".
    std::vector<std::string> calls;

    void AddInteractiveEntity(Entity& a_entity) override
    {
        calls.push_back("interactive+" + std::to_string(a_entity.Id));
    }
    void RemoveInteractiveEntity(Entity& a_entity) override
    {
        calls.push_back("interactive-" + std::to_string(a_entity.Id));
    }
    void AddAttackableEntity(Entity& a_entity) override
    {
        calls.push_back("attackable+" + std::to_string(a_entity.Id));
    }
    void AddDefensibleEntity(Entity& a_entity) override
    {
        calls.push_back("defensible+" + std::to_string(a_entity.Id));
    }
};

/// Packed test content with a few entity templates, an effect table and the id label; an entity manager on a server
/// clock that the test steps in milliseconds.
class EntityFixture : public ContentWorld
{
protected:
    EntityFixture()
    {
        engine::Register<TestHealthBar, Entity>("TestHealthBar");
        engine::Register<TestArrow, Entity>("TestArrow");
        engine::Register<TestTerrain, engine::Component>("TestTerrain");
        // These links and the flag are static, so what an earlier test left in them would still be
        // there without this reset.
        EntityLinks::terrain.Reset();
        EntityLinks::colliderStore.Reset();
        EntityLinks::drawIds = false;
    }

    ~EntityFixture() override
    {
        EntityLinks::terrain.Reset();
        EntityLinks::drawIds = false;
    }

    // Call it before Start, which packs what has been written. The text follows the name line
    // directly, so its keys must sit at the top level.
    void WriteTemplate(const std::string& a_name, const std::string& a_yaml)
    {
        Write("bundles/prefabs/entities/" + a_name + ".yaml", "name: " + a_name + "\n" + a_yaml);
    }

    /// The common templates, then packs and loads everything, and starts the manager on a synchronised clock.
    void Start()
    {
        WriteTemplate("Soldier", R"(components:
  - class: Unit
    manageable: true
    movable: true
    entityType: Unit
    unitRoot: Root
    healthBartype: SmallUnit
    HealthBarTrsf: BarHook
    onDeathEntity: FX_Death
children:
  - name: Root
  - name: BarHook
    components:
      - class: Transform
        position: [0, 1]
)");
        WriteTemplate("Mover", "components:\n  - class: Entity\n    manageable: true\n    movable: true\n");
        // No manageable key here, so Markers do not count in ManagedCount, while Towers and the
        // timed effects do.
        WriteTemplate("Marker", "components:\n  - class: Entity\n");
        WriteTemplate("Tower", "components:\n  - class: Entity\n    entityType: Building\n    manageable: true\n");
        WriteTemplate("FX_Death", "components:\n  - class: TimeoutEntity\n    manageable: true\n    duration: 1\n");
        WriteTemplate("FX_Haste", "components:\n  - class: TimeoutEntity\n    manageable: true\n    duration: 0.5\n");
        WriteTemplate("FX_Shield", "components:\n  - class: Entity\n");
        WriteTemplate("HUD_Health_Unit_Small_01", "components:\n  - class: TestHealthBar\n");
        WriteTemplate("HUD_TargetArrow_01", "components:\n  - class: TestArrow\n    entityType: TargetArrow\n");
        if (m_testEffectTable)
            Write("bundles/others/LinkFxData.yaml",
                  "class: LinkFxData\nHeal: []\nDamage: [FX_Death]\nHaste: FX_Haste\nShield: FX_Shield\n");
        Write("resources/Debug/DebugId.yaml", "name: DebugId\ncomponents:\n  - class: TextMesh\n");
        Pack();
        Core::Instance().assetLoader = std::make_unique<AssetLoader>();
        AssetLoader& loader = *Core::Instance().assetLoader;
        const engine::BundleCache cache(Core::Instance().launch.dataDir / "bundle-cache");
        for (const engine::Manifest::Entry& entry : m_manifest->bundles)
        {
            // The bytes are stored under the same name and hash that the load on the next line
            // asks for, so the store has to come first.
            cache.Store(entry.name, entry.hash, ReadBytes(BundlePath(entry.name)));
            m_repository.StartRoutine(loader.LoadAssetBundle(entry.name, entry.hash));
        }
        m_repository.Enter();
        Frames(2);
        // A failed ASSERT returns from Start only. When Start is called from SetUp, googletest
        // then skips the test body.
        ASSERT_TRUE(m_repository.entitiesLoaded);
        Core::Instance().assetRepository = &m_repository;

        SyncClock();
        m_manager.Init();
        m_manager.SetServerClock(&m_serverClock);
        ASSERT_NE(m_manager.linkFxData, nullptr);
    }

    /// Server time now, in ms.
    uint64_t Now() const { return m_serverClock.ServerTime(); }

    /// One frame of a_ms milliseconds, on both the engine clock and the server clock, then the manager's frame.
    void Step(double a_ms = 1000.0 / 60)
    {
        // Local time moves first because the server clock reads it through its callback, so Manage
        // already sees the new server time.
        m_localMs += a_ms;
        Frame(a_ms / 1000);
        m_manager.Manage();
    }

    Entity* Spawn(const std::string& a_name, uint32_t a_id = 0, Entity* a_parent = nullptr, uint64_t a_spawnTime = 0,
                  bool a_releaseWithParent = false, uint8_t a_flags = 0)
    {
        // Id 0 makes an entity without an id, and the default spawn time of 0 activates it at
        // once.
        return m_manager.SpawnEntity(a_name, a_parent, a_id, 0, a_spawnTime, 0, 1, EOwnership::Ally,
                                     a_releaseWithParent, a_flags);
    }

    /// False keeps an effect table the test wrote itself.
    bool m_testEffectTable = true;
    // Declaration order matters from here on: the repository's object is created under this one,
    // so this reference must be initialised first.
    engine::Object& m_rootObject = m_world.CreateObject("Root");
    AssetRepository& m_repository = m_world.CreateObject("Repository", &m_rootObject).Add<AssetRepository>();
    EntityManager& m_manager = m_world.CreateObject("EntityManager").Add<EntityManager>();
    double m_localMs = 5000;
    ServerClock m_serverClock{[this](EServerType, uint16_t a_id) { m_syncIds.push_back(a_id); },
                              [this] { return m_localMs; }};

private:
    void SyncClock()
    {
        // Has to run before the loop, which answers the last recorded id and so needs one in the
        // list.
        m_serverClock.StartSyncServer(EServerType::Game);
        for (int answer = 0; answer < ServerClock::SYNC_COUNT_REQUIRED; ++answer)
        {
            // Plays a server that is 1,000,000 ms ahead. Local time stands at 5000 and does not
            // move between answers, so each one says 1,005,000.
            m_serverClock.OnSyncPacketReceive(static_cast<uint64_t>(m_localMs) + 1'000'000, m_syncIds.back());
            m_serverClock.Update();
        }
        ASSERT_TRUE(m_serverClock.serverTimeInitialized());
    }

    std::vector<uint16_t> m_syncIds;
};

} // namespace morvale::testing
