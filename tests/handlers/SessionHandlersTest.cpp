// The messages about the connection itself, sent by the home server to the booted client in its main menu.
#include "core/Config.h"
#include "core/modes/AbstractMode.h"
#include "core/overlays/PopUpPanel.h"
#include "menus/MainMenuFixture.h"
#include "menus/login/LoginState.h"
#include "menus/login/VersionPanel.h"
#include "protocol/records/SessionMessages.h"

namespace morvale::testing
{
namespace
{

class SessionHandlersTest : public MainMenuFixture
{
protected:
    static PopUpPanel& Popup() { return *Core::Instance().popupPanel(); }
    static std::string ServerVersion() { return Core::Instance().config()->serverVersion; }
};

TEST_F(SessionHandlersTest, AFatalErrorReloadsTheStartModeIntoTheMainMenuAndThenSaysWhy)
{
    Boot();
    // The start mode is already current: it is still left and loaded again.
    const engine::Ref<AbstractMode> before(Core::Instance().modeManager->CurrentMode());
    ASSERT_TRUE(before);
    Core::Instance().modeManager->CurrentMode()->ChangeState("ShopTabState");
    ASSERT_TRUE(RunUntil([] { return MainMenu() == nullptr; }, std::chrono::seconds(5)));

    service.Send(Record<stc_FatalError>([](auto& a_r) { a_r.error = "Match server stopped"; }));
    // Straight into the main menu: the reloaded mode does not pass through its login.
    bool sawLogin = false;
    ASSERT_TRUE(RunUntil(
        [&]
        {
            sawLogin = sawLogin || dynamic_cast<LoginState*>(Core::Instance().modeManager->CurrentState()) != nullptr;
            return !before && MainMenu() != nullptr;
        },
        std::chrono::seconds(20)));
    EXPECT_FALSE(sawLogin);
    Run(0.5);

    ASSERT_TRUE(Popup().IsPopUpShown()) << "the reason outlives the reload";
    EXPECT_EQ(Popup().title->text, "Server Fatal Error !");
    EXPECT_EQ(Popup().message->text, "Match server stopped");
}

TEST_F(SessionHandlersTest, TheServersVersionReachesTheConfigurationThePanelAndLaterCrashReports)
{
    Boot();
    Deliver(Record<stc_Version>([](auto& a_r) { a_r.version = "88"; }), [] { return ServerVersion() == "88"; });
    EXPECT_NE(Panel<VersionPanel>("VersionPanel").infoText->text.find("Server Version: 88"), std::string::npos);

    Logger::ReportException("Session test", std::make_exception_ptr(std::runtime_error("probe")), "");
    const std::string reports = CrashReports();
    EXPECT_NE(reports.find("\"Server Build\":\"88\""), std::string::npos) << reports;
}

} // namespace
} // namespace morvale::testing
