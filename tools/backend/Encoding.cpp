/*
 * Converts between bytes and the text forms used in tokens, guids and form bodies. The base64,
 * hexadecimal and random work goes to libsodium, while percent-decoding is done by hand. The
 * functions keep no state of their own, and failure shows as an empty optional when decoding
 * base64 or as an exception when libsodium cannot start.
 */
#include "Encoding.h"

#include <sodium.h>

#include <stdexcept>

namespace backend
{

namespace
{

std::string ToBase64(std::span<const uint8_t> a_bytes, int a_variant)
{
    // Three bytes need four characters, but libsodium reports 5 and writes a zero into the last,
    // so the buffer must have that room before it is trimmed.
    std::string text(sodium_base64_encoded_len(a_bytes.size(), a_variant), '\0');
    sodium_bin2base64(text.data(), text.size(), a_bytes.data(), a_bytes.size(), a_variant);
    text.resize(text.size() - 1); // the terminating zero that libsodium counts
    return text;
}

int HexValue(char a_digit)
{
    if (a_digit >= '0' && a_digit <= '9')
        return a_digit - '0';
    if (a_digit >= 'a' && a_digit <= 'f')
        return a_digit - 'a' + 10;
    if (a_digit >= 'A' && a_digit <= 'F')
        return a_digit - 'A' + 10;
    return -1;
}

// A percent sign without two hexadecimal digits after it is kept as it stands, so malformed input
// never fails. "%41" gives 4 * 16 + 1 = 65, the letter A, while "%4" stays "%4".
std::string PercentDecode(const std::string& a_text)
{
    std::string decoded;
    for (size_t i = 0; i < a_text.size(); ++i)
    {
        const char c = a_text[i];
        if (c == '+')
            decoded += ' ';
        else if (c == '%' && i + 2 < a_text.size() && HexValue(a_text[i + 1]) >= 0 && HexValue(a_text[i + 2]) >= 0)
        {
            decoded += static_cast<char>(HexValue(a_text[i + 1]) * 16 + HexValue(a_text[i + 2]));
            i += 2;
        }
        else
            decoded += c;
    }
    return decoded;
}

} // namespace

std::string Base64(std::span<const uint8_t> a_bytes)
{
    return ToBase64(a_bytes, sodium_base64_VARIANT_ORIGINAL);
}

std::string Base64Url(std::span<const uint8_t> a_bytes)
{
    return ToBase64(a_bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
}

std::optional<std::vector<uint8_t>> DecodeBase64Url(const std::string& a_text)
{
    // Decoded bytes are fewer than the characters they came from, so the text's length is room
    // enough; the real length is set at the end.
    std::vector<uint8_t> bytes(a_text.size());
    size_t length = 0;
    const char* end = nullptr;
    // Passing an end pointer makes libsodium stop at the first foreign character instead of
    // failing, which leaves the padding to the loop below. "TQ==" decodes to the single byte 0x4d
    // with end at the first equals sign.
    if (sodium_base642bin(bytes.data(), bytes.size(), a_text.data(), a_text.size(), nullptr, &length, &end,
                          sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0)
        return std::nullopt;
    // Padding is allowed but must be all that is left.
    for (const char* rest = end; rest != a_text.data() + a_text.size(); ++rest)
    {
        if (*rest != '=')
            return std::nullopt;
    }
    bytes.resize(length);
    return bytes;
}

std::vector<uint8_t> RandomBytes(size_t a_count)
{
    // Repeated calls are harmless: libsodium returns 1 when it is already initialised, and only a
    // negative result is a failure.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot start");
    std::vector<uint8_t> bytes(a_count);
    randombytes_buf(bytes.data(), bytes.size());
    return bytes;
}

std::string RandomGuid()
{
    std::vector<uint8_t> bytes = RandomBytes(16);
    // Version 4, variant 1: the form of a random guid.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40);
    // The top two bits become 10, so the fourth group starts with 8, 9, a or b; 0xff turns into
    // 0xbf.
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);
    std::string hex(33, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
    hex.resize(32);
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20);
}

std::map<std::string, std::string> ParseFormBody(const std::string& a_body)
{
    std::map<std::string, std::string> fields;
    size_t start = 0;
    while (start <= a_body.size())
    {
        // Pairs are split before decoding, so an encoded "%26" or "%3D" inside a value does not
        // act as a separator. Without a further "&" the end is the body's size, and the next start
        // lies past it, which ends the loop.
        const size_t end = std::min(a_body.find('&', start), a_body.size());
        const std::string pair = a_body.substr(start, end - start);
        if (!pair.empty())
        {
            // Only the first equals sign separates: "a=b=c" gives a the value "b=c", and a bare
            // "a" gets an empty value.
            const size_t equals = pair.find('=');
            const std::string key = PercentDecode(pair.substr(0, equals));
            const std::string value = equals == std::string::npos ? "" : PercentDecode(pair.substr(equals + 1));
            fields[key] = value;
        }
        start = end + 1;
    }
    return fields;
}

} // namespace backend
