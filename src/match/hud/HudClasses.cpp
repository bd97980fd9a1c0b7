/*
 * Makes the widget kinds and HUD widget classes known to the engine by name, each class together
 * with its base.
 */
#include "match/hud/HudClasses.h"

#include "core/ui/UIPanel.h"
#include "match/hud/HUDWidget.h"
#include "match/hud/HUDWidgetPanel.h"
#include "match/hud/QuickViewHudWidget.h"
#include "match/hud/ScoreHudWidget.h"
#include "match/hud/TimerHudWidget.h"
#include "match/hud/WaveHudWidget.h"

namespace morvale
{

void RegisterHudClasses()
{
    using engine::Register;
    // The strings repeat the enumerators' names, so a new kind needs an entry here as well as in
    // the enum.
    engine::RegisterEnum<EHudWidgetType>({{"None", EHudWidgetType::None},
                                          {"QuickDefenseView", EHudWidgetType::QuickDefenseView},
                                          {"QuickAttackView", EHudWidgetType::QuickAttackView},
                                          {"Score", EHudWidgetType::Score},
                                          {"NextWave", EHudWidgetType::NextWave},
                                          {"Timer", EHudWidgetType::Timer}});
    // The panels' base, as the core registers it, for programs that register the match's classes alone.
    Register<UIPanel, engine::Component>("UIPanel");
    // Each base registered here stands above the classes that derive from it, as
    // QuickViewHudWidget does for its defense and attack forms; a new class belongs below its
    // base.
    Register<HUDWidget, engine::Component>("HUDWidget");
    Register<TimerHudWidget, HUDWidget>("TimerHudWidget");
    Register<QuickViewHudWidget, HUDWidget>("QuickViewHudWidget");
    Register<QuickDefenseViewHudWidget, QuickViewHudWidget>("QuickDefenseViewHudWidget");
    Register<QuickAttackViewHudWidget, QuickViewHudWidget>("QuickAttackViewHudWidget");
    // The Item_, Arc_ and Line_ classes are plain components, not widgets, so they have no kind
    // and cannot be put in the widget registry.
    Register<Item_WaveHudWidget, engine::Component>("Item_WaveHudWidget");
    Register<WaveHudWidget, HUDWidget>("WaveHudWidget");
    Register<ScoreHudWidget, HUDWidget>("ScoreHudWidget");
    Register<Arc_ScoreHudWidget, engine::Component>("Arc_ScoreHudWidget");
    Register<ScoreCircleHudWidget, ScoreHudWidget>("ScoreCircleHudWidget");
    Register<Line_ScoreHudWidget, engine::Component>("Line_ScoreHudWidget");
    Register<ScoreLineHudWidget, ScoreHudWidget>("ScoreLineHudWidget");
    Register<HUDWidgetPanel, UIPanel>("HUDWidgetPanel");
}

} // namespace morvale
