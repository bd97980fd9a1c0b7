#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// The two tokens of the web API: the login token (a JWT, carried back as the bearer header) and the 512-byte server
// token that opens and authenticates both server connections. Parsing never trusts the text: every size is checked
// before anything is decoded or allocated for it.
namespace morvale
{

/// The decoded payload of the login token. Only fullTokenData is used; the rest is read for completeness.
struct TokenJWT
{
    /// The whole token exactly as received.
    std::string fullTokenData;
    int64_t nbf = 0;
    int64_t iat = 0;
    int64_t exp = 0;
    std::string iss;
    std::string sub;

    /// The client checks neither the signature nor the times.
    bool IsValid() const { return true; }
};

/// The parsed server token. All multi-byte numbers are big-endian on the wire.
struct TokenServer
{
    static constexpr size_t SIZE = 512;
    static constexpr size_t NONCE_SIZE = 24;
    static constexpr size_t KEY_SIZE = 32;
    static constexpr size_t PRIVATE_DATA_SIZE = 256;

    uint64_t protocolId = 0;
    uint8_t versionInfo = 0;
    uint64_t creationTimestamp = 0;
    /// Carried into the authentication messages; not checked here.
    uint64_t expirationTimestamp = 0;
    std::array<uint8_t, NONCE_SIZE> nonce{};
    /// 4 or 6.
    uint8_t ipVersion = 0;
    /// "10.0.0.7", or eight hexadecimal groups joined by ":".
    std::string serverAdress;
    uint16_t serverPort = 0;
    /// Client-to-server and server-to-client session keys.
    std::array<uint8_t, KEY_SIZE> ctsKey{};
    std::array<uint8_t, KEY_SIZE> stcKey{};
    std::array<uint8_t, PRIVATE_DATA_SIZE> ptData{};

    /// Its expiry is left to the server, so a held token always counts.
    bool IsValid() const { return true; }
};

/// A server token that cannot be read; the message says why.
class TokenError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

namespace tokens
{

/// Longest login token accepted, in characters: far above any real one, low enough that a hostile answer costs
/// nothing to refuse.
constexpr size_t MAX_JWT_LENGTH = 16 * 1024;

/// Standard base64 (padding required) to bytes, or none. Text longer than a_maxBytes would need is refused before any
/// decoding.
std::optional<std::string> DecodeBase64(std::string_view a_text, size_t a_maxBytes);
/// Whether the bytes are well-formed UTF-8.
bool IsUtf8(std::string_view a_text);

/// The 512 decoded bytes read field by field. Throws TokenError with the reason.
TokenServer ReadServerToken(std::string_view a_bytes);
/// The base64 text of the web API's answer to a parsed token. Throws TokenError.
TokenServer DecodeServerToken(std::string_view a_base64);

/// The three dot-separated parts of a JWT, or none when there are not exactly three.
std::optional<std::array<std::string_view, 3>> SplitJWT(std::string_view a_token);
/// a_text with "=" appended until its length is a multiple of 4.
std::string PadBase64(std::string_view a_text);
/// The payload's JSON mapped field by field; a missing field keeps its default. Throws on text that is not a JSON
/// object or on a field of the wrong type.
TokenJWT MapJWTPayload(std::string_view a_json);

} // namespace tokens

} // namespace morvale
