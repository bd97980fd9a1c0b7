/*
 * Reads a server token byte by byte at its fixed offsets, then redeems it the way a connecting
 * client would cause it to be redeemed. Tokens are fetched from a running backend over a login,
 * while redeeming calls BackendState directly. Redeeming uses only the expiry, the nonce and the
 * private data, and must yield the same account and keys that the token was issued with.
 */
#include "BackendFixture.h"

namespace backend::test
{
namespace
{

// Shifts the bytes in with the most significant first, so 0x01 0x02 gives 258. A width above 8
// would push the leading bytes out of the result.
uint64_t BigEndian(const std::vector<uint8_t>& a_bytes, size_t a_at, size_t a_width)
{
    uint64_t value = 0;
    for (size_t i = 0; i < a_width; ++i)
        value = (value << 8) | a_bytes.at(a_at + i);
    return value;
}

// The range must lie within the bytes, as iterator arithmetic has no check like that of at().
std::vector<uint8_t> Range(const std::vector<uint8_t>& a_bytes, size_t a_at, size_t a_size)
{
    return {a_bytes.begin() + a_at, a_bytes.begin() + a_at + a_size};
}

class ServerTokenTest : public BackendTest
{
protected:
    /// What the client hands back when it authenticates: expiry, nonce and private data, unchanged.
    static std::optional<ServerTokens::Grant> Redeem(BackendState& a_state, const std::vector<uint8_t>& a_token)
    {
        ServerTokens::Nonce nonce{};
        ServerTokens::PrivateData privateData{};
        // The array types set the lengths: 24 bytes of nonce from 25 to 48, and 256 bytes of
        // private data from 120 to 375.
        std::copy_n(a_token.begin() + 25, nonce.size(), nonce.begin());
        std::copy_n(a_token.begin() + 120, privateData.size(), privateData.begin());
        return a_state.RedeemServerToken(BigEndian(a_token, 17, 8), nonce, privateData);
    }
};

TEST_F(ServerTokenTest, LayoutNamesTheHomeListenerAndCarriesFreshKeys)
{
    const auto account = CreateAccount();
    const std::string jwt = LogIn(account);
    const std::vector<uint8_t> token = FetchServerToken(jwt);
    ASSERT_EQ(token.size(), 512u);

    EXPECT_EQ(BigEndian(token, 0, 8), ServerTokens::PROTOCOL_ID);
    EXPECT_EQ(token[8], ServerTokens::TOKEN_VERSION);
    const uint64_t creation = BigEndian(token, 9, 8);
    // Compared as doubles because unsigned subtraction would wrap if the token's clock reading
    // were the later one.
    EXPECT_NEAR(double(creation), double(BackendState::NowSeconds()), 5.0);
    EXPECT_EQ(BigEndian(token, 17, 8), creation + 24 * 3600);
    EXPECT_EQ(token[49], 4);
    EXPECT_EQ(Range(token, 50, 4), (std::vector<uint8_t>{127, 0, 0, 1}));
    EXPECT_EQ(BigEndian(token, 54, 2), server->HomePort());
    EXPECT_NE(Range(token, 56, 32), Range(token, 88, 32));
    // The padding fills the token up to its full size: 376 + 136 = 512.
    EXPECT_EQ(Range(token, 376, 136), std::vector<uint8_t>(136, 0));

    // Each token has its own nonce and keys.
    const std::vector<uint8_t> second = FetchServerToken(jwt);
    EXPECT_NE(Range(token, 25, 24), Range(second, 25, 24));
    EXPECT_NE(Range(token, 56, 32), Range(second, 56, 32));
    EXPECT_NE(Range(token, 88, 32), Range(second, 88, 32));
    EXPECT_NE(Range(token, 120, 256), Range(second, 120, 256));

    // The keys a listener gets back are the ones the client was given.
    const auto grant = Redeem(server->State(), token);
    ASSERT_TRUE(grant);
    EXPECT_EQ(grant->guid, account.guid);
    // Checks the direction too: the cts key sits at 56 and the stc key at 88, and swapped keys
    // would fail here.
    EXPECT_EQ(std::vector<uint8_t>(grant->ctsKey.begin(), grant->ctsKey.end()), Range(token, 56, 32));
    EXPECT_EQ(std::vector<uint8_t>(grant->stcKey.begin(), grant->stcKey.end()), Range(token, 88, 32));
    EXPECT_TRUE(Redeem(server->State(), token)) << "a token opens more than one connection";
}

TEST_F(ServerTokenTest, AlteredForeignOrExpiredTokensAreNotRedeemed)
{
    const auto account = CreateAccount();
    const std::vector<uint8_t> token = FetchServerToken(LogIn(account));
    struct Case
    {
        const char* name;
        // Counted from the start of the whole token, not of the private data.
        size_t offset;
    };
    // One byte changed in what the client hands back: the expiry, the nonce, the token's number, its recorded
    // expiry, its MAC.
    const Case cases[] = {{"expiry", 24}, {"nonce", 30}, {"number", 127}, {"recorded expiry", 135}, {"mac", 140}};
    // The expiry fills bytes 17 to 24, so offset 24 moves it by one second. Private data starts at
    // 120, which makes 127, 135 and 140 its bytes 7, 15 and 20.
    for (const Case& row : cases)
    {
        // A fresh copy for each case, so exactly one byte differs from the issued token.
        std::vector<uint8_t> altered = token;
        altered[row.offset] ^= 0x01;
        EXPECT_FALSE(Redeem(server->State(), altered)) << row.name;
    }
    TempFolder elsewhere;
    BackendState foreign(elsewhere.path, {std::chrono::hours(1), std::chrono::hours(1)});
    EXPECT_FALSE(Redeem(foreign, token)) << "issued by another backend";

    // With a lifetime of 0 the expiry equals the creation time, so a token redeemed within the
    // same second must already count as expired.
    StartBackend([](Backend::Options& a_options) { a_options.serverTokenLifetime = std::chrono::seconds(0); });
    EXPECT_FALSE(Redeem(server->State(), FetchServerToken(LogIn(account)))) << "expired";
}

} // namespace
} // namespace backend::test
