/*
 * Turns the text of the two web API tokens into records. For the server token, DecodeServerToken
 * gets the bytes from DecodeBase64 and passes them to ReadServerToken, where one ByteReader walks
 * the fields in their fixed order. For a JWT, SplitJWT cuts at the dots, PadBase64 brings a part
 * to the length DecodeBase64 demands, and MapJWTPayload reads the decoded JSON; the caller joins
 * these steps. Server token failures are thrown as TokenError, while DecodeBase64 and SplitJWT
 * answer with an empty optional.
 */
#include "net/ApiTokens.h"

#include "net/JsonFields.h"

#include <fmt/format.h>
#include <sodium.h>
#include <utf8.h>

#include <cstring>

namespace morvale::tokens
{

namespace
{

/// Reads the token front to back; running past its end is a failure, never a read outside it.
class ByteReader
{
public:
    explicit ByteReader(std::string_view a_bytes) : m_bytes(a_bytes) {}

    size_t Offset() const { return m_offset; }

    uint8_t U8() { return static_cast<uint8_t>(Take(1)[0]); }

    uint16_t U16()
    {
        const std::string_view bytes = Take(2);
        // Big-endian: 0x1F then 0x90 gives 0x1F90, which is 8080. The inner casts keep a char of
        // 0x80 or more from being sign-extended over the high byte.
        return static_cast<uint16_t>((static_cast<uint8_t>(bytes[0]) << 8) | static_cast<uint8_t>(bytes[1]));
    }

    uint64_t U64()
    {
        uint64_t value = 0;
        for (const char byte : Take(8))
            value = (value << 8) | static_cast<uint8_t>(byte);
        return value;
    }

    template <size_t N>
    void Bytes(std::array<uint8_t, N>& a_out)
    {
        std::memcpy(a_out.data(), Take(N).data(), N);
    }

private:
    std::string_view Take(size_t a_count)
    {
        // Compares with what is left rather than adding to m_offset, so a huge count cannot wrap.
        // At offset 510 of 512, Take(2) succeeds and Take(3) throws.
        if (a_count > m_bytes.size() - m_offset)
            throw TokenError("ParseAPIToken failed: token cut short !");
        const std::string_view taken = m_bytes.substr(m_offset, a_count);
        m_offset += a_count;
        return taken;
    }

    std::string_view m_bytes;
    size_t m_offset = 0;
};

constexpr uint8_t IP_V4 = 4;
constexpr uint8_t IP_V6 = 6;
constexpr int IP_V6_GROUPS = 8;

} // namespace

std::optional<std::string> DecodeBase64(std::string_view a_text, size_t a_maxBytes)
{
    // Four characters carry three bytes; anything longer than the largest expected result is refused unread.
    const size_t maxText = (a_maxBytes + 2) / 3 * 4;
    if (a_text.size() > maxText || a_text.size() % 4 != 0)
        return std::nullopt;
    // Sized as if there were no padding, then cut to the real length: "QQ==" gets 3 bytes and
    // keeps 1.
    std::string bytes(a_text.size() / 4 * 3, '\0');
    size_t length = 0;
    const char* end = nullptr;
    // Given an end pointer, libsodium stops at a foreign character and still reports success, so
    // end must also have reached the end of the text.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), a_text.data(), a_text.size(),
                          nullptr, &length, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != a_text.data() + a_text.size())
        return std::nullopt;
    bytes.resize(length);
    return bytes;
}

bool IsUtf8(std::string_view a_text)
{
    return utf8::is_valid(a_text.begin(), a_text.end());
}

TokenServer ReadServerToken(std::string_view a_bytes)
{
    if (a_bytes.size() != TokenServer::SIZE)
        throw TokenError("ParseAPIToken failed: data.Length wrong size !");
    ByteReader reader(a_bytes);
    TokenServer token;
    // The order of these reads is the wire layout; moving one shifts the fields after it. They
    // take 376 bytes with an IPv4 address and 388 with IPv6, and the rest of the 512 stays unread.
    token.protocolId = reader.U64();
    token.versionInfo = reader.U8();
    token.creationTimestamp = reader.U64();
    token.expirationTimestamp = reader.U64();
    reader.Bytes(token.nonce);
    token.ipVersion = reader.U8();
    if (token.ipVersion == IP_V4)
    {
        std::array<uint8_t, 4> address{};
        reader.Bytes(address);
        token.serverAdress = fmt::format("{}.{}.{}.{}", address[0], address[1], address[2], address[3]);
    }
    else if (token.ipVersion == IP_V6)
    {
        std::string text;
        for (int group = 0; group < IP_V6_GROUPS; ++group)
        {
            if (group > 0)
                text += ':';
            // Groups lose their leading zeros and runs of zeros are not shortened:
            // 2001:db8:0:0:0:0:0:1.
            text += fmt::format("{:x}", reader.U16());
        }
        token.serverAdress = std::move(text);
    }
    else
        throw TokenError("ParseAPIToken failed: No IP found !");
    token.serverPort = reader.U16();
    reader.Bytes(token.ctsKey);
    reader.Bytes(token.stcKey);
    reader.Bytes(token.ptData);
    return token;
}

TokenServer DecodeServerToken(std::string_view a_base64)
{
    // One byte more than a token may hold, so that a longer one is still told by its size.
    const std::optional<std::string> bytes = DecodeBase64(a_base64, TokenServer::SIZE + 1);
    if (!bytes)
    {
        // 512 and 513 bytes both make 684 characters. Longer text is therefore a wrong size, while
        // 684 characters that decode to 513 bytes are refused by ReadServerToken.
        if (a_base64.size() > (TokenServer::SIZE + 3) / 3 * 4)
            throw TokenError("ParseAPIToken failed: data.Length wrong size !");
        throw TokenError("ParseAPIToken failed: not base64 !");
    }
    return ReadServerToken(*bytes);
}

std::optional<std::array<std::string_view, 3>> SplitJWT(std::string_view a_token)
{
    std::array<std::string_view, 3> parts;
    size_t count = 0;
    size_t start = 0;
    while (true)
    {
        const size_t dot = a_token.find('.', start);
        // Reached with a fourth part, as in "a.b.c.d". Empty parts count, so "a..c" passes. The
        // parts are views into a_token and must not outlive its text.
        if (count == parts.size())
            return std::nullopt;
        parts[count++] = a_token.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    if (count != parts.size())
        return std::nullopt;
    return parts;
}

std::string PadBase64(std::string_view a_text)
{
    std::string padded(a_text);
    while (padded.size() % 4 != 0)
        padded += '=';
    return padded;
}

TokenJWT MapJWTPayload(std::string_view a_json)
{
    // Malformed text throws nlohmann's own parse error, not a TokenError. fullTokenData stays
    // empty in the result.
    const nlohmann::json payload = nlohmann::json::parse(a_json);
    json::AsObject(payload, "JWT payload");
    using json::ReadField;
    TokenJWT token;
    ReadField(payload, "nbf", token.nbf);
    ReadField(payload, "iat", token.iat);
    ReadField(payload, "exp", token.exp);
    ReadField(payload, "iss", token.iss);
    ReadField(payload, "sub", token.sub);
    return token;
}

} // namespace morvale::tokens
