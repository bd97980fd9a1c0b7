#include "TestServer.h"

#include "core/modes/ModeManager.h"
#include "engine/scene/World.h"
#include "protocol/records/ClientMessages.h"
#include "protocol/records/SessionMessages.h"

#include <atomic>
#include <thread>

namespace morvale::test
{

namespace
{

// Answers every time-sync request with the server's clock, except those a_withhold decides to keep back.
struct SyncAnswerer
{
    static constexpr uint64_t SERVER_EPOCH_MS = 7'000'000'000;

    uint64_t ServerNow() const { return SERVER_EPOCH_MS + static_cast<uint64_t>(clock.RealTime() * 1000); }

    void operator()(ENetPeer*, const std::vector<uint8_t>& a_bytes)
    {
        if (a_bytes.empty() || a_bytes[0] != cts_TimeSyncReq::OPCODE)
        {
            return;
        }
        const auto request = ReadPacket<cts_TimeSyncReq>(a_bytes);
        requests.push_back(request.requestId);
        if (withhold && withhold(request.requestId))
        {
            held.push_back(request.requestId);
            return;
        }
        Answer(request.requestId);
    }

    void Answer(uint16_t a_id)
    {
        stc_TimeSyncResp answer;
        answer.requestId = a_id;
        answer.serverTime = ServerNow();
        server.SendRecord(answer, 1, 0);
    }

    const engine::Clock& clock;
    TestServer& server;
    std::function<bool(uint16_t)> withhold;
    std::vector<uint16_t> requests;
    std::vector<uint16_t> held;
};

class NetworkManagerTest : public TransportFixture
{
protected:
    /// The server versions the client has handled, recorded from the call on.
    void RecordVersions() { Packets().OnServerVersion.Add(this, &NetworkManagerTest::SeenVersion); }
    /// Sends a version, then a pong on a_pongChannel with a_pongFlags, and serves the connection until the pong
    /// listener has run.
    bool SendVersionThenPong(const std::atomic<bool>& a_ponged, uint8_t a_pongChannel, uint32_t a_pongFlags)
    {
        stc_Version version;
        version.version = "1.2.3";
        server.SendRecord(version);
        server.SendRecord(stc_Pong{}, a_pongChannel, a_pongFlags);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!a_ponged && std::chrono::steady_clock::now() < deadline)
            server.Service(2);
        return a_ponged;
    }

    std::vector<std::string> versions;

private:
    void SeenVersion(std::string a_version) { versions.push_back(std::move(a_version)); }
};

TEST_F(NetworkManagerTest, ConnectsAuthenticatesAndSealsBothDirections)
{
    ConnectHome();
    ASSERT_EQ(listener.connected.size(), 1u);
    const std::shared_ptr<PeerStruct> record = Network().GetPeerStruct(EServerType::Home);
    EXPECT_EQ(listener.connected[0], record);

    // The supervisor authenticates on the connect event; the server seals from its side at once.
    server.onPacket = [&](ENetPeer*, const std::vector<uint8_t>& a_bytes)
    {
        if (a_bytes[0] == cts_AuthWithConnectToken::OPCODE)
        {
            server.SendRecord(stc_AuthSuccess{});
        }
    };
    cts_AuthWithConnectToken auth;
    auth.expireTimestamp = 0x0102030405060708;
    auth.nonce.fill(0x5A);
    auth.tokenPrivateData.fill(0xC3);
    Packets().SendClientToServerInfo(EServerType::Home, auth, 0, EEnetPacketFlag::Reliable);

    ASSERT_TRUE(RunUntil([&] { return !listener.authenticated.empty(); }));
    EXPECT_TRUE(Network().GetPeerStructAuth(EServerType::Home));
    EXPECT_EQ(listener.authenticated[0], record);
    const auto received = server.ReceivedOf<cts_AuthWithConnectToken>();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].expireTimestamp, auth.expireTimestamp);
    EXPECT_EQ(received[0].tokenPrivateData, auth.tokenPrivateData);

    // Once the server's first sealed datagram is in, the client seals too, and the server opens it with its key.
    EXPECT_TRUE(record->encryptionActive());
    Packets().SendClientToServerInfo(EServerType::Home, cts_QueryMatchList{}, 0, EEnetPacketFlag::Reliable);
    ASSERT_TRUE(RunUntil([&] { return !server.ReceivedOf<cts_QueryMatchList>().empty(); }));
    EXPECT_FALSE(server.seals.back()->openedSequences.empty());
    EXPECT_EQ(server.seals.back()->failures, 0u);
    EnetxStats stats{};
    enetx_host_get_stats(Network().Host(), &stats);
    EXPECT_GT(stats.sentSealed, 0u);
    EXPECT_GT(stats.receivedSealed, 0u);
}

TEST_F(NetworkManagerTest, AuthenticationFailureKeepsTheConnection)
{
    ConnectHome();
    stc_AuthFailure failure;
    failure.errorId = 1;
    server.SendRecord(failure);
    ASSERT_TRUE(RunUntil([&] { return !listener.refused.empty(); }));
    EXPECT_EQ(listener.refused[0].data, 1u);
    EXPECT_FALSE(Network().GetPeerStructAuth(EServerType::Home));
    EXPECT_EQ(Network().GetPeerStructStatus(EServerType::Home), EConnectionStatus::Connected);
}

TEST_F(NetworkManagerTest, ClockConvergesThroughLateAndLostAnswers)
{
    ConnectHome();
    Network().SetTickDuration(50);
    int finished = 0;
    struct Counter
    {
        int* count;
        void Finished() { ++*count; }
    } counter{&finished};
    Network().OnFinishSyncAction().Add(&counter, &Counter::Finished);

    // Request 1 is answered only after the client has given it up and sent request 2; request 3 is never answered.
    SyncAnswerer answerer{clock, server, [](uint16_t a_id) { return a_id == 1 || a_id == 3; }, {}, {}};
    server.onPacket = std::ref(answerer);
    Network().StartSyncServer(EServerType::Home);
    for (const uint16_t lost : {uint16_t{1}, uint16_t{3}})
    {
        ASSERT_TRUE(RunUntil([&] { return !answerer.held.empty(); }));
        EXPECT_EQ(answerer.held.back(), lost);
        answerer.held.clear();
        // Until the answers are in, the server time reads 0.
        EXPECT_EQ(Network().ServerTime(), 0u);
        EXPECT_FALSE(Network().serverTimeInitialized());
        const size_t before = answerer.requests.size();
        Frame(1.001);
        ASSERT_TRUE(RunUntil([&] { return answerer.requests.size() > before; }));
        if (lost == 1)
        {
            answerer.Answer(lost);
        }
    }
    ASSERT_TRUE(RunUntil([&] { return finished == 1; }));
    EXPECT_TRUE(Network().serverTimeInitialized());
    EXPECT_EQ(answerer.requests, (std::vector<uint16_t>{0, 1, 2, 3, 4, 5}));

    // Server time runs three ticks behind the server's clock, give or take the round trips of loopback frames.
    const auto expected = static_cast<int64_t>(answerer.ServerNow() - 150);
    EXPECT_NEAR(static_cast<double>(static_cast<int64_t>(Network().ServerTime()) - expected), 0.0, 100.0);
    EXPECT_EQ(Network().GetCurrentRealTick(), Network().ServerTime() / 50);

    // A further start while synchronised sends nothing.
    Network().StartSyncServer(EServerType::Home);
    const size_t sent = answerer.requests.size();
    Frame();
    Frame();
    EXPECT_EQ(answerer.requests.size(), sent);
    EXPECT_EQ(finished, 1);
}

TEST_F(NetworkManagerTest, ReconnectsAfterTheServerDropsThePeerAndKeepsCountingSequenceNumbers)
{
    ConnectHome();
    server.SendRecord(stc_Version{});
    ASSERT_TRUE(RunUntil([&] { return !server.seals.back()->openedSequences.empty(); }));
    const std::shared_ptr<PeerStruct> first = Network().GetPeerStruct(EServerType::Home);

    enetx_peer_disconnect(server.client, 0);
    ASSERT_TRUE(RunUntil([&] { return listener.DisconnectsOf(EServerType::Home) == 1; }));
    EXPECT_FALSE(Network().ContainPeerStruct(EServerType::Home));
    EXPECT_EQ(first->connectionStatus(), EConnectionStatus::Disconnected);
    const uint64_t lastOfFirst = server.seals.front()->openedSequences.back();

    ConnectHome();
    EXPECT_NE(Network().GetPeerStruct(EServerType::Home), first);
    server.SendRecord(stc_Version{});
    ASSERT_TRUE(RunUntil([&] { return !server.seals.back()->openedSequences.empty(); }));
    // Same key, so the second connection continues where the first stopped.
    EXPECT_GT(server.seals.back()->openedSequences.front(), lastOfFirst);
    EXPECT_EQ(server.seals.back()->failures, 0u);
}

TEST_F(NetworkManagerTest, PauseAndResumeLeaveExactlyOneThreadAndTheConnectionComesBack)
{
    ConnectHome();
    for (int round = 0; round < 25; ++round)
    {
        Network().ApplicationPause(true);
        Network().ApplicationPause(false);
        ASSERT_EQ(Network().NetworkThreadCount(), 1) << "round " << round;
    }
    // The pause closed the connection: it ends in a disconnect event, and a new one can be made.
    ASSERT_TRUE(RunUntil([&] { return listener.DisconnectsOf(EServerType::Home) == 1; }));
    EXPECT_FALSE(Network().ContainPeerStruct(EServerType::Home));
    ConnectHome();
}

// How the Game record gets into a state that once kept it in the map for ever.
class StuckRecordTest : public TransportFixture, public ::testing::WithParamInterface<std::string>
{
public:
    // One peer slot, so that a second connection finds none.
    StuckRecordTest() : TransportFixture(1) {}
    using TransportFixture::ConnectHome;
    using TransportFixture::RunUntil;
};

TEST_P(StuckRecordTest, EndsInOneDisconnectEventAndCanConnectAgain)
{
    UdpSocket silent;
    int statusChanges = 0;
    struct Counter
    {
        int* count;
        void Changed(std::shared_ptr<PeerStruct>) { ++*count; }
    } counter{&statusChanges};
    Network().OnServerStatusChanged.Add(&counter, &Counter::Changed);

    const std::string& name = GetParam();
    if (name == "disconnection asked before the thread connected")
    {
        Network().ApplicationPause(true);
        Network().RequestConnection(EServerType::Game, "127.0.0.1", silent.Port(), 3, 0, 3000);
        Network().RequestDisconnection(EServerType::Game, 0);
        Network().ApplicationPause(false);
    }
    else if (name == "no free peer slot")
    {
        ConnectHome();
        Network().RequestConnection(EServerType::Game, "127.0.0.1", server.Port(), 3, 0, 3000);
    }
    else if (name == "disconnection while connecting")
    {
        Network().RequestConnection(EServerType::Game, "127.0.0.1", silent.Port(), 3, 0, 3000);
        ASSERT_TRUE(RunUntil(
            [&] { return Network().GetPeerStructStatus(EServerType::Game) == EConnectionStatus::Connecting; }));
        Network().RequestDisconnection(EServerType::Game, 0);
    }
    else if (name == "IPv6 address")
    {
        Network().RequestConnection(EServerType::Game, "::1", server.Port(), 3, 0, 3000);
    }

    ASSERT_TRUE(RunUntil([&] { return listener.DisconnectsOf(EServerType::Game) == 1; }));
    EXPECT_FALSE(Network().ContainPeerStruct(EServerType::Game));
    EXPECT_GE(statusChanges, 1);
    // Nothing else arrives for the record later.
    for (int frame = 0; frame < 10; ++frame)
    {
        Frame();
    }
    EXPECT_EQ(listener.DisconnectsOf(EServerType::Game), 1u);

    // The supervisor may ask again: a new record enters the map.
    Network().RequestConnection(EServerType::Game, "127.0.0.1", silent.Port(), 3, 0, 3000);
    EXPECT_EQ(Network().GetPeerStructStatus(EServerType::Game), EConnectionStatus::RequestConnection);
}

INSTANTIATE_TEST_SUITE_P(Cases, StuckRecordTest,
                         ::testing::Values("disconnection asked before the thread connected", "no free peer slot",
                                           "disconnection while connecting", "IPv6 address"),
                         [](const auto& a_info)
                         {
                             std::string name = a_info.param;
                             for (char& c : name)
                             {
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

TEST_F(NetworkManagerTest, TimeSyncAnswerAndPongAreHandledOnTheNetworkThread)
{
    ConnectHome();
    std::atomic<bool> ponged{false};
    std::atomic<bool> onMainThread{true};
    const std::thread::id mainThread = std::this_thread::get_id();
    Packets().SetPongListener(
        [&]
        {
            onMainThread = std::this_thread::get_id() == mainThread;
            ponged = true;
        });
    RecordVersions();

    // A version message first, then a pong: the pong does not wait for the frame that handles the version.
    ASSERT_TRUE(SendVersionThenPong(ponged, 1, 0));
    EXPECT_FALSE(onMainThread);
    EXPECT_TRUE(versions.empty());
    ASSERT_TRUE(RunUntil([&] { return !versions.empty(); }));
    EXPECT_EQ(versions, std::vector<std::string>{"1.2.3"});
}

TEST_F(NetworkManagerTest, WhatAConnectionBringsAfterTheClientAskedToCloseItIsNotHandled)
{
    ConnectHome();
    std::atomic<bool> ponged{false};
    Packets().SetPongListener([&] { ponged = true; });
    RecordVersions();

    // The pong follows the version on the same reliable channel: once it is in, the version waits for the main thread.
    ASSERT_TRUE(SendVersionThenPong(ponged, 0, ENET_PACKET_FLAG_RELIABLE));

    // As a pause does: the client closes the connection before a frame has handled what came.
    Network().RequestDisconnection(EServerType::Home, 0);
    ASSERT_TRUE(RunUntil([&] { return listener.DisconnectsOf(EServerType::Home) == 1; }));
    EXPECT_TRUE(versions.empty());
}

TEST_F(NetworkManagerTest, UnreadablePacketDropsTheRestOfTheFrameAndAsksForAnUpdate)
{
    engine::World world;
    Core::Instance().modeManager = std::make_unique<ModeManager>();
    ConnectHome();
    std::vector<std::string> versions;
    struct Versions
    {
        std::vector<std::string>* seen;
        void Seen(std::string a_version) { seen->push_back(std::move(a_version)); }
    } seen{&versions};
    Packets().OnServerVersion.Add(&seen, &Versions::Seen);

    stc_Version before;
    before.version = "before";
    stc_Version after;
    after.version = "after";
    server.SendRecord(before);
    server.Send({2, 0, 0});
    server.SendRecord(after);
    // All three wait for the main thread before one frame handles them.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (Network().QueuedPacketCount() < 3 && std::chrono::steady_clock::now() < deadline)
    {
        server.Service(2);
    }
    ASSERT_EQ(Network().QueuedPacketCount(), 3u);
    Network().Manage();

    EXPECT_EQ(versions, std::vector<std::string>{"before"});
    EXPECT_EQ(Network().QueuedPacketCount(), 0u);
    EXPECT_EQ(Core::Instance().modeManager->targetStateOnModeChange, "UpdateRequestedState");
    EXPECT_TRUE(Core::Instance().modeManager->IsChanging());
    EXPECT_EQ(Network().GetPeerStructStatus(EServerType::Home), EConnectionStatus::Connected);
}

TEST_F(NetworkManagerTest, DisconnectDiscardsOnlyThatServersWaitingPackets)
{
    ConnectHome();
    std::vector<std::string> versions;
    struct Versions
    {
        std::vector<std::string>* seen;
        void Seen(std::string a_version) { seen->push_back(std::move(a_version)); }
    } seen{&versions};
    Packets().OnServerVersion.Add(&seen, &Versions::Seen);

    stc_Version version;
    version.version = "stale";
    server.SendRecord(version);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (Network().QueuedPacketCount() < 1 && std::chrono::steady_clock::now() < deadline)
    {
        server.Service(2);
    }
    ASSERT_EQ(Network().QueuedPacketCount(), 1u);
    // The end of the connection is queued behind the packet before any frame runs.
    const std::shared_ptr<PeerStruct> record = Network().GetPeerStruct(EServerType::Home);
    enetx_peer_disconnect_now(server.client, 0);
    while (!record->Ended() && std::chrono::steady_clock::now() < deadline)
    {
        server.Service(2);
    }
    ASSERT_TRUE(record->Ended());
    Network().Manage();
    EXPECT_EQ(listener.DisconnectsOf(EServerType::Home), 1u);
    EXPECT_EQ(Network().QueuedPacketCount(), 0u);
    EXPECT_TRUE(versions.empty());
}

} // namespace

} // namespace morvale::test
