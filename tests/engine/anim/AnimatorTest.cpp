/*
 * Tests the animator by loading controllers written as JSON, stepping frames and reading back the
 * current state, the parameters and the fields the clips write. The fixture registers Recorder and
 * loads two clips; MakeAnimator then loads a controller and builds an object that carries a Gauge
 * beside its Animator. The clips write into that Gauge, so its level and count show which state is
 * in force and with what weight. Behaviours report to g_heard, which tests compare whole and in
 * order. Parameters set by a test show their effect at the next frame, while Rebind and Play act
 * at once.
 */
#include "AnimFixture.h"

#include <gmock/gmock.h>

namespace engine::test
{
namespace
{

using ::testing::ElementsAre;
using ::testing::HasSubstr;

/// Notes each call it hears, under its label.
class Recorder : public StateBehaviour
{
public:
    // Read from the controller's JSON. Several recorders can sit in one controller, and this
    // prefix tells their entries in g_heard apart.
    std::string label;
    // Update calls are counted here and kept out of g_heard, so a test can compare the whole list
    // without an entry per frame.
    int updates = 0;

    // Lets content set the label by name, as in "class": "Recorder", "label": "swing". The counter
    // is not described, so it is no part of the content.
    static void Describe(Class<Recorder>& a_class) { a_class.Field("label", &Recorder::label); }

    // The name is that of the state entered, not of the behaviour's owner. A recorder attached to
    // the machine Combat therefore notes "combat: enter Swing".
    void OnStateEnter(Animator&, const StateInfo& a_state) override { Note("enter " + a_state.name); }
    void OnStateUpdate(Animator&, const StateInfo&) override { ++updates; }
    void OnStateExit(Animator&, const StateInfo& a_state) override { Note("exit " + a_state.name); }
    void OnStateMachineEnter(Animator&, const std::string& a_machine) override { Note("machine enter " + a_machine); }
    void OnStateMachineExit(Animator&, const std::string& a_machine) override { Note("machine exit " + a_machine); }

private:
    void Note(const std::string& a_what) { g_heard.push_back(label + ": " + a_what); }
};

// Gives the animator tests a shared set of clips and a way to build an animator around any
// controller text.
class AnimatorTest : public AnimTest
{
protected:
    AnimatorTest()
    {
        // Registered under the name that controllers use in "behaviours", and here in the
        // constructor so that it is known before a test loads its first controller.
        Register<Recorder, StateBehaviour>("Recorder");
        // Idle holds level 0 and count 1, Attack level 10 and count 2 for half a second.
        LoadClip(R"({"name": "IdleClip", "length": 1, "wrap": "Loop", "tracks": [
            {"class": "Gauge", "field": "level", "curves": [0]}, {"class": "Gauge", "field": "count", "curves": [1]}]})");
        // No wrap mode is given, and a state that plays this clip reports loop as false. Its half
        // second is the base of the frame counts below: at 0.02 s a frame it lasts 25 frames.
        LoadClip(R"({"name": "AttackClip", "length": 0.5, "tracks": [
            {"class": "Gauge", "field": "level", "curves": [10]}, {"class": "Gauge", "field": "count", "curves": [2]}]})");
    }

    // The controller text must name itself "Knight", because the object built here asks for it by
    // that name. Loading comes first so that the name can be found. The Gauge sits on the same
    // object as the Animator, which is where clip tracks without a path look for it. The result is
    // a reference into the built object, so it must not outlive that object.
    Animator& MakeAnimator(const std::string& a_controller)
    {
        LoadController(a_controller);
        Object& object = Build(R"({"name": "Knight", "components": [{"class": "Gauge"},
            {"class": "Animator", "controller": "Knight"}]})");
        return *object.Get<Animator>();
    }

    std::string Current(Animator& a_animator) { return a_animator.GetCurrentStateInfo().name; }
};

// The controller most tests share. Its transitions have no duration, so they switch within one
// frame. The parameter grounded defaults to true, which keeps the Any transition to Fall shut
// until a test turns it off. Run, Combo and Fall have no clip, and no transition leads out of
// Fall, so a test that gets there can watch it stay. The exit time of Attack is a fraction of the
// state's length: 1 means after the full 0.5 s at normal speed.
constexpr const char* KNIGHT = R"({"name": "Knight",
    "parameters": [{"name": "attack", "type": "Trigger"}, {"name": "grounded", "type": "Bool", "default": true},
                   {"name": "combo", "type": "Int"}, {"name": "pace", "type": "Float", "default": 0.25},
                   {"name": "rate", "type": "Float", "default": 1}],
    "layers": [{"name": "Base", "defaultState": "Idle",
        "states": [{"name": "Idle", "clip": "IdleClip"},
                   {"name": "Attack", "clip": "AttackClip", "speedParameter": "rate"},
                   {"name": "Run"}, {"name": "Combo"}, {"name": "Fall"}],
        "transitions": [
            {"from": "Idle", "to": "Attack", "conditions": [{"parameter": "attack"}]},
            {"from": "Attack", "to": "Idle", "hasExitTime": true, "exitTime": 1},
            {"from": "Idle", "to": "Run", "conditions": [{"parameter": "pace", "mode": "Greater", "threshold": 0.5}]},
            {"from": "Idle", "to": "Combo", "conditions": [{"parameter": "combo", "mode": "Equals", "threshold": 3}]},
            {"from": "Any", "to": "Fall", "conditions": [{"parameter": "grounded", "mode": "IfNot"}]}]}]})";

TEST_F(AnimatorTest, ATriggerStartsAttackIsConsumedAndExitTimeReturnsToIdle)
{
    Animator& animator = MakeAnimator(KNIGHT);
    Gauge& gauge = *animator.Get<Gauge>();
    Frame();
    EXPECT_EQ(Current(animator), "Idle");
    // The hash in the state info is the one StringToHash gives for the bare state name, so callers
    // can compare hashes in place of strings.
    EXPECT_EQ(animator.GetCurrentStateInfo().nameHash, Animator::StringToHash("Idle"));
    EXPECT_TRUE(animator.GetCurrentStateInfo().loop);

    animator.SetTrigger("attack");
    Frame();
    EXPECT_EQ(Current(animator), "Attack");
    // A trigger can be read like a bool. It must be off again after the frame that used it, or
    // Idle would lead straight back to Attack later on.
    EXPECT_FALSE(animator.GetBool("attack")) << "the transition that used the trigger consumes it";
    EXPECT_EQ(gauge.level, 10);

    // The frame that takes the transition starts Attack at time 0 and does not advance it. Ten
    // more frames of 0.02 s make 0.2 s, and 0.2 / 0.5 gives the 0.4 expected below.
    Frames(10);
    const StateInfo halfway = animator.GetCurrentStateInfo();
    EXPECT_EQ(halfway.name, "Attack");
    EXPECT_NEAR(halfway.normalizedTime, 0.4f, 1e-3f);
    EXPECT_EQ(halfway.length, 0.5f);
    EXPECT_FALSE(halfway.loop);
    // With the ten before, this makes 25 frames or 0.5 s, so the normalized time reaches the exit
    // time of 1 and Idle takes over, writing its level 0.
    Frames(15);
    EXPECT_EQ(Current(animator), "Idle");
    EXPECT_EQ(gauge.level, 0);
    Frames(10);
    EXPECT_EQ(Current(animator), "Idle") << "no trigger is left over to attack again";

    // The speed parameter doubles the state's pace, and the animator's speed doubles everything.
    animator.SetFloat("rate", 2);
    animator.speed = 2;
    animator.SetTrigger("attack");
    Frame();
    // Both factors multiply: 0.02 s times 2 times 2 plays 0.08 s per frame. Five frames make 0.4
    // s, short of the clip's 0.5 s; two more make 0.56 s and pass the exit time.
    Frames(5);
    EXPECT_EQ(Current(animator), "Attack");
    Frames(2);
    EXPECT_EQ(Current(animator), "Idle");
}

TEST_F(AnimatorTest, BoolIntAndFloatConditions)
{
    // One row sets at most one parameter on a fresh animator and names the state that must follow.
    struct Case
    {
        const char* name;
        std::function<void(Animator&)> set;
        const char* expected;
    };
    // The unequal and "not above" rows check the edges: Greater is strict, so a pace of exactly
    // 0.5 stays in Idle, and Equals takes 3 but not 2.
    const Case cases[] = {
        {"nothing set stays", [](Animator&) {}, "Idle"},
        {"int equal to the threshold", [](Animator& a) { a.SetInteger("combo", 3); }, "Combo"},
        {"int not equal", [](Animator& a) { a.SetInteger("combo", 2); }, "Idle"},
        {"float above", [](Animator& a) { a.SetFloat("pace", 0.6f); }, "Run"},
        {"float not above", [](Animator& a) { a.SetFloat("pace", 0.5f); }, "Idle"},
        {"bool off leads anywhere to Fall", [](Animator& a) { a.SetBool("grounded", false); }, "Fall"},
    };
    Animator& animator = MakeAnimator(KNIGHT);
    for (const Case& row : cases)
    {
        // All rows share one animator. Rebind puts the state and the parameters back to their
        // defaults, so a row does not see what the one before it set.
        animator.Rebind();
        row.set(animator);
        Frames(2);
        EXPECT_EQ(Current(animator), row.expected) << row.name;
    }
    // Setting a parameter the controller does not declare throws, so a misspelled name in game
    // code is not silently ignored.
    EXPECT_THROW(animator.SetBool("flying", true), std::invalid_argument);
}

TEST_F(AnimatorTest, AnyStateTransitionLeavesEveryStateButDoesNotRestartItsTarget)
{
    Animator& animator = MakeAnimator(KNIGHT);
    animator.SetTrigger("attack");
    Frames(2);
    ASSERT_EQ(Current(animator), "Attack");
    // The bool stays off from here on, so the condition of the Any transition holds in each later
    // frame, also while Fall itself is current.
    animator.SetBool("grounded", false);
    Frame();
    EXPECT_EQ(Current(animator), "Fall");
    Frames(10);
    EXPECT_EQ(Current(animator), "Fall");
    // A state without a clip counts as one second long, so ten frames of 0.02 s give 0.2. Were
    // Fall entered again each frame, the time would stay near 0.
    EXPECT_NEAR(animator.GetCurrentStateInfo().normalizedTime, 0.2f, 1e-3f) << "Fall plays on, not restarted";
}

TEST_F(AnimatorTest, ACrossFadeBlendsNumbersByWeightAndSwitchesDiscreteValuesAtHalf)
{
    // No defaultState is given here, and the first state listed, Idle, is the one the animator
    // starts in. The fade of 0.2 s lasts ten frames.
    Animator& animator = MakeAnimator(R"({"name": "Knight", "parameters": [{"name": "attack", "type": "Trigger"}],
        "layers": [{"states": [{"name": "Idle", "clip": "IdleClip"}, {"name": "Attack", "clip": "AttackClip"}],
            "transitions": [{"from": "Idle", "to": "Attack", "duration": 0.2,
                             "conditions": [{"parameter": "attack"}]}]}]})");
    Gauge& gauge = *animator.Get<Gauge>();
    Frame();
    animator.SetTrigger("attack");
    // This frame starts the fade at weight 0. While it runs, the old state remains the current one
    // and the target is reported as the next.
    Frame();
    EXPECT_TRUE(animator.IsInTransition());
    EXPECT_EQ(animator.GetNextStateInfo().name, "Attack");
    EXPECT_EQ(Current(animator), "Idle");
    // Four frames are 0.08 s of 0.2 s, a weight of 0.4. The level is 0 * 0.6 + 10 * 0.4 = 4, while
    // count, a whole number, is not mixed and keeps Idle's 1.
    Frames(4);
    EXPECT_NEAR(gauge.level, 4, 1e-3f);
    EXPECT_EQ(gauge.count, 1) << "below half the weight the old value stands";
    // At the fifth frame the weight is 0.5 and the level 5. The count is first checked again one
    // frame later, at 0.6, clear of rounding at the exact half.
    Frame();
    EXPECT_NEAR(gauge.level, 5, 1e-3f);
    Frame();
    EXPECT_EQ(gauge.count, 2) << "past half the weight the new value stands";
    // The tenth frame after the start completes the 0.2 s. Attack then becomes the current state
    // and its values apply in full.
    Frames(4);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_EQ(Current(animator), "Attack");
    EXPECT_EQ(gauge.level, 10);

    // A fade asked for by code, in seconds.
    animator.CrossFade("Idle", 0.1f);
    // Three frames are 0.06 s of 0.1 s, a weight of 0.6 for Idle: 10 * 0.4 + 0 * 0.6 = 4. A fade
    // started by code already moves on in the first frame after the call.
    Frames(3);
    EXPECT_NEAR(gauge.level, 4, 1e-3f);
}

TEST_F(AnimatorTest, ASubStateMachineCallsItsBehavioursInOrder)
{
    // Windup is listed before Swing, so reaching Swing shows that defaultState decides and not the
    // order. The transition to Exit leaves the machine, and the outer one from Combat to Idle,
    // which has no condition, picks the next state.
    Animator& animator = MakeAnimator(R"({"name": "Knight", "parameters": [{"name": "attack", "type": "Trigger"}],
        "layers": [{"defaultState": "Idle",
            "states": [{"name": "Idle", "behaviours": [{"class": "Recorder", "label": "idle"}]}],
            "machines": [{"name": "Combat", "defaultState": "Swing",
                "behaviours": [{"class": "Recorder", "label": "combat"}],
                "states": [{"name": "Windup"},
                           {"name": "Swing", "clip": "AttackClip",
                            "behaviours": [{"class": "Recorder", "label": "swing"}]}],
                "transitions": [{"from": "Swing", "to": "Exit", "hasExitTime": true}]}],
            "transitions": [{"from": "Idle", "to": "Combat", "conditions": [{"parameter": "attack"}]},
                            {"from": "Combat", "to": "Idle"}]}]})");
    Frame();
    EXPECT_THAT(g_heard, ElementsAre("idle: enter Idle"));
    // Dropped so that the list below holds the calls of the round trip alone.
    g_heard.clear();

    animator.SetTrigger("attack");
    Frame();
    EXPECT_EQ(Current(animator), "Swing") << "entering a machine leads to its default state";
    // Thirty frames play 0.6 s, past the 0.5 s of AttackClip, which leaves time for the exit and
    // the return to Idle.
    Frames(30);
    EXPECT_EQ(Current(animator), "Idle");
    // The order is a contract for behaviours. The old state exits before the machine is entered,
    // and the machine is entered before its state; leaving runs the other way, state first and
    // machine last. For one state, its own behaviours hear a call before those of the machine
    // around it.
    EXPECT_THAT(g_heard, ElementsAre("idle: exit Idle", "combat: machine enter Combat", "swing: enter Swing",
                                     "combat: enter Swing", "swing: exit Swing", "combat: exit Swing",
                                     "combat: machine exit Combat", "idle: enter Idle"));
}

/// Counts the times it saw its state entered.
class Counter : public StateBehaviour
{
public:
    // Set by content and then counted up at run time, so it shows both where a copy started and
    // whether it is shared.
    int entered = 0;

    static void Describe(Class<Counter>& a_class) { a_class.Field("entered", &Counter::entered); }
    void OnStateEnter(Animator&, const StateInfo&) override { g_heard.push_back(std::to_string(++entered)); }
};

TEST_F(AnimatorTest, EachAnimatorWorksOnItsOwnCopyOfTheBehaviours)
{
    Register<Counter, StateBehaviour>("Counter");
    MakeAnimator(R"({"name": "Knight", "layers": [{"states": [{"name": "Idle",
        "behaviours": [{"class": "Counter", "entered": 10}]}]}]})");
    // A second object on the same controller. With one shared behaviour the list would read 11, 12
    // instead of 11 twice.
    Build(R"({"name": "Squire", "components": [{"class": "Animator", "controller": "Knight"}]})");
    Frames(2);
    EXPECT_THAT(g_heard, ElementsAre("11", "11")) << "each copy starts from the content's fields";
    // Reaches for the loaded controller itself, past both animators, to check that playing did not
    // write back into the content: entered must still be the 10 from the JSON.
    const auto controller =
        std::static_pointer_cast<AnimatorController>(assets.assets.at({typeid(AnimatorController), "Knight"}));
    EXPECT_EQ(static_cast<const Counter&>(*controller->layers[0].states[0].behaviours[0]).entered, 10);
}

TEST_F(AnimatorTest, RebindReturnsToTheDefaultStateWithDefaultParameters)
{
    Animator& animator = MakeAnimator(KNIGHT);
    animator.SetTrigger("attack");
    Frames(3);
    // No frame follows this, so the value cannot start a transition. It is there for Rebind to
    // undo.
    animator.SetFloat("pace", 3);
    ASSERT_EQ(Current(animator), "Attack");
    // The checks follow without a frame between, so Rebind must restore state, time and parameters
    // before it returns.
    animator.Rebind();
    EXPECT_EQ(Current(animator), "Idle");
    EXPECT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0);
    EXPECT_EQ(animator.GetFloat("pace"), 0.25f);
    EXPECT_TRUE(animator.GetBool("grounded"));
    // The last argument is the normalized time to start at, and it can be read back at once.
    animator.Play("Fall", 0, 0.5f);
    EXPECT_EQ(Current(animator), "Fall");
    EXPECT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0.5f);
    // Rebind can also be called by name through the object, as an event or another component would
    // do it.
    animator.GetObject().SendMessage("Rebind");
    EXPECT_EQ(Current(animator), "Idle");
}

TEST_F(AnimatorTest, ControllerMistakesAreContentErrorsNamingTheFile)
{
    // Each row pairs a controller holding one mistake with a part of the message that must point
    // it out. In the second, a condition without a mode suits a trigger or bool but not the Float
    // pace. In the one with Gauge, the class is a component and no state behaviour.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"layers": [{"states": [{"name": "Idle"}], "transitions": [{"from": "Idle", "to": "Jump"}]}]})",
         "no state \"Jump\""},
        {R"({"parameters": [{"name": "pace", "type": "Float"}], "layers": [{"states": [{"name": "Idle"}],
             "transitions": [{"from": "Idle", "to": "Idle", "conditions": [{"parameter": "pace"}]}]}]})",
         "is a number"},
        {R"({"layers": [{"states": [{"name": "Idle"}], "transitions": [{"from": "Idle", "to": "Idle",
             "conditions": [{"parameter": "pace", "mode": "Less"}]}]}]})",
         "no parameter \"pace\""},
        {R"({"layers": [{"states": [{"name": "Idle"}, {"name": "Idle"}]}]})", "used twice"},
        {R"({"layers": [{"defaultState": "Nap", "states": [{"name": "Idle"}]}]})", "no default state"},
        {R"({"layers": [{"states": [{"name": "Idle", "behaviours": [{"class": "Gauge"}]}]}]})", "Gauge"},
        {R"({"layers": []})", "no layers"},
    };
    for (const auto& [json, needle] : cases)
    {
        try
        {
            LoadController(json, "knight.controller");
            // Reached when loading did not throw. It records the failure and lets the remaining
            // rows run.
            ADD_FAILURE() << "accepted " << json;
        }
        catch (const ContentError& error)
        {
            EXPECT_THAT(error.what(), HasSubstr("knight.controller")) << json;
            EXPECT_THAT(error.what(), HasSubstr(needle)) << json;
        }
    }
}

} // namespace
} // namespace engine::test
