#include "protocol/records/wire/WireWriter.h"

namespace morvale
{

namespace
{

constexpr unsigned char ASCII_END = 0x80;
constexpr unsigned char CONTINUATION_MASK = 0xC0;
constexpr unsigned char CONTINUATION_BITS = 0x80;

} // namespace

std::string WireWriter::ToWireText(const std::string& a_text)
{
    std::string sent;
    sent.reserve(a_text.size());
    for (std::size_t i = 0; i < a_text.size();)
    {
        const auto byte = static_cast<unsigned char>(a_text[i++]);
        if (byte < ASCII_END)
        {
            sent.push_back(static_cast<char>(byte));
            continue;
        }
        // One character, however many bytes it takes in memory, and a stray continuation byte too.
        sent.push_back('?');
        while (i < a_text.size() && (static_cast<unsigned char>(a_text[i]) & CONTINUATION_MASK) == CONTINUATION_BITS)
        {
            ++i;
        }
    }
    return sent;
}

} // namespace morvale
