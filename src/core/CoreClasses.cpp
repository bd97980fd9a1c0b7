#include "core/CoreClasses.h"

#include "core/Config.h"
#include "core/Root.h"
#include "core/modes/AbstractMode.h"
#include "core/modes/StartMode.h"
#include "core/overlays/LoadingPanel.h"
#include "core/overlays/PopUpPanel.h"
#include "core/ui/UIPanel.h"
#include "engine/scene/Class.h"

namespace morvale
{

void RegisterCoreClasses()
{
    using engine::Component;
    using engine::Register;
    Register<Config>("Config");
    Register<Root, Component>("Root");
    Register<KeepAcrossScenes, Component>("KeepAcrossScenes");
    Register<CoreInputModule, Component>("CoreInputModule");
    Register<AbstractState, Component>("AbstractState");
    Register<AbstractMode, Component>("AbstractMode");
    Register<StartMode, AbstractMode>("StartMode");
    Register<UpdateRequestedState, AbstractState>("UpdateRequestedState");
    Register<UIPanel, Component>("UIPanel");
    Register<LoadingPanel, Component>("LoadingPanel");
    Register<PopUpPanel, Component>("PopUpPanel");
}

} // namespace morvale
