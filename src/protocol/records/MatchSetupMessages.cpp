/*
 * Renders the sixteen guid bytes as text in stored order, swapping none.
 */
#include "protocol/records/MatchSetupMessages.h"

#include <algorithm>

namespace morvale
{

std::string stc_MatchData::GuidText() const
{
    constexpr char DIGITS[] = "0123456789abcdef";
    // A hyphen goes before these bytes.
    constexpr std::array<std::size_t, 4> GROUP_STARTS{4, 6, 8, 10};

    std::string text;
    for (std::size_t i = 0; i < guid.size(); ++i)
    {
        if (std::find(GROUP_STARTS.begin(), GROUP_STARTS.end(), i) != GROUP_STARTS.end())
        {
            text.push_back('-');
        }
        // High half first: byte 0x3f gives "3f". Sixteen bytes give 32 digits, 36 characters with
        // the hyphens.
        text.push_back(DIGITS[guid[i] >> 4]);
        text.push_back(DIGITS[guid[i] & 0xF]);
    }
    return text;
}

} // namespace morvale
