#pragma once

#include <string>
#include <string_view>

namespace engine
{
class Settings;
}

namespace morvale
{

/// The key-value settings store of the client. Each change is written to disk at once (atomically), so that a kill
/// at any moment loses nothing already stored. A write that fails (a full or read-only disk) keeps the change in memory
/// for the next one, logs why, and tells the player with a pop-up. Main thread only.
class Prefs
{
public:
    /// The store in use, owned by the caller for the life of the process.
    static void SetStore(engine::Settings* a_store);
    static bool HasStore();

    static bool HasKey(std::string_view a_key);
    static int GetInt(std::string_view a_key, int a_default = 0);
    static float GetFloat(std::string_view a_key, float a_default = 0);
    static std::string GetString(std::string_view a_key, std::string_view a_default = {});
    static void SetInt(std::string_view a_key, int a_value);
    static void SetFloat(std::string_view a_key, float a_value);
    static void SetString(std::string_view a_key, std::string_view a_value);
    static void DeleteKey(std::string_view a_key);
};

} // namespace morvale
