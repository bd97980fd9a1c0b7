/*
 * Connects the option controls to the audio, language and colour managers, which hold the actual
 * values. Displaying the panel fills the dropdowns, copies the managers' values into the controls
 * and subscribes to language changes; hiding it unsubscribes. In the other direction, each setter
 * passes a control's new value straight to its manager, so the panel keeps no copy of a choice.
 * Dropdown positions serve directly as language values and palette ids, which is why the options
 * must stay in the managers' order.
 */
#include "menus/options/OptionsPanel.h"

#include "core/Core.h"
#include "core/audio/AudioManager.h"
#include "core/colors/ColorManager.h"
#include "core/loc/LocalizationManager.h"
#include "core/ui/UIManager.h"
#include "engine/scene/Object.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "menus/profile/AccountPopupPanel.h"

#include <array>

namespace morvale
{

namespace
{

/// The language names by ELanguage value.
constexpr std::array<const char*, 2> LANGUAGE_KEYS{"Options_Language_English", "Options_Language_French"};

/// A key's text, or the name itself when the table has no such key, so that a palette named in plain words shows.
std::string LocOrName(const std::string& a_key)
{
    // GetLoc reports a missing key by returning NO_KEY, so the result is compared with that marker
    // and not tested for emptiness.
    std::string text = LocalizationManager::Instance().GetLoc(a_key);
    return text == LocalizationManager::NO_KEY ? a_key : text;
}

// Replaces the options but leaves the dropdown's value alone, so the chosen position survives a
// change of language. The final refresh makes the visible caption follow the new text at that
// position.
void SetTexts(engine::Dropdown& a_dropdown, const std::vector<std::string>& a_texts)
{
    a_dropdown.options.clear();
    for (const std::string& text : a_texts)
        a_dropdown.options.push_back(engine::DropdownOption{text, nullptr});
    a_dropdown.RefreshShownValue();
}

void SetSlider(const engine::Ref<engine::Slider>& a_slider, float a_value)
{
    if (engine::Slider* slider = a_slider.Get())
        slider->SetValue(a_value);
}

} // namespace

void OptionsPanel::Describe(engine::Class<OptionsPanel>& a_class)
{
    a_class.Field("generalVolumeSlider", &OptionsPanel::generalVolumeSlider)
        .Field("musicVolumeSlider", &OptionsPanel::musicVolumeSlider)
        .Field("soundVolumeSlider", &OptionsPanel::soundVolumeSlider)
        .Field("languageDropdown", &OptionsPanel::languageDropdown)
        .Field("colorblindDropdown", &OptionsPanel::colorblindDropdown)
        .Operation("SetGeneralVolume", &OptionsPanel::SetGeneralVolume)
        .Operation("SetMusicVolume", &OptionsPanel::SetMusicVolume)
        .Operation("SetSoundVolume", &OptionsPanel::SetSoundVolume)
        .Operation("SetLanguage", &OptionsPanel::SetLanguage)
        .Operation("SetColorPalette", &OptionsPanel::SetColorPalette)
        .Operation("ClosePanel", &OptionsPanel::ClosePanel)
        .Operation("DisplayAccount", &OptionsPanel::DisplayAccount);
}

void OptionsPanel::OnDisplay()
{
    UIPanel::OnDisplay();
    // The options are filled before any value is set, so the positions chosen below refer to
    // entries already in the lists. This call fills the language dropdown as well.
    UpdateColorblindDropdown();
    // Without an audio manager the three sliders keep the positions they had.
    if (const AudioManager* audio = Core::Instance().audioManager.Get())
    {
        SetSlider(generalVolumeSlider, audio->generalVolume);
        SetSlider(musicVolumeSlider, audio->GetTypeVolume(EAudioType::Music));
        SetSlider(soundVolumeSlider, audio->GetTypeVolume(EAudioType::SoundFX));
    }
    if (engine::Dropdown* language = languageDropdown.Get())
        language->SetValue(static_cast<int>(LocalizationManager::Instance().currentLanguage));
    if (engine::Dropdown* palette = colorblindDropdown.Get(); palette && Core::Instance().colorManager)
        palette->SetValue(Core::Instance().colorManager->selectedPaletteId);
    // OnHide removes this same object and method pair. The two must stay matched, or a hidden
    // panel would go on refilling its lists.
    LocalizationManager::Instance().OnLanguageChange.Add(this, &OptionsPanel::UpdateColorblindDropdown);
}

void OptionsPanel::OnHide()
{
    UIPanel::OnHide();
    LocalizationManager::Instance().OnLanguageChange.Remove(this, &OptionsPanel::UpdateColorblindDropdown);
}

void OptionsPanel::UpdateColorblindDropdown()
{
    // Done ahead of the early return below, so the language names are refreshed even when the
    // palette dropdown or the colour manager is absent.
    UpdateLanguageDropdown();
    engine::Dropdown* dropdown = colorblindDropdown.Get();
    const ColorManager* colors = Core::Instance().colorManager.Get();
    if (!dropdown || !colors)
        return;
    std::vector<std::string> names;
    // A null palette gets an empty name instead of being skipped, because an option's position is
    // the palette's id. With palettes A, null and B, B stays at position 2; skipping the null
    // would move it to 1 and select the wrong palette.
    for (const std::shared_ptr<ColorPalette>& palette : colors->palettes)
        names.push_back(palette ? LocOrName(palette->paletteName) : std::string());
    SetTexts(*dropdown, names);
}

void OptionsPanel::UpdateLanguageDropdown()
{
    engine::Dropdown* dropdown = languageDropdown.Get();
    if (!dropdown)
        return;
    std::vector<std::string> names;
    names.reserve(LANGUAGE_KEYS.size());
    for (const char* key : LANGUAGE_KEYS)
        names.push_back(LocOrName(key));
    SetTexts(*dropdown, names);
}

void OptionsPanel::SetGeneralVolume(float a_volume)
{
    if (AudioManager* audio = Core::Instance().audioManager.Get())
        audio->SetGeneralVolume(a_volume);
}

void OptionsPanel::SetMusicVolume(float a_volume)
{
    if (AudioManager* audio = Core::Instance().audioManager.Get())
        audio->SetTypeVolume(a_volume, EAudioType::Music);
}

void OptionsPanel::SetSoundVolume(float a_volume)
{
    if (AudioManager* audio = Core::Instance().audioManager.Get())
        audio->SetTypeVolume(a_volume, EAudioType::SoundFX);
}

// The position is checked against the name table before it becomes an ELanguage. With two names, 0
// and 1 pass, while -1 and 2 return without a change. A language added to the enum therefore needs
// its name here, at the same index, before it can be chosen.
void OptionsPanel::SetLanguage(int a_position)
{
    if (a_position < 0 || a_position >= static_cast<int>(LANGUAGE_KEYS.size()))
        return;
    LocalizationManager& loc = LocalizationManager::Instance();
    const auto language = static_cast<ELanguage>(a_position);
    if (language != loc.currentLanguage)
        loc.LoadLanguage(LOC_RESOURCE, language);
}

// The position is passed on as the palette id without conversion, relying on
// UpdateColorblindDropdown adding one option per entry of the palette list, in order.
void OptionsPanel::SetColorPalette(int a_position)
{
    if (ColorManager* colors = Core::Instance().colorManager.Get())
        colors->SetColorPalette(a_position);
}

void OptionsPanel::ClosePanel()
{
    Core::Instance().uiManager->HidePanel(PANEL_NAME);
}

void OptionsPanel::DisplayAccount()
{
    Core::Instance().uiManager->DisplayPanel(AccountPopupPanel::PANEL_NAME);
}

} // namespace morvale
