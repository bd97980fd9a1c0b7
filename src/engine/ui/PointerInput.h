#pragma once

#include "engine/base/Math.h"
#include "engine/platform/Input.h"

#include <cstdint>

namespace engine
{

/// One raw pointer report, as the frame hands it to the UI. A touch's id is its index; the mouse is 0.
struct PointerInput
{
    enum class EPhase : uint8_t
    {
        Down,
        Move,
        Up,
        /// The system took the pointer away (a gesture, a lost window): no click and no drop follow.
        Cancel,
    };

    int pointerId = 0;
    EPhase phase = EPhase::Move;
    /// Pixels from the bottom-left corner of the screen, y up.
    Vec2 position{};

    static PointerInput From(const PointerEvent& a_event)
    {
        const EPhase phase = a_event.phase == EPointerPhase::Down ? EPhase::Down
                             : a_event.phase == EPointerPhase::Up ? EPhase::Up
                                                                  : EPhase::Move;
        return {a_event.id, phase, a_event.position};
    }
};

} // namespace engine
