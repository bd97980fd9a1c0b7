/*
 * Checks the two ways an entity is animated, by swapping meshes and through the engine's animator,
 * along with the adapters that give both the same triggers and speeds. The mesh tests build a
 * small controller with MakeAnimator and drive it by hand: Advance moves the clock, then runs one
 * animator frame. The remaining tests cover the state behaviours and an effect that drifts away
 * from its anchor. Times are in seconds, and shown frames follow from the time, the clip length
 * and the number of meshes.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/graphics/Mesh.h"
#include "engine/scene/Object.h"
#include "world/entities/Effects.h"
#include "world/entities/EntityAnimator.h"
#include "world/entities/EntityFixture.h"
#include "world/entities/MeshAnimator.h"
#include "world/entities/StateBehaviours.h"

#include <gtest/gtest.h>

namespace morvale::testing
{
namespace
{

/// Writes down the animation events that reach its object.
class EventLog : public engine::Component
{
public:
    std::vector<int> pings;
    void Ping(int a_argument) { pings.push_back(a_argument); }
    // The name given here is the one clip events refer to, so it has to match the "Ping" in their
    // lists.
    static void Describe(engine::Class<EventLog>& a_class) { a_class.Operation("Ping", &EventLog::Ping); }
};

// The meshes are empty but distinct objects, so comparing pointers is enough to tell which frame
// is shown.
std::shared_ptr<MeshAnimationClip> Clip(int a_meshes, float a_length)
{
    auto clip = std::make_shared<MeshAnimationClip>();
    clip->clipLength = a_length;
    for (int i = 0; i < a_meshes; ++i)
        clip->meshes.push_back(std::make_shared<engine::Mesh>());
    return clip;
}

class AnimationTest : public EntityFixture
{
protected:
    // Registered before any test body runs, because the tests add the component to their objects.
    AnimationTest() { engine::Register<EventLog, engine::Component>("EventLog"); }

    /// A mesh animator with Idle (looping, first), Attack (not looping, back to Idle) and Walk.
    MeshAnimator& MakeAnimator(std::shared_ptr<MeshAnimationClip> a_idle, bool a_reverse = false)
    {
        auto controller = std::make_shared<MeshAnimatorController>();
        controller->meshAnimatorData.push_back({EMeshAnimatorState::Idle, {a_idle}, true, false, a_reverse});
        MeshAnimatorData attack{EMeshAnimatorState::Attack, {Clip(4, 0.5f)}, false};
        // Where the state goes once its clip has ended; the looping states need none.
        attack.exitState = EMeshAnimatorState::Idle;
        controller->meshAnimatorData.push_back(attack);
        controller->meshAnimatorData.push_back({EMeshAnimatorState::Walk, {Clip(4, 1)}, true});
        engine::Object& object = m_world.CreateObject("Model");
        m_filter = &object.Add<engine::MeshFilter>();
        MeshAnimator& animator = object.Add<MeshAnimator>();
        animator.meshAnimatorController = controller;
        animator.mFilter = m_filter;
        // Init comes after the controller and the filter are in place, and the caches it builds
        // are not built again later.
        animator.Init();
        return animator;
    }

    /// Advances the engine clock by a_seconds and runs one animator frame.
    void Advance(MeshAnimator& a_animator, double a_seconds)
    {
        // The clock has to move first: the animator takes its time step from the frame just run.
        Frame(a_seconds);
        a_animator.ManageAnimator();
    }

    // Belongs to the animator made last; each MakeAnimator call replaces it.
    engine::MeshFilter* m_filter = nullptr;
};

TEST_F(AnimationTest, ShowsTheMeshOfTheTimeForwardOrReversed)
{
    for (const bool reverse : {false, true})
    {
        auto clip = Clip(10, 1);
        MeshAnimator& animator = MakeAnimator(clip, reverse);
        animator.ManageAnimator(); // frame 0 shown, time starts
        for (int i = 0; i < 7; ++i)
            Advance(animator, 0.05);
        EXPECT_NEAR(animator.CurrentAnimTime(), 0.35, 1e-4);
        Advance(animator, 0.0);
        // At 0.35 s of a 1 s clip with 10 meshes the position is 3.5, so frame 3 is shown;
        // reversed, it is counted from the last one, 9 - 3 = 6.
        EXPECT_EQ(animator.ShownFrame(), reverse ? 6 : 3);
        EXPECT_EQ(m_filter->mesh, clip->meshes[static_cast<size_t>(animator.ShownFrame())]);
        EXPECT_EQ(animator.Anchors().size(), 1u) << "one anchor beyond a trsfCount of 0";
    }
}

TEST_F(AnimationTest, ALoopWrapsAndFiresTheEventsFromTheStartOfTheNewClip)
{
    auto clip = Clip(4, 1);
    // One event just after the start and one past the middle: the first shows whether a wrap skips
    // the beginning, the second whether events fire too early.
    clip->events = {{"Ping", 0.01f, 1}, {"Ping", 0.55f, 2}};
    MeshAnimator& animator = MakeAnimator(clip);
    EventLog& log = animator.GetObject().Add<EventLog>();
    // Steps of 1/16 s, exact in binary (a frame is capped at 0.1 s): the clip ends on the sixteenth.
    for (int i = 0; i < 16; ++i)
        Advance(animator, 0.0625);
    EXPECT_EQ(log.pings, (std::vector<int>{1, 2}));
    // The time rests at exactly the clip length; the wrap happens only in the next frame.
    EXPECT_FLOAT_EQ(animator.CurrentAnimTime(), 1);
    log.pings.clear();
    // The window after the wrap is 0 to 0.02, which contains the event at 0.01 but not the one at
    // 0.55.
    Advance(animator, 0.02); // wraps to 0 of a newly picked clip, then plays 0.02
    EXPECT_NEAR(animator.CurrentAnimTime(), 0.02, 1e-4);
    EXPECT_EQ(log.pings, (std::vector<int>{1})) << "the wrapped window starts at 0";
}

TEST_F(AnimationTest, TriggersPlayTheirStateAtTheirSpeedAndANonLoopingOneRestartsOrExits)
{
    MeshAnimator& animator = MakeAnimator(Clip(4, 1));
    EntityMeshAnimator& adapter = animator.GetObject().Add<EntityMeshAnimator>();
    adapter.mAnimator = &animator;
    // Two different speeds, so that each trigger shows which of them it uses: Walk the walk speed,
    // the other ids tried here the attack speed.
    adapter.SetWalkSpeed(2);
    adapter.SetAttackSpeed(3);

    adapter.TriggerAnimation(EEntityAnimationId::Walk);
    EXPECT_EQ(animator.CurrentState(), EMeshAnimatorState::Walk);
    EXPECT_FLOAT_EQ(animator.AnimSpeed(), 2);
    for (const auto id : {EEntityAnimationId::Idle, EEntityAnimationId::Generic01})
    {
        adapter.TriggerAnimation(id);
        EXPECT_FLOAT_EQ(animator.AnimSpeed(), 3) << static_cast<int>(id);
    }
    // Generic01 came last in the loop and the controller has no entry for its state.
    EXPECT_EQ(animator.CurrentState(), EMeshAnimatorState::None) << "a state without data stops it";

    adapter.TriggerAnimation(EEntityAnimationId::Idle);
    Advance(animator, 0.1);
    Advance(animator, 0.1);
    // Kept to show that triggering the running loop again neither restarts it nor moves it on.
    const float idleTime = animator.CurrentAnimTime();
    adapter.TriggerAnimation(EEntityAnimationId::Idle);
    EXPECT_FLOAT_EQ(animator.CurrentAnimTime(), idleTime) << "a looping state runs on";

    adapter.TriggerAnimation(EEntityAnimationId::Attack);
    Advance(animator, 0.1);
    Advance(animator, 0.1);
    adapter.TriggerAnimation(EEntityAnimationId::Attack);
    EXPECT_FLOAT_EQ(animator.CurrentAnimTime(), 0) << "a non-looping state restarts";
    adapter.SetAttackSpeed(1);
    // Seven frames of 0.1 s carry the 0.5 s attack clip past its end even at a speed of 1.
    for (int i = 0; i < 7; ++i)
        Advance(animator, 0.1);
    EXPECT_EQ(animator.CurrentState(), EMeshAnimatorState::Idle) << "then goes to its exit state";

    adapter.ResetAnimator();
    EXPECT_FLOAT_EQ(animator.AnimSpeed(), 1);
    EXPECT_EQ(animator.Anchors().size(), 1u) << "caches are built once";
}

TEST_F(AnimationTest, TheControllerAdapterSetsTriggersAndSpeedsAndRestoresTheModel)
{
    auto controller = std::make_shared<engine::AnimatorController>();
    // The adapter addresses these parameters by name, so the controller has to declare them all.
    for (const char* name : {"Attack", "Walk", "Skill", "Idle", "SkillID", "AttackSpeed", "WalkSpeed"})
        controller->parameters.push_back({name});
    controller->layers.push_back({});
    controller->layers.back().states.push_back({"Idle"});
    engine::Object& model = m_world.CreateObject("Model");
    // A child of the model, so two transforms are recorded by Init: the model's own and the arm's.
    engine::Object& arm = m_world.CreateObject("Arm", &model);
    engine::Animator& engineAnimator = model.Add<engine::Animator>();
    engineAnimator.controller = controller;
    EntityControllerAnimator& adapter = model.Add<EntityControllerAnimator>();
    adapter.entityAnimator = &engineAnimator;

    adapter.ResetAnimator(); // before Init: a warning, speeds still reset
    EXPECT_FALSE(adapter.HasInitialTransforms());
    adapter.Init();
    EXPECT_EQ(adapter.InitialTransformCount(), 2u);

    adapter.TriggerAnimation(EEntityAnimationId::Walk);
    adapter.TriggerAnimation(EEntityAnimationId::Generic02);
    EXPECT_FLOAT_EQ(engineAnimator.GetFloat("Walk"), 0) << "earlier triggers are cleared";
    // A generic animation raises the shared Skill parameter and tells which one is meant through
    // SkillID, 1 for Generic02.
    EXPECT_TRUE(engineAnimator.GetBool("Skill"));
    EXPECT_EQ(engineAnimator.GetInteger("SkillID"), 1);
    adapter.SetAttackSpeed(1.5f);
    EXPECT_FLOAT_EQ(engineAnimator.GetFloat("AttackSpeed"), 1.5f);

    // Moves the arm off the place recorded by Init; the reset has to bring it back to (0, 0, 0).
    arm.GetTransform().SetLocalPosition(engine::Vec3{3, 3, 0});
    adapter.ResetAnimator();
    EXPECT_EQ(arm.GetTransform().LocalPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_FLOAT_EQ(engineAnimator.GetFloat("AttackSpeed"), 1);
    // A reset restores transforms and speeds but leaves the last trigger id as it was.
    EXPECT_EQ(adapter.curTriggerId, EEntityAnimationId::Generic02);
}

TEST_F(AnimationTest, StateBehavioursSetTheirParameters)
{
    auto controller = std::make_shared<engine::AnimatorController>();
    for (const char* name : {"AttackDuration", "AttackSpeed", "AttackFactor", "Variant"})
        controller->parameters.push_back({name});
    controller->layers.push_back({});
    controller->layers.back().states.push_back({"Idle"});
    engine::Animator& animator = m_world.CreateObject("Model").Add<engine::Animator>();
    animator.controller = controller;

    AttackAnim attack;
    // The expected 2.4 is 1.2 / 0.5 for the short duration and 1.2 * 2 for the long one, so the
    // rows cover both sides of a duration of 1.
    for (const float duration : {0.5f, 2.0f})
    {
        animator.SetFloat("AttackDuration", duration);
        animator.SetFloat("AttackSpeed", 1.2f);
        attack.OnStateEnter(animator, {"Attack"});
        EXPECT_NEAR(animator.GetFloat("AttackFactor"), 2.4f, 1e-5) << duration;
    }

    SequenceAnim sequence;
    sequence.paramName = "Variant";
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i)
    {
        sequence.OnStateEnter(animator, {"Idle"});
        seen.push_back(animator.GetInteger("Variant"));
    }
    // The first entry already gives 1: the counter moves on before it is written, then wraps after
    // two ids.
    EXPECT_EQ(seen, (std::vector<int>{1, 0, 1, 0}));
    // With a single id there is only 0 to choose.
    sequence.nbID = 1;
    sequence.OnStateEnter(animator, {"Idle"});
    EXPECT_EQ(animator.GetInteger("Variant"), 0);
}

TEST_F(AnimationTest, AnAnimationEffectStartsAtItsAnchorAndDriftsAlongItsUpDirection)
{
    Start();
    engine::Object& anchor = m_world.CreateObject("Anchor");
    anchor.GetTransform().SetLocalPosition(engine::Vec3{3, 4, 0});
    anchor.GetTransform().SetLocalAngle(90); // up is -x
    // The last argument is the length of the drift. Along the up direction (-1, 0) a drift of 2
    // leads from (3, 4) to (1, 4).
    Entity* spawned = SpawnAnimationFx({"FX_Death"}, anchor.GetTransform(), false, 0, 0, 2);
    auto* effect = dynamic_cast<TimeoutEntity*>(spawned);
    ASSERT_NE(effect, nullptr);
    EntityFX* mover = effect->GetObject().Get<EntityFX>();
    ASSERT_NE(mover, nullptr);
    EXPECT_NEAR(effect->GetTransform().WorldPosition().x, 3, 1e-4);
    EXPECT_NEAR(effect->GetTransform().WorldPosition().y, 4, 1e-4);

    // With no time left the drift is complete, so one Move puts the effect at its far end.
    effect->timeLeft = 0;
    mover->Move();
    EXPECT_NEAR(effect->GetTransform().WorldPosition().x, 1, 1e-4);
    EXPECT_NEAR(effect->GetTransform().WorldPosition().y, 4, 1e-4);

    EXPECT_EQ(SpawnAnimationFx({"Tower"}, anchor.GetTransform(), false, 0, 0, 2), nullptr)
        << "only a timed effect can drift";
    m_manager.ReleaseEntity(effect, true);
    // The mover is looked for after a whole frame has run. The effect pointer stays usable because
    // the released object is kept in the pool.
    Frame();
    EXPECT_EQ(effect->GetObject().Get<EntityFX>(), nullptr) << "the mover leaves the pooled object";
}

} // namespace
} // namespace morvale::testing
