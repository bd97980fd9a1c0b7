/*
 * Drives the account manager through sign-in, sign-out, refusal and picture loading, and checks
 * its events, its state and the stored setting. A test builds a manager over a local sign-in with
 * chosen options, hooks counters to its events, makes a request and steps frames by hand. Sign-in
 * and picture results arrive on a later frame, while sign-out is expected at once. The settings go
 * through the global Prefs store, which points at the fixture's own store only while a test runs.
 */
#include "net/AccountManager.h"

#include "core/platform/Prefs.h"
#include "engine/platform/Clock.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/services/Settings.h"
#include "engine/services/SignIn.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace morvale::testing
{
namespace
{

namespace fs = std::filesystem;

/// The account manager over the desktop's sign-in, with a settings store of its own and frames of the engine's world.
class AccountManagerTest : public ::testing::Test
{
protected:
    // The process id and the test name keep the folders apart, so test processes running side by
    // side do not share settings.
    AccountManagerTest()
        : m_folder(fs::temp_directory_path() / ("morvale-account-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          m_settings(m_folder)
    {
        Prefs::SetStore(&m_settings);
    }

    ~AccountManagerTest() override
    {
        // Members are destroyed after this body, so the global pointer is cleared first and never
        // outlives m_settings.
        Prefs::SetStore(nullptr);
        fs::remove_all(m_folder);
    }

    void Frame()
    {
        m_clock.Advance(1.0 / 60);
        m_world.Update();
        m_world.LateUpdate();
        m_world.EndOfFrame();
    }

    /// Counts each event of the manager.
    void Listen(AccountManager& a_manager)
    {
        // The lambdas capture the fixture. The manager is a local of the test body and dies first,
        // so the captured pointer stays valid.
        a_manager.OnSignInSuccess.AddLambda(this, [this] { ++signIns; });
        a_manager.OnSignOutSuccess.AddLambda(this, [this] { ++signOuts; });
        a_manager.OnProfilPictureLoaded.AddLambda(this, [this] { ++pictures; });
    }

    // Must stay declared before m_settings, which is constructed from it.
    fs::path m_folder;
    engine::Settings m_settings;
    engine::Clock m_clock{engine::Clock::EMode::Stepped};
    engine::World m_world;
    int signIns = 0;
    int signOuts = 0;
    int pictures = 0;
};

TEST_F(AccountManagerTest, ASignInRemembersTheAccountAndASecondOneAsksNothing)
{
    AccountManager manager(std::make_unique<engine::LocalSignIn>(engine::LocalSignInOptions{.userName = "Ada"}));
    Listen(manager);
    manager.Init();
    EXPECT_FALSE(manager.IsConnected());
    EXPECT_EQ(manager.GetProfilName(), "");

    manager.SignIn();
    EXPECT_EQ(signIns, 0);
    Frame();
    EXPECT_EQ(signIns, 1);
    EXPECT_TRUE(manager.IsConnected());
    EXPECT_EQ(manager.GetProfilName(), "Ada");
    EXPECT_EQ(Prefs::GetInt(AccountManager::AUTO_CONNECTION_KEY), 1);
    // A copy, so that the token from the first sign-in can be compared after the second call.
    const engine::SignInUser user = *manager.Service().LocalUser();
    EXPECT_FALSE(user.email.empty()) << "Init asks for the e-mail address";
    EXPECT_FALSE(user.idToken.empty());
    EXPECT_FALSE(user.serverAuthCode.empty());

    manager.SignIn();
    Frame();
    Frame();
    EXPECT_EQ(signIns, 1) << "already signed in: nothing asked";
    EXPECT_EQ(manager.Service().LocalUser()->idToken, user.idToken);

    manager.SignOut();
    EXPECT_EQ(signOuts, 1);
    EXPECT_FALSE(manager.IsConnected());
}

TEST_F(AccountManagerTest, AFailedSignInKeepsTheSettingAndRaisesNothing)
{
    // The stored 0 and the default of -1 below tell the outcomes apart: 0 is kept, 1 overwritten,
    // -1 erased.
    Prefs::SetInt(AccountManager::AUTO_CONNECTION_KEY, 0);
    AccountManager manager(std::make_unique<engine::LocalSignIn>(engine::LocalSignInOptions{.refuse = true}));
    Listen(manager);
    manager.SignIn();
    Frame();
    Frame();
    EXPECT_EQ(signIns, 0);
    EXPECT_FALSE(manager.IsConnected());
    EXPECT_EQ(Prefs::GetInt(AccountManager::AUTO_CONNECTION_KEY, -1), 0);
}

TEST_F(AccountManagerTest, ThePictureIsAnnouncedOnTheFirstFrameItIsThere)
{
    AccountManager manager(
        std::make_unique<engine::LocalSignIn>(engine::LocalSignInOptions{.userName = "Ada", .pictureDelayFrames = 3}));
    Listen(manager);
    manager.SignIn();
    Frame();
    ASSERT_TRUE(manager.IsConnected());

    EXPECT_EQ(manager.LoadProfilPicture(), nullptr);
    EXPECT_TRUE(manager.LoadingProfilPicture());
    EXPECT_EQ(manager.LoadProfilPicture(), nullptr) << "asked again while on its way";
    int frames = 0;
    // The limit of 10 frames turns a missing announcement into a failure, not a hang. On each
    // frame without an announcement the service must still have no picture.
    while (pictures == 0 && frames < 10)
    {
        Frame();
        ++frames;
        if (pictures == 0)
        {
            EXPECT_EQ(manager.Service().ProfilePicture(), nullptr) << "announced late, at frame " << frames;
        }
    }
    EXPECT_EQ(pictures, 1) << "one announcement for the two asks";
    EXPECT_FALSE(manager.LoadingProfilPicture());
    const std::shared_ptr<engine::Texture> picture = manager.LoadProfilPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 64);
    Frame();
    EXPECT_EQ(pictures, 1) << "a picture that is there is returned without an announcement";
}

} // namespace
} // namespace morvale::testing
