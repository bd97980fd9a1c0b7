/*
 * Boots the whole client in-process against a local backend and steps it until login succeeds or
 * has been refused often enough. The fixture owns one backend and one temporary folder per test,
 * and each boot reuses the same client folder, so a second boot sees what the first one saved.
 * Checks read two sides: the client's state through the Core singleton, and the backend's request
 * counters, which keep adding up across boots.
 */
#include "Backend.h"
#include "app/Client.h"
#include "boot/ClientLoop.h"
#include "core/Core.h"
#include "core/overlays/PopUpPanel.h"
#include "engine/Engine.h"
#include "engine/content/Resources.h"
#include "engine/services/Http.h"
#include "match/PlayerManager.h"
#include "net/ApiManager.h"
#include "net/NetworkManager.h"
#include "net/ServerManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace morvale
{
namespace
{

namespace fs = std::filesystem;
using test::RunUntil;

/// The real client booted against the stand-in web API and home server over loopback.
class OnlineLoginTest : public ::testing::Test
{
protected:
    // The flag goes into the backend's options before it starts, so it has to arrive through the
    // constructor rather than be set by a test body.
    explicit OnlineLoginTest(bool a_refuseAuthentication = false)
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // Process id plus test name keeps parallel runs and the tests of one process apart. The
        // folder is then emptied, because process ids are reused and an old account would break
        // the new-device test.
        m_folder = fs::temp_directory_path() / ("morvale-online-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        backend::Backend::Options options;
        options.contentDir = engine::Resources::DefaultPath().parent_path();
        options.stateDir = m_folder / "backend";
        options.refuseHomeAuthentication = a_refuseAuthentication;
        // Has to run before the options are moved into the backend on the next line.
        fs::create_directories(options.stateDir);
        m_backend = std::make_unique<backend::Backend>(std::move(options));
        m_backend->Start();
    }

    ~OnlineLoginTest() override
    {
        // The backend keeps its state inside the folder, so it goes first; as a plain member it
        // would otherwise outlive the deletion.
        m_backend.reset();
        fs::remove_all(m_folder);
    }

    std::unique_ptr<Client> Boot()
    {
        // The folder is the same on every call, which is what makes a second boot a restart and
        // not a new device.
        CommandLine line = test::BackendLine(*m_backend, m_folder / "client");
        return std::make_unique<Client>(line, Client::Options{true, true});
    }

    static bool HomeAuthenticated()
    {
        // RunUntil polls this from the first steps on, when the network manager may not exist yet,
        // hence the null check.
        const NetworkManager* network = Core::Instance().networkManager.get();
        return Core::Instance().started() && network && network->GetPeerStructAuth(EServerType::Home);
    }

    std::string ClientFiles() const
    {
        std::string all;
        for (const auto& entry : fs::recursive_directory_iterator(m_folder / "client"))
            if (entry.is_regular_file() && entry.path().filename() != "bundles")
            {
                std::ifstream file(entry.path(), std::ios::binary);
                all.append(std::istreambuf_iterator<char>(file), {});
            }
        return all;
    }

    fs::path m_folder;
    std::unique_ptr<backend::Backend> m_backend;
};

TEST_F(OnlineLoginTest, ANewDeviceGetsAnAccountAndTheSameAccountLogsInAfterARestart)
{
    std::string guid;
    {
        const auto client = Boot();
        // A failed assertion leaves the test at once, but the client is still destroyed on the way
        // out.
        ASSERT_TRUE(RunUntil(*client, HomeAuthenticated));
        guid = Core::Instance().playerManager->playerGuid();
        EXPECT_FALSE(guid.empty());
        const std::string password = Core::Instance().playerManager->playerPassword();
        EXPECT_FALSE(password.empty());
        // Searches the raw bytes of the saved files, so a password stored as plain text in one of
        // them would be found.
        EXPECT_EQ(ClientFiles().find(password), std::string::npos) << "the password is sealed";
        EXPECT_EQ(m_backend->RequestCount("/v1/user/create"), 1);
        EXPECT_EQ(m_backend->RequestCount("/v1/gamedata/cards"), 1) << "the catalogue comes with the login token";
        const ServerManager& servers = *Core::Instance().serverManager;
        EXPECT_EQ(servers.homeConnectionAttempt(), 0);
        EXPECT_EQ(servers.homeAuthAttempt(), 0);
    }
    {
        const auto client = Boot();
        ASSERT_TRUE(RunUntil(*client, HomeAuthenticated));
        EXPECT_EQ(Core::Instance().playerManager->playerGuid(), guid);
        // The counters span both boots: create stays at 1 from the first, while connect reaches 2,
        // one for each boot.
        EXPECT_EQ(m_backend->RequestCount("/v1/user/create"), 1) << "no second account";
        EXPECT_EQ(m_backend->RequestCount("/v1/user/connect"), 2);
    }
}

class RefusedLoginTest : public OnlineLoginTest
{
protected:
    // TEST_F builds its fixture without arguments, so the refusing variant needs a class of its
    // own.
    RefusedLoginTest() : OnlineLoginTest(true) {}
};

TEST_F(RefusedLoginTest, AHomeServerThatRefusesAndHangsUpIsAskedFiveTimesWithTheBannerShownAndThenNoMore)
{
    const auto client = Boot();
    // Uses at least five, so that an overshoot still ends the wait and is then caught by the exact
    // comparison below.
    const auto fifthAnswered = [this] { return m_backend->HomeAuthenticationCount() >= 5; };
    ASSERT_TRUE(RunUntil(*client, fifthAnswered));
    // Long enough for several more reconnection checks, had the limit not held.
    for (int i = 0; i < 240; ++i)
    {
        // 240 steps of 1/60 second make 4 seconds of game time.
        client->Step(1.0 / 60);
        client->GetEngine().GetHttp().Poll(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(m_backend->HomeAuthenticationCount(), 5);
    EXPECT_FALSE(Core::Instance().networkManager->GetPeerStructAuth(EServerType::Home));
    const PopUpPanel* popup = Core::Instance().popupPanel();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->networkErrorContainer && popup->networkErrorContainer->ActiveSelf())
        << "the banner shows while a counter is above one";
}

} // namespace
} // namespace morvale
