/*
 * Drives the home and game listeners over loopback, with a SessionClient in the place of the game.
 * A test creates an account, logs it in, fetches its server token, connects, sends the listener's
 * authentication message and then checks which answers come and whether the connection has become
 * sealed. The steps depend on each other: a listener serves time sync and ping after it has
 * accepted an authentication, and the client seals from the first sealed datagram on. A refusal
 * leaves the connection open, so several tests try again on the same client.
 */
#include "SessionListener.h"
#include "BackendFixture.h"
#include "SessionClient.h"

#include "protocol/records/SessionMessages.h"

namespace backend::test
{
namespace
{

using std::chrono::milliseconds;

// A wait for something that must not come; short, since an answer on loopback takes a few milliseconds.
constexpr milliseconds SILENCE{300};

class SessionListenerTest : public BackendTest
{
protected:
    /// A new account's server token.
    ParsedToken NewToken(std::string* a_guid = nullptr)
    {
        // Each call makes another account, so two calls give tokens with different owners. The
        // guid is handed out for tests that later issue a session for the account.
        const auto account = CreateAccount();
        if (a_guid)
            *a_guid = account.guid;
        return ParsedToken(FetchServerToken(LogIn(account)));
    }

    // Uses Receive and not Next, so the success must be the very next packet; any other message in
    // front of it fails the check.
    static void ExpectAuthenticated(SessionClient& a_client)
    {
        EXPECT_TRUE(a_client.Receive<morvale::stc_AuthSuccess>());
        EXPECT_TRUE(a_client.Sealed());
    }

    // The time sync answer is looked for with Next, as other messages may be queued before it, but
    // the pong must follow directly. A failed ASSERT here leaves this helper, not the test that
    // called it.
    static void ExpectTimeSyncAndPing(SessionClient& a_client, uint16_t a_requestId)
    {
        morvale::cts_TimeSyncReq request;
        request.requestId = a_requestId;
        a_client.Send(request, SessionClient::UNRELIABLE_CHANNEL, 0);
        const auto answer = a_client.Next<morvale::stc_TimeSyncResp>();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->requestId, a_requestId);
        a_client.Send(morvale::cts_Ping{}, SessionClient::UNRELIABLE_CHANNEL, 0);
        EXPECT_TRUE(a_client.Receive<morvale::stc_Pong>());
    }
};

TEST_F(SessionListenerTest, HomeAuthenticatesATokenThenSealsAndAnswersTimeSyncAndPing)
{
    const ParsedToken token = NewToken();
    ASSERT_EQ(token.port, server->HomePort());
    SessionClient home(token.port, token);
    ASSERT_TRUE(home.WaitConnected());
    home.Send(token.HomeAuthentication());
    ExpectAuthenticated(home);
    const auto version = home.Receive<morvale::stc_Version>();
    ASSERT_TRUE(version);
    EXPECT_EQ(version->version, SessionListener::SERVER_VERSION);

    morvale::cts_TimeSyncReq request;
    // 258 is 0x0102, so both bytes of the id matter: an answer that kept the low byte alone would
    // carry 2.
    request.requestId = 258;
    home.Send(request, SessionClient::UNRELIABLE_CHANNEL, 0);
    // The home server's greeting of the player may come first.
    const auto first = home.Next<morvale::stc_TimeSyncResp>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->requestId, 258);
    // Waits by receiving in slices of up to 5 ms instead of sleeping, which keeps the ENet host
    // serviced meanwhile.
    const auto waitStart = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - waitStart < milliseconds(50))
        home.Receive<morvale::stc_Pong>(milliseconds(5));
    request.requestId = 259;
    home.Send(request, SessionClient::UNRELIABLE_CHANNEL, 0);
    const auto second = home.Next<morvale::stc_TimeSyncResp>();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->requestId, 259);
    // The server clock counts milliseconds.
    EXPECT_GE(second->serverTime - first->serverTime, 50u);
    // At least 50 ms lie between the two answers. A clock in seconds would differ by about 0 and
    // fail the bound above; one in microseconds would differ by 50000 or more and fail this one.
    EXPECT_LT(second->serverTime - first->serverTime, 5000u);

    home.Send(morvale::cts_Ping{}, SessionClient::UNRELIABLE_CHANNEL, 0);
    EXPECT_TRUE(home.Receive<morvale::stc_Pong>());
    // Everything after the switch went sealed both ways.
    const EnetxStats stats = home.Stats();
    EXPECT_GT(stats.sentSealed, 0u);
    EXPECT_GT(stats.receivedSealed, 0u);
    EXPECT_EQ(stats.discarded, 0u);
}

TEST_F(SessionListenerTest, HomeRefusesAForgedTokenAndKeepsTheConnectionOpen)
{
    const ParsedToken token = NewToken();
    SessionClient home(token.port, token);
    ASSERT_TRUE(home.WaitConnected());

    morvale::cts_AuthWithConnectToken forged = token.HomeAuthentication();
    // Flips one bit of the private part and leaves expiry and nonce as issued, so the refusal must
    // come from the check of that part.
    forged.tokenPrivateData[3] ^= 0x40;
    home.Send(forged);
    const auto failure = home.Receive<morvale::stc_AuthFailure>();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->errorId, SessionListener::AUTH_ACCOUNT_DOESNT_EXIST);
    EXPECT_FALSE(home.Sealed());

    // Nothing is served before an authentication succeeds.
    home.Send(morvale::cts_Ping{}, SessionClient::UNRELIABLE_CHANNEL, 0);
    EXPECT_FALSE(home.Receive<morvale::stc_Pong>(SILENCE));

    // The untouched token goes out on the same connection: a refused attempt must not spoil the
    // next one.
    home.Send(token.HomeAuthentication());
    ExpectAuthenticated(home);
}

TEST_F(SessionListenerTest, HomeRefusesAnExpiredToken)
{
    // Set before the token is fetched, so that the token's life is already over when the client
    // presents it.
    StartBackend([](Backend::Options& a_options) { a_options.serverTokenLifetime = std::chrono::seconds(0); });
    const ParsedToken token = NewToken();
    SessionClient home(token.port, token);
    ASSERT_TRUE(home.WaitConnected());
    home.Send(token.HomeAuthentication());
    EXPECT_TRUE(home.Receive<morvale::stc_AuthFailure>());
    EXPECT_FALSE(home.Sealed());
}

TEST_F(SessionListenerTest, HomeServesTwoClientsAtOnceEachUnderItsOwnKeys)
{
    const ParsedToken firstToken = NewToken();
    const ParsedToken secondToken = NewToken();
    SessionClient first(firstToken.port, firstToken);
    SessionClient second(secondToken.port, secondToken);
    ASSERT_TRUE(first.WaitConnected());
    ASSERT_TRUE(second.WaitConnected());

    // Both authentications are sent before either answer is read, so the two sessions overlap in
    // the listener.
    first.Send(firstToken.HomeAuthentication());
    second.Send(secondToken.HomeAuthentication());
    ExpectAuthenticated(first);
    ExpectAuthenticated(second);
    first.Receive<morvale::stc_Version>();
    second.Receive<morvale::stc_Version>();
    // The clients are served in the opposite order to their login and with different request ids,
    // so an answer meant for the other client would not pass.
    ExpectTimeSyncAndPing(second, 7);
    ExpectTimeSyncAndPing(first, 8);
    EXPECT_EQ(first.Stats().discarded + second.Stats().discarded, 0u);
}

TEST_F(SessionListenerTest, GameAcceptsOnlyTheTokenAccountsSession)
{
    std::string guid;
    const ParsedToken token = NewToken(&guid);
    std::string otherGuid;
    // The second account's token is dropped; the test needs its guid, to issue a session that is
    // valid but belongs to someone else.
    NewToken(&otherGuid);

    struct Case
    {
        const char* name;
        morvale::cts_AuthWithSession message;
    };
    // Carries the right account's session, so the changed nonce is the one thing wrong with it.
    morvale::cts_AuthWithSession forged = token.GameAuthentication(server->IssueSessionToken(guid));
    forged.nonce[0] ^= 1;
    const Case refused[] = {
        {"another account's session", token.GameAuthentication(server->IssueSessionToken(otherGuid))},
        {"unknown session", token.GameAuthentication("not-a-session")},
        {"forged token", forged},
    };
    // Each refused client stays connected, as a refusal leaves the connection open.
    std::vector<std::unique_ptr<SessionClient>> clients;
    for (const Case& row : refused)
    {
        // Held by pointer because a SessionClient can be neither copied nor moved: its ENet peer
        // keeps the address of its seal.
        SessionClient& game = *clients.emplace_back(std::make_unique<SessionClient>(server->GamePort(), token));
        ASSERT_TRUE(game.WaitConnected()) << row.name;
        game.Send(row.message);
        EXPECT_TRUE(game.Receive<morvale::stc_AuthFailure>()) << row.name;
        EXPECT_FALSE(game.Sealed()) << row.name;
    }

    SessionClient game(server->GamePort(), token);
    ASSERT_TRUE(game.WaitConnected());
    // The home listener's message is not the game's.
    game.Send(token.HomeAuthentication());
    EXPECT_TRUE(game.Receive<morvale::stc_AuthFailure>());
    // The refused clients have presented this same token before, and it must still be accepted
    // with the right session.
    game.Send(token.GameAuthentication(server->IssueSessionToken(guid)));
    ExpectAuthenticated(game);
    ExpectTimeSyncAndPing(game, 1);
}

} // namespace
} // namespace backend::test
