/*
 * Runs the shipped templates and effect table through the same packing, loading and spawning as
 * the small test content. SetUp copies them into the test's own directory and then lets the
 * fixture's Start add its common templates beside them. The tests check that effect names lead to
 * templates, and that a shipped unit turns, animates and throws its effects. Names, frame counts
 * and timings come from the content, so a change there can call for a change here.
 */
#include "ContentPath.h"
#include "engine/graphics/Mesh.h"
#include "engine/scene/Object.h"
#include "world/entities/Effects.h"
#include "world/entities/EntityAnimator.h"
#include "world/entities/EntityFixture.h"
#include "world/entities/LinkFxData.h"
#include "world/entities/MeshAnimator.h"
#include "world/entities/Unit.h"

#include <gtest/gtest.h>

#include <cmath>

#include <filesystem>

namespace morvale::testing
{
namespace
{

/// The shipped entity templates and effect table, packed with the real packer.
class ShippedContentTest : public EntityFixture
{
protected:
    void SetUp() override
    {
        const std::filesystem::path source = MORVALE_CONTENT_SOURCE;
        const auto options = std::filesystem::copy_options::recursive;
        // The parents are made first because a recursive copy creates the target directory itself
        // but not the ones above it.
        std::filesystem::create_directories(m_root / "content/bundles");
        std::filesystem::create_directories(m_root / "content/resources");
        std::filesystem::copy(source / "bundles/prefabs", m_root / "content/bundles/prefabs", options);
        std::filesystem::copy(source / "bundles/others", m_root / "content/bundles/others", options);
        std::filesystem::copy(source / "resources/Debug", m_root / "content/resources/Debug", options);
        // Must be set before Start, which would otherwise write the small test table.
        m_testEffectTable = false;
        Start();
    }
};

TEST_F(ShippedContentTest, EveryEffectTheTableNamesIsATemplate)
{
    const LinkFxData& table = *m_manager.linkFxData;
    for (const auto* list : {&table.Heal, &table.Damage, &table.RangePistol, &table.RangeRifle, &table.RangeTech,
                             &table.RangeWhip, &table.RangeLasso})
    {
        EXPECT_FALSE(list->empty());
        // The typed lookup demands more than existence: effects in these lists must be timed ones,
        // which release themselves. The aura effects below only need a template.
        for (const std::string& name : *list)
            EXPECT_NE(m_repository.GetEntityPrefab<TimeoutEntity>(name), nullptr) << name;
    }
    for (int bit = 0; bit < AURA_FLAG_COUNT; ++bit)
    {
        // Asks for one flag at a time: bit 0 gives 1, bit 1 gives 2, bit 2 gives 4.
        const std::string name = table.GetAuraFX(static_cast<EAuraVisualFlags>(1 << bit));
        EXPECT_NE(m_repository.GetEntityPrefab(name), nullptr) << "aura bit " << bit << ": " << name;
    }
}

TEST_F(ShippedContentTest, TheFarmersShadowTurnsAsItsRootDoesWhileItWalks)
{
    struct Row
    {
        const char* name;
        engine::Vec3 scale;
    };
    uint32_t id = 10;
    for (const Row& row : {Row{"even scale", {1.5f, 1.5f, 1}}, Row{"uneven scale", {2, 1, 1}}})
    {
        Entity* farmer = Spawn("Unit_Farmer_01", ++id);
        ASSERT_NE(farmer, nullptr);
        farmer->InitTransform({1, 2, 0}, 30, row.scale);
        // Turns the unit from 30 towards 120 degrees, so the angles compared below keep changing.
        farmer->AddMovementData(Now(), {1, 2, 0}, 120);
        const engine::Transform& unit = farmer->GetTransform();
        const engine::Transform& root = *farmer->unitRoot;
        const engine::Transform& shadow = *farmer->shadowTrsf;
        for (int frame = 0; frame < 3; ++frame)
        {
            Step(1000.0 / 60);
            // The shadow takes the root's world angle less its parent's, whatever the parent's scale.
            const float expected = root.WorldAngle() - unit.WorldAngle();
            // The remainder folds whole turns away: a difference of 359.9995 becomes -0.0005 and
            // passes.
            EXPECT_NEAR(std::remainder(shadow.LocalEuler().z - expected, 360.0f), 0, 1e-3) << row.name;
        }
        EXPECT_GT(farmer->CurrentOrientation(), 30) << row.name << ": it turned";
        // World angles agree only under an even scale. An uneven one skews the rotation, so there
        // only the local angle is compared.
        if (row.scale.x == row.scale.y)
        {
            EXPECT_NEAR(std::remainder(shadow.WorldAngle() - root.WorldAngle(), 360.0f), 0, 1e-3) << row.name;
        }
        m_manager.ReleaseEntity(farmer, true);
    }
}

TEST_F(ShippedContentTest, TheFarmerSpawnsWithItsEffectsAndPlaysItsFrames)
{
    auto* farmer = dynamic_cast<Unit*>(Spawn("Unit_Farmer_01", 1));
    ASSERT_NE(farmer, nullptr);
    EXPECT_TRUE(farmer->Spawned);
    EXPECT_NE(m_world.Find("EntityManager/Unit_Farmer_01 (ID:1)/FX_Spawn_01 NO_ID"), nullptr);
    farmer->InitTransform({2, 2, 0}, 45, {1, 1, 1});
    EXPECT_NEAR(farmer->unitRoot->WorldAngle(), 45, 1e-3);

    auto* adapter = dynamic_cast<EntityMeshAnimator*>(farmer->entityAnimator.Get());
    ASSERT_NE(adapter, nullptr);
    MeshAnimator& animator = *adapter->mAnimator;
    EXPECT_EQ(animator.CurrentState(), EMeshAnimatorState::Idle);
    adapter->TriggerAnimation(EEntityAnimationId::Attack);
    std::vector<int> frames;
    for (int i = 0; i < 8; ++i)
    {
        // The first step shows the attack at time 0. Each of the three frames lasts about 167 ms,
        // so the steps at 0, 62.5 and 125 ms show frame 0, those at 187.5 to 312.5 frame 1, and
        // 375 and 437.5 frame 2. The next step reaches 500 ms and ends the attack.
        Step(62.5);
        frames.push_back(animator.ShownFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 0, 1, 1, 1, 2, 2})) << "three frames over half a second";
    EXPECT_NE(m_world.Find("EntityManager/FX_Dust_01 NO_ID"), nullptr) << "the swing throws dust";
    Step(62.5);
    EXPECT_EQ(animator.CurrentState(), EMeshAnimatorState::Idle) << "the attack goes back to idle";

    farmer->UpdateHealthPoints(0, 4);
    // The death effect hangs under the manager, not under the farmer as the spawn effect does.
    EXPECT_NE(m_world.Find("EntityManager/FX_Death_01 NO_ID"), nullptr);
}

} // namespace
} // namespace morvale::testing
