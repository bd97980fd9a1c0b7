/*
 * Runs the test mode over the shipped content, from the input on its panel to the entity that
 * appears. SetUp copies the content, fills the services in Core and builds the mode with its state
 * and terrain; each fixture test then calls Enter before it touches the panel. Input goes in
 * through the dropdown, the slider, the buttons or a fired event, and the result is read from the
 * state, the entity on show and the entity manager's pools. ModeFrame moves the engine and the
 * mode on together where time matters. The last test needs none of this and checks the
 * projectile's course as a plain calculation.
 */
#include "debug/TestMode.h"
#include "ContentPath.h"
#include "core/audio/AudioManager.h"
#include "core/events/EventManager.h"
#include "core/modes/ModeManager.h"
#include "core/ui/UIManager.h"
#include "debug/AnimatorTestPanel.h"
#include "debug/AnimatorTestState.h"
#include "engine/physics/components/Physics2D.h"
#include "engine/scene/Object.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "match/teams/TeamManager.h"
#include "net/ServerClock.h"
#include "world/combat/Projectile.h"
#include "world/entities/EntityAnimator.h"
#include "world/entities/EntityFixture.h"
#include "world/terrain/TerrainManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace morvale::testing
{
namespace
{

using ::testing::Contains;
using ::testing::Not;

/// The test mode as its scene sets it up, over the shipped entity templates and the shipped panel, with a few test
/// templates beside them. The mode is entered as the mode manager enters it, and frames reach it as Core's do.
class TestModeTest : public EntityFixture
{
protected:
    // Files and Core's services are prepared before Start, and the mode's own objects are built
    // after it.
    void SetUp() override
    {
        const std::filesystem::path source = MORVALE_CONTENT_SOURCE;
        const auto options = std::filesystem::copy_options::recursive;
        for (const char* folder : {"bundles/prefabs", "bundles/others", "resources/Debug", "resources/UI"})
        {
            std::filesystem::create_directories(m_root / "content" / folder);
            // The tests write their own templates beside these, so they work on a copy and leave
            // the source folder as it is. The target folder already exists, so the recursive copy
            // puts the contents of the source folder into it.
            std::filesystem::copy(source / folder, m_root / "content" / folder, options);
        }
        Write("bundles/scenes/AnimatorTestPanel.yaml", ReadText(source / "bundles/scenes/AnimatorTestPanel.yaml"));
        // The shipped layers, over the bundles that the test mode reads.
        std::string project = ReadText(source / "project.yaml");
        // Only the text from "bundles:" to the end of that line is swapped, so the list has to
        // stand on one line in the project file. If the key were absent, find would give npos and
        // replace would throw std::out_of_range.
        const size_t bundles = project.find("bundles:");
        project.replace(bundles, project.find('\n', bundles) - bundles, "bundles: [scenes, prefabs/entities, others]");
        Write("project.yaml", project);
        // A template of the entity bundle that is no entity, and an entity with the bare animator, which keeps the id.
        WriteTemplate("Test_Scenery", "components:\n  - class: Transform\n");
        WriteTemplate("Test_Dummy", "components:\n  - class: Entity\n    manageable: true\n    movable: true\n"
                                    "    entityAnimator: \"\"\n  - class: EntityAnimator\n");
        m_testEffectTable = false;
        Core::Instance().eventManager = std::make_unique<EventManager>();
        Core::Instance().uiManager = std::make_unique<UIManager>();
        Core::Instance().modeManager = std::make_unique<ModeManager>();
        // This component sits on an object of m_world, so Core gets just its address; the other
        // managers set here are handed over with their ownership.
        Core::Instance().audioManager = &m_audioManager;
        Core::Instance().teamManager = std::make_unique<TeamManager>();
        // The terrain needs its obstacle layer to have a number; which one does not matter here.
        m_physics.GetLayers().SetName(8, TerrainManager::OBSTACLE_LAYER);
        Start();

        engine::Object& modeObject = m_world.CreateObject("TestMode");
        m_mode = &modeObject.Add<TestMode>();
        m_state = &m_world.CreateObject("AnimatorTest", &modeObject).Add<AnimatorTestState>();
        m_state->panelsToDisplayAtStart = {AnimatorTestState::PANEL_NAME};
        m_mode->panelsToLoad = {AnimatorTestState::PANEL_NAME};
        m_mode->statesRef = {m_state};
        m_mode->startState = m_state;
        m_mode->entityManager = &m_manager;
        m_mode->terrainManager = &m_world.CreateObject("Terrain", &modeObject).Add<TerrainManager>();
        Core::Instance().uiManager->LoadPanel(AnimatorTestState::PANEL_NAME);
        m_panel = Core::Instance().uiManager->GetPanel<AnimatorTestPanel>(AnimatorTestState::PANEL_NAME);
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use m_panel without checking it again.
        ASSERT_NE(m_panel, nullptr);
    }

    /// One frame of the client: the engine's, then the mode's (the state's Manage, then the entity manager's).
    void ModeFrame(double a_seconds = 1.0 / 60)
    {
        Frame(a_seconds);
        m_mode->Manage();
    }

    // Raises an event without going through the panel, which lets a test repeat the current choice
    // or send a name that the chooser does not list.
    void Fire(const std::string& a_name, EventArgs a_args) { Core::Instance().eventManager->FireEvent(a_name, a_args); }
    void Fire(const std::string& a_name) { Core::Instance().eventManager->FireEvent(a_name); }

    /// Picks the entry of that text in the panel's template chooser, as a tap on its row does.
    void Choose(const std::string& a_name)
    {
        // Looks the entry up by its text, because its index depends on which templates are
        // shipped. If the text is missing, ASSERT_NE leaves this helper only, and the calling test
        // runs on with the earlier choice.
        engine::Dropdown& dropdown = *m_panel->entitiesDropdown;
        const auto found =
            std::find_if(dropdown.options.begin(), dropdown.options.end(),
                         [&](const engine::DropdownOption& a_option) { return a_option.text == a_name; });
        ASSERT_NE(found, dropdown.options.end()) << a_name;
        dropdown.Choose(static_cast<int>(found - dropdown.options.begin()));
    }

    engine::Button& PanelButton(const std::string& a_path)
    {
        // The path starts below the panel's root: "Column/Release" is looked up as the panel's
        // name, a slash and "Column/Release".
        engine::Object* object = m_world.Find(std::string(AnimatorTestState::PANEL_NAME) + "/" + a_path);
        // Throws rather than asserts, since the function has to return a reference and ASSERT
        // macros work only in functions that return void.
        if (!object || !object->Get<engine::Button>())
            throw std::runtime_error("no button " + a_path);
        return *object->Get<engine::Button>();
    }

    // Keeps the order of the dropdown, which the sorting check relies on.
    std::vector<std::string> Options() const
    {
        std::vector<std::string> texts;
        for (const engine::DropdownOption& option : m_panel->entitiesDropdown->options)
            texts.push_back(option.text);
        return texts;
    }

    engine::Physics2D m_physics;
    // The initialiser can use m_world because the base class is constructed before the members of
    // this one.
    AudioManager& m_audioManager = m_world.CreateObject("Audio").Add<AudioManager>();
    // These three are filled by SetUp and own nothing.
    TestMode* m_mode = nullptr;
    AnimatorTestState* m_state = nullptr;
    AnimatorTestPanel* m_panel = nullptr;
};

TEST_F(TestModeTest, PlaysAtFullVolumeWhileItRunsAndRestoresTheVolumesOnExit)
{
    // Three different values, so that a restore that mixed up two volumes would show.
    m_audioManager.SetGeneralVolume(0.3f);
    m_audioManager.SetTypeVolume(0.4f, EAudioType::Music);
    m_audioManager.SetTypeVolume(0.5f, EAudioType::SoundFX);

    // Gives Exit a team to clear; without it the check for an empty list at the end would prove
    // nothing.
    Core::Instance().teamManager->SetTeam(1, "Blue");

    m_mode->Enter();
    EXPECT_EQ(Core::Instance().terrainManager.Get(), m_mode->terrainManager.Get()) << "the terrain was entered";
    EXPECT_EQ(m_audioManager.generalVolume, 1);
    EXPECT_EQ(m_audioManager.GetTypeVolume(EAudioType::Music), 1);
    EXPECT_EQ(m_audioManager.GetTypeVolume(EAudioType::SoundFX), 1);
    EXPECT_EQ(m_mode->CurrentState(), m_state);
    EXPECT_TRUE(m_panel->isDisplay());

    m_mode->Exit();
    EXPECT_FLOAT_EQ(m_audioManager.generalVolume, 0.3f);
    EXPECT_FLOAT_EQ(m_audioManager.GetTypeVolume(EAudioType::Music), 0.4f);
    EXPECT_FLOAT_EQ(m_audioManager.GetTypeVolume(EAudioType::SoundFX), 0.5f);
    EXPECT_FALSE(m_panel->isDisplay());
    EXPECT_TRUE(Core::Instance().teamManager->GetAllTeams().empty());
    EXPECT_EQ(Core::Instance().eventManager->CountWithArgs("OnEntityChange"), 0u) << "the state stopped listening";
}

TEST_F(TestModeTest, TheChooserListsTheEntityTemplatesOfTheBundleAndNothingElse)
{
    m_mode->Enter();
    // Read straight after Enter: the list has to be complete before the first frame.
    const std::vector<std::string> names = Options();
    EXPECT_THAT(names, Contains("Unit_Farmer_01"));
    EXPECT_THAT(names, Contains("Building_Base_01"));
    EXPECT_THAT(names, Contains("FX_Explosion_01"));
    EXPECT_THAT(names, Contains("Test_Dummy"));
    EXPECT_THAT(names, Not(Contains("Test_Scenery"))) << "a template without an Entity";
    EXPECT_THAT(names, Not(Contains("Anim_Unit_Farmer_01"))) << "animation data is not a template";
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << "the bundle's order";
    EXPECT_EQ(m_panel->entitiesDropdown->captionText->text, "") << "nothing chosen yet";
}

TEST_F(TestModeTest, EachChoiceReleasesTheEntityOnShowAndSpawnsAFreshOneAtTheOrigin)
{
    m_mode->Enter();
    Choose("Unit_Farmer_01");
    Entity* farmer = m_state->EntityOnShow();
    ASSERT_NE(farmer, nullptr);
    EXPECT_EQ(farmer->entityName, "Unit_Farmer_01");
    EXPECT_EQ(farmer->Ownership, EOwnership::Player);
    EXPECT_EQ(farmer->TeamId, 255);
    EXPECT_EQ(farmer->Id, 0u);
    int releases = 0;
    // The pointer is still good after the release, because a released entity goes to the pool and
    // is not destroyed.
    farmer->OnReleaseAction.AddLambda(this, [&] { ++releases; });

    // The same template again, through the event (the chooser only notifies changes).
    Fire("OnEntityChange", EventArgs("Unit_Farmer_01", 0, 0, false, {}));
    EXPECT_EQ(releases, 1) << "released with its release event";
    ASSERT_NE(m_state->EntityOnShow(), nullptr);
    EXPECT_TRUE(m_state->EntityOnShow()->Used);
    // The release takes the pool from 0 to 1 and the spawn takes it back to 0. A 1 here would mean
    // that the spawn came before the release or built a new copy.
    EXPECT_EQ(m_manager.PooledCount("Unit_Farmer_01"), 0u) << "the released copy came back out of the pool";

    Choose("Unit_Gunslinger_01");
    ASSERT_NE(m_state->EntityOnShow(), nullptr);
    EXPECT_EQ(m_state->EntityOnShow()->entityName, "Unit_Gunslinger_01");
    // Each template has its own pool, so spawning the gunslinger leaves the farmer waiting in his.
    EXPECT_EQ(m_manager.PooledCount("Unit_Farmer_01"), 1u);
}

TEST_F(TestModeTest, TheEntityOnShowTurnsToTheSliderRotationAndStaysAtTheOrigin)
{
    m_mode->Enter();
    Choose("Test_Dummy");
    Entity& dummy = *m_state->EntityOnShow();
    m_panel->rotationSlider->SetValue(90);
    EXPECT_EQ(m_state->Rotation(), 90);
    // 120 frames of 1/60 s make two seconds, time enough for the turn to finish and for any drift
    // from the origin to show.
    for (int frame = 0; frame < 120; ++frame)
        ModeFrame();
    EXPECT_NEAR(dummy.CurrentOrientation(), 90, 1e-3) << "on the test mode's own clock";
    // A queue that grew from frame to frame would mean samples arrive faster than they are used,
    // and the turn would lag behind the slider.
    EXPECT_LE(dummy.QueuedMovementCount(), 1u) << "one sample a frame, taken each frame";
    const engine::Vec3 position = dummy.GetTransform().WorldPosition();
    EXPECT_NEAR(position.x, 0, 1e-4);
    EXPECT_NEAR(position.y, 0, 1e-4);
    EXPECT_GT(m_mode->LocalClock().ServerTime(), 0u);

    // A later spawn starts at the chosen rotation.
    Choose("Unit_Farmer_01");
    // No frame has run since the choice, so the angle must come from the spawn itself and not from
    // later movement samples.
    EXPECT_NEAR(m_state->EntityOnShow()->unitRoot->WorldAngle(), 90, 1e-3);

    // An entity that does not move is not fed samples it would never take.
    Choose("Building_Base_01");
    ModeFrame();
    ModeFrame();
    EXPECT_EQ(m_state->EntityOnShow()->QueuedMovementCount(), 0u);
}

TEST_F(TestModeTest, AProjectileCrossesTheOriginAlongTheRotationInOneSecond)
{
    m_mode->Enter();
    // Set before the choice, so that the projectile is spawned with 90 degrees already in place
    // and flies from (0, 3) to (0, -3).
    m_panel->rotationSlider->SetValue(90);
    Choose("Projectile_Dynamite_01");
    auto* dynamite = dynamic_cast<Projectile*>(m_state->EntityOnShow());
    ASSERT_NE(dynamite, nullptr);
    EXPECT_NEAR(dynamite->GetTransform().WorldPosition().y, 3, 1e-4);
    EXPECT_NEAR(dynamite->EndPosition().y, -3, 1e-4);
    // The course is 6 units long and takes one second. After 30 frames, half a second, 3 units are
    // covered and y is near 0; the tolerance of 0.15 is about one and a half frames of travel at
    // 0.1 a frame.
    for (int frame = 0; frame < 30; ++frame)
        ModeFrame(1.0 / 60);
    EXPECT_NEAR(dynamite->GetTransform().WorldPosition().y, 0, 0.15) << "half way at half a second";
    // Landing is due after 60 frames in all, and this loop allows up to 70. It stops once nothing
    // is on show, and from there on the test no longer uses the dynamite pointer, since the entity
    // is back in the pool.
    for (int frame = 0; frame < 40 && m_state->EntityOnShow(); ++frame)
        ModeFrame(1.0 / 60);
    EXPECT_EQ(m_state->EntityOnShow(), nullptr) << "landed and released";
    EXPECT_EQ(m_manager.PooledCount("Projectile_Dynamite_01"), 1u);
    EXPECT_NE(m_world.Find("EntityManager/FX_Explosion_01 NO_ID"), nullptr) << "it blows up where it lands";
}

TEST_F(TestModeTest, AnimationButtonsTriggerTheirIdOnTheAnimatorOfTheEntityOnShow)
{
    m_mode->Enter();
    PanelButton("Column/Animations/Walk").Press(); // nothing on show: nothing happens
    Choose("Test_Dummy");
    EntityAnimator& animator = *m_state->EntityOnShow()->entityAnimator;
    // Pairs the name of each button's object with the id that pressing it must trigger. No id
    // occurs twice, so from the second row on a dead button would leave the previous id in place
    // and fail.
    const struct
    {
        const char* button;
        EEntityAnimationId id;
    } rows[] = {{"Attack", EEntityAnimationId::Attack},
                {"Walk", EEntityAnimationId::Walk},
                {"Idle", EEntityAnimationId::Idle},
                {"Generic01", EEntityAnimationId::Generic01},
                {"Generic02", EEntityAnimationId::Generic02},
                {"Generic03", EEntityAnimationId::Generic03},
                {"TransitionInAttack", EEntityAnimationId::TransitionInAttack},
                {"TransitionOutAttack", EEntityAnimationId::TransitionOutAttack}};
    for (const auto& row : rows)
    {
        PanelButton(std::string("Column/Animations/") + row.button).Press();
        // Checked without a frame in between: the press reaches the animator at once.
        EXPECT_EQ(animator.curTriggerId, row.id) << row.button;
    }

    // An entity without an animator, and a released one, are left alone.
    Choose("Projectile_Bullet_01");
    ASSERT_NE(m_state->EntityOnShow(), nullptr);
    Fire("OnAnimationChange", EventArgs(int32_t{0}));
    PanelButton("Column/Release").Press();
    // The bullet was released just above, so this event finds nothing on show, while the one
    // before it found an entity without an animator.
    Fire("OnAnimationChange", EventArgs(int32_t{1}));
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(m_failures.empty()) << m_failures.front();
}

TEST_F(TestModeTest, ReleaseTakesTheEntityOffAndRespawnBringsTheSameTemplateBack)
{
    m_mode->Enter();
    PanelButton("Column/Respawn").Press();
    EXPECT_EQ(m_state->EntityOnShow(), nullptr) << "respawn before any choice does nothing";
    EXPECT_EQ(m_manager.ManagedCount(), 0u);

    Choose("Unit_Farmer_01");
    PanelButton("Column/Release").Press();
    EXPECT_EQ(m_state->EntityOnShow(), nullptr);
    EXPECT_EQ(m_manager.PooledCount("Unit_Farmer_01"), 1u);
    PanelButton("Column/Release").Press();
    EXPECT_EQ(m_manager.PooledCount("Unit_Farmer_01"), 1u) << "a second release has nothing to release";

    // Release takes the entity away but keeps the template's name, and that name is what Respawn
    // uses.
    PanelButton("Column/Respawn").Press();
    ASSERT_NE(m_state->EntityOnShow(), nullptr);
    EXPECT_EQ(m_state->EntityOnShow()->entityName, "Unit_Farmer_01");

    // A template that does not exist leaves nothing on show, and nothing to respawn.
    Fire("OnEntityChange", EventArgs("Unit_Nobody", 0, 0, false, {}));
    EXPECT_EQ(m_state->EntityOnShow(), nullptr);
    EXPECT_EQ(m_manager.PooledCount("Unit_Farmer_01"), 1u) << "the farmer was released first";
    // The failed spawn has also cleared the remembered name. Had "Unit_Farmer_01" been kept, this
    // press would bring the farmer back.
    PanelButton("Column/Respawn").Press();
    EXPECT_EQ(m_state->EntityOnShow(), nullptr);
    EXPECT_EQ(m_state->SpawnedEntityName(), "");
}

TEST(AnimatorTestCourse, AProjectileCrossesTheOriginAlongTheChosenDirection)
{
    // The start lies 3 units from the origin in the direction of the rotation, and the end is its
    // mirror image. For 225 degrees, cosine and sine are both -0.7071, so the start is (-2.1213,
    // -2.1213) and the end (2.1213, 2.1213).
    const struct
    {
        float rotation;
        engine::Vec3 start;
        engine::Vec3 end;
    } rows[] = {
        {0, {3, 0, 0}, {-3, 0, 0}}, {90, {0, 3, 0}, {0, -3, 0}}, {225, {-2.1213f, -2.1213f, 0}, {2.1213f, 2.1213f, 0}}};
    for (const auto& row : rows)
    {
        const AnimatorTestState::Course course = AnimatorTestState::ProjectileCourse(row.rotation);
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_NEAR(course.start[axis], row.start[axis], 1e-4) << row.rotation;
            EXPECT_NEAR(course.end[axis], row.end[axis], 1e-4) << row.rotation;
        }
    }
}

} // namespace
} // namespace morvale::testing
