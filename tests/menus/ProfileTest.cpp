// The profile editor and the account pop-up of the booted client, over the real stand-in web API; and the whole
// profile and options surviving a restart of the client.
#include "MainMenuFixture.h"
#include "core/assets/AssetLoader.h"
#include "core/audio/AudioManager.h"
#include "core/colors/ColorManager.h"
#include "core/loc/LocalizationManager.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "match/PlayerManager.h"
#include "menus/mainmenu/MainMenuTabPanel.h"
#include "menus/navbar/NavBarPanel.h"
#include "menus/options/OptionsPanel.h"
#include "menus/profile/AccountPopupPanel.h"
#include "menus/profile/AvatarItems.h"
#include "menus/profile/PlayerEditPopupPanel.h"
#include "net/ApiManager.h"

namespace morvale::testing
{
namespace
{

// Edits the player's profile through the editor and checks three places: the web API's account,
// the profile stored by the client and the panels that show it. A tap on an item changes only a
// pending choice; Save sends the requests, and the stored profile changes with the answer. Tests
// therefore call AwaitAnswers() after TapSave() and before they compare results. The last test
// destroys the client and boots it again on the same backend and folder, to see which choices come
// back.
class ProfileTest : public MainMenuFixture
{
protected:
    static PlayerEditPopupPanel& Editor() { return Panel<PlayerEditPopupPanel>("PlayerEditPopupPanel"); }
    static PlayerManager& Player() { return *Core::Instance().playerManager; }
    // Returns a copy as the web API holds it at this moment, so it has to be called again after
    // each save. The player's account must already exist there.
    backend::Account Account() { return *m_backend->State().FindAccount(Player().playerGuid()); }

    /// Opens the editor by the main menu's avatar.
    void OpenEditor()
    {
        Tap(Find(Panel<MainMenuTabPanel>("MainMenuTabPanel"), "Card/Avatar"));
        ASSERT_TRUE(Editor().isDisplay());
    }
    void TapSave() { Tap(Find(Editor(), "Box/Body/Save")); }

    /// Runs until neither profile request of the web API is under way.
    void AwaitAnswers()
    {
        // One save can start no request, one or both, so both are watched. If nothing was sent,
        // the condition already holds, and Settle() still runs.
        const ApiManager& api = *Core::Instance().apiManager;
        EXPECT_TRUE(RunUntil(
            [&]
            {
                return !api.IsRequestRunning(ApiManager::EApiRequest::NicknameUpdate) &&
                       !api.IsRequestRunning(ApiManager::EApiRequest::AvatarUpdate);
            }));
        Settle();
    }

    /// Makes the web API's record of the account differ from what the client stores, so that any request the editor
    /// sends shows in it.
    void MarkBackendAccount()
    {
        // Only the backend's record changes and the client keeps its own profile. A field that
        // still reads "untouched" after a save was therefore not sent.
        m_backend->State().UpdateAccount(Player().playerGuid(),
                                         [](backend::Account& a_account)
                                         {
                                             a_account.nickname = "untouched";
                                             a_account.avatarPortrait = "untouched";
                                             a_account.avatarFrame = "untouched";
                                         });
    }

    // The press and the release get a step each, so the client handles them in separate frames.
    void TapAt(engine::Vec2 a_at)
    {
        engine::Input& input = m_client->GetEngine().GetInput();
        input.Inject(engine::PointerEvent{0, engine::EPointerPhase::Down, a_at});
        m_client->Step(FRAME);
        input.Inject(engine::PointerEvent{0, engine::EPointerPhase::Up, a_at});
        m_client->Step(FRAME);
    }
    /// A press at a fraction of the slider's width.
    void TapSlider(const engine::Slider& a_slider, float a_fraction)
    {
        // The position is taken along the slider's box at half its height: for a box from x 100 to
        // 300, a fraction of 0.25 presses at x 150.
        const engine::Box box = dynamic_cast<const engine::RectTransform&>(a_slider.GetTransform()).WorldBox();
        TapAt({box.min.x + (box.max.x - box.min.x) * a_fraction, (box.min.y + box.max.y) / 2});
    }
    void Choose(engine::Dropdown& a_dropdown, int a_position)
    {
        Tap(a_dropdown.GetObject());
        ASSERT_TRUE(a_dropdown.IsShown());
        Tap(*a_dropdown.Items().at(static_cast<size_t>(a_position)));
    }
};

TEST_F(ProfileTest, SavingSendsOnlyWhatChangedAndTheStoredProfileFollowsTheWebApisAnswer)
{
    Boot();
    // With an argument playerName() stores the name, and without one it reads it.
    Player().playerName("Calamity");
    MarkBackendAccount();

    // Nothing changed: nothing is sent, and the editor closes.
    OpenEditor();
    EXPECT_EQ(Editor().nameInputField->Text(), "Calamity");
    TapSave();
    EXPECT_FALSE(Editor().isDisplay());
    AwaitAnswers();
    EXPECT_EQ(Account().nickname, "untouched");
    EXPECT_EQ(Account().avatarPortrait, "untouched");

    // Only the frame: one avatar request carrying both names, the portrait's unchanged.
    OpenEditor();
    Tap(Editor().avatarFrameItemList.at(3)->GetObject());
    EXPECT_EQ(Player().playerAvatarFrame(), "Frame_Normal") << "the stored profile waits for the answer";
    TapSave();
    AwaitAnswers();
    // The portrait was not tapped, yet its record goes from "untouched" to the stored name,
    // because the avatar request carries portrait and frame together. The nickname goes by its own
    // request, which was not sent.
    EXPECT_EQ(Account().nickname, "untouched");
    EXPECT_EQ(Account().avatarPortrait, "Portrait_Farmer_Stun");
    EXPECT_EQ(Account().avatarFrame, "Frame_Cactus");
    EXPECT_EQ(Player().playerAvatarFrame(), "Frame_Cactus");

    // The nickname, with accents and markup, and the portrait: two requests.
    OpenEditor();
    Tap(Find(Editor(), "Box/Body/Name"));
    // The tap puts the cursor in the field and typing adds to what is there, so "Calamity" becomes
    // "Calamity<b>Zoé</b>". The tags must arrive as plain characters and the accent unchanged.
    Type("<b>Zoé</b>");
    Tap(Editor().avatarPortraitItemList.at(4)->GetObject());
    TapSave();
    AwaitAnswers();
    EXPECT_EQ(Account().nickname, "Calamity<b>Zoé</b>");
    EXPECT_EQ(Account().avatarPortrait, "Portrait_Engineer");
    EXPECT_EQ(Account().avatarFrame, "Frame_Cactus");
    EXPECT_EQ(Player().playerName(), "Calamity<b>Zoé</b>");
    EXPECT_EQ(Text(Panel<MainMenuTabPanel>("MainMenuTabPanel"), "Card/Name"), "Calamity<b>Zoé</b>");
    // The asset is fetched by name to get the expected sprite, so the check covers the picture on
    // the main menu and not just the stored name.
    const auto engineer =
        Core::Instance().assetLoader->GetAssetFromBundle<AvatarPortrait>("Portrait_Engineer", "scriptableobjects");
    EXPECT_EQ(Panel<MainMenuTabPanel>("MainMenuTabPanel").playerAvatarPortrait->sprite, engineer->portrait);

    // An emptied nickname is sent as it is.
    OpenEditor();
    // The text is set directly because typing would only add to the old name.
    Editor().nameInputField->SetText("");
    TapSave();
    AwaitAnswers();
    // The empty name must replace the old one on both sides: it counts as a change, and neither
    // the client nor the web API puts another name in its place.
    EXPECT_EQ(Account().nickname, "");
    EXPECT_EQ(Player().playerName(), "");
}

TEST_F(ProfileTest, TheItemsAreMadeOnceAndEachDisplayDropsTheChoiceLeftUnsaved)
{
    Boot();
    OpenEditor();
    PlayerEditPopupPanel& editor = Editor();
    ASSERT_EQ(editor.avatarPortraitItemList.size(), 5u);
    ASSERT_EQ(editor.avatarFrameItemList.size(), 5u);
    // This reference is used again after the editor has been closed and reopened, which relies on
    // the items being kept.
    AvatarPortraitItem& miner = *editor.avatarPortraitItemList[2];
    EXPECT_EQ(miner.dataName, "Portrait_Miner");
    EXPECT_TRUE(editor.avatarPortraitItemList[0]->selection->ActiveSelf()) << "the stored portrait is marked";

    Tap(miner.GetObject());
    // The tap changes the pending name, the preview and the mark, and the mark leaves the item
    // that had it.
    EXPECT_EQ(editor.newPortraitName, "Portrait_Miner");
    EXPECT_EQ(editor.playerPortrait->sprite, miner.data->portrait) << "the preview shows the pending choice";
    EXPECT_TRUE(miner.selection->ActiveSelf());
    EXPECT_FALSE(editor.avatarPortraitItemList[0]->selection->ActiveSelf());
    Tap(Find(editor, "Box/Body/Cancel"));
    EXPECT_FALSE(editor.isDisplay());

    // The items sit beside their template under one parent, so new ones would raise its child
    // count. The template itself is counted both times and makes no difference.
    const engine::Object* row = editor.avatarPortraitItemTemplate->GetObject().Parent();
    const size_t children = row->GetTransform().Children().size();
    OpenEditor();
    EXPECT_EQ(row->GetTransform().Children().size(), children) << "no item was made again";
    // Displaying the editor again sets the pending name back to the stored portrait, and the
    // preview and the marks follow.
    EXPECT_EQ(editor.newPortraitName, "Portrait_Farmer_Stun");
    EXPECT_EQ(editor.playerPortrait->sprite, editor.avatarPortraitItemList[0]->data->portrait);
    EXPECT_FALSE(miner.selection->ActiveSelf());
    // Saving now would send "Portrait_Miner" if the cancelled choice had survived.
    TapSave();
    AwaitAnswers();
    EXPECT_EQ(Player().playerAvatarPortrait(), "Portrait_Farmer_Stun");
}

TEST_F(ProfileTest, ANameTheBundleLacksIsNotOffered)
{
    Boot();
    PlayerEditPopupPanel& editor = Editor();
    // The lists have to be replaced before the first display, because the items are made then and
    // not again. The unknown name in the middle is skipped without leaving a gap: three names give
    // two items, and "Portrait_Rider" moves from index 2 to index 1.
    editor.TEMP_portraits = {"Portrait_Miner", "Portrait_Nobody", "Portrait_Rider"};
    editor.TEMP_frames = {};
    OpenEditor();
    ASSERT_EQ(editor.avatarPortraitItemList.size(), 2u);
    EXPECT_EQ(editor.avatarPortraitItemList[0]->dataName, "Portrait_Miner");
    EXPECT_EQ(editor.avatarPortraitItemList[1]->dataName, "Portrait_Rider");
    EXPECT_NE(editor.avatarPortraitItemList[1]->image->sprite, nullptr);
    EXPECT_TRUE(editor.avatarFrameItemList.empty()) << "an empty list makes no item";
    // The preview comes from the stored profile and not from the items, so it needs no entry in
    // the list.
    EXPECT_TRUE(editor.playerFrame->sprite != nullptr) << "the stored frame is still previewed";
}

TEST_F(ProfileTest, TheAccountPopupShowsThisDevicesRowAndTheProfileAndOpensTheEditor)
{
    Boot();
    Player().playerName("Doc");
    Tap(Find(Panel<MainMenuTabPanel>("MainMenuTabPanel"), "Card/Options"));
    Tap(Find(Panel<OptionsPanel>("OptionsPanel"), "Box/Body/Account"));
    AccountPopupPanel& account = Panel<AccountPopupPanel>("AccountPopupPanel");
    ASSERT_TRUE(account.isDisplay());
    // Only one of the two device rows may be shown, and for this client it is the Android one.
    EXPECT_TRUE(account.androidButton->ActiveSelf());
    EXPECT_FALSE(account.iosButton->ActiveSelf());
    EXPECT_EQ(account.profilName->text, "Doc");
    EXPECT_EQ(account.profilPic->sprite, Player().GetAvatarPortrait()->portrait);

    // The editor opens while the pop-up stays displayed, so the name in the pop-up has to change
    // without a new display.
    Tap(Find(account, "Box/Body/Edit"));
    EXPECT_TRUE(Editor().isDisplay());
    Tap(Find(Editor(), "Box/Body/Name"));
    Type("!");
    TapSave();
    AwaitAnswers();
    EXPECT_EQ(account.profilName->text, "Doc!") << "the pop-up follows the accepted nickname";
    Tap(Find(account, "Box/Body/Close"));
    EXPECT_FALSE(account.isDisplay());
}

TEST_F(ProfileTest, NicknameAvatarVolumesLanguageAndPaletteSurviveARestart)
{
    Boot();
    OpenEditor();
    Tap(Find(Editor(), "Box/Body/Name"));
    // Typing adds to the field's text, so ending up with just "Ringo" also shows that a new
    // profile starts with an empty name.
    Type("Ringo");
    Tap(Editor().avatarPortraitItemList.at(3)->GetObject());
    Tap(Editor().avatarFrameItemList.at(4)->GetObject());
    TapSave();
    AwaitAnswers();

    Tap(Find(Panel<MainMenuTabPanel>("MainMenuTabPanel"), "Card/Options"));
    OptionsPanel& options = Panel<OptionsPanel>("OptionsPanel");
    ASSERT_TRUE(options.isDisplay());
    TapSlider(*options.generalVolumeSlider, 0.25f);
    // A press on the left edge has to give exactly 0, so a muted volume is among the values that
    // must survive the restart and not be taken for a missing one.
    TapSlider(*options.musicVolumeSlider, 0.0f);
    TapSlider(*options.soundVolumeSlider, 0.75f);
    Choose(*options.colorblindDropdown, 2);
    Choose(*options.languageDropdown, 1);
    Tap(Find(options, "Box/Body/Close"));
    // A tap lands only near the wanted fraction, hence the tolerance of 0.05. The value really set
    // is kept, so that the check after the restart can be exact.
    const float general = Core::Instance().audioManager->generalVolume;
    EXPECT_NEAR(general, 0.25f, 0.05f);
    EXPECT_EQ(Core::Instance().audioManager->GetTypeVolume(EAudioType::Music), 0.0f);
    const float sound = Core::Instance().audioManager->GetTypeVolume(EAudioType::SoundFX);
    EXPECT_NEAR(sound, 0.75f, 0.05f);
    EXPECT_EQ(Account().nickname, "Ringo");

    // The backend and the folder outlive the client, so the second Boot() acts as a restart on the
    // same device. Panels are looked up anew afterwards, as the earlier references belong to the
    // destroyed client.
    m_client.reset();
    // The language lives in a process-wide table: forget it, so that only the settings can bring it back.
    LocalizationManager::Instance().currentLanguage = ELanguage::English;
    // Resetting the language alone would leave the French texts in the table, and the label
    // checked below could come from them.
    LocalizationManager::Instance().keys.clear();
    Boot();

    EXPECT_EQ(Player().playerName(), "Ringo");
    EXPECT_EQ(Text(Panel<MainMenuTabPanel>("MainMenuTabPanel"), "Card/Name"), "Ringo");
    // Rider is the portrait at index 3 and Outlaw the frame at index 4, the two items tapped
    // before the restart.
    EXPECT_EQ(Player().playerAvatarPortrait(), "Portrait_Rider");
    EXPECT_EQ(Player().playerAvatarFrame(), "Frame_Outlaw");
    EXPECT_EQ(Panel<MainMenuTabPanel>("MainMenuTabPanel").playerAvatarFrame->sprite, Player().GetAvatarFrame()->frame);
    EXPECT_EQ(Core::Instance().audioManager->generalVolume, general);
    EXPECT_EQ(Core::Instance().audioManager->GetTypeVolume(EAudioType::Music), 0.0f);
    EXPECT_EQ(Core::Instance().audioManager->GetTypeVolume(EAudioType::SoundFX), sound);
    EXPECT_EQ(LocalizationManager::Instance().currentLanguage, ELanguage::French);
    // The translated label shows that the French texts were loaded again, which the language value
    // alone would not prove.
    EXPECT_EQ(Text(Panel<NavBarPanel>("NavBarPanel"), "Play/Label"), "Jouer");
    EXPECT_EQ(Core::Instance().colorManager->selectedPaletteId, 2);

    Tap(Find(Panel<MainMenuTabPanel>("MainMenuTabPanel"), "Card/Options"));
    OptionsPanel& shown = Panel<OptionsPanel>("OptionsPanel");
    // The managers were checked above; these lines check that the new panel takes its controls
    // from the restored values.
    EXPECT_EQ(shown.generalVolumeSlider->Value(), general);
    EXPECT_EQ(shown.languageDropdown->Value(), 1);
    EXPECT_EQ(shown.colorblindDropdown->Value(), 2);
    EXPECT_EQ(shown.colorblindDropdown->options.at(2).text, "Contraste élevé (daltonisme bleu-jaune)");
}

} // namespace
} // namespace morvale::testing
