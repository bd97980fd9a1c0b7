#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"

#include <cstdint>

namespace morvale
{

/// The running time label shared by the timer and the wave countdown: a count up from, or down to, a zero time in
/// server milliseconds, shown as minutes and seconds.
struct HudCountdown
{
    /// Milliseconds left before a_zeroTime at a_now; 0 once a_now is later. Subtracted as integers.
    static uint64_t Remaining(uint64_t a_zeroTime, uint64_t a_now)
    {
        return a_now > a_zeroTime ? 0 : a_zeroTime - a_now;
    }
    /// Milliseconds since a_zeroTime at a_now; 0 while a_now is not later.
    static uint64_t Elapsed(uint64_t a_zeroTime, uint64_t a_now) { return a_now > a_zeroTime ? a_now - a_zeroTime : 0; }

    static void Show(const engine::Ref<engine::Label>& a_label, uint64_t a_milliseconds);

    /// One step of a count-down: shows what is left, and returns false (still showing 00:00) once a_now has passed
    /// a_zeroTime.
    static bool StepDown(const engine::Ref<engine::Label>& a_label, uint64_t a_zeroTime, uint64_t a_now);
};

} // namespace morvale
