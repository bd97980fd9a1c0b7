// The HUD widgets' registry and the timer, run in a world on a stepped clock.
#include "core/Core.h"
#include "core/events/EventManager.h"
#include "engine/Engine.h"
#include "engine/HeadlessOptions.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneClasses.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIClasses.h"
#include "match/MatchClasses.h"
#include "match/hud/HUDWidgetManager.h"
#include "match/hud/TimerHudWidget.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace morvale
{
namespace
{

engine::Engine::Options HeadlessOptions()
{
    return engine::test::HeadlessOptions({640, 360});
}

class HudWidgetTest : public ::testing::Test
{
protected:
    // The manager member already exists when this body runs. Its clock is replaced by one that
    // reads the fixture's own counter, so server time moves only when a test says so.
    HudWidgetTest()
    {
        engine::RegisterSceneClasses();
        engine::RegisterUIClasses();
        RegisterMatchClasses();
        Core::Instance().eventManager = std::make_unique<EventManager>();
        manager.serverTime = [this] { return now; };
    }
    ~HudWidgetTest() override
    {
        // Both managers go before the fixture's members do. The clock lambda reads a member of
        // this fixture, so the manager that holds it must not outlive the fixture, and the world
        // is torn down after Core has let go of both.
        Core::Instance().hudWidgetManager.reset();
        Core::Instance().eventManager.reset();
    }

    TimerHudWidget& MakeTimer(const std::string& a_name = "Timer")
    {
        engine::Object& object = world.CreateObject(a_name);
        auto& timer = object.Add<TimerHudWidget>();
        // The label sits on the timer's own object, so hiding the widget hides its text too.
        timer.timerText = &object.Add<engine::Label>();
        return timer;
    }

    std::string Text(const TimerHudWidget& a_timer) const { return a_timer.timerText->text; }

    /// Server time moves to a_time, then one frame with its fixed steps runs.
    void At(uint64_t a_time)
    {
        // The time is set before the step, because the timer reads it during the frame. The step
        // length moves only the engine's clock and has no part in the expected texts.
        now = a_time;
        engine.Step(0.05);
    }

    // Declaration order matters: world refers into engine, so engine has to come first. The
    // manager is owned by Core and is only referred to here.
    engine::Engine engine{HeadlessOptions()};
    engine::World& world = engine.GetWorld();
    HUDWidgetManager& manager = *(Core::Instance().hudWidgetManager = std::make_unique<HUDWidgetManager>());
    uint64_t now = 0;
};

// Floats of this size lie 524288 apart, which is almost nine minutes in milliseconds.
constexpr uint64_t T = 5'000'000'000'000ULL; // far above float precision, so float subtraction would show

TEST_F(HudWidgetTest, RegistryKeepsTheFirstWidgetOfAKindHiddenAndForgetsItWhenDestroyed)
{
    TimerHudWidget& first = MakeTimer("First");
    TimerHudWidget& second = MakeTimer("Second");
    EXPECT_TRUE(manager.RegisterWidget(EHudWidgetType::Timer, first));
    EXPECT_FALSE(first.GetObject().ActiveSelf());
    EXPECT_FALSE(manager.RegisterWidget(EHudWidgetType::Timer, second));
    EXPECT_TRUE(second.GetObject().ActiveSelf()); // refused: untouched
    EXPECT_EQ(manager.GetWidget<TimerHudWidget>(EHudWidgetType::Timer), &first);

    int layouts = 0;
    struct Counter
    {
        int* count;
        void Layout() { ++*count; }
    } counter{&layouts};
    Core::Instance().eventManager->RegisterEvent("UpdateHudWidgetLayout", &counter, &Counter::Layout);
    manager.DisplayWidget(EHudWidgetType::Timer, true);
    EXPECT_TRUE(manager.IsWidgetActive(EHudWidgetType::Timer));
    EXPECT_TRUE(first.GetObject().ActiveSelf());
    manager.DisplayWidget(EHudWidgetType::Score, true); // nothing registered: only the layout event
    // One event for each DisplayWidget call, including the one for a kind that has no widget.
    EXPECT_EQ(layouts, 2);
    EXPECT_FALSE(manager.IsWidgetActive(EHudWidgetType::Score));

    manager.UnregisterWidget(EHudWidgetType::Timer, second); // not the registered one
    EXPECT_EQ(manager.GetWidget(EHudWidgetType::Timer), &first);
    first.GetObject().Destroy();
    // Destroy takes effect during the next step. After it the slot is free, so the widget refused
    // earlier is accepted.
    engine.Step(0.05);
    EXPECT_EQ(manager.GetWidget(EHudWidgetType::Timer), nullptr);
    EXPECT_TRUE(manager.RegisterWidget(EHudWidgetType::Timer, second));
}

TEST_F(HudWidgetTest, CountUpTimerShowsElapsedServerTimeAndFreezesOnPause)
{
    TimerHudWidget& timer = MakeTimer();
    timer.Init(true, 2);
    EXPECT_EQ(Text(timer), "00:00");
    timer.StartTimer(T);
    // 65.4 seconds after the start shows as 01:05: the fraction is dropped, not rounded.
    At(T + 65'400);
    EXPECT_EQ(Text(timer), "01:05");
    At(T + 75 * 60'000);
    EXPECT_EQ(Text(timer), "75:00"); // minutes do not wrap into hours
    // The pause brings its own server time, 90 seconds after the start, and that replaces the 75
    // minutes shown by the last frame.
    timer.PauseTimer(T + 90'000);
    EXPECT_EQ(Text(timer), "01:30");
    At(T + 200'000);
    EXPECT_EQ(Text(timer), "01:30");
}

TEST_F(HudWidgetTest, CountDownTimerStopsAtZeroAndShowsNothingBeforeItStarts)
{
    TimerHudWidget& timer = MakeTimer();
    timer.Init(false, 0);
    EXPECT_EQ(Text(timer), "");
    At(T);
    EXPECT_EQ(Text(timer), "");
    // When counting down, the given time is the moment zero is reached, not the beginning. T -
    // 30'000 therefore shows 00:30.
    timer.StartTimer(T);
    At(T - 30'000);
    EXPECT_EQ(Text(timer), "00:30");
    At(T);
    EXPECT_EQ(Text(timer), "00:00");
    EXPECT_TRUE(timer.isPlaying);
    // The timer still plays at exactly zero and stops one millisecond later. The times are
    // unsigned, so time past zero has to be held at 00:00 and must not wrap to a huge value.
    At(T + 1);
    EXPECT_FALSE(timer.isPlaying);
    EXPECT_EQ(Text(timer), "00:00");

    timer.StartTimer(T + 200'000);
    // Zero lies at T + 200'000, so 90'000 milliseconds remain, which is 01:30.
    timer.PauseTimer(T + 110'000);
    EXPECT_EQ(Text(timer), "01:30");
    timer.PauseTimer(T + 300'000); // past the zero time
    EXPECT_EQ(Text(timer), "00:00");
}

TEST_F(HudWidgetTest, HiddenTimerDoesNotRunButShowsTheRightValueOnceShown)
{
    TimerHudWidget& timer = MakeTimer();
    timer.Init(false, 0);
    timer.StartTimer(T);
    At(T - 10'000);
    timer.Display(false);
    // The zero time passes while the widget is hidden, so it neither stops nor rewrites its text.
    At(T + 5'000);
    EXPECT_TRUE(timer.isPlaying);
    EXPECT_EQ(Text(timer), "00:10");
    timer.Display(true);
    // The clock has not moved since the last frame. One visible frame is enough to catch up,
    // because the value comes from server time and is not summed up over frames.
    At(T + 5'000);
    EXPECT_FALSE(timer.isPlaying);
    EXPECT_EQ(Text(timer), "00:00");
}

} // namespace
} // namespace morvale
