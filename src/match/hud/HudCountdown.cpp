/*
 * Writes a millisecond count into a label as minutes and seconds, and reports after each
 * count-down step whether the caller should keep stepping.
 */
#include "match/hud/HudCountdown.h"

#include "core/util/Tools.h"

namespace morvale
{

void HudCountdown::Show(const engine::Ref<engine::Label>& a_label, uint64_t a_milliseconds)
{
    if (a_label)
    {
        a_label->SetText(Tools::UInt64ToTime(a_milliseconds, ETimeFormat::MMSS));
    }
}

bool HudCountdown::StepDown(const engine::Ref<engine::Label>& a_label, uint64_t a_zeroTime, uint64_t a_now)
{
    Show(a_label, Remaining(a_zeroTime, a_now));
    // At exactly the zero time this is still true, so one more step follows.
    return a_now <= a_zeroTime;
}

} // namespace morvale
