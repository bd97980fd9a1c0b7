#pragma once

#include "core/ui/UIPanel.h"

namespace engine
{
class Dropdown;
class Slider;
} // namespace engine

namespace morvale
{

/// The options: the general, music and sound-effect volumes, the language and the team colour palette (two of them
/// for colour-blind players). The controls' changes are bound to the setters, and the audio, language and colour
/// managers keep each choice in the settings store.
class OptionsPanel : public UIPanel
{
public:
    static constexpr const char* PANEL_NAME = "OptionsPanel";
    static constexpr const char* LOC_RESOURCE = "Loc";

    engine::Ref<engine::Slider> generalVolumeSlider;
    engine::Ref<engine::Slider> musicVolumeSlider;
    engine::Ref<engine::Slider> soundVolumeSlider;
    /// One option per language, in the order of ELanguage.
    engine::Ref<engine::Dropdown> languageDropdown;
    /// One option per palette, filled at run time.
    engine::Ref<engine::Dropdown> colorblindDropdown;

    /// Sets every control to the stored choice and follows language changes while shown.
    void OnDisplay() override;
    void OnHide() override;

    /// Refills the palette names in the current language, keeping the chosen position; the language names too.
    void UpdateColorblindDropdown();

    void SetGeneralVolume(float a_volume);
    void SetMusicVolume(float a_volume);
    void SetSoundVolume(float a_volume);
    /// Loads that language unless it is the current one.
    void SetLanguage(int a_position);
    void SetColorPalette(int a_position);
    void ClosePanel();
    void DisplayAccount();

    static void Describe(engine::Class<OptionsPanel>& a_class);

private:
    void UpdateLanguageDropdown();
};

} // namespace morvale
