/*
 * Tests animation clips from their JSON to the fields they change on a tree of objects. Most tests
 * load a clip, build an object that has what the tracks name, and then either let an Animation
 * component play it over frames or sample it directly at chosen times. Results are read from Gauge
 * fields, transforms and g_heard, where the operations that events call leave their trace.
 * Mistakes come out at two points: a wrong class or field stops the load, while a path that finds
 * no object shows when the clip is bound to a tree.
 */
#include "AnimFixture.h"

#include "engine/anim/ClipBinding.h"

#include <gmock/gmock.h>

namespace engine::test
{
namespace
{

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST_F(AnimTest, AClipMovesATransformAndTheWorldPositionFollows)
{
    // The position track has curves for x and y and none for z; the rotation track has constants
    // for x and y and turns about z up to 90 degrees.
    LoadClip(R"({"name": "Slide", "wrap": "ClampForever", "tracks": [
        {"path": "Body", "class": "Transform", "field": "position", "curves": [[[0, 0], [1, 4]], [[0, 0], [1, 2]]]},
        {"path": "Body", "class": "Transform", "field": "rotation", "curves": [0, 0, [[0, 0], [1, 90]]]}]})");
    Object& root = Build(R"({"name": "Hero", "components": [{"class": "Transform", "position": [10, 0, 0]},
        {"class": "Animation", "clip": "Slide"}], "children": [{"name": "Body",
        "components": [{"class": "Transform", "position": [0, 0, 5]}]}]})");
    Transform& body = root.Find("Body")->GetTransform();
    // Read once before playing, so that a stale cached world placement would show.
    EXPECT_EQ(body.WorldPosition(), Vec3(10, 0, 5));

    // Frames of 0.02 s bring the clip to 0.5 s, half way: x is 2, y is 1 and the angle 45. The
    // parent stands at x = 10, so the world x is 12.
    Frames(25);
    EXPECT_NEAR(body.LocalPosition().x, 2, 1e-3f);
    EXPECT_NEAR(body.LocalPosition().y, 1, 1e-3f);
    EXPECT_EQ(body.LocalPosition().z, 5) << "a channel without a curve is left alone";
    EXPECT_NEAR(body.WorldPosition().x, 12, 1e-3f);
    EXPECT_NEAR(body.WorldPosition().y, 1, 1e-3f);
    EXPECT_NEAR(body.WorldAngle(), 45, 1e-2f);

    // Now at 1.3 s, past the last keys at 1 s. The local x holds at 4, which makes 14 in the
    // world.
    Frames(40);
    EXPECT_NEAR(body.WorldPosition().x, 14, 1e-4f);
    EXPECT_TRUE(root.Get<Animation>()->IsPlaying()) << "a clamped clip holds its last frame and plays on";
}

TEST_F(AnimTest, EventsFireOncePerPassAcrossLoopsAndSkippedFrames)
{
    // Events come as lists or as maps, and here out of time order; they must still fire by time.
    // Time 1 is the end of a pass and time 0 the start of the next, so both fire at the same
    // moment, the end first.
    LoadClip(R"({"name": "Swing", "length": 1, "wrap": "Loop", "tracks": [
        {"class": "Gauge", "field": "level", "curves": [[[0, 0], [1, 1]]]}],
        "events": [[0.5, "Hit", 1], {"time": 1, "operation": "Hit", "argument": 2}, [0, "Hit", 0]]})");
    Object& root = Build(R"({"name": "Hero", "components": [{"class": "Gauge"},
        {"class": "Animation", "clip": "Swing", "speed": 3}]})");
    // Each frame plays 0.3 s: 0.3, 0.6, 0.9, 1.2.
    Frames(4, 0.1);
    // The first frame covers 0 to 0.3 with its start included, which gives "hit 0". The fourth
    // goes from 0.9 to 1.2 and crosses the seam, which gives "hit 2" and then "hit 0".
    EXPECT_THAT(g_heard, ElementsAre("hit 0", "hit 1", "hit 2", "hit 0"));
    // Four frames play 1.2 s, which is 0.2 into the second pass.
    EXPECT_NEAR(root.Get<Gauge>()->level, 0.2f, 1e-4f);

    // One frame that plays 2.5 s, from 1.2 to 3.7, passes seven events.
    g_heard.clear();
    // A speed of 25 over 0.1 s plays 2.5 s in one frame. The events lie at 1.5, 2 (two of them),
    // 2.5, 3 (two again) and 3.5.
    root.Get<Animation>()->speed = 25;
    Frame(0.1);
    EXPECT_THAT(g_heard, ElementsAre("hit 1", "hit 2", "hit 0", "hit 1", "hit 2", "hit 0", "hit 1"));
}

TEST_F(AnimTest, EventWindowsByWrapMode)
{
    // One call to CollectEvents. The times from and to run on across passes and are not wrapped to
    // the clip's length; expected lists the events' own times in the order found.
    struct Case
    {
        const char* name;
        const char* wrap;
        float from;
        float to;
        bool includeFrom;
        std::vector<float> expected;
    };
    // The window excludes its start unless told otherwise, so two steps that meet at a time do not
    // both fire its event. The loop from 0.6 to 2.1 passes 1, 1.5 and 2, and gives both 1 and 0 at
    // each seam. Ping-pong from 0 to 3 turns at 1 and 2 and gives the event there once.
    const Case cases[] = {
        {"first step includes its start", "Once", 0, 0.5f, true, {0, 0.5f}},
        {"later steps exclude their start", "Once", 0.5f, 2, false, {1}},
        {"a clip that plays once does not repeat", "Once", 1, 9, false, {}},
        {"loop repeats from the start", "Loop", 0.6f, 2.1f, false, {1, 0, 0.5f, 1, 0}},
        {"ping-pong turns without doubling its ends", "PingPong", 0, 3, true, {0, 0.5f, 1, 0.5f, 0, 0.5f, 1}},
        {"backwards time passes nothing", "Loop", 2, 1, false, {}},
    };
    for (const Case& row : cases)
    {
        AnimationClip clip;
        clip.length = 1;
        // Checked before the loop below, which dereferences the result.
        ASSERT_TRUE(ClassRegistry::EnumNames(typeid(EClipWrap)));
        for (const auto& [name, number] : *ClassRegistry::EnumNames(typeid(EClipWrap)))
            if (name == row.wrap)
                clip.wrap = static_cast<EClipWrap>(number);
        for (const float time : {0.0f, 0.5f, 1.0f})
            clip.events.push_back({time, "Hit", {}});
        std::vector<const ClipEvent*> found;
        clip.CollectEvents(row.from, row.to, row.includeFrom, found);
        std::vector<float> times;
        for (const ClipEvent* event : found)
            times.push_back(event->time);
        EXPECT_EQ(times, row.expected) << row.name;
    }
}

TEST_F(AnimTest, DiscreteTracksSwitchSpritesFlagsNumbersAndTheActiveFlag)
{
    // Added before the clip is loaded, so that the names in its sprite keys can be found.
    AddSprite("Hero_1");
    AddSprite("Hero_2");
    auto clip = LoadClip(R"({"name": "Blink", "tracks": [
        {"class": "Gauge", "field": "sprite", "sprites": [[0, "Hero_1"], [0.5, "Hero_2"]]},
        {"class": "Gauge", "field": "count", "curves": [[[0, 0], [1, 3]]]},
        {"class": "Gauge", "field": "lit", "curves": [[[0, 0], [1, 1]]]},
        {"class": "Gauge", "field": "tint", "curves": [1, [[0, 1], [1, 0]]]},
        {"path": "Glow", "class": "Object", "field": "active", "curves": [{"keys": [[0, 1], [0.5, 0]],
         "mode": "Constant"}]}]})");
    Object& root = Build(R"({"name": "Hero", "components": [{"class": "Gauge"}], "children": [{"name": "Glow"}]})");
    Gauge& gauge = *root.Get<Gauge>();
    Object& glow = *root.Find("Glow");

    // The values expected after sampling the clip at one time.
    struct Case
    {
        float time;
        const char* sprite;
        int count;
        bool lit;
        float green;
        bool glowing;
    };
    // The count rounds to the nearest whole: at 0.49 the curve gives 1.47 and so 1, at 0.5 it
    // gives 1.5 and so 2. The flag lit turns on at 0.5. The last row goes back in time, so
    // sampling must depend on the time alone, and the track must still reach Glow after it was
    // switched off.
    const Case cases[] = {
        {0, "Hero_1", 0, false, 1, true},       {0.49f, "Hero_1", 1, false, 0.51f, true},
        {0.5f, "Hero_2", 2, true, 0.5f, false}, {1, "Hero_2", 3, true, 0, false},
        {0.2f, "Hero_1", 1, false, 0.8f, true},
    };
    for (const Case& row : cases)
    {
        Sample(clip, root, row.time);
        // Stops the test here if no sprite was set, since the next line reads through the pointer.
        ASSERT_TRUE(gauge.sprite) << row.time;
        EXPECT_EQ(gauge.sprite->name, row.sprite) << row.time;
        EXPECT_EQ(gauge.count, row.count) << row.time;
        EXPECT_EQ(gauge.lit, row.lit) << row.time;
        EXPECT_NEAR(gauge.tint.g, row.green, 1e-5f) << row.time;
        EXPECT_EQ(gauge.tint.b, 1) << "channels past the last curve are left alone";
        EXPECT_EQ(glow.ActiveSelf(), row.glowing) << row.time;
    }
}

TEST_F(AnimTest, AClipThatPlaysOnceEndsWithItsOperationAndEvent)
{
    // Pop lasts 0.1 s, or five frames, and has no wrap mode, which makes it play once.
    LoadClip(R"({"name": "Pop", "length": 0.1, "tracks": [{"class": "Gauge", "field": "level",
        "curves": [[[0, 0], [0.1, 5]]]}]})");
    LoadClip(R"({"name": "Rest", "length": 1, "tracks": [{"class": "Gauge", "field": "level", "curves": [1]}]})");
    Object& root = Build(R"({"name": "Hero", "components": [{"class": "Gauge"}, {"class": "Animation",
        "playAutomatically": false, "clips": ["Pop", "Rest"], "onEnd": "Finished"}]})");
    Animation& animation = *root.Get<Animation>();
    int ended = 0;
    // Counts through a reference to the local, so the counter has to live as long as the clip may
    // still end.
    animation.Ended.AddLambda(&animation, [&ended] { ++ended; });
    // With playAutomatically off, passing frames must not start a clip.
    Frames(3);
    EXPECT_FALSE(animation.IsPlaying());
    // An unknown clip name is answered with false, not with an exception.
    EXPECT_FALSE(animation.Play("Missing"));

    root.SendMessage("Play", std::string("Pop"));
    EXPECT_TRUE(animation.IsPlaying("Pop"));
    // Four frames are 0.08 s, short of the end; two more make 0.12 s and pass it. The level must
    // then be exactly 5, so the end is applied even though no frame falls on it.
    Frames(4);
    EXPECT_TRUE(animation.IsPlaying());
    Frames(2);
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_EQ(root.Get<Gauge>()->level, 5) << "the last frame is applied exactly";
    EXPECT_THAT(g_heard, ElementsAre("finished"));
    EXPECT_EQ(ended, 1);
    // More frames after the end must not report it a second time.
    Frames(3);
    EXPECT_EQ(ended, 1);

    ASSERT_TRUE(animation.Play("Rest"));
    Frame();
    EXPECT_EQ(root.Get<Gauge>()->level, 1);
    animation.Stop();
    // 1.2 s would pass the end of Rest at 1 s, had it not been stopped.
    Frames(60);
    EXPECT_EQ(ended, 1) << "a stopped clip does not end";
}

TEST_F(AnimTest, ATrackThatNamesNoFieldIsAContentErrorNamingTheFile)
{
    // One faulty track per row. No object is built in this test, so the class descriptions alone
    // must be enough to refuse the track while loading. A field takes as many curves as it has
    // channels, which is one for level.
    const std::pair<const char*, const char*> tracks[] = {
        {R"({"class": "Gauge", "field": "hight", "curves": [1]})", "no field \"hight\""},
        {R"({"class": "Gadget", "field": "level", "curves": [1]})", "Gadget"},
        {R"({"class": "Gauge", "field": "level", "curves": [1, 2]})", "takes 1 to 1 curve"},
        {R"({"class": "Gauge", "field": "text", "curves": [1]})", "cannot be animated"},
        {R"({"class": "Gauge", "field": "sprite", "curves": [1]})", "sprite keys"},
        {R"({"class": "Object", "field": "layer", "curves": [1]})", "\"active\" only"},
    };
    for (const auto& [track, needle] : tracks)
    {
        try
        {
            // Wraps the track in a clip that is otherwise in order, under a file name that the
            // message must repeat.
            LoadClip(std::string(R"({"name": "Broken", "tracks": [)") + track + "]}", "hero_walk.clip");
            ADD_FAILURE() << "accepted " << track;
        }
        catch (const ContentError& error)
        {
            EXPECT_THAT(error.what(), HasSubstr("hero_walk.clip")) << track;
            EXPECT_THAT(error.what(), HasSubstr(needle)) << track;
        }
    }
}

TEST_F(AnimTest, ATrackWhosePathFindsNothingIsReportedOnceAndSkipped)
{
    auto clip = LoadClip(R"({"name": "Wave", "wrap": "Loop", "tracks": [
        {"path": "Arm", "class": "Transform", "field": "position", "curves": [5]},
        {"class": "Gauge", "field": "level", "curves": [[[0, 0], [1, 1]]]}]})");
    Object& root = Build(R"({"name": "Hero", "components": [{"class": "Gauge"}, {"class": "Animation",
        "clip": "Wave"}]})");
    Frames(25);
    // The clip has played for 25 frames, yet the missing Arm is reported once and not per frame.
    // The assertion also guards the access to the first entry.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_THAT(failures[0], HasSubstr("test.clip"));
    EXPECT_THAT(failures[0], HasSubstr("Arm"));
    // The other track of the same clip goes on: 0.5 s gives a level of 0.5.
    EXPECT_NEAR(root.Get<Gauge>()->level, 0.5f, 1e-3f);

    // With true as the third argument the missing path throws. Without it the binding is made with
    // what was found, here one of the two tracks.
    EXPECT_THROW(ClipBinding(clip, root, true), ContentError);
    EXPECT_EQ(ClipBinding(clip, root).BoundTrackCount(), 1u);
}

} // namespace
} // namespace engine::test
