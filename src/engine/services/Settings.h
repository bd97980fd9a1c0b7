#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine
{

/// The player's preferences: named ints, floats and strings, kept as one JSON file in the data folder.
/// Changes stay in memory until Save(), which the engine also calls at pause and at quit; the destructor saves what is
/// still unsaved as a last resort. A save replaces the file atomically, so a kill at any moment loses nothing that an
/// earlier Save() wrote. A file that cannot be read is set aside, never overwritten, and the store starts empty.
class Settings
{
public:
    /// Opens the store kept in a_folder/a_fileName, creating the folder if needed.
    /// Throws std::runtime_error, naming the path and the reason, if the folder cannot be made or a broken file
    /// cannot be set aside.
    explicit Settings(const std::filesystem::path& a_folder, std::string_view a_fileName = "settings.json");
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;
    ~Settings();

    bool HasKey(std::string_view a_key) const;
    /// A key that holds another type reads as the default. An int reads as a float, not the other way round.
    int GetInt(std::string_view a_key, int a_default = 0) const;
    float GetFloat(std::string_view a_key, float a_default = 0) const;
    std::string GetString(std::string_view a_key, std::string_view a_default = {}) const;
    void SetInt(std::string_view a_key, int a_value);
    void SetFloat(std::string_view a_key, float a_value);
    void SetString(std::string_view a_key, std::string_view a_value);
    void DeleteKey(std::string_view a_key);

    /// Writes the file if anything changed since the last save. Throws std::runtime_error with the path and the reason
    /// (read-only folder, disk full...); the file then keeps its previous content and the changes stay unsaved.
    void Save();
    bool HasUnsavedChanges() const { return m_unsaved; }

    const std::filesystem::path& Path() const { return m_path; }
    /// Where an unreadable file found at open was moved to.
    const std::optional<std::filesystem::path>& SetAsidePath() const { return m_setAside; }

private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    void Set(std::string_view a_key, Value a_value);

    std::filesystem::path m_path;
    std::map<std::string, Value, std::less<>> m_values;
    std::optional<std::filesystem::path> m_setAside;
    bool m_unsaved = false;
};

} // namespace engine
