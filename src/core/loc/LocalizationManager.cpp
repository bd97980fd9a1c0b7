/*
 * Reads a JSON table of texts and serves the column of one language by key or by numeric id.
 * LoadLanguage has KeyCollection::Parse check the whole table, then refills two maps: key to text,
 * and id to key. A lookup by id therefore goes through the key. Subscribers are told at the end of
 * each load, even when the language is the same as before.
 */
#include "core/loc/LocalizationManager.h"

#include "core/Core.h"
#include "core/platform/Prefs.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Resources.h"
#include "engine/scene/Value.h"

#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>

namespace morvale
{

namespace
{

constexpr const char* LANGUAGE_SETTING = "Language";

const engine::Value& Member(const engine::Value& a_row, std::string_view a_name)
{
    const engine::Value* member = a_row.Find(a_name);
    // Fail has to leave by an exception, since the pointer is dereferenced right after.
    if (!member)
        a_row.Fail("the row has no \"" + std::string(a_name) + "\"");
    return *member;
}

uint32_t ReadId(const engine::Value& a_value)
{
    const double number = a_value.AsNumber();
    // The range test is written as a negation so that NaN, which fails every comparison, is
    // refused too. 3.5 passes the range and is caught by the floor test. A double holds each
    // 32-bit whole number exactly, so the cast loses nothing.
    if (!(number >= 0 && number <= std::numeric_limits<uint32_t>::max()) || std::floor(number) != number)
        a_value.Fail("an ID is a whole number from 0 to 4294967295");
    return static_cast<uint32_t>(number);
}

} // namespace

KeyCollection KeyCollection::Parse(std::string_view a_text, const std::string& a_fileName)
{
    const engine::Value table = engine::Value::FromJson(a_text, a_fileName);
    if (!table.IsMap())
        table.Fail("the table is an object with the member \"Keys\"");
    const engine::Value* rows = table.Find("Keys");
    if (!rows)
        table.Fail("the table has no \"Keys\"");

    KeyCollection collection;
    std::set<std::string, std::less<>> seenKeys;
    std::set<uint32_t> seenIds;
    for (const engine::Value& row : rows->AsList())
    {
        LocalisationKey key;
        // All four members are required whichever language is being loaded: a row without "fr_FR"
        // fails an English load as well.
        key.ID = ReadId(Member(row, "ID"));
        key.Key = Member(row, "Key").AsString();
        key.en_US = Member(row, "en_US").AsString();
        key.fr_FR = Member(row, "fr_FR").AsString();
        if (!seenIds.insert(key.ID).second)
            row.Fail("the ID " + std::to_string(key.ID) + " is written twice");
        if (!seenKeys.insert(key.Key).second)
            row.Fail("the key \"" + key.Key + "\" is written twice");
        collection.Keys.push_back(std::move(key));
    }
    return collection;
}

LocalizationManager& LocalizationManager::Instance()
{
    static LocalizationManager instance;
    return instance;
}

void LocalizationManager::LoadLanguage(const std::string& a_resourceName, ELanguage a_language)
{
    engine::Resources* resources = Core::Instance().launch.resources;
    if (!resources)
        throw std::logic_error("No built-in resources to load \"" + a_resourceName + "\" from");
    const std::shared_ptr<engine::TextAsset> asset = resources->Load<engine::TextAsset>(a_resourceName);
    if (!asset)
        throw std::runtime_error("No built-in text \"" + a_resourceName + "\"");
    const KeyCollection table = KeyCollection::Parse(asset->text, a_resourceName);

    // Nothing is cleared until the new table has been parsed, so a failure above leaves the old
    // texts in use.
    keys.clear();
    keysId.clear();
    for (const LocalisationKey& row : table.Keys)
    {
        // For a language that is neither English nor French the loop stops at the first row with
        // both maps empty; the language is still recorded, stored and announced below.
        const std::string* text = nullptr;
        if (a_language == ELanguage::English)
            text = &row.en_US;
        else if (a_language == ELanguage::French)
            text = &row.fr_FR;
        else
            break;
        keys[row.Key] = *text;
        keysId[row.ID] = row.Key;
    }
    currentLanguage = a_language;
    Prefs::SetInt(LANGUAGE_SETTING, static_cast<int>(a_language));
    // Comes after the maps and currentLanguage are set, because handlers such as
    // LocalizedText::UpdateLoc call GetLoc at once.
    OnLanguageChange.Raise();
}

std::string LocalizationManager::GetLoc(std::string_view a_key) const
{
    const auto found = keys.find(a_key);
    return found == keys.end() ? std::string(NO_KEY) : found->second;
}

std::string LocalizationManager::GetLoc(uint32_t a_id) const
{
    const auto found = keysId.find(a_id);
    return found == keysId.end() ? std::string(NO_KEY_ID) : GetLoc(found->second);
}

} // namespace morvale
