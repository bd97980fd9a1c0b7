#pragma once

#include <any>
#include <cstdint>
#include <string>

namespace morvale
{

/// The payload of a named event with arguments. Fields that a firer does not give keep their defaults.
struct EventArgs
{
    std::string strArg;
    int32_t intArg = 0;
    float ftArg = 0;
    bool boolArg = false;
    /// Any object: a card, a record, a menu item. Handlers take it back with std::any_cast.
    std::any objArg;

    EventArgs() = default;
    EventArgs(std::string a_str, int32_t a_int, float a_ft, bool a_bool, std::any a_obj)
        : strArg(std::move(a_str)), intArg(a_int), ftArg(a_ft), boolArg(a_bool), objArg(std::move(a_obj))
    {
    }
    explicit EventArgs(int32_t a_int) : intArg(a_int) {}
    explicit EventArgs(float a_ft) : ftArg(a_ft) {}
    explicit EventArgs(bool a_bool) : boolArg(a_bool) {}
    explicit EventArgs(std::any a_obj) : objArg(std::move(a_obj)) {}
};

} // namespace morvale
