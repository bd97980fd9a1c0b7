#pragma once

#include "match/hud/HUDWidget.h"

#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"

#include <cstdint>

namespace morvale
{

/// The match timer: counts up from, or down to, a zero time the server gives, in minutes and seconds.
class TimerHudWidget : public HUDWidget
{
public:
    engine::Ref<engine::Label> timerText;
    /// True counts up from the zero time, false counts down to it.
    bool isCounting = false;
    /// The style number the server sends; kept for the templates.
    uint64_t styleId = 0;
    bool isPlaying = false;

    EHudWidgetType type() const override { return EHudWidgetType::Timer; }

    /// Stops the display: 00:00 when counting up, an empty text when counting down.
    void Init(bool a_isCounting, uint8_t a_styleID);
    /// a_zeroTime in server milliseconds; the text follows at the next fixed step.
    void StartTimer(uint64_t a_zeroTime);
    /// Freezes the text at what it would show at server time a_pauseTime.
    void PauseTimer(uint64_t a_pauseTime);
    uint64_t zeroTime() const { return m_zeroTime; }

    void FixedUpdate() override;

    static void Describe(engine::Class<TimerHudWidget>& a_class);

private:
    uint64_t m_zeroTime = 0;
};

} // namespace morvale
