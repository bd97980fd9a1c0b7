/*
 * Checks how the repository turns the templates of loaded bundles into sleeping entity prefabs,
 * and how numeric visual ids map to their names. Each test writes templates, has LoadBundles pack
 * and load them, then calls Enter and runs frames while the indexing routine works. Errors in that
 * routine do not reach the caller of Enter: they arrive in m_failures through the world's failure
 * handler.
 */
#include "core/assets/AssetRepository.h"
#include "core/ContentWorld.h"
#include "core/assets/AssetLoader.h"
#include "engine/services/BundleCache.h"
#include "world/entities/Entity.h"

#include <gtest/gtest.h>

namespace morvale
{
namespace
{

/// An entity class of its own, as the world's units will be: it counts as an Entity.
class Soldier : public Entity
{
};

class AssetRepositoryTest : public testing::ContentWorld
{
protected:
    // Makes the class name Soldier usable in the templates and tells the engine that it derives
    // from Entity.
    AssetRepositoryTest() { engine::Register<Soldier, Entity>("Soldier"); }

    /// Loads the listed bundles the way start-up does, from the cache the loader keeps them in.
    void LoadBundles()
    {
        // Must come first, as it fills the manifest that the loop below walks.
        Pack();
        Core::Instance().assetLoader = std::make_unique<AssetLoader>();
        AssetLoader& loader = *Core::Instance().assetLoader;
        const engine::BundleCache cache(Core::Instance().launch.dataDir / "bundle-cache");
        for (const engine::Manifest::Entry& entry : m_manifest->bundles)
        {
            // Stored under the name and hash that the loader is then asked for, so the bundle is
            // found locally and needs no download.
            cache.Store(entry.name, entry.hash, ReadBytes(BundlePath(entry.name)));
            m_repository.StartRoutine(loader.LoadAssetBundle(entry.name, entry.hash));
        }
        // No frame has run since the routines were started, so a cached bundle has to finish
        // loading at once.
        ASSERT_TRUE(loader.IsBundleLoaded(AssetRepository::ENTITY_BUNDLE));
    }

    // The world owns both objects. The root is declared first because the repository is created as
    // its child.
    engine::Object& m_rootObject = m_world.CreateObject("Root");
    AssetRepository& m_repository = m_world.CreateObject("Repository", &m_rootObject).Add<AssetRepository>();
};

TEST_F(AssetRepositoryTest, IndexesTheTemplatesThatCarryAnEntityAsSleepingPrefabs)
{
    // Lies in another bundle than the Archer that includes it, so the include has to be resolved
    // across bundles.
    Write("bundles/others/Unit_Base.yaml", "name: Unit_Base\ncomponents:\n  - class: Soldier\n");
    Write("bundles/prefabs/entities/Knight.yaml", "name: Knight\nlayer: 2\ncomponents:\n  - class: Entity\n");
    // Named by its root object, and an Entity only through the template it includes.
    Write("bundles/prefabs/entities/Archer_Template.yaml", "template: Unit_Base\nname: Archer\n");
    Write("bundles/prefabs/entities/Rock.yaml", "name: Rock\n");
    LoadBundles();

    // Enter only starts the work: the flag is still false right after it and true two frames
    // later.
    m_repository.Enter();
    EXPECT_FALSE(m_repository.entitiesLoaded);
    Frames(2);
    ASSERT_TRUE(m_failures.empty()) << m_failures.front();
    ASSERT_TRUE(m_repository.entitiesLoaded);

    Entity* knight = m_repository.GetEntityPrefab("Knight");
    ASSERT_NE(knight, nullptr);
    EXPECT_EQ(knight->GetObject().Layer(), 2);
    EXPECT_FALSE(knight->GetObject().ActiveInHierarchy()) << "a prefab never runs";
    ASSERT_NE(m_repository.GetEntityPrefab<Soldier>("Archer"), nullptr);
    EXPECT_EQ(m_repository.GetEntityPrefab("Archer_Template"), nullptr);
    EXPECT_EQ(m_repository.GetEntityPrefab("Rock"), nullptr);
    // One more frame lets the discarded object of Rock leave the world before it is looked up by
    // path.
    Frame();
    EXPECT_EQ(m_world.Find("Root/Repository/EntityPrefabs/Rock"), nullptr) << "what is no entity is not kept";

    // Spawning copies a prefab: the copy is live.
    engine::Object& spawned = m_world.Copy(knight->GetObject());
    EXPECT_TRUE(spawned.ActiveInHierarchy());
    EXPECT_NE(spawned.Get<Entity>(), nullptr);

    // Ids follow the order of these calls, from 0 for Knight to 3 for Ghost, whether or not a
    // prefab of that name exists.
    m_repository.AddVisualID("Knight");
    m_repository.AddVisualID("Rock");
    m_repository.AddVisualID("Archer");
    m_repository.AddVisualID("Ghost");
    struct Case
    {
        uint16_t id;
        std::string name;
        bool contained;
    };
    // Rock and Ghost have a name but no prefab, so they are not contained. Id 4 is the first past
    // the end and 65535 the largest possible; both give an empty name instead of an error.
    for (const Case& row : {Case{0, "Knight", true}, Case{1, "Rock", false}, Case{2, "Archer", true},
                            Case{3, "Ghost", false}, Case{4, "", false}, Case{65535, "", false}})
    {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(m_repository.GetEntityName(row.id), row.name);
        EXPECT_EQ(m_repository.ContainEntity(row.id), row.contained);
    }
    EXPECT_EQ(m_repository.GetVisualIdCollection().size(), 4u);
}

TEST_F(AssetRepositoryTest, TwoEntityTemplatesOfOneNameAreAFailure)
{
    // The file names differ, but prefabs are keyed by the name of the root object, which is Knight
    // in both.
    Write("bundles/prefabs/entities/Knight.yaml", "name: Knight\ncomponents:\n  - class: Entity\n");
    Write("bundles/prefabs/entities/Knight_Old.yaml", "name: Knight\ncomponents:\n  - class: Entity\n");
    LoadBundles();

    m_repository.Enter();
    Frames(2);
    ASSERT_EQ(m_failures.size(), 1u);
    EXPECT_NE(m_failures.front().find("Two entity templates are named \"Knight\""), std::string::npos)
        << m_failures.front();
    EXPECT_FALSE(m_repository.entitiesLoaded);
}

TEST_F(AssetRepositoryTest, IndexingAgainStartsFromNothing)
{
    Write("bundles/prefabs/entities/Knight.yaml", "name: Knight\ncomponents:\n  - class: Entity\n");
    LoadBundles();
    m_repository.Enter();
    Frames(2);
    // A Ref turns false once its entity is destroyed, where a plain pointer would dangle and could
    // not be tested.
    const engine::Ref<Entity> first = m_repository.GetEntityPrefab("Knight");
    ASSERT_TRUE(first);
    m_repository.Enter();
    Frames(2);
    ASSERT_TRUE(m_failures.empty()) << m_failures.front();
    EXPECT_TRUE(m_repository.entitiesLoaded);
    EXPECT_FALSE(first) << "the earlier prefabs are gone";
    EXPECT_NE(m_repository.GetEntityPrefab("Knight"), nullptr);
}

} // namespace
} // namespace morvale
