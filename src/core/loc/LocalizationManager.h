#pragma once

#include <cstdint>
#include <string>

namespace morvale
{

enum class ELanguage : int32_t
{
    English = 0,
    French = 1,
};

/// The texts of the client in the chosen language, from the built-in table "Loc".
class LocalizationManager
{
public:
    static LocalizationManager& Instance();
    /// Loads the table of that built-in text resource in a language (always "Loc").
    void LoadLanguage(const std::string& a_resourceName, ELanguage a_language);
};

} // namespace morvale
