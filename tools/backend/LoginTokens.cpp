/*
 * Turns an account guid into a signed JWT and back without keeping a record of any token. Issue
 * and Verify share Sign and the secret drawn in the constructor, so a token verifies only under
 * the secret it was issued with. Verify checks the signature before it decodes or parses the
 * payload.
 */
#include "LoginTokens.h"

#include "Encoding.h"

#include <nlohmann/json.hpp>
#include <sodium.h>

namespace backend
{

namespace
{

std::span<const uint8_t> BytesOf(const std::string& a_text)
{
    return {reinterpret_cast<const uint8_t*>(a_text.data()), a_text.size()};
}

} // namespace

LoginTokens::LoginTokens(std::chrono::seconds a_lifetime)
    : m_lifetime(a_lifetime), m_secret(RandomBytes(crypto_auth_hmacsha256_KEYBYTES))
{
}

std::string LoginTokens::Issue(const std::string& a_guid, int64_t a_nowSeconds) const
{
    const std::string header = nlohmann::json{{"alg", "HS256"}, {"typ", "JWT"}}.dump();
    const std::string payload = nlohmann::json{
        {"sub", a_guid},
        {"iat", a_nowSeconds},
        {"nbf", a_nowSeconds},
        {"exp", a_nowSeconds + m_lifetime.count()},
        {"iss", ISSUER}}.dump();
    const std::string signedPart = Base64Url(BytesOf(header)) + "." + Base64Url(BytesOf(payload));
    return signedPart + "." + Sign(signedPart);
}

std::optional<std::string> LoginTokens::Verify(const std::string& a_token, int64_t a_nowSeconds) const
{
    // For `h.p.s` the dots are at 1 and 3, so `h.p` is the signed part and `s` the signature. A
    // single dot makes both searches meet at one position, which is refused.
    const size_t firstDot = a_token.find('.');
    const size_t secondDot = a_token.rfind('.');
    if (firstDot == std::string::npos || secondDot == firstDot)
        return std::nullopt;
    const std::string signedPart = a_token.substr(0, secondDot);
    const std::string signature = a_token.substr(secondDot + 1);
    // Compared in constant time: the signature is what an attacker would guess byte by byte.
    const std::string expected = Sign(signedPart);
    // The sizes are compared first because sodium_memcmp reads the same number of bytes from both
    // sides.
    if (signature.size() != expected.size() || sodium_memcmp(signature.data(), expected.data(), expected.size()) != 0)
        return std::nullopt;

    // The signed part is a prefix of the token, so firstDot is valid in it too.
    const auto payloadBytes = DecodeBase64Url(signedPart.substr(firstDot + 1));
    if (!payloadBytes)
        return std::nullopt;
    // With exceptions turned off, malformed JSON gives a discarded value, which the is_object test
    // below refuses.
    const nlohmann::json payload = nlohmann::json::parse(payloadBytes->begin(), payloadBytes->end(), nullptr, false);
    if (!payload.is_object() || !payload.contains("sub") || !payload["sub"].is_string() ||
        payload.value("iss", "") != ISSUER || !payload.contains("nbf") || !payload.contains("exp") ||
        !payload["nbf"].is_number_integer() || !payload["exp"].is_number_integer())
        return std::nullopt;
    // The expiry is exclusive: issued at 1000 with a lifetime of 60 seconds, a token holds from
    // 1000 to 1059 and is refused at 1060.
    if (a_nowSeconds < payload["nbf"].get<int64_t>() || a_nowSeconds >= payload["exp"].get<int64_t>())
        return std::nullopt;
    return payload["sub"].get<std::string>();
}

std::string LoginTokens::Sign(const std::string& a_signedPart) const
{
    uint8_t mac[crypto_auth_hmacsha256_BYTES];
    crypto_auth_hmacsha256(mac, BytesOf(a_signedPart).data(), a_signedPart.size(), m_secret.data());
    return Base64Url(mac);
}

} // namespace backend
