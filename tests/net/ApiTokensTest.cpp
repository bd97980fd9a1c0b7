/*
 * Checks how the API manager reads its two tokens and how it encodes text for requests. Server
 * tokens are assembled byte by byte, encoded as base64 and given to ParseTokenServer, which fills
 * the manager's tokenServer or leaves it empty. Login tokens go through ParseJWT, which returns an
 * optional and needs no manager object. The parsers are called directly, so no server or frame is
 * involved.
 */
#include "net/ApiTokens.h"
#include "net/ApiManager.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <string>
#include <vector>

namespace morvale
{
namespace
{

std::string Base64(const std::string& a_bytes, int a_variant = sodium_base64_VARIANT_ORIGINAL)
{
    // Has room for the terminating zero that libsodium writes; the resize below removes it from
    // the text.
    std::string text(sodium_base64_encoded_len(a_bytes.size(), a_variant), '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(a_bytes.data()), a_bytes.size(),
                      a_variant);
    text.resize(text.size() - 1);
    return text;
}

/// A server token written byte by byte: every field has its own recognisable bytes.
std::string ServerToken(uint8_t a_ipVersion, size_t a_size = TokenServer::SIZE)
{
    std::string bytes(a_size, '\0');
    // Gives 1, 8, 15 and so on, modulo 256. No value returns within 256 bytes, so a field read at
    // a slightly wrong offset shows a wrong value.
    for (size_t index = 0; index < a_size; ++index)
        bytes[index] = static_cast<char>(index * 7 + 1);
    bytes[49] = static_cast<char>(a_ipVersion);
    const std::vector<uint8_t> address =
        a_ipVersion == 6 ? std::vector<uint8_t>{0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x07}
                         : std::vector<uint8_t>{10, 0, 0, 7};
    std::copy(address.begin(), address.end(), bytes.begin() + 50);
    // The address starts at byte 50. Four bytes put the port at 54, sixteen put it at 66.
    const size_t portAt = a_ipVersion == 6 ? 66 : 54;
    // High byte first: 0x1F90 is 8080.
    bytes[portAt] = 0x1F;
    bytes[portAt + 1] = 0x90;
    return bytes;
}

TEST(ServerToken, FieldsAreReadAtTheirOffsetsForBothAddressFamilies)
{
    struct Row
    {
        uint8_t ipVersion;
        const char* address;
        // Where the keys begin, two bytes after the start of the port: 54 + 2 = 56 or 66 + 2 = 68.
        // The two keys take 32 bytes each, so ptData follows 64 bytes later.
        size_t keysAt;
    };
    for (const Row& row : {Row{4, "10.0.0.7", 56}, Row{6, "2001:db8:0:0:0:0:0:7", 68}})
    {
        ApiManager api;
        const std::string bytes = ServerToken(row.ipVersion);
        // The added newline shows that white space at the end of an answer does not spoil the
        // token.
        ASSERT_TRUE(api.ParseTokenServer(Base64(bytes) + "\n"));
        const TokenServer& token = *api.tokenServer;
        EXPECT_EQ(token.ipVersion, row.ipVersion);
        EXPECT_EQ(token.serverAdress, row.address);
        EXPECT_EQ(token.serverPort, 8080);
        EXPECT_EQ(token.protocolId, 0x01080F161D242B32u) << "big-endian";
        EXPECT_EQ(token.versionInfo, static_cast<uint8_t>(bytes[8]));
        // The top byte of the number is the first byte of the field, so the timestamp is
        // big-endian like the protocol id.
        EXPECT_EQ(token.expirationTimestamp >> 56, static_cast<uint8_t>(bytes[17]));
        EXPECT_EQ(token.nonce[0], static_cast<uint8_t>(bytes[25]));
        EXPECT_EQ(token.nonce[23], static_cast<uint8_t>(bytes[48]));
        EXPECT_EQ(token.ctsKey[0], static_cast<uint8_t>(bytes[row.keysAt]));
        EXPECT_EQ(token.stcKey[0], static_cast<uint8_t>(bytes[row.keysAt + 32]));
        EXPECT_EQ(token.ptData[0], static_cast<uint8_t>(bytes[row.keysAt + 64]));
        EXPECT_EQ(token.ptData[255], static_cast<uint8_t>(bytes[row.keysAt + 64 + 255]));
    }
}

TEST(ServerToken, AnythingButA512ByteTokenOfAKnownFamilyLeavesNone)
{
    // Sizes of 511 and 513 lie on either side of the valid 512, and 5 and 0 are not IP versions
    // the parser knows. Cutting one character from a valid text leaves 683, which is not a
    // multiple of 4.
    const std::vector<std::string> refused = {
        Base64(ServerToken(4, 511)),
        Base64(ServerToken(4, 513)),
        Base64(ServerToken(5)),
        Base64(ServerToken(0)),
        "",
        "%%%% not base64 %%%%",
        Base64(ServerToken(4)).substr(1),
        // A hostile answer is refused by its length, never decoded.
        std::string(64 * 1024 * 1024, 'A'),
    };
    for (const std::string& text : refused)
    {
        ApiManager api;
        // A token is in place beforehand, so a refusal has to clear it and not merely leave the
        // field alone.
        api.tokenServer = TokenServer{};
        EXPECT_FALSE(api.ParseTokenServer(text)) << text.substr(0, 40);
        EXPECT_FALSE(api.tokenServer) << text.substr(0, 40);
    }
}

TEST(LoginToken, ThePayloadIsPaddedDecodedAndMapped)
{
    // 31 bytes of payload: base64url without padding is 42 characters, not a multiple of 4.
    const std::string payload = R"({"sub":"g-1", "exp":1900000000})";
    const std::string encoded = Base64(payload, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    // Guards the test itself: with a multiple of 4 no padding would be needed and that step would
    // go untested. Here 42 leaves 2.
    ASSERT_NE(encoded.size() % 4, 0u);
    const std::string jwt = "eyJhbGciOiJIUzI1NiJ9." + encoded + ".c2lnbmF0dXJl";

    const std::optional<TokenJWT> token = ApiManager::ParseJWT(jwt);
    ASSERT_TRUE(token);
    EXPECT_EQ(token->sub, "g-1");
    EXPECT_EQ(token->exp, 1900000000);
    EXPECT_EQ(token->fullTokenData, jwt);
}

TEST(LoginToken, MalformedTokensAreRefused)
{
    const auto part = [](const std::string& a_json)
    { return Base64(a_json, sodium_base64_VARIANT_URLSAFE_NO_PADDING); };
    // In order: too few parts, too many, a fourth part that is empty, characters outside the
    // alphabet, an array in place of an object, a number too large for an integer, a sub that is
    // not text, bytes that are not UTF-8, and an oversized payload.
    const std::vector<std::string> refused = {
        "a." + part("{}"),
        "a." + part("{}") + ".b.c",
        "a." + part("{}") + ".b.",
        "a.!!!!.b",
        "a." + part("[1]") + ".b",
        "a." + part(R"({"exp": 1e300})") + ".b",
        "a." + part(R"({"sub": 5})") + ".b",
        "a." + part(std::string("{\"sub\":\"\xff\xfe\"}")) + ".b",
        "a." + std::string(100 * 1024, 'A') + ".b",
    };
    for (const std::string& text : refused)
        EXPECT_FALSE(ApiManager::ParseJWT(text)) << text.substr(0, 60);
    // The same frame with an empty object is accepted, so the refusals above come from the parts
    // that were changed.
    EXPECT_TRUE(ApiManager::ParseJWT("a." + part("{}") + ".b")) << "every field may be missing";
}

TEST(LoginToken, UrlSafeBase64UsesItsOwnAlphabet)
{
    const std::string bytes = "\xfb\xff\xbe?";
    EXPECT_EQ(ApiManager::Base64urlDecode("-_-"), "");
    // The last six bits of "~" (0x7E) are 62, written "-" in this alphabet and "+" in the standard
    // one, so the wrong alphabet would fail here.
    EXPECT_EQ(ApiManager::Base64urlDecode(Base64("a>b?c~", sodium_base64_VARIANT_URLSAFE_NO_PADDING)), "a>b?c~");
    EXPECT_EQ(ApiManager::Base64Decode(Base64("plain")), "plain");
    EXPECT_EQ(ApiManager::Base64Decode("cGxhaW4"), "") << "standard base64 needs its padding";
    EXPECT_EQ(ApiManager::Base64Decode(Base64(bytes)), "") << "not UTF-8";
}

TEST(ApiParameters, EveryKeyAndValueIsPercentEncoded)
{
    // A space becomes %20 and not a plus sign, and é becomes its two UTF-8 bytes. Keys are encoded
    // too, so the only bare = and & are the separators. The pairs keep the order in which they
    // were given.
    EXPECT_EQ(ApiManager::EncodeParameters({{"nickname", "A&B = C d"}, {"k=1", "é"}}),
              "nickname=A%26B%20%3D%20C%20d&k%3D1=%C3%A9");
    EXPECT_EQ(ApiManager::EncodeParameters({}), "");
}

} // namespace
} // namespace morvale
