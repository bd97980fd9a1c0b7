/*
 * Turns SDL events, quit signals and injected events into one list per frame. Poll empties the
 * list, runs the SDL queue through the Translator, adds a quit if a signal came, lifts a wheel
 * pinch that has ended, and appends what Inject queued. All of these pass through Deliver, which
 * brings the touch list and the quit and pause flags up to date before it stores an event. The
 * Translator holds what must outlast one frame: finger indices, the mouse button and the pinch
 * under way.
 */
#include "engine/platform/Input.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <optional>
#include <utility>

namespace engine
{

namespace
{

// Written by the signal handler: a lock-free atomic is safe there, anything more is not.
std::atomic<bool> s_signalledQuit{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// Only sets a flag, since a signal can interrupt the program anywhere; Poll later turns the flag
// into a Quit event.
void OnQuitSignal(int)
{
    s_signalledQuit.store(true);
}

// Index 0 is left to the mouse button, so a drag and a wheel pinch can run together without
// sharing a touch.
constexpr int PINCH_FINGERS[] = {1, 2};
constexpr int QUIT_SIGNALS[] = {SIGINT, SIGTERM};

std::optional<EKey> ToKey(SDL_Keycode a_code)
{
    switch (a_code)
    {
    case SDLK_BACKSPACE:
        return EKey::Backspace;
    case SDLK_DELETE:
        return EKey::Delete;
    case SDLK_LEFT:
        return EKey::Left;
    case SDLK_RIGHT:
        return EKey::Right;
    case SDLK_HOME:
        return EKey::Home;
    case SDLK_END:
        return EKey::End;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return EKey::Return;
    case SDLK_ESCAPE:
        return EKey::Escape;
    case SDLK_TAB:
        return EKey::Tab;
    default:
        return std::nullopt;
    }
}

SDL_Window* WindowOf(Uint32 a_windowId)
{
    if (SDL_Window* window = SDL_GetWindowFromID(a_windowId))
        return window;
    if (SDL_Window* window = SDL_GetMouseFocus())
        return window;
    return SDL_GetKeyboardFocus();
}

Int2 PixelSize(SDL_Window* a_window)
{
    Int2 size{1, 1};
    if (a_window)
        SDL_GetWindowSizeInPixels(a_window, &size.x, &size.y);
    return size;
}

/// A mouse position names a window pixel counted in points from the top-left; ours is that pixel's centre in pixels
/// from the bottom-left.
Vec2 FromMouse(Uint32 a_windowId, int a_x, int a_y)
{
    SDL_Window* window = WindowOf(a_windowId);
    const Int2 pixels = PixelSize(window);
    Int2 points = pixels;
    if (window)
        SDL_GetWindowSize(window, &points.x, &points.y);
    // Points and pixels differ on high-density displays. In a window of 100 by 100 points and 200
    // by 200 pixels the scale is 2, and the top-left point (0, 0) becomes (1, 199). A size of zero
    // points would divide by zero, so it takes a scale of 1.
    const Vec2 scale = points.x > 0 && points.y > 0 ? Vec2(pixels) / Vec2(points) : Vec2(1);
    return {(static_cast<float>(a_x) + 0.5f) * scale.x,
            static_cast<float>(pixels.y) - (static_cast<float>(a_y) + 0.5f) * scale.y};
}

} // namespace

struct Input::Translator
{
    std::array<struct sigaction, std::size(QUIT_SIGNALS)> previousHandlers{};
    /// SDL's finger ids to our touch indices.
    std::vector<std::pair<SDL_FingerID, int>> fingers;
    bool mouseDown = false;
    bool pinching = false;
    bool wheelMoved = false;
    /// The fingers were put down this frame: their first move waits for the next one, since a pinch is read as a
    /// change of distance from one frame to the next.
    bool movePending = false;
    float pinchGap = 0;
    Vec2 pinchCentre{};

    void PinchFingers(Input& a_input, EPointerPhase a_phase) const
    {
        const Vec2 offset{pinchGap / 2, 0};
        a_input.Deliver(PointerEvent{PINCH_FINGERS[0], a_phase, pinchCentre - offset, true});
        a_input.Deliver(PointerEvent{PINCH_FINGERS[1], a_phase, pinchCentre + offset, true});
    }

    // The first notch puts the fingers down at the starting gap and holds their move back to the
    // next Poll. One notch away from the user gives Down 100 pixels either side of the centre,
    // Move at 110 a frame later, and Up the frame after that if the wheel rests.
    void Wheel(Input& a_input, const SDL_MouseWheelEvent& a_wheel)
    {
        float notches = a_wheel.preciseY;
        // SDL reports a flipped wheel with the opposite sign; undoing it keeps positive away from
        // the user.
        if (a_wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            notches = -notches;
        if (notches == 0 || !fingers.empty())
            return;
        a_input.Deliver(WheelEvent{FromMouse(a_wheel.windowID, a_wheel.mouseX, a_wheel.mouseY), notches});
        if (!pinching)
        {
            pinching = true;
            pinchGap = PINCH_START_GAP;
            // Later notches keep this centre even if the mouse moves, so only the gap of the pinch
            // changes; each WheelEvent carries the current position.
            pinchCentre = FromMouse(a_wheel.windowID, a_wheel.mouseX, a_wheel.mouseY);
            PinchFingers(a_input, EPointerPhase::Down);
            movePending = true;
        }
        // The lower bound keeps the fingers from meeting or crossing: from a gap of 200, ten
        // notches toward the user would give 0 and stop at 20.
        pinchGap = std::max(PINCH_MIN_GAP, pinchGap + notches * PINCH_STEP);
        if (!movePending)
            PinchFingers(a_input, EPointerPhase::Move);
        wheelMoved = true;
    }

    void Finger(Input& a_input, const SDL_TouchFingerEvent& a_finger)
    {
        const Int2 pixels = PixelSize(WindowOf(a_finger.windowID));
        // SDL gives finger positions as fractions of the window from the top-left, so y is turned
        // over: 0.25 in a window 800 pixels high becomes 600.
        const Vec2 position{a_finger.x * static_cast<float>(pixels.x), (1 - a_finger.y) * static_cast<float>(pixels.y)};
        auto found = std::ranges::find(fingers, a_finger.fingerId, &std::pair<SDL_FingerID, int>::first);
        if (a_finger.type == SDL_FINGERDOWN)
        {
            if (found != fingers.end())
                return;
            // The search goes through m_touches rather than fingers, so indices held by the mouse,
            // the pinch or injected events count as taken. While the pinch alone holds 1 and 2,
            // new fingers get 0 and then 3.
            int id = 0;
            while (std::ranges::find(a_input.m_touches, id, &Touch::id) != a_input.m_touches.end())
                ++id;
            fingers.emplace_back(a_finger.fingerId, id);
            a_input.Deliver(PointerEvent{id, EPointerPhase::Down, position});
            return;
        }
        if (found == fingers.end())
            return;
        // Copied before the erase, which invalidates found.
        const int id = found->second;
        if (a_finger.type == SDL_FINGERUP)
            fingers.erase(found);
        a_input.Deliver(
            PointerEvent{id, a_finger.type == SDL_FINGERUP ? EPointerPhase::Up : EPointerPhase::Move, position});
    }

    void Window(Input& a_input, const SDL_WindowEvent& a_window)
    {
        switch (a_window.event)
        {
        case SDL_WINDOWEVENT_CLOSE:
            a_input.Deliver(AppEvent{EAppEvent::Quit});
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            a_input.Deliver(AppEvent{EAppEvent::Pause});
            break;
        case SDL_WINDOWEVENT_RESTORED:
            a_input.Deliver(AppEvent{EAppEvent::Resume});
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            a_input.Deliver(AppEvent{EAppEvent::Resized, PixelSize(SDL_GetWindowFromID(a_window.windowID))});
            break;
        default:
            // Focus comes and goes without pausing anything.
            break;
        }
    }

    void Translate(Input& a_input, const SDL_Event& a_event)
    {
        switch (a_event.type)
        {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            a_input.Deliver(AppEvent{EAppEvent::Quit});
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            a_input.Deliver(AppEvent{EAppEvent::Pause});
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            a_input.Deliver(AppEvent{EAppEvent::Resume});
            break;
        case SDL_WINDOWEVENT:
            Window(a_input, a_event.window);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        {
            // Touches reach us as fingers; SDL's mouse copies of them would count twice.
            const SDL_MouseButtonEvent& button = a_event.button;
            const bool down = a_event.type == SDL_MOUSEBUTTONDOWN;
            // The last test drops a press while already pressed and a release with no press before
            // it.
            if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT || down == mouseDown)
                break;
            mouseDown = down;
            a_input.Deliver(PointerEvent{0, down ? EPointerPhase::Down : EPointerPhase::Up,
                                         FromMouse(button.windowID, button.x, button.y)});
            break;
        }
        case SDL_MOUSEMOTION:
            if (a_event.motion.which != SDL_TOUCH_MOUSEID && mouseDown)
                a_input.Deliver(PointerEvent{0, EPointerPhase::Move,
                                             FromMouse(a_event.motion.windowID, a_event.motion.x, a_event.motion.y)});
            break;
        case SDL_MOUSEWHEEL:
            if (a_event.wheel.which != SDL_TOUCH_MOUSEID)
                Wheel(a_input, a_event.wheel);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // Fingers that SDL makes up from the mouse are skipped, as the mouse cases already
            // report them.
            if (a_event.tfinger.touchId != SDL_MOUSE_TOUCHID)
                Finger(a_input, a_event.tfinger);
            break;
        case SDL_TEXTINPUT:
            a_input.Deliver(TextEvent{a_event.text.text});
            break;
        case SDL_KEYDOWN:
            if (const auto key = ToKey(a_event.key.keysym.sym))
                a_input.Deliver(KeyEvent{*key, a_event.key.repeat != 0});
            break;
        default:
            break;
        }
    }
};

Input::Input() : m_translator(std::make_unique<Translator>())
{
    struct sigaction action
    {
    };
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // Lets system calls that the signal interrupts restart where they can, instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(QUIT_SIGNALS); ++i)
        sigaction(QUIT_SIGNALS[i], &action, &m_translator->previousHandlers[i]);
    s_signalledQuit.store(false);
}

Input::~Input()
{
    for (size_t i = 0; i < std::size(QUIT_SIGNALS); ++i)
        sigaction(QUIT_SIGNALS[i], &m_translator->previousHandlers[i], nullptr);
}

void Input::Poll()
{
    m_events.clear();
    Translator& translator = *m_translator;
    translator.wheelMoved = false;
    // The move held back from the last frame goes first. It counts as wheel motion, or the check
    // further down could lift the fingers in the same frame.
    if (translator.movePending)
    {
        translator.PinchFingers(*this, EPointerPhase::Move);
        translator.movePending = false;
        translator.wheelMoved = true;
    }
    if (SDL_WasInit(SDL_INIT_EVENTS) != 0)
    {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            translator.Translate(*this, event);
    }
    // Reads and clears in one step, so a signal that lands here is not lost between the two.
    if (s_signalledQuit.exchange(false))
        Deliver(AppEvent{EAppEvent::Quit});
    if (translator.pinching && !translator.wheelMoved)
    {
        translator.PinchFingers(*this, EPointerPhase::Up);
        translator.pinching = false;
    }

    // Swapped out first: a handler of these events may inject more, for the next frame.
    std::vector<InputEvent> injected;
    injected.swap(m_injected);
    for (InputEvent& event : injected)
        Deliver(std::move(event));
    // Hands the emptied buffer back to reuse its memory, unless something was queued meanwhile,
    // which the swap would discard.
    injected.clear();
    if (m_injected.empty())
        m_injected.swap(injected);
}

void Input::Inject(InputEvent a_event)
{
    m_injected.push_back(std::move(a_event));
}

void Input::Deliver(InputEvent a_event)
{
    if (const auto* pointer = std::get_if<PointerEvent>(&a_event))
    {
        const auto touch = std::ranges::find(m_touches, pointer->id, &Touch::id);
        // An Up for an unknown id changes no touch but is still stored as an event; a Move for an
        // unknown id adds a touch just as a Down does.
        if (pointer->phase == EPointerPhase::Up)
        {
            if (touch != m_touches.end())
                m_touches.erase(touch);
        }
        else if (touch != m_touches.end())
            touch->position = pointer->position;
        else
            m_touches.push_back({pointer->id, pointer->position});
    }
    else if (const auto* app = std::get_if<AppEvent>(&a_event))
    {
        // The system may say the same thing twice (minimised, then sent to the background): pass it on once.
        switch (app->kind)
        {
        // The exchange returns the flag's old value, so only a call that changes it goes on to
        // store the event.
        case EAppEvent::Quit:
            if (std::exchange(m_quit, true))
                return;
            break;
        case EAppEvent::Pause:
            if (std::exchange(m_paused, true))
                return;
            break;
        case EAppEvent::Resume:
            if (!std::exchange(m_paused, false))
                return;
            break;
        case EAppEvent::Resized:
            break;
        }
    }
    m_events.push_back(std::move(a_event));
}

} // namespace engine
