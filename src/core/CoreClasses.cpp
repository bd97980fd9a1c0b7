/*
 * Ties the C++ classes and enums of the application core to text names, in one function of
 * independent calls that keeps no state of its own. A call gives a type its name and, where one is
 * given, the base class it is registered under; an enum gets a table from text to enumerator
 * instead. The names are plain strings, separate from the C++ identifiers, so renaming a class in
 * code leaves its registered name as it was. In this list a base that belongs to the core stands
 * ahead of the classes derived from it.
 */
#include "core/CoreClasses.h"

#include "core/Config.h"
#include "core/Root.h"
#include "core/assets/AssetRepository.h"
#include "core/audio/AudioManager.h"
#include "core/audio/SoundData.h"
#include "core/colors/ColorManager.h"
#include "core/loc/LocalizationManager.h"
#include "core/loc/LocalizedText.h"
#include "core/modes/AbstractMode.h"
#include "core/modes/StartMode.h"
#include "core/overlays/FloatingMessage.h"
#include "core/overlays/LoadingPanel.h"
#include "core/overlays/MessagePanel.h"
#include "core/overlays/PopOver.h"
#include "core/overlays/PopUpPanel.h"
#include "core/ui/UIPanel.h"
#include "core/widgets/ButtonExtend.h"
#include "core/widgets/FeedbackPanel.h"
#include "core/widgets/FlexibleGridLayout.h"
#include "core/widgets/GifViewer.h"
#include "core/widgets/InfoCarrousel.h"
#include "core/widgets/ScrollViewEventHandler.h"
#include "core/widgets/SliderValue.h"
#include "core/widgets/SpinningScrollGears.h"
#include "core/widgets/Tab.h"
#include "core/widgets/ToggleExtend.h"
#include "core/widgets/UIRate.h"
#include "engine/scene/Class.h"
// Reference fields of the described classes resolve through Object.
#include "engine/scene/Object.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace morvale
{

void RegisterCoreClasses()
{
    using engine::Component;
    using engine::Register;
    // No base is given here, nor for SoundData, ColorPalette and GifData, so these four are not
    // registered as components.
    Register<Config>("Config");
    Register<Root, Component>("Root");
    Register<KeepAcrossScenes, Component>("KeepAcrossScenes");
    Register<CoreInputModule, Component>("CoreInputModule");
    Register<AbstractState, Component>("AbstractState");
    Register<AbstractMode, Component>("AbstractMode");
    // Registered under AbstractMode, not Component, so the chain of bases runs from StartMode
    // through AbstractMode to Component.
    Register<StartMode, AbstractMode>("StartMode");
    Register<UpdateRequestedState, AbstractState>("UpdateRequestedState");
    Register<UIPanel, Component>("UIPanel");
    Register<LoadingPanel, Component>("LoadingPanel");
    Register<PopUpPanel, Component>("PopUpPanel");
    Register<AssetRepository, Component>("AssetRepository");
    // The text on the left stands for the value on the right, so "French" maps to
    // ELanguage::French. An enumerator added to ELanguage has no text in this table until it gets
    // a pair of its own here.
    engine::RegisterEnum<ELanguage>({{"English", ELanguage::English}, {"French", ELanguage::French}});
    Register<LocalizedText, Component>("LocalizedText");
    engine::RegisterEnum<EAudioType>({{"Music", EAudioType::Music}, {"SoundFX", EAudioType::SoundFX}});
    Register<AudioObject, Component>("AudioObject");
    Register<AudioManager, Component>("AudioManager");
    Register<SoundData>("SoundData");
    engine::RegisterEnum<EOwnership>({{"None", EOwnership::None},
                                      {"Ally", EOwnership::Ally},
                                      {"Enemy", EOwnership::Enemy},
                                      {"Player", EOwnership::Player},
                                      {"Neutral", EOwnership::Neutral}});
    Register<ColorPalette>("ColorPalette");
    Register<ColorManager, Component>("ColorManager");
    Register<MessagePanel, UIPanel>("MessagePanel");
    Register<FloatingMessage, Component>("FloatingMessage");
    Register<PopOver, Component>("PopOver");

    // This class and the next two extend engine widgets, which this function does not register
    // itself. Naming the widget as the base, rather than Component, keeps the link to it.
    Register<ButtonExtend, engine::Button>("ButtonExtend");
    Register<ToggleExtend, engine::Toggle>("ToggleExtend");
    Register<ScrollViewEventHandler, engine::ScrollRect>("ScrollViewEventHandler");
    Register<Tab, Component>("Tab");
    Register<TabGroup, Component>("TabGroup");
    Register<TabGestion, Component>("TabGestion");
    Register<FlexibleGridLayout, Component>("FlexibleGridLayout");
    Register<InfoCarrousel, Component>("InfoCarrousel");
    Register<GifData>("GifData");
    Register<GifViewer, Component>("GifViewer");
    Register<UIRate, Component>("UIRate");
    Register<SliderValue, Component>("SliderValue");
    Register<GearData, Component>("GearData");
    Register<SpinningScrollGears, Component>("SpinningScrollGears");
    Register<FeedbackPanel, UIPanel>("FeedbackPanel");
}

} // namespace morvale
