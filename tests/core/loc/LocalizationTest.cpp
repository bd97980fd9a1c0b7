/*
 * Checks that texts are looked up by key or by ID in the language loaded last, and that labels
 * follow a change of language. The fixture writes a small table and a faulty one; each test packs
 * the content, and those that look up texts load a language first. Other tests feed bad tables to
 * the parser and check that a failed load keeps the old texts. The last test runs the shipped
 * table through the same path.
 */
#include "ContentPath.h"
#include "core/ContentWorld.h"
#include "core/loc/LocalizationManager.h"
#include "core/loc/LocalizedText.h"
#include "engine/ui/Label.h"

#include <gtest/gtest.h>

namespace morvale
{
namespace
{

// The IDs jump from 2 to 40, so a look-up that took an ID for a row position would be caught.
constexpr std::string_view TABLE = R"({"Keys": [
{"ID": 1, "Key": "Menu_Play", "en_US": "Play", "fr_FR": "Jouer"},
{"ID": 2, "Key": "Menu_Quit", "en_US": "Quit", "fr_FR": "Quitter"},
{"ID": 40, "Key": "Match_Victory", "en_US": "Victory!", "fr_FR": "Victoire !"}
]})";

class LocalizationTest : public testing::ContentWorld
{
protected:
    // Both files are written before any test body runs, so a test can still add or replace files
    // before its own Pack(). "Broken" repeats the key "A" under two IDs.
    LocalizationTest()
    {
        Write("resources/Loc.txt", TABLE);
        Write("resources/Broken.txt", R"({"Keys": [{"ID": 1, "Key": "A", "en_US": "a", "fr_FR": "a"},
                                                   {"ID": 2, "Key": "A", "en_US": "b", "fr_FR": "b"}]})");
    }

    LocalizationManager& m_localization = LocalizationManager::Instance();
};

TEST_F(LocalizationTest, EachLanguageReplacesEveryTextAndIsStored)
{
    Pack();
    int changes = 0;
    m_localization.OnLanguageChange.AddLambda(this, [&changes] { ++changes; });

    m_localization.LoadLanguage("Loc", ELanguage::French);
    EXPECT_EQ(m_localization.currentLanguage, ELanguage::French);
    EXPECT_EQ(m_localization.GetLoc("Menu_Play"), "Jouer");
    EXPECT_EQ(m_localization.GetLoc(40u), "Victoire !");
    // The fallback of -1 tells a missing setting from English, which is stored as 0.
    EXPECT_EQ(Prefs::GetInt("Language", -1), 1);

    m_localization.LoadLanguage("Loc", ELanguage::English);
    EXPECT_EQ(m_localization.GetLoc("Menu_Play"), "Play");
    EXPECT_EQ(m_localization.GetLoc("Menu_Quit"), "Quit");
    EXPECT_EQ(m_localization.GetLoc(40u), "Victory!");
    EXPECT_EQ(Prefs::GetInt("Language", -1), 0);
    EXPECT_EQ(changes, 2);

    // Look-ups are exact.
    EXPECT_EQ(m_localization.GetLoc("menu_play"), "NO KEY FOUND");
    // The table has three rows but no ID 3. The two kinds of look-up have different texts for a
    // miss.
    EXPECT_EQ(m_localization.GetLoc(3u), "NO KEY ID FOUND");
    // The handler refers to the local `changes`, so it must not stay subscribed after the test
    // returns.
    m_localization.OnLanguageChange.RemoveAll(this);
}

TEST_F(LocalizationTest, ALanguageOfNoColumnLeavesEveryLookUpMissingAndIsStillStored)
{
    Pack();
    m_localization.LoadLanguage("Loc", ELanguage::English);
    // English is loaded first, so this shows that its texts are dropped and do not linger under
    // the unknown language.
    m_localization.LoadLanguage("Loc", static_cast<ELanguage>(7));
    EXPECT_EQ(m_localization.GetLoc("Menu_Play"), "NO KEY FOUND");
    EXPECT_EQ(m_localization.GetLoc(1u), "NO KEY ID FOUND");
    EXPECT_EQ(static_cast<int>(m_localization.currentLanguage), 7);
    EXPECT_EQ(Prefs::GetInt("Language", -1), 7);
}

TEST_F(LocalizationTest, ATableThatCannotBeLoadedIsAFailureThatChangesNothing)
{
    Pack();
    // Gives the failed loads below something to disturb: texts, current language and stored
    // setting must all still be English afterwards.
    m_localization.LoadLanguage("Loc", ELanguage::English);
    EXPECT_THROW(m_localization.LoadLanguage("Broken", ELanguage::French), engine::ContentError);
    EXPECT_THROW(m_localization.LoadLanguage("Nowhere", ELanguage::French), std::runtime_error);
    EXPECT_EQ(m_localization.GetLoc("Menu_Play"), "Play");
    EXPECT_EQ(m_localization.currentLanguage, ELanguage::English);
    EXPECT_EQ(Prefs::GetInt("Language", -1), 0);

    struct Case
    {
        const char* what;
        const char* text;
    };
    // Each table breaks one rule. The repeated ID comes with two different keys, and the repeated
    // key with two different IDs, so neither check can hide the lack of the other.
    for (const Case& row : {Case{"an ID twice", R"({"Keys": [{"ID": 1, "Key": "A", "en_US": "", "fr_FR": ""},
                                           {"ID": 1, "Key": "B", "en_US": "", "fr_FR": ""}]})"},
                            Case{"a key twice", R"({"Keys": [{"ID": 1, "Key": "A", "en_US": "", "fr_FR": ""},
                                           {"ID": 2, "Key": "A", "en_US": "", "fr_FR": ""}]})"},
                            Case{"a language missing", R"({"Keys": [{"ID": 1, "Key": "A", "en_US": "a"}]})"},
                            Case{"a negative ID", R"({"Keys": [{"ID": -1, "Key": "A", "en_US": "", "fr_FR": ""}]})"},
                            Case{"a fractional ID", R"({"Keys": [{"ID": 1.5, "Key": "A", "en_US": "", "fr_FR": ""}]})"},
                            Case{"a number as text", R"({"Keys": [{"ID": 1, "Key": "A", "en_US": 3, "fr_FR": ""}]})"},
                            Case{"no rows", R"({"Rows": []})"}, Case{"not JSON", "Menu_Play\tPlay\tJouer"}})
    {
        SCOPED_TRACE(row.what);
        EXPECT_ANY_THROW(KeyCollection::Parse(row.text, "Loc"));
    }
    // An empty list of rows is a valid table, unlike the one above that has no "Keys" at all.
    const KeyCollection empty = KeyCollection::Parse(R"({"Keys": []})", "Loc");
    EXPECT_TRUE(empty.Keys.empty());
}

TEST_F(LocalizationTest, LabelsFollowTheLanguageWhileEnabledAndKeepTheirAuthoredKey)
{
    Pack();
    m_localization.LoadLanguage("Loc", ELanguage::English);
    // The object stays inactive while it is put together, so that LocalizedText already has its
    // label and key when it is enabled. With an empty key, the label's text serves as the key.
    const auto makeLabel = [this](const std::string& a_name, const std::string& a_text, const std::string& a_key)
    {
        engine::Object& object = m_world.CreateObject(a_name);
        object.SetActive(false);
        engine::Label& label = object.Add<engine::Label>();
        label.text = a_text;
        LocalizedText& localized = object.Add<LocalizedText>();
        localized.textComponent = &label;
        localized.key = a_key;
        object.SetActive(true);
        return &localized;
    };
    LocalizedText* authored = makeLabel("Play", "Menu_Play", "");
    LocalizedText* keyed = makeLabel("Quit", "", "Menu_Quit");
    LocalizedText* hidden = makeLabel("Hidden", "Match_Victory", "");
    EXPECT_EQ(authored->textComponent->text, "Play");
    EXPECT_EQ(authored->key, "Menu_Play") << "the authored text became the key";
    EXPECT_EQ(keyed->textComponent->text, "Quit");
    EXPECT_EQ(hidden->textComponent->text, "Victory!");

    // Disabled during the switch to French, this label keeps its English text. Enabling it looks
    // the key up again in the language that is current by then.
    hidden->GetObject().SetActive(false);
    m_localization.LoadLanguage("Loc", ELanguage::French);
    EXPECT_EQ(authored->textComponent->text, "Jouer") << "looked up by the authored key, not the shown text";
    EXPECT_EQ(keyed->textComponent->text, "Quitter");
    EXPECT_EQ(hidden->textComponent->text, "Victory!") << "a disabled label waits";
    hidden->GetObject().SetActive(true);
    EXPECT_EQ(hidden->textComponent->text, "Victoire !");

    m_localization.LoadLanguage("Loc", ELanguage::English);
    EXPECT_EQ(authored->textComponent->text, "Play");
    // One subscription for each of the three labels, including the one that was disabled and
    // enabled again.
    EXPECT_EQ(m_localization.OnLanguageChange.Count(), 3u) << "enabling again does not subscribe twice";
}

TEST_F(LocalizationTest, TheShippedTableLoadsWithEveryTextInBothLanguages)
{
    // Replaces the small table from the fixture, so it has to come before Pack().
    Write("resources/Loc.txt", ReadText(std::filesystem::path(MORVALE_CONTENT_SOURCE) / "resources" / "Loc.txt"));
    Pack();
    const KeyCollection table = KeyCollection::Parse(m_resources->Load<engine::TextAsset>("Loc")->text, "Loc");
    // Keeps the loop below from passing on an empty or nearly empty table.
    ASSERT_GT(table.Keys.size(), 40u);
    for (const ELanguage language : {ELanguage::English, ELanguage::French})
    {
        m_localization.LoadLanguage("Loc", language);
        for (const LocalisationKey& row : table.Keys)
        {
            SCOPED_TRACE(row.Key);
            EXPECT_FALSE(m_localization.GetLoc(row.Key).empty());
            // Also catches a row that was not loaded: the two texts for a miss are not empty, so
            // they pass the check above, but they differ from each other.
            EXPECT_EQ(m_localization.GetLoc(row.ID), m_localization.GetLoc(row.Key));
        }
    }
    // The palette choice shows its names through the table.
    for (const char* key : {"Palette_Frontier", "Palette_BlueOrange", "Palette_HighContrast"})
        EXPECT_NE(m_localization.GetLoc(key), LocalizationManager::NO_KEY) << key;
}

} // namespace
} // namespace morvale
