// The options panel and the shop tab of the booted client.
#include "MainMenuFixture.h"
#include "core/audio/AudioManager.h"
#include "core/colors/ColorManager.h"
#include "core/loc/LocalizationManager.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "menus/mainmenu/MainMenuTabPanel.h"
#include "menus/navbar/NavBarPanel.h"
#include "menus/options/OptionsPanel.h"
#include "menus/shop/ShopTabState.h"

namespace morvale::testing
{
namespace
{

// Compares the controls of the options panel with the values held by the managers, then follows
// the nav bar to the shop and back. Choices are made by real taps: Choose() opens a dropdown and
// taps an item, and the effect is read from the managers and the dropdown texts. The stored values
// are set before the panel is opened, since the test is about what it shows when displayed. The
// localization manager is shared by the whole process, so listeners and the language have to be
// put back.
class OptionsTest : public MainMenuFixture
{
protected:
    // The listener captures a local counter of the test by reference, while the manager lives on.
    // Removing it by owner here, before the base fixture is destroyed, keeps a later language
    // change from calling it.
    ~OptionsTest() override { LocalizationManager::Instance().OnLanguageChange.RemoveAll(this); }

    static OptionsPanel& Options() { return Panel<OptionsPanel>("OptionsPanel"); }
    void OpenOptions()
    {
        Tap(Find(Panel<MainMenuTabPanel>("MainMenuTabPanel"), "Card/Options"));
        ASSERT_TRUE(Options().isDisplay());
    }
    // The list has to be open before an item can be tapped, hence the check between the two taps.
    // Positions count from 0, and at() throws for one outside the list.
    void Choose(engine::Dropdown& a_dropdown, int a_position)
    {
        Tap(a_dropdown.GetObject());
        ASSERT_TRUE(a_dropdown.IsShown());
        Tap(*a_dropdown.Items().at(static_cast<size_t>(a_position)));
    }
    static std::vector<std::string> Texts(const engine::Dropdown& a_dropdown)
    {
        std::vector<std::string> texts;
        for (const engine::DropdownOption& option : a_dropdown.options)
            texts.push_back(option.text);
        return texts;
    }
};

TEST_F(OptionsTest, TheControlsShowTheStoredChoicesAndTheDropdownsFollowTheLanguage)
{
    Boot();
    AudioManager& audio = *Core::Instance().audioManager;
    // The three volumes differ, so a slider tied to the wrong one would show up in the comparisons
    // below.
    audio.SetGeneralVolume(0.4f);
    audio.SetTypeVolume(0.3f, EAudioType::Music);
    audio.SetTypeVolume(0.9f, EAudioType::SoundFX);
    ASSERT_TRUE(Core::Instance().colorManager->SetColorPalette(1));
    int loads = 0;
    LocalizationManager::Instance().OnLanguageChange.AddLambda(this, [&loads] { ++loads; });

    OpenOptions();
    OptionsPanel& options = Options();
    // Exact equality is meant: the slider has to show the stored float without rounding or
    // rescaling it.
    EXPECT_EQ(options.generalVolumeSlider->Value(), 0.4f);
    EXPECT_EQ(options.musicVolumeSlider->Value(), 0.3f);
    EXPECT_EQ(options.soundVolumeSlider->Value(), 0.9f);
    EXPECT_EQ(options.languageDropdown->Value(), 0);
    EXPECT_EQ(Texts(*options.languageDropdown), (std::vector<std::string>{"English", "French"}));
    EXPECT_EQ(options.colorblindDropdown->Value(), 1);
    EXPECT_EQ(Texts(*options.colorblindDropdown),
              (std::vector<std::string>{"Frontier", "Blue and orange (red-green colour blindness)",
                                        "High contrast (blue-yellow colour blindness)"}));
    EXPECT_EQ(audio.generalVolume, 0.4f) << "showing the stored value sets nothing else";

    Choose(*options.languageDropdown, 0);
    EXPECT_EQ(loads, 0) << "the language in use is not loaded again";

    Choose(*options.languageDropdown, 1);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(LocalizationManager::Instance().currentLanguage, ELanguage::French);
    EXPECT_EQ(Texts(*options.colorblindDropdown),
              (std::vector<std::string>{"Frontière", "Bleu et orange (daltonisme rouge-vert)",
                                        "Contraste élevé (daltonisme bleu-jaune)"}));
    // The language change replaces the texts, but the choice is an index. Index 1 named "Blue and
    // orange" before and names "Bleu et orange" now, so the palette is the same.
    EXPECT_EQ(options.colorblindDropdown->Value(), 1) << "the chosen palette keeps its place";
    EXPECT_EQ(options.colorblindDropdown->captionText->text, "Bleu et orange (daltonisme rouge-vert)");
    EXPECT_EQ(options.languageDropdown->captionText->text, "Français");
    EXPECT_EQ(Text(options, "Box/Header/Title"), "Options");
    EXPECT_EQ(Text(options, "Box/Body/MusicCaption"), "Musique");

    // Out of the list, the colour manager refuses the position.
    options.SetColorPalette(3);
    // The three palettes have positions 0 to 2, so 3 is the first one outside, and the earlier
    // choice of 1 stays.
    EXPECT_EQ(Core::Instance().colorManager->selectedPaletteId, 1);

    Tap(Find(options, "Box/Body/Close"));
    EXPECT_FALSE(options.isDisplay());
    // The language is loaded through the manager because the panel is already closed. The French
    // text left in option 0 shows that the panel did not react, and the load also puts the shared
    // manager back to English.
    LocalizationManager::Instance().LoadLanguage("Loc", ELanguage::English);
    EXPECT_EQ(options.colorblindDropdown->options.at(0).text, "Frontière") << "a hidden panel no longer follows";
}

TEST_F(OptionsTest, TheShopTabShowsItsScreenAndLightsItsTabAndPlayComesBack)
{
    Boot();
    NavBarPanel& bar = Panel<NavBarPanel>("NavBarPanel");
    // The same bar reference serves for the whole test: the bar stays displayed while the panels
    // under it change.
    Tap(Find(bar, "Shop"));
    const ModeManager& modes = *Core::Instance().modeManager;
    ASSERT_NE(dynamic_cast<ShopTabState*>(modes.CurrentState()), nullptr);
    EXPECT_TRUE(Panel<ShopTabPanel>("ShopTabPanel").isDisplay());
    EXPECT_FALSE(Panel<MainMenuTabPanel>("MainMenuTabPanel").isDisplay());
    EXPECT_TRUE(bar.isDisplay());
    EXPECT_TRUE(bar.shopSelectionImage->ActiveSelf());
    EXPECT_FALSE(bar.mainMenuSelectionImage->ActiveSelf());
    EXPECT_EQ(Text(Panel<ShopTabPanel>("ShopTabPanel"), "Sheet/Header/Title"), "General store");

    // The way back has to undo both effects of the first tap: the shop panel is hidden and the
    // highlight moves to the main menu's image.
    Tap(Find(bar, "Play"));
    EXPECT_NE(MainMenu(), nullptr);
    EXPECT_FALSE(Panel<ShopTabPanel>("ShopTabPanel").isDisplay());
    EXPECT_TRUE(bar.mainMenuSelectionImage->ActiveSelf());
    EXPECT_FALSE(bar.shopSelectionImage->ActiveSelf());
}

} // namespace
} // namespace morvale::testing
