#include "core/platform/Prefs.h"

#include "engine/services/Settings.h"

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

} // namespace

void Prefs::SetStore(engine::Settings* a_store)
{
    s_store = a_store;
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
    Store().Save();
}

void Prefs::SetFloat(std::string_view a_key, float a_value)
{
    Store().SetFloat(a_key, a_value);
    Store().Save();
}

void Prefs::SetString(std::string_view a_key, std::string_view a_value)
{
    Store().SetString(a_key, a_value);
    Store().Save();
}

void Prefs::DeleteKey(std::string_view a_key)
{
    Store().DeleteKey(a_key);
    Store().Save();
}

} // namespace morvale
