#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace backend
{

/// The 512-byte server token that opens the client's connections to the home and game listeners. Every number is
/// big-endian:
///
///     0    8   protocol id (PROTOCOL_ID)          54   2   port of the home listener
///     8    1   version (TOKEN_VERSION)            56  32   client-to-server key
///     9    8   creation, Unix seconds             88  32   server-to-client key
///     17   8   expiry, Unix seconds              120 256   private data (below)
///     25  24   nonce                             376 136   zero
///     49   1   IP version, 4
///     50   4   IPv4 address, 127.0.0.1
///
/// The private data, which the client hands back unread when it authenticates, is the token's number (8 bytes), its
/// expiry (8 bytes) and an HMAC-SHA256 over those and the nonce under a secret of this process (32 bytes), then
/// zeros. Not thread-safe: the backend's shared state guards it.
class ServerTokens
{
public:
    static constexpr size_t TOKEN_SIZE = 512;
    static constexpr size_t KEY_SIZE = 32;
    static constexpr size_t NONCE_SIZE = 24;
    static constexpr size_t PRIVATE_DATA_SIZE = 256;
    static constexpr uint64_t PROTOCOL_ID = 0x4d4f5256414c4531; // "MORVALE1"
    static constexpr uint8_t TOKEN_VERSION = 1;

    using Key = std::array<uint8_t, KEY_SIZE>;
    using Nonce = std::array<uint8_t, NONCE_SIZE>;
    using PrivateData = std::array<uint8_t, PRIVATE_DATA_SIZE>;

    /// What a redeemed token gives a listener: whose it is, and the keys of the connection's seal.
    struct Grant
    {
        std::string guid;
        Key ctsKey{};
        Key stcKey{};
    };

    explicit ServerTokens(std::chrono::seconds a_lifetime);

    /// A new token for an account, with fresh keys, naming the home listener on a_homePort.
    std::array<uint8_t, TOKEN_SIZE> Issue(const std::string& a_guid, uint16_t a_homePort, int64_t a_nowSeconds);
    /// The grant of a token the client presents (the fields of its authentication message), or none when the
    /// private data is not one this process issued, does not match the expiry and nonce, or has expired. A token may
    /// be presented again until it expires: the client reconnects, and opens its game connection, with the same one.
    std::optional<Grant> Redeem(uint64_t a_expireTimestamp, const Nonce& a_nonce, const PrivateData& a_privateData,
                                int64_t a_nowSeconds) const;

private:
    struct Issued
    {
        Grant grant;
        Nonce nonce{};
        uint64_t expiry = 0;
    };

    std::array<uint8_t, 32> Mac(uint64_t a_id, uint64_t a_expiry, const Nonce& a_nonce) const;

    std::chrono::seconds m_lifetime;
    std::vector<uint8_t> m_secret;
    uint64_t m_nextId = 1;
    std::map<uint64_t, Issued> m_issued;
};

} // namespace backend
