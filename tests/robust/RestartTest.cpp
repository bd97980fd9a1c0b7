// Servers that die and come back: the home listener in the menus, the web API in the menus, the game listener in the
// lobby and in the fight. Each stops without a word to the client and starts again on a new port, which the relay
// in front of it follows, as a restarted server behind a fixed address would be. The client must show the
// network-error banner while it tries again, reconnect on its own, and go on where it was.
#include "RobustFixture.h"
#include "RunLength.h"
#include "core/overlays/PopUpPanel.h"
#include "net/NetworkManager.h"
#include "world/camera/CameraManager.h"

// Only among the long runs: a restarted server is found again on the network library's own schedule of retries,
// which a loaded machine can stretch past what a quick run waits.
#ifdef MORVALE_LONG_RUNS

namespace morvale::robust
{
namespace
{

class RestartTest : public RobustFixture
{
protected:
    static bool Authenticated(EServerType a_server)
    {
        return Core::Instance().networkManager->GetPeerStructAuth(a_server);
    }
    static bool BannerShown()
    {
        const PopUpPanel* popup = Core::Instance().popupPanel();
        return popup && popup->networkErrorContainer && popup->networkErrorContainer->ActiveInHierarchy();
    }

    /// The server dies; the client notices when its connection times out. In the long runs the server stays down
    /// until a connection request has also timed out, so that the second one puts the banner up (a request is
    /// abandoned only by the network library, which takes up to half a minute). Then the server comes back, and the
    /// client connects, authenticates and takes the banner down.
    void ThroughRestart(EServerType a_server, LossyRelay& a_relay, const std::function<uint16_t()>& a_restart)
    {
        ASSERT_TRUE(Authenticated(a_server));
        // Datagrams to port 0 go nowhere.
        a_relay.Target(0);
        ASSERT_TRUE(RunUntil([&] { return !Authenticated(a_server); }, std::chrono::seconds(60)))
            << "the lost connection is noticed";
#ifdef MORVALE_LONG_RUNS
        EXPECT_TRUE(RunUntil(BannerShown, std::chrono::seconds(120))) << "the network-error banner while it tries";
#endif
        a_relay.Target(a_restart());
        ASSERT_TRUE(RunUntil([&] { return Authenticated(a_server); }, std::chrono::seconds(60)))
            << "the client connects and authenticates again";
        EXPECT_TRUE(RunUntil([] { return !BannerShown(); }, std::chrono::seconds(5))) << "and gone once it is back";
    }
};

TEST_F(RestartTest, TheHomeServerAndTheWebApiRestartedInTheMenusThenTheGameServerInTheFight)
{
    StartServers(1);
    Boot();
    ASSERT_TRUE(RunUntil([] { return StateName() == "MainMenuTabState" && Authenticated(EServerType::Home); }));

    ThroughRestart(EServerType::Home, *homeRelay, [this] { return m_backend->RestartHome(); });
    EXPECT_EQ(StateName(), "MainMenuTabState");

    // The web API down for a while, then back on its port: the menus go on, and the next login asks it again.
    m_backend->StopWebApi();
    Frames(120);
    m_backend->StartWebApi();
    Frames(30);
    EXPECT_EQ(StateName(), "MainMenuTabState");

    // Matchmaking works through the restarted home server; the game server dies in the fight.
    PlayQuickMatch();
    ThroughRestart(EServerType::Game, *gameRelay, [this] { return m_backend->RestartGame(); });
    EXPECT_EQ(StateName(), "GameState");
    ASSERT_TRUE(AwaitIncome(3));
    const engine::Vec3 view = CameraManager::Instance()->PrecisePosition();
    Drag(Centre(Hud().GetCard(0)->GetObject()), ScreenOf({view.x + 4, view.y + 2}));
    EXPECT_TRUE(RunUntil([] { return !Units(true).empty(); })) << "play goes on";
    m_backend->EndFights();
    EXPECT_TRUE(RunUntil([] { return StateName() == "EndGameState"; }));
    EXPECT_EQ(CrashReports(), 0);
}

TEST_F(RestartTest, TheGameServerRestartedInTheLobbyLetsTheMatchStart)
{
    // A lobby long enough to restart the server in it.
    StartServers(2, [](backend::Backend::Options& a_options) { a_options.game.lobbyMs = 20000; });
    Boot();
    ASSERT_TRUE(RunUntil([] { return StateName() == "MainMenuTabState"; }));
    ASSERT_TRUE(RunUntil([] { return !Core::Instance().tempStorage->GetMatchmakingGametype().empty(); }));
    Tap(Find("MainMenuTabPanel", "Sheet/Pages/Matchmaking"));
    Tap(Find("MainMenuTabPanel", "Sheet/Matchmaking/Search"));
    ASSERT_TRUE(RunUntil([] { return StateName() == "StartGameState" && Authenticated(EServerType::Game); }));

    ThroughRestart(EServerType::Game, *gameRelay, [this] { return m_backend->RestartGame(); });
    EXPECT_TRUE(RunUntil([] { return StateName() == "GameState"; }, std::chrono::seconds(60)));
    EXPECT_EQ(CrashReports(), 0);
}

} // namespace
} // namespace morvale::robust

#endif
