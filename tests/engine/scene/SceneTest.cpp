/*
 * Exercises scene objects, components, transforms, routines and events through a World that the
 * fixture creates anew for each test. Frame plays the part of the main loop: it advances a stepped
 * clock, runs the fixed steps that are due, then the update, late update and end-of-frame phases.
 * Door writes a line to the shared log from each hook it overrides, so tests can compare the order
 * of calls. Trees come either from direct calls or from JSON text given to World::Build, with
 * Assets supplying the templates.
 */
#include "engine/platform/Clock.h"
#include "engine/scene/Event.h"
#include "engine/scene/SceneClasses.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>

namespace engine
{
namespace
{

// Shared by all Door components, and cleared by the fixture's constructor so that no test sees
// another's lines. Tests that care only about later calls clear it again themselves.
std::vector<std::string> g_log;

class Door : public Component
{
public:
    int width = 1;
    std::string label;
    Ref<Object> hinge;
    // In JSON this is a path to an object, like hinge, but the reference ends up at the Door found
    // on that object.
    Ref<Door> partner;
    std::vector<float> weights;

    // The names given here are the ones JSON fields and SendMessage use; a key that is not listed
    // makes Build fail, as the misspelt "widht" does below.
    static void Describe(Class<Door>& a_class)
    {
        a_class.Field("width", &Door::width)
            .Field("label", &Door::label)
            .Field("hinge", &Door::hinge)
            .Field("partner", &Door::partner)
            .Field("weights", &Door::weights)
            .Operation("Knock", &Door::Knock);
    }

    // Each hook logs the label as it stands at that moment. On an active object Awake and OnEnable
    // run inside Add, before the caller can set a label, so they log an empty one.
    void Awake() override { g_log.push_back("awake " + label); }
    void OnEnable() override { g_log.push_back("enable " + label); }
    void Start() override { g_log.push_back("start " + label); }
    void Update() override { g_log.push_back("update " + label); }
    void OnDisable() override { g_log.push_back("disable " + label); }
    void OnDestroy() override { g_log.push_back("destroy " + label); }
    void Knock(int a_times) { g_log.push_back("knock " + std::to_string(a_times)); }
};

/// Overrides nothing: the scene must never list it for frame hooks.
class Plain : public Component
{
};

// The context handed to World::Build. It knows templates by name and nothing else, so a request
// for another kind of asset fails.
class Assets : public ReadContext
{
public:
    std::map<std::string, std::shared_ptr<Template>> templates;

    std::shared_ptr<void> FindAsset(std::type_index a_kind, const Value& a_name) override
    {
        // The kind is checked first because the result is returned as a pointer to void, which the
        // caller can only cast back correctly if the types agree.
        if (a_kind == typeid(Template) && templates.contains(a_name.AsString()))
            return templates[a_name.AsString()];
        // Nothing is returned after this, so Fail must leave by throwing.
        a_name.Fail("no asset " + a_name.AsString());
    }
    // Build has to resolve the paths inside a tree by itself, since a call that reaches this
    // context fails.
    void DeferReference(const Value& a_path, std::function<void(Object*)>) override { a_path.Fail("not in a tree"); }
};

// The name "test.json" becomes the source that content errors report, and the error test looks for
// it in the message.
Value Parse(const std::string& a_json)
{
    return Value::FromJson(a_json, "test.json");
}

class SceneTest : public ::testing::Test
{
protected:
    // Runs before every test, so registering the same classes repeatedly within one process has to
    // be harmless.
    SceneTest()
    {
        RegisterSceneClasses();
        Register<Door, Component>("Door");
        Register<Plain, Component>("Plain");
        g_log.clear();
    }

    // Runs one frame of 1/60 second. Fixed steps come before the update, and a frame may have none
    // or several of them. Objects marked by Destroy go in the end-of-frame phase, so they still
    // take part in the update before it.
    void Frame()
    {
        m_clock.Advance(1.0 / 60);
        for (int steps = m_clock.FixedStepsDue(); steps > 0; --steps)
        {
            // Lives for one step only, so it closes before the next step or the update begins.
            Clock::FixedStepScope scope(m_clock);
            world.FixedStep();
        }
        world.Update();
        world.LateUpdate();
        world.EndOfFrame();
    }

    Clock m_clock{Clock::EMode::Stepped};
    World world;
    Assets assets;
};

TEST_F(SceneTest, HooksRunInOrderAndADestroyedObjectReadsAsNone)
{
    Object& object = world.CreateObject("Door");
    Door& door = object.Add<Door>();
    door.label = "a";
    Ref<Door> reference = &door;
    Frame();
    object.Destroy();
    EXPECT_TRUE(reference) << "destruction waits for the end of the frame";
    Frame();
    EXPECT_FALSE(reference);
    EXPECT_THROW((void)reference->width, MissingReference);
    // The first two labels are empty because Add ran those hooks before the label was set. Start
    // waits for the first frame. The second update appears because Destroy only marks the object,
    // and that frame updates it once more before removing it.
    const std::vector<std::string> expected{"awake ",   "enable ",   "start a",  "update a",
                                            "update a", "disable a", "destroy a"};
    EXPECT_EQ(g_log, expected);
}

TEST_F(SceneTest, InactiveObjectsWakeAtFirstActivationAndOnlyOverridersAreHooked)
{
    // The hooks value holds what a class overrides, so zero means that nothing needs to be called
    // on Plain.
    EXPECT_EQ(detail::HooksOf<Plain>(), 0u);
    Object& parent = world.CreateObject("Parent");
    parent.SetActive(false);
    Object& child = world.CreateObject("Child", &parent);
    child.Add<Door>().label = "c";
    Frame();
    EXPECT_TRUE(g_log.empty());
    parent.SetActive(true);
    Frame();
    // No frame follows, so the expected "disable c" shows that deactivating a parent disables the
    // child's components at once.
    parent.SetActive(false);
    const std::vector<std::string> expected{"awake c", "enable c", "start c", "update c", "disable c"};
    EXPECT_EQ(g_log, expected);
}

// The root's paths name objects that its text lists only later, under children, so they can be
// resolved only once those objects exist. The template's "Pin" is looked up from the template's
// own root, which the including node has renamed to "Inner".
TEST_F(SceneTest, BuildResolvesPathsAndIncludesTemplates)
{
    assets.templates["Frame"] = std::make_shared<Template>(Template{"Frame", Parse(R"({
        "name": "Frame",
        "components": [{"class": "Door", "label": "frame", "hinge": "Pin"}],
        "children": [{"name": "Pin"}]
    })")});
    Object& root = world.Build(Parse(R"({
        "name": "Root",
        "components": [{"class": "Door", "label": "root", "width": 3, "hinge": "Inner/Pin",
                        "partner": "Inner", "weights": [0.5, 2]}],
        "children": [{"template": "Frame", "name": "Inner",
                      "components": [{"class": "Door", "width": 7}]}]
    })"),
                               assets);
    Door* outer = root.Get<Door>();
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->width, 3);
    EXPECT_EQ(outer->weights, (std::vector<float>{0.5f, 2}));
    Object* inner = root.Find("Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(outer->hinge.Get(), root.Find("Inner/Pin"));
    EXPECT_EQ(outer->partner.Get(), inner->Get<Door>());
    // The second Door entry changes the existing component instead of adding another: width
    // becomes 7 while the hinge set by the template stays.
    EXPECT_EQ(inner->Get<Door>()->width, 7) << "the including node adjusts the template's component";
    EXPECT_EQ(inner->Get<Door>()->hinge.Get(), inner->Find("Pin")) << "template paths start at its own root";
}

TEST_F(SceneTest, ContentErrorsNameTheirPlaceAndLeaveNothingBehind)
{
    const size_t before = world.LiveObjectCount();
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"({"components": [{"class": "Nope"}]})", "unknown component class"},
        {R"({"components": [{"class": "Door", "widht": 1}]})", "no field \"widht\""},
        {R"({"components": [{"class": "Door", "width": 1.5}]})", "whole number"},
        {R"({"components": [{"class": "Door", "hinge": "Missing"}]})", "leads to no object"},
        {R"({"children": [{"template": "Unknown"}]})", "no asset Unknown"},
        {R"({"colour": 1})", "unknown object key"},
    };
    // Each message must name both the source and the particular mistake. An exception of another
    // type is not caught here and fails the test.
    for (const auto& [json, message] : cases)
    {
        try
        {
            world.Build(Parse(json), assets);
            ADD_FAILURE() << json;
        }
        catch (const ContentError& error)
        {
            EXPECT_NE(std::string(error.what()).find("test.json"), std::string::npos);
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
    // Compared once after all the cases, so an object left over from any of them shows up.
    EXPECT_EQ(world.LiveObjectCount(), before);
    EXPECT_TRUE(g_log.empty()) << "no hook runs on a tree that failed to build";
}

// A reference into the copied tree is moved to the matching object in the copy, as hinge is; one
// that leads out of the tree keeps its target, as partner does.
TEST_F(SceneTest, CopiesPointIntoTheCopyAndKeepOutsideReferences)
{
    Object& outside = world.CreateObject("Outside");
    Object& source = world.CreateObject("Source");
    Object& pin = world.CreateObject("Pin", &source);
    Door& door = source.Add<Door>();
    door.hinge = &pin;
    door.partner = &outside.Add<Door>();
    door.width = 9;
    source.GetTransform().SetLocalPosition(Vec3(2, 3, 0));

    Object& copy = world.Copy(source);
    Door* copied = copy.Get<Door>();
    EXPECT_EQ(copied->width, 9);
    EXPECT_EQ(copied->hinge.Get(), copy.Find("Pin"));
    EXPECT_NE(copied->hinge.Get(), &pin);
    EXPECT_EQ(copied->partner.Get(), outside.Get<Door>());
    EXPECT_EQ(Vec2(copy.GetTransform().WorldPosition()), Vec2(2, 3));
}

TEST_F(SceneTest, WorldTransformsFollowTheirParents)
{
    Object& parent = world.CreateObject("Parent");
    Object& child = world.CreateObject("Child", &parent);
    child.GetTransform().SetLocalPosition(Vec3(1, 0, 0));
    parent.GetTransform().SetLocalAngle(90);
    parent.GetTransform().SetLocalPosition(Vec3(10, 0, 0));
    // The turn carries the child's (1, 0) to (0, 1), and the parent's position then makes it (10,
    // 1). Doubling the scale below moves it to (10, 2).
    const Vec3 world1 = child.GetTransform().WorldPosition();
    EXPECT_NEAR(world1.x, 10, 1e-5);
    EXPECT_NEAR(world1.y, 1, 1e-5);
    parent.GetTransform().SetLocalScale({2, 2, 1});
    EXPECT_NEAR(child.GetTransform().WorldPosition().y, 2, 1e-5);
    // The second argument keeps the world placement, so without a parent the local position takes
    // over the world value, 2 in y.
    child.GetTransform().SetParent(nullptr, true);
    EXPECT_NEAR(child.GetTransform().LocalPosition().y, 2, 1e-5);
}

TEST_F(SceneTest, AChangeAboveReachesEveryDescendantWhateverWasReadBetween)
{
    // A chain of four, each link one unit right of the one above. The reads between the changes are where a cached
    // placement could go stale.
    std::vector<Transform*> chain{&world.CreateObject("Link 0").GetTransform()};
    for (int i = 1; i < 4; ++i)
    {
        // The link added last is the parent, which makes this a chain and not four siblings.
        Object& link = world.CreateObject("Link " + std::to_string(i), &chain.back()->GetObject());
        link.GetTransform().SetLocalPosition(Vec3(1, 0, 0));
        chain.push_back(&link.GetTransform());
    }
    Transform& root = *chain[0];
    Transform& leaf = *chain[3];
    const auto expectAt = [](const Transform& a_transform, Vec2 a_expected, const char* a_what)
    {
        const Vec3 position = a_transform.WorldPosition();
        EXPECT_NEAR(position.x, a_expected.x, 1e-5) << a_what;
        EXPECT_NEAR(position.y, a_expected.y, 1e-5) << a_what;
    };
    expectAt(leaf, {3, 0}, "at first");

    (void)chain[1]->WorldPosition();
    root.SetLocalPosition(Vec3(0, 5, 0));
    expectAt(*chain[2], {2, 5}, "the middle, read first after the root moved");
    expectAt(leaf, {3, 5}, "then the leaf");

    chain[2]->SetLocalAngle(90);
    root.SetLocalScale({2, 2, 1});
    // The turn puts the leaf at (2, 1) within the root; scaling by 2 gives (4, 2), and the root's
    // own (0, 5) makes it (4, 7).
    expectAt(leaf, {4, 7}, "a turn in the middle and a scale at the root, both after the leaf was read");

    const uint64_t counted = leaf.ChangeCount();
    root.SetLocalPosition(Vec3(0, 0, 0));
    // No placement was read since the root moved, so the count must rise without a read to trigger
    // it.
    EXPECT_GT(leaf.ChangeCount(), counted) << "a change of the root counts at the leaf";

    // Without the second argument the local position is kept: (1, 0) under a root scaled by 2 is
    // (2, 0) in the world.
    leaf.SetParent(&root);
    chain[1]->SetLocalPosition(Vec3(100, 0, 0));
    expectAt(leaf, {2, 0}, "moved under the root, the leaf no longer follows its former parents");
    expectAt(*chain[2], {202, 0}, "which still follow the root");

    // Between moves of the root alone, a change of the leaf's own: the local placement it keeps must follow it.
    leaf.SetLocalPosition(Vec3(0, 1, 0));
    expectAt(leaf, {0, 2}, "the leaf moved itself");
    root.SetLocalPosition(Vec3(3, 0, 0));
    expectAt(leaf, {3, 2}, "then the root alone");
}

TEST_F(SceneTest, EachTransformTurnsByItsOwnAngleWhateverTurnedJustBefore)
{
    // Turned one after the other, to one angle or to two, to none and back: neither may take the other's turn.
    Transform& first = world.CreateObject("First").GetTransform();
    Transform& second = world.CreateObject("Second").GetTransform();
    const float turns[][2] = {{30, 30}, {30, 90}, {90, 30}, {0, 45}, {45, 0}, {-60, -60}, {0, 0}};
    for (const auto& turn : turns)
    {
        // Both are turned before either is read, so a turn wrongly shared between them would show.
        // With no parent and no scale, the x axis is simply the cosine and sine of the angle.
        first.SetLocalAngle(turn[0]);
        second.SetLocalAngle(turn[1]);
        for (const auto& [transform, degrees] : {std::pair{&first, turn[0]}, std::pair{&second, turn[1]}})
        {
            const Vec2 axis = transform->WorldMatrix().xAxis;
            EXPECT_FLOAT_EQ(axis.x, std::cos(degrees * DEG_TO_RAD)) << transform->GetObject().name << " at " << degrees;
            EXPECT_FLOAT_EQ(axis.y, std::sin(degrees * DEG_TO_RAD)) << transform->GetObject().name << " at " << degrees;
        }
    }
}

TEST_F(SceneTest, TheWorldAngleIsTheArcTangentOfTheWorldXAxisBitForBit)
{
    // Turned, mirrored and squashed parents over a child that is turned or not: the answer must be the one atan2
    // gives for the world matrix, down to the sign of a zero.
    struct Placement
    {
        float angle;
        Vec3 scale;
    };
    const Placement placements[] = {
        {0, {1, 1, 1}}, {0, {2, 0.5f, 1}}, {0, {-1, 1, 1}},  {0, {1, -1, 1}},  {0, {-1, -1, 1}},
        {0, {0, 1, 1}}, {30, {1, 1, 1}},   {-90, {1, 1, 1}}, {180, {1, 1, 1}}, {90, {-2, 1, 1}},
    };
    Object& parent = world.CreateObject("Parent");
    Object& child = world.CreateObject("Child", &parent);
    // Every placement is tried above every other and itself: 10 x 10 pairs, with both transforms
    // checked each time.
    for (const Placement& above : placements)
        for (const Placement& own : placements)
        {
            parent.GetTransform().SetLocalAngle(above.angle);
            parent.GetTransform().SetLocalScale(above.scale);
            child.GetTransform().SetLocalAngle(own.angle);
            child.GetTransform().SetLocalScale(own.scale);
            for (const Transform* transform : {&parent.GetTransform(), &child.GetTransform()})
            {
                const Vec2 axis = transform->WorldMatrix().xAxis;
                const float expected = std::atan2(axis.y, axis.x) * RAD_TO_DEG;
                // Compared as bits because 0 and -0 are equal as floats. The sign matters to
                // atan2: for an x axis of (-1, 0) it gives 180 degrees, and for (-1, -0) it gives
                // -180.
                EXPECT_EQ(std::bit_cast<uint32_t>(transform->WorldAngle()), std::bit_cast<uint32_t>(expected))
                    << transform->GetObject().name << " under " << above.angle << " degrees, scale " << above.scale.x
                    << " by " << above.scale.y << ", itself " << own.angle << " degrees, scale " << own.scale.x
                    << " by " << own.scale.y;
            }
        }
}

// Logs a word after each kind of wait, so the last entry tells how far it has come. Both
// parameters are references kept across the waits, so the caller's variables must outlive the
// routine.
Routine Steps(std::vector<std::string>& a_log, bool& a_flag)
{
    a_log.push_back("begin");
    co_await NextFrame();
    a_log.push_back("frame");
    co_await NextFixedStep();
    a_log.push_back("fixed");
    co_await Until([&a_flag] { return a_flag; });
    a_log.push_back("flag");
    co_await Seconds(0.5f);
    a_log.push_back("seconds");
    co_await EndOfFrame();
    a_log.push_back("end of frame");
}

TEST_F(SceneTest, RoutinesWaitForEachKindAndEndWithTheirOwner)
{
    std::vector<std::string> log;
    bool flag = false;
    Object& object = world.CreateObject("Owner");
    Plain& owner = object.Add<Plain>();
    owner.StartRoutine(Steps(log, flag));
    EXPECT_EQ(log, std::vector<std::string>{"begin"}) << "runs at once up to the first wait";
    // Five frames leave room for a fixed step that is not due in every frame. The routine then
    // stays at Until, as the flag is still false.
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(log.back(), "fixed");
    flag = true;
    Frame();
    EXPECT_EQ(log.back(), "flag");
    // Half a second is 30 frames of 1/60, so 40 leave some slack for the wait and the end-of-frame
    // step after it.
    for (int i = 0; i < 40; ++i)
        Frame();
    EXPECT_EQ(log.back(), "end of frame");
    EXPECT_EQ(world.RoutineCount(), 0u);

    std::vector<std::string> second;
    // Stays false, so this routine cannot finish by itself and only the loss of its owner can end
    // it.
    bool never = false;
    owner.StartRoutine(Steps(second, never));
    Frame();
    Frame();
    object.Destroy();
    Frame();
    EXPECT_EQ(world.RoutineCount(), 0u) << "a routine ends with its owner";
}

Routine Failing()
{
    // Waiting first makes the exception come out during a frame and not inside StartRoutine.
    co_await NextFrame();
    throw std::runtime_error("boom");
}

TEST_F(SceneTest, AFailingRoutineIsReportedAndTheFrameGoesOn)
{
    std::vector<std::string> failures;
    world.SetFailureHandler([&](std::string_view a_where, std::exception_ptr) { failures.emplace_back(a_where); });
    Object& object = world.CreateObject("Door");
    object.Add<Door>().label = "d";
    object.Add<Plain>().StartRoutine(Failing());
    Frame();
    Frame();
    // Two frames but a single report: a routine that failed is not resumed. Both frames still
    // updated the Door.
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "update d"), 2);
}

// Handlers can sit on a component or on a plain struct, and Remove finds them by object and method
// together. The total stays 2 because Counter is removed before 3 is raised.
TEST_F(SceneTest, EventsSkipDeadTargetsAndRemoveByMethod)
{
    Event<int> event;
    Object& object = world.CreateObject("Door");
    Door& door = object.Add<Door>();
    int plain = 0;
    struct Counter
    {
        int* total;
        void Add(int a_value) { *total += a_value; }
    } counter{&plain};
    event.Add(&door, &Door::Knock);
    event.Add(&counter, &Counter::Add);
    event.Raise(2);
    event.Remove(&counter, &Counter::Add);
    event.Raise(3);
    object.Destroy();
    // Carries out the destruction without running a frame. The log is cleared next because the
    // Door's own disable and destroy lines are in it.
    world.FlushDestroyed();
    g_log.clear();
    event.Raise(4);
    EXPECT_EQ(plain, 2);
    EXPECT_TRUE(g_log.empty());
    EXPECT_FALSE(event.HasHandlers());
}

TEST_F(SceneTest, RemovingAHandlerAddedTwiceTakesOutTheLastOne)
{
    Event<int> event;
    std::string order;
    struct Mark
    {
        std::string* order;
        char letter;
        void Add(int) { *order += letter; }
    } a{&order, 'a'}, b{&order, 'b'};
    event.Add(&a, &Mark::Add);
    event.Add(&b, &Mark::Add);
    event.Add(&a, &Mark::Add);
    // The handlers stand as a, b, a. Taking out the last a leaves "ab", while taking out the first
    // would give "ba".
    event.Remove(&a, &Mark::Add);
    event.Raise(0);
    EXPECT_EQ(order, "ab");
}

TEST_F(SceneTest, MessagesReachComponentsThatHaveTheOperation)
{
    Object& object = world.CreateObject("Door");
    object.Add<Door>();
    object.Add<Plain>();
    g_log.clear();
    object.SendMessage("Knock", 3);
    // No component offers this operation, and the message must pass without an error or a log
    // line.
    object.SendMessage("Nobody");
    EXPECT_EQ(g_log, std::vector<std::string>{"knock 3"});
}

} // namespace
} // namespace engine
