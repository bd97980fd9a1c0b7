#pragma once

#include "engine/base/Math.h"

#include <cstdint>

namespace engine
{

enum class EPointerPhase : uint8_t
{
    Down,
    Move,
    Up,
    /// The system took the pointer away (a gesture, a lost window): no click and no drop follow.
    Cancel,
};

/// One raw pointer report, as the platform layer hands it to the UI. A touch's id is its index; the mouse is 0.
struct PointerInput
{
    int pointerId = 0;
    EPointerPhase phase = EPointerPhase::Move;
    /// Pixels from the bottom-left corner of the screen, y up.
    Vec2 position{};
};

/// Editing keys that a focused text field understands; characters arrive as text instead.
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
};

} // namespace engine
