#pragma once

#include "engine/base/Math.h"
#include "engine/base/Service.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine
{

enum class EPointerPhase : uint8_t
{
    Down,
    Move,
    Up,
};

/// One finger touching, moving or lifting. On a desktop the left mouse button is finger 0, and the wheel is a pinch of
/// fingers 1 and 2 (see Input).
struct PointerEvent
{
    /// The touch index: the lowest number not held by another finger when this one went down.
    int id = 0;
    EPointerPhase phase = EPointerPhase::Down;
    /// Pixels from the bottom-left corner of the window.
    Vec2 position{};
    /// One of the two fingers that the mouse wheel's pinch makes up: the game sees a pinch, the UI a scroll.
    bool fromWheel = false;

    bool operator==(const PointerEvent&) const = default;
};

/// The mouse wheel turned over a point: notches, positive away from the user.
struct WheelEvent
{
    Vec2 position{};
    float notches = 0;

    bool operator==(const WheelEvent&) const = default;
};

struct TextEvent
{
    /// UTF-8.
    std::string text;

    bool operator==(const TextEvent&) const = default;
};

enum class EKey : uint8_t
{
    Backspace,
    Delete,
    Left,
    Right,
    Home,
    End,
    Return,
    Escape,
    Tab,
};

struct KeyEvent
{
    EKey key = EKey::Return;
    /// Held down long enough that the system repeats it.
    bool repeat = false;

    bool operator==(const KeyEvent&) const = default;
};

enum class EAppEvent : uint8_t
{
    Quit,
    Pause,
    Resume,
    Resized,
};

struct AppEvent
{
    EAppEvent kind = EAppEvent::Quit;
    /// The window's new size in pixels, for Resized.
    Int2 size{};

    bool operator==(const AppEvent&) const = default;
};

using InputEvent = std::variant<PointerEvent, TextEvent, KeyEvent, AppEvent, WheelEvent>;

/// A finger that is down now.
struct Touch
{
    int id = 0;
    Vec2 position{};
};

/// Turns the system's events into the engine's: fingers, text, editing keys and the application's life (quit, pause,
/// resume, resize). It knows no scene; each frame's Poll makes a list that the scene then hands out. Tests put their
/// own events in with Inject and need no SDL at all.
///
/// The mouse wheel becomes a pinch, as two synthetic fingers 1 and 2 on either side of the mouse pointer: the first
/// notch puts them down PINCH_START_GAP apart, each notch moves them PINCH_STEP further apart (away from the user) or
/// closer together, and they lift at the first Poll with no wheel motion, so a scroll of several notches is one
/// pinch. The wheel is ignored while real touches are down.
class Input : public Service<Input>
{
public:
    /// Pixels.
    static constexpr float PINCH_START_GAP = 200;
    static constexpr float PINCH_STEP = 20;
    static constexpr float PINCH_MIN_GAP = 20;

    /// Installs handlers for SIGINT and SIGTERM that ask for a quit; the previous handlers come back on destruction.
    Input();
    ~Input();

    /// Collects the events since the last call: the system's (if SDL is running), then the injected ones.
    void Poll();

    /// This frame's events, in order.
    const std::vector<InputEvent>& Events() const { return m_events; }
    /// Fingers down after this frame's events.
    const std::vector<Touch>& Touches() const { return m_touches; }

    /// Delivered at the next Poll, after the system's events. Pointer events update Touches like real ones.
    void Inject(InputEvent a_event);

    /// Once a quit came (window closed, SIGINT, SIGTERM), it stays asked for.
    bool QuitRequested() const { return m_quit; }
    bool Paused() const { return m_paused; }

    struct Translator;

private:
    void Deliver(InputEvent a_event);

    std::unique_ptr<Translator> m_translator;
    std::vector<InputEvent> m_events;
    std::vector<InputEvent> m_injected;
    std::vector<Touch> m_touches;
    bool m_quit = false;
    bool m_paused = false;
};

} // namespace engine
