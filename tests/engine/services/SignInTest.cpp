#include "engine/services/SignIn.h"

#include "engine/platform/Clock.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <optional>

namespace engine
{
namespace
{

class SignInTest : public ::testing::Test
{
protected:
    void Frame()
    {
        m_clock.Advance(1.0 / 60);
        m_world.Update();
        m_world.LateUpdate();
        m_world.EndOfFrame();
    }

    /// Asks for a sign-in and keeps its answer.
    void Ask(SignInService& a_service)
    {
        a_service.Authenticate([this](bool a_signedIn) { answers.push_back(a_signedIn); });
    }

    Clock m_clock{Clock::EMode::Stepped};
    World m_world;
    std::vector<bool> answers;
};

TEST_F(SignInTest, SignsInAsTheDesktopUserOnALaterFrameAndThePictureFollows)
{
    LocalSignIn service({.pictureDelayFrames = 2});
    service.Configure({.email = true, .idToken = true, .serverAuthCode = true});
    Ask(service);
    EXPECT_TRUE(answers.empty()) << "never within the call";
    EXPECT_FALSE(service.IsSignedIn());

    Frame();
    ASSERT_EQ(answers, std::vector<bool>{true});
    const std::optional<SignInUser> user = service.LocalUser();
    ASSERT_TRUE(user);
    EXPECT_FALSE(user->name.empty());
    EXPECT_EQ(user->name, LocalSignIn::SystemUserName());
    EXPECT_NE(user->email.find('@'), std::string::npos) << user->email;
    EXPECT_EQ(user->idToken.size(), 64u);
    EXPECT_EQ(user->serverAuthCode.size(), 32u);
    EXPECT_EQ(service.ProfilePicture(), nullptr) << "the picture comes later";

    Frame();
    EXPECT_EQ(service.ProfilePicture(), nullptr);
    Frame();
    const std::shared_ptr<Texture> picture = service.ProfilePicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Size(), (Int2{64, 64}));
    const auto alpha = [&](int a_x, int a_y) { return picture->Pixels()[a_y * 64 + a_x] >> 24U; };
    EXPECT_EQ(alpha(0, 0), 0u) << "outside the disc";
    EXPECT_EQ(alpha(32, 32), 255u);
    EXPECT_EQ(picture->Pixels(), LocalSignIn::DrawPicture(user->name)->Pixels()) << "one name, one picture";
    EXPECT_NE(picture->Pixels(), LocalSignIn::DrawPicture(user->name + "x")->Pixels());

    service.SignOut();
    EXPECT_FALSE(service.IsSignedIn());
    EXPECT_FALSE(service.LocalUser());
    EXPECT_EQ(service.ProfilePicture(), nullptr);
}

TEST_F(SignInTest, TheServerCodeIsKeptAcrossSignInsUnlessANewOneIsAsked)
{
    LocalSignIn service({.userName = "Ada Lovelace", .picture = false});
    service.Configure({.email = true, .serverAuthCode = true});
    Ask(service);
    Frame();
    const SignInUser first = *service.LocalUser();
    EXPECT_EQ(first.name, "Ada Lovelace");
    EXPECT_EQ(first.email.substr(0, first.email.find('@')), "Ada.Lovelace");
    EXPECT_TRUE(first.idToken.empty()) << "not asked for";

    service.SignOut();
    Ask(service);
    Frame();
    EXPECT_EQ(service.LocalUser()->serverAuthCode, first.serverAuthCode);

    service.SignOut();
    service.Configure({.serverAuthCode = true, .forceRefreshAuthCode = true});
    Ask(service);
    Frame();
    EXPECT_NE(service.LocalUser()->serverAuthCode, first.serverAuthCode);
    for (int frame = 0; frame < 3; ++frame)
        Frame();
    EXPECT_EQ(service.ProfilePicture(), nullptr) << "an account without a picture";
}

TEST_F(SignInTest, ARefusedSignInAnswersFalseAndAGoneServiceAnswersNothing)
{
    LocalSignIn refusing({.refuse = true});
    Ask(refusing);
    Frame();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(refusing.IsSignedIn());
    EXPECT_FALSE(refusing.LocalUser());

    answers.clear();
    {
        LocalSignIn gone;
        Ask(gone);
    }
    Frame();
    EXPECT_TRUE(answers.empty());
}

TEST_F(SignInTest, APictureOnItsWayForAnEarlierSignInIsDropped)
{
    LocalSignIn service({.userName = "First", .pictureDelayFrames = 3});
    Ask(service);
    Frame();
    service.SignOut();
    for (int frame = 0; frame < 5; ++frame)
        Frame();
    EXPECT_EQ(service.ProfilePicture(), nullptr);
}

} // namespace
} // namespace engine
