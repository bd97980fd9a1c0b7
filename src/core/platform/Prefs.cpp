#include "core/platform/Prefs.h"

#include "core/Core.h"
#include "core/log/Logger.h"
#include "core/overlays/PopUpPanel.h"
#include "engine/services/Settings.h"

#include <cstdio>
#include <stdexcept>

namespace morvale
{

namespace
{

engine::Settings* s_store = nullptr;

engine::Settings& Store()
{
    if (!s_store)
        throw std::logic_error("The settings store is not open");
    return *s_store;
}

constexpr const char* SAVE_FAILED_TITLE = "Storage error";
constexpr const char* SAVE_FAILED_TEXT =
    "Your settings could not be saved: the device's storage is full or read-only.\nFree some space, then try again.";
constexpr int SAVE_FAILED_WIDTH = 700;
constexpr int SAVE_FAILED_HEIGHT = 400;

// Whether the player was told of the current run of failed saves; a save that works ends the run.
bool s_failureShown = false;

// A full or read-only disk must not end the frame's work: the change stays in memory, to be written by the next save
// that works, and the player is told once, as soon as there is a pop-up to tell it with.
void Persist()
{
    try
    {
        Store().Save();
        s_failureShown = false;
    }
    catch (const std::runtime_error& a_error)
    {
        const std::string line = std::string("Settings not saved: ") + a_error.what();
        Logger::LogError(line, "General", "ff0000ff");
        std::fprintf(stderr, "%s\n", line.c_str());
        if (s_failureShown)
            return;
        if (PopUpPanel* popup = Core::Instance().popupPanel())
        {
            popup->DisplayPopUp(SAVE_FAILED_TITLE, SAVE_FAILED_TEXT, SAVE_FAILED_WIDTH, SAVE_FAILED_HEIGHT);
            s_failureShown = true;
        }
    }
}

} // namespace

void Prefs::SetStore(engine::Settings* a_store)
{
    s_store = a_store;
    s_failureShown = false;
}

bool Prefs::HasStore()
{
    return s_store != nullptr;
}

bool Prefs::HasKey(std::string_view a_key)
{
    return Store().HasKey(a_key);
}

int Prefs::GetInt(std::string_view a_key, int a_default)
{
    return Store().GetInt(a_key, a_default);
}

float Prefs::GetFloat(std::string_view a_key, float a_default)
{
    return Store().GetFloat(a_key, a_default);
}

std::string Prefs::GetString(std::string_view a_key, std::string_view a_default)
{
    return Store().GetString(a_key, a_default);
}

void Prefs::SetInt(std::string_view a_key, int a_value)
{
    Store().SetInt(a_key, a_value);
    Persist();
}

void Prefs::SetFloat(std::string_view a_key, float a_value)
{
    Store().SetFloat(a_key, a_value);
    Persist();
}

void Prefs::SetString(std::string_view a_key, std::string_view a_value)
{
    Store().SetString(a_key, a_value);
    Persist();
}

void Prefs::DeleteKey(std::string_view a_key)
{
    Store().DeleteKey(a_key);
    Persist();
}

} // namespace morvale
