#pragma once

#include "engine/scene/Event.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace morvale
{

enum class ELanguage : int32_t
{
    English = 0,
    French = 1,
};

/// One row of the table: a text under its key and numeric id, in each language.
struct LocalisationKey
{
    uint32_t ID = 0;
    std::string Key;
    std::string en_US;
    std::string fr_FR;
};

/// The whole table, as the text resource holds it: {"Keys": [{"ID", "Key", "en_US", "fr_FR"}, ...]}.
struct KeyCollection
{
    std::vector<LocalisationKey> Keys;

    /// Reads the table; a malformed row or a key or id written twice is a failure naming the line.
    static KeyCollection Parse(std::string_view a_text, const std::string& a_fileName);
};

/// The texts of the client in the chosen language, from the built-in table "Loc". A process-wide singleton,
/// independent of Core, created on first use. Main thread only.
class LocalizationManager
{
public:
    static constexpr const char* NO_KEY = "NO KEY FOUND";
    static constexpr const char* NO_KEY_ID = "NO KEY ID FOUND";

    static LocalizationManager& Instance();

    /// The language loaded last.
    ELanguage currentLanguage = ELanguage::English;
    /// Key to its text in the current language.
    std::map<std::string, std::string, std::less<>> keys;
    /// Id to key.
    std::map<uint32_t, std::string> keysId;
    /// Raised after each load.
    engine::Event<> OnLanguageChange;

    /// Loads the table of that built-in text resource in a language (always "Loc"), stores the language under the
    /// setting "Language" and tells the subscribers. A language of no column leaves the texts empty. A missing or
    /// malformed table is a failure that changes nothing.
    void LoadLanguage(const std::string& a_resourceName, ELanguage a_language);

    /// The key's text, or "NO KEY FOUND". Keys are compared exactly.
    std::string GetLoc(std::string_view a_key) const;
    /// The text of the key that has this id, or "NO KEY ID FOUND".
    std::string GetLoc(uint32_t a_id) const;

private:
    LocalizationManager() = default;
};

} // namespace morvale
