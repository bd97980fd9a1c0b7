/*
 * Issues fixed-size binary tokens and later exchanges their private part for the grant remembered
 * here. Issue writes the nonce, the expiry and both keys in the open part, puts an id, the expiry
 * and a MAC in the private part, and stores the grant under the id. Redeem recomputes the MAC,
 * then looks up the id and compares the rest. Nothing here locks, so calls from several threads
 * must be serialized by the caller.
 */
#include "ServerTokens.h"

#include "Encoding.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>

namespace backend
{

namespace
{

// Layout of the private part: the id in bytes 0 to 7, the expiry in 8 to 15 and the 32-byte MAC in
// 16 to 47.
constexpr size_t ID_OFFSET = 0;
constexpr size_t EXPIRY_OFFSET = 8;
constexpr size_t MAC_OFFSET = 16;

// Writes the most significant byte first: 0x1234 with a width of 2 becomes 0x12, 0x34. Bits above
// the width are dropped.
void PutBigEndian(uint8_t* a_out, uint64_t a_value, size_t a_width)
{
    for (size_t i = 0; i < a_width; ++i)
        a_out[i] = static_cast<uint8_t>(a_value >> (8 * (a_width - 1 - i)));
}

uint64_t GetBigEndian(const uint8_t* a_in, size_t a_width)
{
    uint64_t value = 0;
    for (size_t i = 0; i < a_width; ++i)
        value = (value << 8) | a_in[i];
    return value;
}

template <size_t N>
std::array<uint8_t, N> RandomArray()
{
    const std::vector<uint8_t> bytes = RandomBytes(N);
    std::array<uint8_t, N> array{};
    std::copy(bytes.begin(), bytes.end(), array.begin());
    return array;
}

} // namespace

ServerTokens::ServerTokens(std::chrono::seconds a_lifetime)
    : m_lifetime(a_lifetime), m_secret(RandomBytes(crypto_auth_hmacsha256_KEYBYTES))
{
}

std::array<uint8_t, ServerTokens::TOKEN_SIZE> ServerTokens::Issue(const std::string& a_guid, uint16_t a_homePort,
                                                                  int64_t a_nowSeconds)
{
    // Expired entries are dropped only here, so Redeem may still find one and has to check the
    // time itself.
    std::erase_if(m_issued, [&](const auto& a_entry) { return a_entry.second.expiry <= uint64_t(a_nowSeconds); });

    const uint64_t id = m_nextId++;
    Issued issued{{a_guid, RandomArray<KEY_SIZE>(), RandomArray<KEY_SIZE>()},
                  RandomArray<NONCE_SIZE>(),
                  static_cast<uint64_t>(a_nowSeconds + m_lifetime.count())};

    std::array<uint8_t, TOKEN_SIZE> token{};
    PutBigEndian(&token[0], PROTOCOL_ID, 8);
    token[8] = TOKEN_VERSION;
    PutBigEndian(&token[9], static_cast<uint64_t>(a_nowSeconds), 8);
    PutBigEndian(&token[17], issued.expiry, 8);
    std::copy(issued.nonce.begin(), issued.nonce.end(), &token[25]);
    token[49] = 4;
    const uint8_t loopback[] = {127, 0, 0, 1};
    std::copy(std::begin(loopback), std::end(loopback), &token[50]);
    PutBigEndian(&token[54], a_homePort, 2);
    std::copy(issued.grant.ctsKey.begin(), issued.grant.ctsKey.end(), &token[56]);
    std::copy(issued.grant.stcKey.begin(), issued.grant.stcKey.end(), &token[88]);
    uint8_t* privateData = &token[120];
    PutBigEndian(privateData + ID_OFFSET, id, 8);
    PutBigEndian(privateData + EXPIRY_OFFSET, issued.expiry, 8);
    // The nonce travels in the open part but is covered by the MAC, so a private part presented
    // with a different nonce is refused.
    const auto mac = Mac(id, issued.expiry, issued.nonce);
    std::copy(mac.begin(), mac.end(), privateData + MAC_OFFSET);

    // Moved last, because the token and the MAC are built from its fields.
    m_issued.emplace(id, std::move(issued));
    return token;
}

// The entry stays in the map, so the same token yields the same keys again until it expires.
std::optional<ServerTokens::Grant> ServerTokens::Redeem(uint64_t a_expireTimestamp, const Nonce& a_nonce,
                                                        const PrivateData& a_privateData, int64_t a_nowSeconds) const
{
    const uint64_t id = GetBigEndian(&a_privateData[ID_OFFSET], 8);
    const uint64_t expiry = GetBigEndian(&a_privateData[EXPIRY_OFFSET], 8);
    const auto mac = Mac(id, expiry, a_nonce);
    // Checked first, so an id is looked up only once it is known to have been signed with this
    // secret.
    if (sodium_memcmp(mac.data(), &a_privateData[MAC_OFFSET], mac.size()) != 0)
        return std::nullopt;
    const auto found = m_issued.find(id);
    if (found == m_issued.end() || found->second.expiry != expiry || expiry != a_expireTimestamp ||
        found->second.nonce != a_nonce || uint64_t(a_nowSeconds) >= expiry)
        return std::nullopt;
    return found->second.grant;
}

std::array<uint8_t, 32> ServerTokens::Mac(uint64_t a_id, uint64_t a_expiry, const Nonce& a_nonce) const
{
    // Each field has a fixed width, so two different sets of id, expiry and nonce cannot produce
    // the same message.
    uint8_t message[16 + NONCE_SIZE];
    PutBigEndian(message, a_id, 8);
    PutBigEndian(message + 8, a_expiry, 8);
    std::memcpy(message + 16, a_nonce.data(), a_nonce.size());
    std::array<uint8_t, 32> mac{};
    crypto_auth_hmacsha256(mac.data(), message, sizeof(message), m_secret.data());
    return mac;
}

} // namespace backend
