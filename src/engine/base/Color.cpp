/*
 * Turns hexadecimal colour text into float channels, telling the accepted forms apart by their
 * length alone.
 */
#include "engine/base/Color.h"

#include <charconv>
#include <cstdint>

namespace engine
{

std::optional<Color> Color::FromHex(std::string_view a_text)
{
    if (a_text.starts_with('#'))
        a_text.remove_prefix(1);

    uint32_t bits = 0;
    const char* end = a_text.data() + a_text.size();
    // Stops at the first character that is no hex digit. Empty or over-long text can pass here,
    // but the switch on the length refuses it.
    if (std::from_chars(a_text.data(), end, bits, 16).ptr != end)
        return std::nullopt;

    // "f80" gives 15/15, 8/15 and 0/15, so a full digit is exactly 1.
    const auto channel = [bits](int a_shift, uint32_t a_max)
    { return static_cast<float>(bits >> a_shift & a_max) / static_cast<float>(a_max); };
    switch (a_text.size())
    {
    case 3:
        return Color{channel(8, 0xf), channel(4, 0xf), channel(0, 0xf), 1};
    case 6:
        return Color{channel(16, 0xff), channel(8, 0xff), channel(0, 0xff), 1};
    case 8:
        return Color{channel(24, 0xff), channel(16, 0xff), channel(8, 0xff), channel(0, 0xff)};
    default:
        return std::nullopt;
    }
}

} // namespace engine
