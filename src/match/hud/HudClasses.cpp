#include "match/hud/HudClasses.h"

#include "match/hud/HUDWidget.h"
#include "match/hud/TimerHudWidget.h"

namespace morvale
{

void RegisterHudClasses()
{
    using engine::Register;
    engine::RegisterEnum<EHudWidgetType>({{"None", EHudWidgetType::None},
                                          {"QuickDefenseView", EHudWidgetType::QuickDefenseView},
                                          {"QuickAttackView", EHudWidgetType::QuickAttackView},
                                          {"Score", EHudWidgetType::Score},
                                          {"NextWave", EHudWidgetType::NextWave},
                                          {"Timer", EHudWidgetType::Timer}});
    Register<HUDWidget, engine::Component>("HUDWidget");
    Register<TimerHudWidget, HUDWidget>("TimerHudWidget");
}

} // namespace morvale
