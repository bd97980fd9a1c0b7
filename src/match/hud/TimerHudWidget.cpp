/*
 * Shows a clock driven by the server's time, counting up or down by one flag. Init chooses the
 * direction and clears the display, StartTimer sets the zero time, and each fixed step then
 * recomputes the text from the server's clock, so missed steps add no drift.
 */
#include "match/hud/TimerHudWidget.h"

#include "match/hud/HUDWidgetManager.h"
#include "match/hud/HudCountdown.h"

namespace morvale
{

void TimerHudWidget::Init(bool a_isCounting, uint8_t a_styleID)
{
    isCounting = a_isCounting;
    styleId = a_styleID;
    // A running timer must stop here, or the next fixed step would overwrite the cleared text.
    isPlaying = false;
    if (isCounting)
    {
        HudCountdown::Show(timerText, 0);
    }
    else if (timerText)
    {
        timerText->SetText("");
    }
}

void TimerHudWidget::StartTimer(uint64_t a_zeroTime)
{
    m_zeroTime = a_zeroTime;
    isPlaying = true;
}

void TimerHudWidget::PauseTimer(uint64_t a_pauseTime)
{
    // The zero time is kept, but only a new StartTimer resumes the display.
    isPlaying = false;
    HudCountdown::Show(timerText, isCounting ? HudCountdown::Elapsed(m_zeroTime, a_pauseTime)
                                             : HudCountdown::Remaining(m_zeroTime, a_pauseTime));
}

void TimerHudWidget::FixedUpdate()
{
    if (!isPlaying)
    {
        return;
    }
    uint64_t now = HUDWidgetManager::Instance().ServerTime();
    if (isCounting)
    {
        HudCountdown::Show(timerText, HudCountdown::Elapsed(m_zeroTime, now));
    }
    else
    {
        // Once the zero time has passed, the step returns false and the count-down stops itself;
        // counting up has no such end.
        isPlaying = HudCountdown::StepDown(timerText, m_zeroTime, now);
    }
}

void TimerHudWidget::Describe(engine::Class<TimerHudWidget>& a_class)
{
    a_class.Field("timerText", &TimerHudWidget::timerText)
        .Field("isCounting", &TimerHudWidget::isCounting)
        .Field("styleId", &TimerHudWidget::styleId)
        .Field("isPlaying", &TimerHudWidget::isPlaying);
}

} // namespace morvale
