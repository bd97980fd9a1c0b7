/*
 * Runs entities spawned from templates against a terrain that has entered, and checks what passes
 * between them: flags set on an entity reach the terrain's lists and give it a selection arrow,
 * and a rally point message selects one arrow. CombatFixture supplies the world, the spawning and
 * the failure list. A test marks entities, calls the terrain and reads the result back from the
 * arrows or the id lists, so the terrain has to enter before entities are marked.
 */
#include "world/combat/CombatFixture.h"

#include "debug/ServerColliders.h"
#include "engine/physics/components/Physics2D.h"
#include "world/combat/Markers.h"
#include "world/entities/EntityTypes.h"
#include "world/terrain/TerrainManager.h"

#include <gmock/gmock.h>

namespace morvale::testing
{
namespace
{

/// The shipped arrow template over test entities, and an entered terrain.
class TerrainEntitiesTest : public CombatFixture
{
protected:
    void SetUp() override
    {
        // The srvColliders field names a child of the template, so the link has to be resolved
        // again in each spawned copy.
        WriteTemplate("Scout", R"(components:
  - {class: Entity, srvColliders: Outlines}
children:
  - name: Outlines
    components:
      - {class: ServerColliders}
)");
        Start();
        m_physics.GetLayers().SetName(5, "Obstacle");
        m_terrain.Enter();
    }

    /// An interactive entity, which spawns its own arrow.
    Entity& Marked(uint32_t a_id)
    {
        // ASSERT macros need a function that returns void, so a failed spawn is thrown here
        // instead.
        Entity* entity = Spawn("Post", a_id);
        if (!entity)
            throw std::runtime_error("no entity " + std::to_string(a_id));
        entity->SetFlags(static_cast<uint8_t>(EEntityMask::Interactive));
        return *entity;
    }

    /// Target id to whether its arrow is selected (with its arrow node shown).
    std::map<uint32_t, bool> Selection() const
    {
        // The map sorts by target id, so the expected values do not depend on the order in which
        // the arrows were spawned.
        std::map<uint32_t, bool> selection;
        for (const engine::Ref<Entity>& entry : m_manager.GetEntityListByType(EEntityType::TargetArrow))
        {
            const auto& arrow = dynamic_cast<const TargetArrowEntity&>(*entry);
            EXPECT_EQ(arrow.isSelected, arrow.arrowObject->ActiveSelf());
            selection[arrow.targetEntity->Id] = arrow.isSelected;
        }
        return selection;
    }

    engine::Physics2D m_physics;
    TerrainManager& m_terrain = m_world.CreateObject("Terrain").Add<TerrainManager>();
};

TEST_F(TerrainEntitiesTest, TheRallyPointSelectsItsEntitysArrowAndUnselectsTheOthers)
{
    Marked(1);
    Marked(2);
    Marked(3);
    using Selected = std::map<uint32_t, bool>;
    EXPECT_EQ(Selection(), (Selected{{1, false}, {2, false}, {3, false}}));

    m_terrain.ReceiveWaypointCreation(2);
    EXPECT_EQ(Selection(), (Selected{{1, false}, {2, true}, {3, false}}));
    m_terrain.ReceiveWaypointCreation(3);
    EXPECT_EQ(Selection(), (Selected{{1, false}, {2, false}, {3, true}}));
    // An id that no arrow targets, such as a building without an arrow, unselects them all.
    Spawn("Post", 4);
    m_terrain.ReceiveWaypointCreation(4);
    EXPECT_EQ(Selection(), (Selected{{1, false}, {2, false}, {3, false}}));
    // front() runs only when the check fails, because the macro evaluates the streamed part on
    // failure alone. An empty list is therefore never read.
    EXPECT_TRUE(m_failures.empty()) << m_failures.front();
}

TEST_F(TerrainEntitiesTest, EntityFlagsReachTheEnteredTerrain)
{
    Entity& first = Marked(7);
    Marked(8);
    Entity* objective = Spawn("Post", 9);
    ASSERT_NE(objective, nullptr);
    // One entity carries both flags and must turn up in both lists.
    objective->SetFlags(static_cast<uint8_t>(EEntityMask::AttackObjective) |
                        static_cast<uint8_t>(EEntityMask::DefenseObjective));
    EXPECT_EQ(m_terrain.GetInteractiveEntityIdFromTeamId(1), 7u);
    EXPECT_THAT(m_terrain.GetAttackableEntityList(), ::testing::ElementsAre(9u));
    EXPECT_THAT(m_terrain.GetDefensibleEntityList(), ::testing::ElementsAre(9u));

    // Entities 7 and 8 are both interactive and of team 1, and the one marked first answers.
    // Clearing the flags of 7 takes it off the list, so 8 answers next.
    first.SetFlags(0);
    EXPECT_EQ(m_terrain.GetInteractiveEntityIdFromTeamId(1), 8u);
    objective->Release(true);
    EXPECT_TRUE(m_terrain.GetAttackableEntityList().empty());

    // A destroyed terrain is no longer the entities' terrain.
    m_terrain.GetObject().Destroy();
    Step();
    EXPECT_EQ(EntityLinks::terrain.Get(), nullptr);
    // Marking an entity with no terrain left must not raise a failure.
    Marked(10);
    EXPECT_TRUE(m_failures.empty()) << m_failures.front();
}

TEST_F(TerrainEntitiesTest, EachEntityKeepsItsOwnServerColliderOutlines)
{
    Entity* first = Spawn("Scout", 21);
    Entity* second = Spawn("Scout", 22);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(first->srvColliders);
    ASSERT_TRUE(second->srvColliders);
    // Each outline is compared with the child found under its own entity, so a link into the other
    // copy or the template would fail.
    EXPECT_EQ(&first->srvColliders->GetObject(), first->GetObject().Find("Outlines"));
    EXPECT_EQ(&second->srvColliders->GetObject(), second->GetObject().Find("Outlines"));
    EXPECT_FALSE(ServerColliders::display);
    // An entity without outlines holds none.
    EXPECT_FALSE(Spawn("Post", 23)->srvColliders);
}

} // namespace
} // namespace morvale::testing
