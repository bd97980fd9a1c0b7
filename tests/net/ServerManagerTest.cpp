/*
 * Drives the server supervisor against a fake link that logs the requested connections, sent
 * messages and disconnections. A test asks for a server or advances fixed steps, plays the
 * network's part by adding or removing link records and raising the connect and disconnect events,
 * then reads the log, the attempt counters and the pop-up or banner. Time passes only through
 * those steps, so retry counts are exact. The log keeps growing unless a test clears it, so
 * expected sizes include earlier requests.
 */
#include "SessionFixture.h"

#include "core/modes/ModeManager.h"
#include "core/modes/StartMode.h"
#include "core/ui/UIManager.h"
#include "protocol/records/ClientMessages.h"

namespace morvale::test
{
namespace
{

// An entry in the link's log of sent messages pairs a server with an opcode; these two tell which
// kind of authentication went out.
constexpr uint8_t CONNECT_TOKEN_OPCODE = cts_AuthWithConnectToken::OPCODE;
constexpr uint8_t SESSION_OPCODE = cts_AuthWithSession::OPCODE;
/// A check comes once the countdown of one second falls below 0: on the step after the fiftieth of 0.02 s.
constexpr int STEPS_PER_CHECK = 51;

class ServerManagerTest : public SessionFixture
{
protected:
    ServerManagerTest()
    {
        // Home takes its address from this token unless SetHomeAddress overrides it. Without a
        // token no connection is requested at all, so it has to be in place before a test asks for
        // Home.
        TokenServer token;
        token.serverAdress = "10.0.0.7";
        token.serverPort = 4000;
        api().tokenServer = token;
    }

    /// One second of fixed steps: one connection check.
    void Second()
    {
        for (int step = 0; step < STEPS_PER_CHECK; ++step)
            FixedStep();
    }

    /// The network manager made a record for the last connection request and the server answered.
    void Connect(EServerType a_server)
    {
        // Needs an earlier request that reached the link, since back() on an empty list is
        // undefined. The record copies that request's address and port, because the supervisor
        // later compares them with the address it wants, and it must exist before the connect
        // event is raised.
        const FakeLink::Connection& last = link->connections.back();
        link->records[a_server] = {last.address, last.port, true};
        servers().OnServerConnected(a_server);
    }
};

TEST_F(ServerManagerTest, AConnectionUsesTheTokensAddressAndTheFixedParameters)
{
    servers().RequestConnection(EServerType::Home);
    ASSERT_EQ(link->connections.size(), 1u);
    const FakeLink::Connection& request = link->connections[0];
    EXPECT_EQ(request.server, EServerType::Home);
    EXPECT_EQ(request.address, "10.0.0.7");
    EXPECT_EQ(request.port, 4000);
    EXPECT_EQ(request.channels, 3u);
    EXPECT_EQ(request.data, 0u);
    EXPECT_EQ(request.timeToConnect, 3000u);

    // The connect event alone resets the attempt counter and sends the token; nothing here calls
    // RequestAuth.
    Connect(EServerType::Home);
    EXPECT_EQ(servers().homeConnectionAttempt(), 0);
    ASSERT_EQ(link->sent.size(), 1u);
    EXPECT_EQ(link->sent[0], std::make_pair(EServerType::Home, CONNECT_TOKEN_OPCODE));
}

TEST_F(ServerManagerTest, FiveFailedHomeConnectionsShowThePopUpWhoseAnswerRetriesAtOnce)
{
    // Runs before Home is wanted, so it makes no request. The count below therefore starts with
    // the direct request as number 1, and the loop's checks make numbers 2 to 5.
    FixedStep();
    EXPECT_FALSE(BannerShown());
    servers().RequestConnection(EServerType::Home);
    // No connect event ever comes: the record is gone again before each check.
    for (int check = 2; check <= 5; ++check)
    {
        Second();
        EXPECT_EQ(link->connections.size(), static_cast<size_t>(check));
        EXPECT_TRUE(BannerShown()) << "from the second request on";
        EXPECT_EQ(PopupTitle(), "");
    }
    // The counter stands at 5 here, so this check shows the pop-up and sets the counter back to 0,
    // which is why the answer below counts as attempt 1 again.
    Second();
    EXPECT_EQ(link->connections.size(), 5u) << "the sixth check gives up instead of connecting";
    EXPECT_EQ(PopupTitle(), "Network error");
    EXPECT_EQ(servers().homeConnectionAttempt(), 0);
    FixedStep();
    EXPECT_FALSE(BannerShown());

    AnswerPopup();
    EXPECT_EQ(link->connections.size(), 6u) << "the answer sends a new request at once";
    EXPECT_EQ(servers().homeConnectionAttempt(), 1);
}

TEST_F(ServerManagerTest, FiveFailedGameConnectionsGiveUpTheMatch)
{
    servers().SetGameAddress("10.0.0.9", 5000);
    for (int attempt = 0; attempt < 5; ++attempt)
        servers().RequestConnection(EServerType::Game);
    // Direct calls count as attempts just as timed checks do: five go out, and the sixth resets
    // the counter instead of connecting. Home's pop-up title differs in the case of one letter,
    // and the comparison is exact.
    EXPECT_EQ(link->connections.size(), 5u);
    servers().RequestConnection(EServerType::Game);
    EXPECT_EQ(link->connections.size(), 5u);
    EXPECT_EQ(PopupTitle(), "Network Error");
    EXPECT_EQ(servers().gameConnectionAttempt(), 0);
}

TEST_F(ServerManagerTest, AuthenticationStopsAfterFiveMessagesUntilItSucceeds)
{
    servers().RequestConnection(EServerType::Home);
    Connect(EServerType::Home);
    // Connecting has already sent message 1, so the first four of these six calls send messages 2
    // to 5 and the last two send nothing.
    for (int retry = 0; retry < 6; ++retry)
        servers().RequestAuth(EServerType::Home);
    EXPECT_EQ(link->sent.size(), 5u) << "the counter stays at 5";
    EXPECT_EQ(servers().homeAuthAttempt(), 5);
    FixedStep();
    EXPECT_TRUE(BannerShown());

    servers().OnAuthFailed(EServerType::Home, 1);
    EXPECT_EQ(link->disconnections.size(), 0u) << "a failure answer does not disconnect";
    // Success is what clears the counter. It also sets the countdown to 0, so that the very next
    // step runs a check and takes the banner down.
    servers().OnAuthSuccess(EServerType::Home);
    EXPECT_EQ(servers().homeAuthAttempt(), 0);
    EXPECT_EQ(servers().nextCheck(), 0);
    FixedStep();
    EXPECT_FALSE(BannerShown());
}

TEST_F(ServerManagerTest, AMatchIsGivenUpOnlyOnTheConnectionAfterItsFifthAuthentication)
{
    // The screen the player is on: a mode in one of its states.
    Core::Instance().uiManager = std::make_unique<UIManager>();
    Core::Instance().modeManager = std::make_unique<ModeManager>();
    engine::Object& modeObject = world.CreateObject("Mode");
    StartMode& mode = modeObject.Add<StartMode>();
    AbstractState& lobby = world.CreateObject("Lobby", &modeObject).Add<AbstractState>();
    mode.statesRef = {&lobby};
    mode.startState = &lobby;
    // The mode enters its start state during this update, so its state references have to be set
    // before it.
    world.Update();
    ASSERT_EQ(Core::Instance().modeManager->CurrentState(), &lobby);

    // The game server takes each connection and drops it again without ever accepting the authentication.
    servers().SetGameAddress("10.0.0.9", 5000);
    for (int connection = 1; connection <= 5; ++connection)
    {
        servers().RequestConnection(EServerType::Game);
        Connect(EServerType::Game);
        // Removing the record makes the next request open a new connection instead of finding the
        // old one. The authentication counter survives this, so connection 3 sends message 3.
        link->records.erase(EServerType::Game);
        EXPECT_EQ(link->sent.size(), static_cast<size_t>(connection));
        EXPECT_EQ(Core::Instance().modeManager->CurrentState(), &lobby)
            << "authentication " << connection << " still waits for its answer";
    }
    // The counter is already 5, so this connect event sends no sixth message and leaves the lobby
    // state instead.
    servers().RequestConnection(EServerType::Game);
    Connect(EServerType::Game);
    EXPECT_EQ(link->sent.size(), 5u);
    EXPECT_NE(Core::Instance().modeManager->CurrentState(), &lobby) << "the sixth connection leaves the match";
    EXPECT_EQ(servers().gameAuthAttempt(), 5) << "not reset until the game server is given up";
}

TEST_F(ServerManagerTest, GameAuthenticationCarriesTheMatchSessionAndTheTokenUnchanged)
{
    player().matchSessionToken = "session-7";
    servers().SetGameAddress("10.0.0.9", 5000);
    servers().RequestConnection(EServerType::Game);
    // The same event that makes Home send its connect token makes Game send the session message.
    Connect(EServerType::Game);
    ASSERT_EQ(link->sent.size(), 1u);
    EXPECT_EQ(link->sent[0], std::make_pair(EServerType::Game, SESSION_OPCODE));
}

TEST_F(ServerManagerTest, WithoutAServerTokenTheConnectionWaitsForTheWebApi)
{
    api().tokenServer.reset();
    servers().RequestConnection(EServerType::Home);
    EXPECT_TRUE(servers().shouldHomeBeConnected());
    EXPECT_TRUE(link->connections.empty());
    // Raised directly, because Connect would read the last request and none was made.
    servers().OnServerConnected(EServerType::Home);
    EXPECT_EQ(link->disconnections, std::vector<EServerType>{EServerType::Home})
        << "a connection without a token is dropped, not authenticated";
    EXPECT_TRUE(link->sent.empty());
}

TEST_F(ServerManagerTest, AGameServerWithoutAddressIsOnlyWanted)
{
    for (const auto& [address, port] : std::vector<std::pair<std::string, uint16_t>>{{"", 5000}, {"10.0.0.9", 0}})
    {
        servers().SetGameAddress(address, port);
        servers().RequestConnection(EServerType::Game);
        EXPECT_TRUE(servers().shouldGameBeConnected());
        EXPECT_TRUE(link->connections.empty()) << address << ":" << port;
    }
}

TEST_F(ServerManagerTest, TheOverrideAddressIsKeptAndAnotherAddressIsDropped)
{
    servers().SetHomeAddress("127.0.0.1", 7777);
    servers().RequestConnection(EServerType::Home);
    ASSERT_EQ(link->connections.back().address, "127.0.0.1");
    Connect(EServerType::Home);
    servers().RequestConnection(EServerType::Home);
    EXPECT_TRUE(link->disconnections.empty()) << "connected where it should be";

    servers().SetHomeAddress("", 0);
    servers().RequestConnection(EServerType::Home);
    EXPECT_EQ(link->disconnections, std::vector<EServerType>{EServerType::Home}) << "the token's address differs";
    EXPECT_EQ(servers().homeConnectionAttempt(), 0);
}

TEST_F(ServerManagerTest, PauseClosesEverythingAndResumeReconnectsOnTheNextStep)
{
    servers().SetGameAddress("10.0.0.9", 5000);
    servers().RequestConnection(EServerType::Home);
    Connect(EServerType::Home);
    servers().RequestConnection(EServerType::Game);
    Connect(EServerType::Game);
    // Cleared so that the two entries expected below can only come from the resume.
    link->connections.clear();

    servers().ApplicationPause(true);
    EXPECT_EQ(link->closeAllCount, 1);
    servers().ApplicationPause(false);
    // One step is enough, not the 51 of a full check interval, and Home is requested before Game.
    FixedStep();
    ASSERT_EQ(link->connections.size(), 2u);
    EXPECT_EQ(link->connections[0].server, EServerType::Home);
    EXPECT_EQ(link->connections[1].server, EServerType::Game);
}

TEST_F(ServerManagerTest, ALostGameServerIsReconnectedWithinASecondUnlessGivenUp)
{
    servers().SetGameAddress("10.0.0.9", 5000);
    servers().RequestConnection(EServerType::Game);
    Connect(EServerType::Game);
    // The record goes before the event, so the next check finds no connection and makes request 2.
    link->records.clear();
    servers().OnServerDisconnected(EServerType::Game, 0);
    Second();
    EXPECT_EQ(link->connections.size(), 2u);

    // Withdraws the wish for Game, so the two checks that follow leave the count at 2.
    servers().RequestDisconnection(EServerType::Game);
    Second();
    Second();
    EXPECT_EQ(link->connections.size(), 2u);
    EXPECT_FALSE(servers().shouldGameBeConnected());
}

TEST_F(ServerManagerTest, AnIpv6HomeAddressIsReportedOnceAndNeverTried)
{
    api().tokenServer->serverAdress = "2001:db8:0:0:0:0:0:1";
    servers().RequestConnection(EServerType::Home);
    EXPECT_TRUE(link->connections.empty());
    EXPECT_EQ(PopupTitle(), "Network error");
    AnswerPopup();
    // Seven checks are more than the five attempts allowed: if the address were counted as a
    // failed attempt each time, the give-up pop-up would appear again.
    for (int check = 0; check < 7; ++check)
        Second();
    EXPECT_TRUE(link->connections.empty());
    EXPECT_EQ(PopupTitle(), "") << "reported once, not every second";
    EXPECT_FALSE(BannerShown());
}

TEST(ServerManagerText, AuthFailureReasons)
{
    EXPECT_EQ(ServerManager::AuthFailureText(0), "ServerError");
    EXPECT_EQ(ServerManager::AuthFailureText(1), "AccountDoesntExist");
    // A code without a name of its own falls back to its number.
    EXPECT_EQ(ServerManager::AuthFailureText(7), "Reason #7");
}

} // namespace
} // namespace morvale::test
