/*
 * Holds named int, float and string values in memory and mirrors them in one JSON file. The
 * constructor loads the file, the getters answer from m_values alone, and a change goes to
 * m_values and sets m_unsaved. Save() writes the whole map, but only while m_unsaved is set; the
 * destructor calls it as a last chance. A file that cannot be read or holds something unexpected
 * is set aside, and the store starts without values.
 */
#include "engine/services/Settings.h"

#include "engine/services/Files.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace engine
{

Settings::Settings(const std::filesystem::path& a_folder, std::string_view a_fileName) : m_path(a_folder / a_fileName)
{
    std::error_code error;
    std::filesystem::create_directories(a_folder, error);
    if (error)
        throw std::runtime_error("Cannot create the folder " + a_folder.string() + ": " + error.message());
    Load();
}

Settings::~Settings()
{
    try
    {
        Save();
    }
    catch (const std::exception& a_error)
    {
        // Nothing can be thrown from here; the caller that cares has called Save() and seen the error already.
        std::fprintf(stderr, "Settings not saved: %s\n", a_error.what());
    }
}

void Settings::Load()
{
    std::optional<std::vector<uint8_t>> bytes;
    try
    {
        bytes = files::Read(m_path);
    }
    catch (const std::runtime_error&)
    {
        m_setAside = files::SetAside(m_path);
        return;
    }
    if (!bytes)
        return;

    // Collected apart from m_values, so one bad entry rejects the file as a whole and no half-read
    // set is left behind.
    std::map<std::string, Value, std::less<>> values;
    const auto json = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    bool valid = json.is_object();
    for (auto it = json.begin(); valid && it != json.end(); ++it)
    {
        // An integer too large for int, such as 5000000000, matches none of the branches and makes
        // the file invalid, rather than being cut to fit.
        const auto& value = it.value();
        if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
            value <= std::numeric_limits<int>::max())
            values.emplace(it.key(), value.get<int>());
        else if (value.is_number_float())
            values.emplace(it.key(), value.get<float>());
        else if (value.is_string())
            values.emplace(it.key(), value.get<std::string>());
        else
            valid = false;
    }
    // A value of a type this store never writes means the file is not ours, or damaged: keep it for inspection.
    if (!valid)
    {
        m_setAside = files::SetAside(m_path);
        return;
    }
    m_values = std::move(values);
}

bool Settings::HasKey(std::string_view a_key) const
{
    return m_values.find(a_key) != m_values.end();
}

int Settings::GetInt(std::string_view a_key, int a_default) const
{
    const auto found = m_values.find(a_key);
    if (found == m_values.end())
        return a_default;
    // get_if gives null for another type, so a stored 2.5 or "7" yields the default; nothing is
    // converted.
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : a_default;
}

float Settings::GetFloat(std::string_view a_key, float a_default) const
{
    const auto found = m_values.find(a_key);
    if (found == m_values.end())
        return a_default;
    if (const float* value = std::get_if<float>(&found->second))
        return *value;
    // An int is accepted too, since a number without a decimal point in the file loads as one: 2
    // is returned here as 2.0.
    if (const int* value = std::get_if<int>(&found->second))
        return static_cast<float>(*value);
    return a_default;
}

std::string Settings::GetString(std::string_view a_key, std::string_view a_default) const
{
    const auto found = m_values.find(a_key);
    if (found == m_values.end())
        return std::string(a_default);
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : std::string(a_default);
}

void Settings::SetInt(std::string_view a_key, int a_value)
{
    Set(a_key, a_value);
}

void Settings::SetFloat(std::string_view a_key, float a_value)
{
    // JSON has no NaN or infinity, and such a preference means nothing.
    if (!std::isfinite(a_value))
        throw std::invalid_argument("The setting " + std::string(a_key) + " must be a finite number");
    Set(a_key, a_value);
}

void Settings::SetString(std::string_view a_key, std::string_view a_value)
{
    Set(a_key, std::string(a_value));
}

// The comparison covers the type as well as the value: float 2.0 in place of int 2 is a change,
// while setting int 2 again leaves m_unsaved alone and causes no write.
void Settings::Set(std::string_view a_key, Value a_value)
{
    const auto found = m_values.find(a_key);
    if (found == m_values.end())
        m_values.emplace(std::string(a_key), std::move(a_value));
    else if (found->second != a_value)
        found->second = std::move(a_value);
    else
        return;
    m_unsaved = true;
}

void Settings::DeleteKey(std::string_view a_key)
{
    const auto found = m_values.find(a_key);
    if (found == m_values.end())
        return;
    m_values.erase(found);
    m_unsaved = true;
}

void Settings::Save()
{
    if (!m_unsaved)
        return;
    auto json = nlohmann::json::object();
    // A structured binding is captured under a name of its own, as every compiler of the project accepts.
    for (const auto& [key, value] : m_values)
        std::visit([&json, &name = key](const auto& a_value) { json[name] = a_value; }, value);
    // Text that is not UTF-8 is written with replacement characters rather than refused.
    files::WriteAtomically(m_path, json.dump(1, '\t', false, nlohmann::json::error_handler_t::replace));
    // Reached only if the write did not throw. After a failure the flag stays set, so a later
    // Save() or the destructor tries again.
    m_unsaved = false;
}

} // namespace engine
