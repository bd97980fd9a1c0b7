/*
 * Holds the reader's out-of-line parts: the short-body failure and the decoding of text.
 */
#include "protocol/records/wire/WireReader.h"

#include <utf8.h>

#include <iterator>

namespace morvale
{

// Take calls this before it advances, so m_position is still where the failed read began.
void WireReader::ThrowShortBody(std::size_t a_count) const
{
    throw WireError(EWireFailure::ShortBody, "body ends at byte " + std::to_string(m_bytes.size()) + ", " +
                                                 std::to_string(a_count) + " more wanted at " +
                                                 std::to_string(m_position));
}

std::string WireReader::DecodeText(const uint8_t* a_bytes, std::size_t a_count)
{
    std::string text;
    text.reserve(a_count);
    // An invalid byte can grow to the three of U+FFFD, so the result may outgrow the reserve.
    utf8::replace_invalid(a_bytes, a_bytes + a_count, std::back_inserter(text));
    return text;
}

} // namespace morvale
