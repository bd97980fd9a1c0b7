// Touch gestures through the real frame: fingers put into the input pump reach the UI, which hands the touch zone's
// pointer events to the input manager above it; the mouse wheel's two fingers make the desktop's pinch.
#include "engine/platform/Input.h"
#include "engine/Engine.h"
#include "engine/HeadlessOptions.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneClasses.h"
#include "engine/scene/Value.h"
#include "engine/scene/World.h"
#include "engine/ui/UIClasses.h"
#include "match/MatchClasses.h"
#include "match/input/InputManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace morvale
{
namespace
{

using engine::EPointerPhase;
using engine::Vec2;

using engine::test::HeadlessOptions;

/// Content without assets.
class NoAssets : public engine::ReadContext
{
public:
    std::shared_ptr<void> FindAsset(std::type_index, const engine::Value& a_name) override
    {
        a_name.Fail("no asset " + a_name.AsString());
    }
    void DeferReference(const engine::Value& a_path, std::function<void(engine::Object*)>) override
    {
        a_path.Fail("not in a tree");
    }
};

// The touch zone covers the left half of the screen; fingers on the right half reach no UI object.
constexpr Vec2 ZONE{300, 360};
constexpr Vec2 OFF_ZONE{900, 360};

class InputTest : public ::testing::Test
{
protected:
    InputTest()
    {
        engine::RegisterSceneClasses();
        engine::RegisterUIClasses();
        RegisterMatchClasses();
        engine::Object& root = world.Build(engine::Value::FromJson(R"({"name": "Root",
            "components": [{"class": "Transform"}, {"class": "InputManager"}],
            "children": [{"name": "Canvas", "components": [{"class": "RectTransform"}, {"class": "Canvas"}],
                "children": [{"name": "TouchZone", "components": [{"class": "RectTransform", "anchorMin": [0, 0],
                    "anchorMax": [0.5, 1], "sizeDelta": [0, 0]}, {"class": "Image", "color": "#00000000"}]}]}]})",
                                                                   "input.json"),
                                           assets);
        input = root.Get<InputManager>();
        Record(input->OnBeginDragAction, "begin-drag");
        Record(input->OnDragAction, "drag");
        Record(input->OnEndDragAction, "end-drag");
        Record(input->OnPointerClickAction, "click");
        Record(input->OnPointerDoubleClickAction, "double-click");
        Record(input->OnPointerDownAction, "down");
        Record(input->OnPointerUpAction, "up");
        RecordValue(input->OnBeginPinchAction, "begin-pinch");
        RecordValue(input->OnPinchAction, "pinch");
        RecordValue(input->OnEndPinchAction, "end-pinch");
        Frame();
    }

    ~InputTest() override
    {
        for (engine::Object* object : std::vector<engine::Object*>(world.Roots()))
            object->Destroy();
        world.FlushDestroyed();
    }

    void Record(engine::Event<engine::PointerEventData&>& a_event, std::string a_name)
    {
        a_event.AddLambda(this, [this, a_name](engine::PointerEventData& a_data)
                          { log.push_back(a_name + " " + std::to_string(a_data.pointerId)); });
    }
    void RecordValue(engine::Event<float>& a_event, std::string a_name)
    {
        a_event.AddLambda(this, [this, a_name](float a_value) { values.push_back({a_name, a_value}); });
    }
    /// Only the gesture events, without down and up.
    std::vector<std::string> Gestures() const
    {
        std::vector<std::string> gestures;
        for (const std::string& line : log)
            if (line.rfind("down", 0) != 0 && line.rfind("up", 0) != 0)
                gestures.push_back(line);
        return gestures;
    }

    void Frame(double a_seconds = 1.0 / 60) { engine.Step(a_seconds); }
    /// Frames of at most 0.1 s, the longest frame the clock gives.
    void Wait(double a_seconds)
    {
        for (; a_seconds > 1e-9; a_seconds -= 0.1)
            Frame(a_seconds < 0.1 ? a_seconds : 0.1);
    }
    void Send(int a_id, EPointerPhase a_phase, Vec2 a_at, bool a_fromWheel = false)
    {
        engine::Input::Get().Inject(engine::PointerEvent{a_id, a_phase, a_at, a_fromWheel});
    }
    /// Press and release in one frame of no duration: the click is judged at that frame.
    void Tap(Vec2 a_at = ZONE, int a_id = 0)
    {
        Send(a_id, EPointerPhase::Down, a_at);
        Send(a_id, EPointerPhase::Up, a_at);
        Frame(0);
    }
    /// Presses and moves well past the drag threshold, over two frames.
    void StartDrag(int a_id, Vec2 a_from = ZONE)
    {
        Send(a_id, EPointerPhase::Down, a_from);
        Frame();
        Send(a_id, EPointerPhase::Move, a_from + Vec2{40, 0});
        Frame();
    }
    void EndDrag(int a_id, Vec2 a_at = ZONE + Vec2{40, 0})
    {
        Send(a_id, EPointerPhase::Up, a_at);
        Frame();
    }
    /// The wheel's two fingers, a_gap apart across the screen's middle; a negative gap lifts them.
    void WheelFingers(float a_gap, bool a_down)
    {
        const EPointerPhase phase = a_down ? EPointerPhase::Down : EPointerPhase::Move;
        Send(1, phase, OFF_ZONE - Vec2{a_gap / 2, 0}, true);
        Send(2, phase, OFF_ZONE + Vec2{a_gap / 2, 0}, true);
    }

    struct Value
    {
        std::string name;
        float value;
        bool operator==(const Value&) const = default;
    };

    engine::Engine engine{HeadlessOptions()};
    engine::World& world = engine.GetWorld();
    NoAssets assets;
    InputManager* input = nullptr;
    std::vector<std::string> log;
    std::vector<Value> values;
};

TEST_F(InputTest, ClicksCloserThanTheDelayAreDoubleClicksAndEachAcceptedClickRestartsTheTimer)
{
    struct Case
    {
        std::string name;
        /// Seconds between one tap and the next.
        std::vector<double> gaps;
        std::vector<std::string> expected;
    };
    for (const Case& row : {
             Case{"the first click after start-up", {}, {"click 0"}},
             Case{"0.15 s, then 0.1 s", {0.15, 0.1}, {"click 0", "double-click 0", "double-click 0"}},
             Case{"exactly 0.2 s", {0.2}, {"click 0", "click 0"}},
             Case{"a double click, then a pause", {0.1, 0.3}, {"click 0", "double-click 0", "click 0"}},
         })
    {
        SCOPED_TRACE(row.name);
        Wait(1);
        log.clear();
        Tap();
        for (double gap : row.gaps)
        {
            Wait(gap);
            Tap();
        }
        EXPECT_EQ(Gestures(), row.expected);
    }
}

TEST_F(InputTest, AClickDuringADragRaisesNothingAndLeavesTheTimerRunning)
{
    Tap();
    Wait(0.05);
    StartDrag(1);
    ASSERT_TRUE(input->IsDragging());
    Wait(0.05);
    log.clear();
    Tap(ZONE + Vec2{0, 200});
    EXPECT_EQ(Gestures(), std::vector<std::string>{}) << "the tap during the drag";
    EndDrag(1);
    Wait(0.05);
    // Over 0.2 s after the first tap, under 0.2 s after the ignored one.
    log.clear();
    Tap();
    EXPECT_EQ(Gestures(), std::vector<std::string>{"click 0"});
}

TEST_F(InputTest, EveryDragIsCountedUntilItEnds)
{
    StartDrag(0);
    StartDrag(1, ZONE + Vec2{0, 200});
    EXPECT_TRUE(input->IsDragging());
    EndDrag(0);
    EXPECT_TRUE(input->IsDragging()) << "the other finger still drags";
    Send(1, EPointerPhase::Move, ZONE + Vec2{80, 200});
    Frame();
    EndDrag(1, ZONE + Vec2{80, 200});
    EXPECT_FALSE(input->IsDragging());
    EXPECT_EQ(Gestures(), (std::vector<std::string>{"begin-drag 0", "drag 0", "begin-drag 1", "drag 1", "end-drag 0",
                                                    "drag 1", "end-drag 1"}));

    // A card forwards its end of drag when no drag is counted: nothing happens.
    log.clear();
    engine::PointerEventData forwarded;
    input->OnEndDrag(forwarded);
    input->OnDrag(forwarded);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(input->IsDragging());
}

TEST_F(InputTest, APinchStartsOnAFrameWhoseDistanceChangesByMoreThanTenPixels)
{
    struct Case
    {
        std::string name;
        /// The fingers' gap on each frame; the first puts them down.
        std::vector<float> gaps;
        std::vector<Value> expected;
    };
    for (const Case& row : {
             Case{"the first frame only measures", {200}, {}},
             Case{"ten pixels a frame never start one", {200, 210, 220, 230, 240, 250}, {}},
             Case{"10.5 pixels start it", {200, 210.5f}, {{"begin-pinch", 10.5f}}},
             Case{"closing fingers, then each frame a step",
                  {300, 280, 270, 270},
                  {{"begin-pinch", -20}, {"pinch", -10}, {"pinch", 0}}},
         })
    {
        SCOPED_TRACE(row.name);
        values.clear();
        for (size_t i = 0; i < row.gaps.size(); ++i)
        {
            WheelFingers(row.gaps[i], i == 0);
            Frame();
        }
        EXPECT_EQ(input->NbTouch(), 2);
        EXPECT_EQ(values, row.expected);
        EXPECT_EQ(input->IsPinching(), !row.expected.empty());
        Send(1, EPointerPhase::Up, OFF_ZONE, true);
        Send(2, EPointerPhase::Up, OFF_ZONE, true);
        Frame();
        EXPECT_FALSE(input->IsPinching());
    }
}

TEST_F(InputTest, LiftingAFingerEndsThePinchAndTheNextTwoFingersStartMeasuringAfresh)
{
    WheelFingers(200, true);
    Frame();
    WheelFingers(240, false);
    Frame();
    ASSERT_TRUE(input->IsPinching());
    Send(2, EPointerPhase::Up, OFF_ZONE, true);
    Frame();
    EXPECT_FALSE(input->IsPinching());
    EXPECT_EQ(values, (std::vector<Value>{{"begin-pinch", 40}, {"end-pinch", 0}}));

    // Had the last distance been kept, the change from 240 to 220 would start a pinch at once.
    values.clear();
    Send(2, EPointerPhase::Down, OFF_ZONE + Vec2{100, 0}, true);
    Frame();
    EXPECT_TRUE(values.empty());
    EXPECT_FALSE(input->IsPinching());
}

TEST_F(InputTest, WithThreeFingersOnlyTheLastTwoDownAreMeasured)
{
    Send(0, EPointerPhase::Down, OFF_ZONE + Vec2{-300, 0});
    Send(1, EPointerPhase::Down, OFF_ZONE);
    Send(2, EPointerPhase::Down, OFF_ZONE + Vec2{200, 0});
    Frame();
    // The first finger moves far: the measured pair does not see it.
    Send(0, EPointerPhase::Move, OFF_ZONE + Vec2{-300, 300});
    Frame();
    EXPECT_TRUE(values.empty());
    Send(2, EPointerPhase::Move, OFF_ZONE + Vec2{230, 0});
    Frame();
    EXPECT_EQ(values, (std::vector<Value>{{"begin-pinch", 30}}));
}

TEST_F(InputTest, DuringAPinchDragsAreNotCountedAndTapsAreIgnored)
{
    WheelFingers(200, true);
    Frame();
    WheelFingers(230, false);
    Frame();
    ASSERT_TRUE(input->IsPinching());
    log.clear();
    StartDrag(0);
    EXPECT_FALSE(input->IsDragging());
    EndDrag(0);
    Tap();
    EXPECT_EQ(Gestures(), std::vector<std::string>{});
}

TEST_F(InputTest, SwitchingPinchOffEndsARunningPinchFirstAndFreezesTracking)
{
    // As a card does when its drag begins: the press switches pinch tracking off from inside the frame's input.
    bool switchOff = true;
    input->OnPointerDownAction.AddLambda(this,
                                         [&](engine::PointerEventData&)
                                         {
                                             if (std::exchange(switchOff, false))
                                                 input->SetAllowPinch(false);
                                         });
    WheelFingers(200, true);
    Frame();
    WheelFingers(230, false);
    Frame();
    ASSERT_TRUE(input->IsPinching());
    // The wheel's fingers moved on in the frame of the press; the last two touches are the wheel's.
    WheelFingers(250, false);
    Send(0, EPointerPhase::Down, ZONE);
    Send(0, EPointerPhase::Up, ZONE);
    Frame();
    EXPECT_FALSE(input->IsPinching());
    EXPECT_EQ(values, (std::vector<Value>{{"begin-pinch", 30}, {"end-pinch", 20}}));

    values.clear();
    for (float gap : {300.f, 100.f, 400.f})
    {
        WheelFingers(gap, false);
        Frame();
    }
    EXPECT_TRUE(values.empty()) << "no pinch event while tracking is off";
    StartDrag(0);
    EXPECT_TRUE(input->IsDragging()) << "drags are still counted";
    EndDrag(0);

    // Back on, the distance frozen at 230 is the previous measure.
    input->SetAllowPinch(true);
    Frame();
    EXPECT_EQ(values, (std::vector<Value>{{"begin-pinch", 170}}));
}

} // namespace
} // namespace morvale
