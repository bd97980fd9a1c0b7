#pragma once

#include <optional>
#include <string_view>

namespace engine
{

/// Red, green, blue and straight (not premultiplied) alpha, each from 0 to 1. White unless given.
struct Color
{
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    /// Reads "rgb", "rrggbb" or "rrggbbaa", with or without a leading "#".
    static std::optional<Color> FromHex(std::string_view a_text);

    constexpr Color WithAlpha(float a_alpha) const { return {r, g, b, a_alpha}; }

    constexpr Color operator+(const Color& a_by) const { return {r + a_by.r, g + a_by.g, b + a_by.b, a + a_by.a}; }
    constexpr Color operator-(const Color& a_by) const { return {r - a_by.r, g - a_by.g, b - a_by.b, a - a_by.a}; }
    constexpr Color operator*(const Color& a_by) const { return {r * a_by.r, g * a_by.g, b * a_by.b, a * a_by.a}; }
    constexpr Color operator*(float a_by) const { return {r * a_by, g * a_by, b * a_by, a * a_by}; }
    bool operator==(const Color&) const = default;
};

namespace colors
{
constexpr Color WHITE{1, 1, 1, 1};
constexpr Color GREY{0.5f, 0.5f, 0.5f, 1};
constexpr Color BLACK{0, 0, 0, 1};
constexpr Color CLEAR{0, 0, 0, 0};
constexpr Color RED{1, 0, 0, 1};
constexpr Color GREEN{0, 1, 0, 1};
constexpr Color BLUE{0, 0, 1, 1};
constexpr Color CYAN{0, 1, 1, 1};
constexpr Color MAGENTA{1, 0, 1, 1};
constexpr Color YELLOW{1, 0.92156863f, 0.015686275f, 1};
} // namespace colors

} // namespace engine
