/*
 * Feeds real SDL events, process signals and injected events to an Input and compares what each
 * Poll delivers. The fixture's helpers build SDL events for its hidden window and queue them;
 * Frame then polls once and turns the resulting events into text lines. Events holds one frame's
 * worth, while Touches, Paused and QuitRequested carry state that outlives it. Positions come out
 * in window pixels with y counted upwards, whereas SDL counts y downwards, so the expected values
 * are flipped.
 */
#include "engine/platform/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sstream>

namespace engine
{

namespace
{

/// One line per event, so that a whole frame compares at once and a failure shows what came instead.
std::vector<std::string> Describe(const std::vector<InputEvent>& a_events)
{
    std::vector<std::string> lines;
    for (const InputEvent& event : a_events)
    {
        std::ostringstream line;
        if (const auto* pointer = std::get_if<PointerEvent>(&event))
        {
            // Indexed by the enumerator's value, so the words must stand in the order of the
            // phases; KINDS below depends on its enum in the same way.
            static constexpr const char* PHASES[] = {"down", "move", "up"};
            line << PHASES[static_cast<int>(pointer->phase)] << ' ' << pointer->id << " (" << pointer->position.x
                 << ", " << pointer->position.y << ')' << (pointer->fromWheel ? " wheel" : "");
        }
        else if (const auto* wheel = std::get_if<WheelEvent>(&event))
            line << "wheel " << wheel->notches << " (" << wheel->position.x << ", " << wheel->position.y << ')';
        else if (const auto* text = std::get_if<TextEvent>(&event))
            line << "text " << text->text;
        else if (const auto* key = std::get_if<KeyEvent>(&event))
            line << "key " << static_cast<int>(key->key) << (key->repeat ? " repeat" : "");
        else if (const auto* app = std::get_if<AppEvent>(&event))
        {
            static constexpr const char* KINDS[] = {"quit", "pause", "resume", "resized"};
            line << KINDS[static_cast<int>(app->kind)];
            if (app->kind == EAppEvent::Resized)
                line << ' ' << app->size.x << 'x' << app->size.y;
        }
        lines.push_back(line.str());
    }
    return lines;
}

using Lines = std::vector<std::string>;

/// A hidden 100 x 50 window of SDL's offscreen driver, to address real SDL events to.
class SdlInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must be set before the video subsystem starts, because SDL picks its driver at that
        // moment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("input", 0, 0, 100, 50, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        windowId = SDL_GetWindowID(window);
        // What the driver says about the new window is not under test.
        input.Poll();
    }

    void TearDown() override
    {
        // GoogleTest runs TearDown even when an assertion in SetUp has failed, so the window may
        // still be null here.
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // SDL_PushEvent returns 1 when the event is queued and 0 when a filter drops it. The assertion
    // leaves this helper alone, so after a failure the calling test still runs on.
    void Push(SDL_Event a_event)
    {
        a_event.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&a_event), 1) << SDL_GetError();
    }

    // For a motion event a_button tells whether a button is held: 0 means none, and other values
    // set the left button's mask. For presses and releases it names the button that changed.
    void Mouse(Uint32 a_type, int a_x, int a_y, Uint8 a_button = SDL_BUTTON_LEFT)
    {
        SDL_Event event{};
        event.type = a_type;
        if (a_type == SDL_MOUSEMOTION)
        {
            event.motion = {a_type, 0, windowId, 0, a_button == 0 ? 0u : SDL_BUTTON_LMASK, a_x, a_y, 0, 0};
        }
        else
        {
            event.button.type = a_type;
            event.button.windowID = windowId;
            event.button.button = a_button;
            event.button.state = a_type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.x = a_x;
            event.button.y = a_y;
        }
        Push(event);
    }

    // SDL gives finger positions as fractions of the window, so 0.25, 0.2 means x = 25 and,
    // counted from the bottom, y = 50 - 10 = 40.
    void Finger(Uint32 a_type, SDL_FingerID a_finger, float a_x, float a_y)
    {
        SDL_Event event{};
        event.tfinger.type = a_type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = a_finger;
        event.tfinger.x = a_x;
        event.tfinger.y = a_y;
        event.tfinger.windowID = windowId;
        Push(event);
    }

    // Fills both the whole and the precise notch count, since SDL reports the two side by side; a
    // fraction would be cut off in the whole one. The mouse stays at (50, 10), which reads as
    // (50.5, 39.5) once centred on its pixel and flipped.
    void Wheel(float a_notches)
    {
        SDL_Event event{};
        event.wheel.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = windowId;
        event.wheel.y = static_cast<Sint32>(a_notches);
        event.wheel.preciseY = a_notches;
        event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        event.wheel.mouseX = 50;
        event.wheel.mouseY = 10;
        Push(event);
    }

    void WindowEvent(Uint8 a_what)
    {
        SDL_Event event{};
        event.window.type = SDL_WINDOWEVENT;
        event.window.windowID = windowId;
        event.window.event = a_what;
        Push(event);
    }

    // Each call is one frame: events pushed since the last call arrive together, and state such as
    // a half-finished wheel pinch moves on even when nothing was pushed.
    Lines Frame()
    {
        input.Poll();
        return Describe(input.Events());
    }

    SDL_Window* window = nullptr;
    Uint32 windowId = 0;
    Input input;
};

} // namespace

TEST_F(SdlInputTest, LeftMouseButtonIsFingerZeroWithYCountedFromTheBottom)
{
    // Motion with no button held and the right button's press yield no events. A mouse position is
    // taken at the pixel's centre, so (10, 5) becomes x = 10.5 and y = 50 - 5 - 0.5 = 44.5.
    Mouse(SDL_MOUSEMOTION, 5, 5, 0);
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 5);
    Mouse(SDL_MOUSEBUTTONDOWN, 12, 5, SDL_BUTTON_RIGHT);
    Mouse(SDL_MOUSEMOTION, 20, 45);
    EXPECT_EQ(Frame(), (Lines{"down 0 (10.5, 44.5)", "move 0 (20.5, 4.5)"}));
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_EQ(input.Touches()[0].position, Vec2(20.5f, 4.5f));

    Mouse(SDL_MOUSEBUTTONUP, 0, 49);
    Mouse(SDL_MOUSEMOTION, 30, 30, 0);
    EXPECT_EQ(Frame(), (Lines{"up 0 (0.5, 0.5)"}));
    EXPECT_TRUE(input.Touches().empty());
}

TEST_F(SdlInputTest, TouchesTakeTheLowestFreeIndex)
{
    Finger(SDL_FINGERDOWN, 701, 0.25f, 0.2f);
    Finger(SDL_FINGERDOWN, 702, 0.5f, 0.5f);
    Finger(SDL_FINGERMOTION, 701, 0.3f, 0.2f);
    EXPECT_EQ(Frame(), (Lines{"down 0 (25, 40)", "down 1 (50, 25)", "move 0 (30, 40)"}));

    // Lifting finger 701 frees index 0, which 703 takes at once although 702 still holds index 1.
    // Finger 999 never went down, so its motion is dropped.
    Finger(SDL_FINGERUP, 701, 0.3f, 0.2f);
    Finger(SDL_FINGERDOWN, 703, 1, 1);
    Finger(SDL_FINGERMOTION, 999, 0.1f, 0.1f);
    EXPECT_EQ(Frame(), (Lines{"up 0 (30, 40)", "down 0 (100, 0)"}));
    EXPECT_EQ(input.Touches().size(), 2u);
}

TEST_F(SdlInputTest, WheelNotchesMakeOnePinchThatEndsWhenTheWheelStops)
{
    // Centred on the mouse at (50.5, 39.5), starting 200 apart and opening by 20 a notch. The fingers go down in the
    // frame of the first notch and move in the next, so that even a lone notch is a change from frame to frame.
    // Each notch also reaches the UI as a scroll at the mouse.
    Wheel(1);
    EXPECT_EQ(Frame(), (Lines{"wheel 1 (50.5, 39.5)", "down 1 (-49.5, 39.5) wheel", "down 2 (150.5, 39.5) wheel"}));
    EXPECT_EQ(input.Touches().size(), 2u);
    EXPECT_EQ(Frame(), (Lines{"move 1 (-59.5, 39.5) wheel", "move 2 (160.5, 39.5) wheel"}));

    // The gap stood at 220 after the first notch. Two notches back take 40 off, which leaves 180,
    // or 90 to each side of 50.5.
    Wheel(-2);
    EXPECT_EQ(Frame(), (Lines{"wheel -2 (50.5, 39.5)", "move 1 (-39.5, 39.5) wheel", "move 2 (140.5, 39.5) wheel"}));

    // A frame without a notch ends the pinch, and the fingers lift where they last were.
    EXPECT_EQ(Frame(), (Lines{"up 1 (-39.5, 39.5) wheel", "up 2 (140.5, 39.5) wheel"}));
    EXPECT_TRUE(input.Touches().empty());
}

TEST_F(SdlInputTest, TextKeysAndTheApplicationsLifeComeThrough)
{
    SDL_Event text{};
    text.text.type = SDL_TEXTINPUT;
    text.text.windowID = windowId;
    std::strcpy(text.text.text, "\xc3\xa9t\xc3\xa9");
    Push(text);
    // The letter key gives no key event, since letters arrive as text; the other three do, and the
    // repeat flag is passed on.
    for (const auto& [code, repeat] : {std::pair{SDLK_BACKSPACE, 0}, {SDLK_a, 0}, {SDLK_LEFT, 1}, {SDLK_RETURN, 0}})
    {
        SDL_Event key{};
        key.key.type = SDL_KEYDOWN;
        key.key.windowID = windowId;
        key.key.repeat = static_cast<Uint8>(repeat);
        key.key.keysym.sym = code;
        Push(key);
    }
    // Losing focus, being minimised and going to the background all ask for a pause, yet one pause
    // is reported until the resume.
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    Push(background);
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    // The event's own size fields are left at zero, so the 100x50 expected below has to come from
    // the window itself.
    WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    WindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_EQ(Frame(), (Lines{"text \xc3\xa9t\xc3\xa9", "key 0", "key 2 repeat", "key 6", "pause", "resume",
                              "resized 100x50", "quit"}));
    EXPECT_TRUE(input.QuitRequested());
    EXPECT_FALSE(input.Paused());
}

TEST(Input, TerminationSignalsAskForAQuit)
{
    for (const int signal : {SIGTERM, SIGINT})
    {
        // A fresh Input for each signal, so that the quit from the first cannot answer for the
        // second. raise returns after the handler has run, so the Poll that follows already sees
        // the request.
        Input input;
        std::raise(signal);
        input.Poll();
        EXPECT_EQ(Describe(input.Events()), (Lines{"quit"})) << "signal " << signal;
        EXPECT_TRUE(input.QuitRequested());
    }
}

TEST(Input, InjectedPointersAreDeliveredAtTheNextPollAndTracked)
{
    Input input;
    input.Inject(PointerEvent{3, EPointerPhase::Down, {5, 6}});
    input.Inject(PointerEvent{3, EPointerPhase::Move, {7, 8}});
    // The second pause changes nothing, as the input is already paused by then, and so it is left
    // out of the frame's events.
    input.Inject(AppEvent{EAppEvent::Pause});
    input.Inject(AppEvent{EAppEvent::Pause});
    EXPECT_TRUE(input.Events().empty());

    input.Poll();
    EXPECT_EQ(Describe(input.Events()), (Lines{"down 3 (5, 6)", "move 3 (7, 8)", "pause"}));
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_EQ(input.Touches()[0].id, 3);
    EXPECT_EQ(input.Touches()[0].position, Vec2(7, 8));
    EXPECT_TRUE(input.Paused());

    input.Inject(PointerEvent{3, EPointerPhase::Up, {7, 8}});
    input.Poll();
    EXPECT_EQ(Describe(input.Events()), (Lines{"up 3 (7, 8)"}));
    EXPECT_TRUE(input.Touches().empty());

    // A Poll with nothing waiting clears the previous frame's events rather than delivering them
    // twice.
    input.Poll();
    EXPECT_TRUE(input.Events().empty());
}

} // namespace engine
