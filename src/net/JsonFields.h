#pragma once

// Field-by-field reading of the web API's JSON into records, for .cpp files only. A missing or null field keeps its
// default; a field of another type, or a number that does not fit its field, throws JsonFieldError, so that nothing
// of such an answer is applied. Numbers are never cast unchecked: a float of the answer may be huge.
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace morvale::json
{

class JsonFieldError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

template <class T>
T ValueAs(const nlohmann::json& a_value, const char* a_key)
{
    if constexpr (std::is_same_v<T, std::string>)
    {
        if (!a_value.is_string())
            throw JsonFieldError(std::string("not a text: ") + a_key);
        return a_value.get<std::string>();
    }
    else if constexpr (std::is_floating_point_v<T>)
    {
        if (!a_value.is_number())
            throw JsonFieldError(std::string("not a number: ") + a_key);
        const double number = a_value.get<double>();
        if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<T>::max())
            throw JsonFieldError(std::string("number out of range: ") + a_key);
        return static_cast<T>(number);
    }
    else
    {
        static_assert(std::is_integral_v<T>);
        if (a_value.is_number_unsigned())
        {
            const uint64_t number = a_value.get<uint64_t>();
            if (number > static_cast<uint64_t>(std::numeric_limits<T>::max()))
                throw JsonFieldError(std::string("number out of range: ") + a_key);
            return static_cast<T>(number);
        }
        if (a_value.is_number_integer())
        {
            const int64_t number = a_value.get<int64_t>();
            if constexpr (std::is_unsigned_v<T>)
            {
                if (number < 0 || static_cast<uint64_t>(number) > std::numeric_limits<T>::max())
                    throw JsonFieldError(std::string("number out of range: ") + a_key);
            }
            else if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max())
                throw JsonFieldError(std::string("number out of range: ") + a_key);
            return static_cast<T>(number);
        }
        throw JsonFieldError(std::string("not a whole number: ") + a_key);
    }
}

template <class T>
void ReadField(const nlohmann::json& a_object, const char* a_key, T& a_out)
{
    const auto found = a_object.find(a_key);
    if (found != a_object.end() && !found->is_null())
        a_out = ValueAs<T>(*found, a_key);
}

/// The object, or a failure for any other JSON value.
inline const nlohmann::json& AsObject(const nlohmann::json& a_value, const char* a_what)
{
    if (!a_value.is_object())
        throw JsonFieldError(std::string("not an object: ") + a_what);
    return a_value;
}

} // namespace morvale::json
