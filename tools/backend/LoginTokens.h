#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace backend
{

/// The web API's login tokens: JWTs (header.payload.signature, each part URL-safe base64) signed with HMAC-SHA256
/// under a secret drawn when the backend starts, so a token outlives neither the process nor its expiry. The payload
/// holds `sub` (the account's guid), `iat`, `nbf` and `exp` (Unix seconds) and `iss`. Immutable once made, so any
/// thread may use it.
class LoginTokens
{
public:
    static constexpr const char* ISSUER = "morvale-backend";

    explicit LoginTokens(std::chrono::seconds a_lifetime);

    std::string Issue(const std::string& a_guid, int64_t a_nowSeconds) const;
    /// The guid a token was issued for, or none when its signature, form, issuer or time window is wrong.
    std::optional<std::string> Verify(const std::string& a_token, int64_t a_nowSeconds) const;

private:
    std::string Sign(const std::string& a_signedPart) const;

    std::chrono::seconds m_lifetime;
    std::vector<uint8_t> m_secret;
};

} // namespace backend
