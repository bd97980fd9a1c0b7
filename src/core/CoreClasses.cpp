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
#include "core/overlays/LoadingPanel.h"
#include "core/overlays/PopUpPanel.h"
#include "core/ui/UIPanel.h"
#include "engine/scene/Class.h"
// Reference fields of the described classes resolve through Object.
#include "engine/scene/Object.h"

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
    Register<AssetRepository, Component>("AssetRepository");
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
}

} // namespace morvale
