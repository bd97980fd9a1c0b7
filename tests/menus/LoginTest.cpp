// The login screens in the booted client: the real start scene, the panels from the packed bundle, and taps and
// typing put into the input pump. The session layer is played by a recording stand-in behind the login's services.
#include "Backend.h"
#include "app/Client.h"
#include "boot/ClientLoop.h"
#include "core/Core.h"
#include "core/events/EventManager.h"
#include "core/modes/AbstractMode.h"
#include "core/modes/ModeManager.h"
#include "core/overlays/LoadingPanel.h"
#include "core/overlays/PopUpPanel.h"
#include "core/platform/Prefs.h"
#include "core/ui/UIManager.h"
#include "engine/Engine.h"
#include "engine/content/Resources.h"
#include "engine/platform/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/services/Http.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "menus/login/BugReportPanel.h"
#include "menus/login/LoginServices.h"
#include "menus/login/LoginState.h"
#include "menus/login/StartPanel.h"
#include "menus/login/VersionPanel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace morvale
{
namespace
{

namespace fs = std::filesystem;

/// Records what the login asks of the session layer.
class RecordingServices : public LoginServices
{
public:
    // The first three fields are answers the test prepares. What the login reads on entry has to
    // be set before Boot, as the stored account test does.
    bool hasAccount = false;
    std::vector<Connection> connections;
    std::string matchGuid;

    // Counters rather than flags, so that a second attempt or an unwanted repeat shows up in the
    // number.
    int createAccount = 0;
    int connectHome = 0;
    int closeAll = 0;
    std::vector<std::string> apiAddresses;
    std::vector<std::pair<std::string, uint16_t>> homeAddresses;
    std::vector<std::pair<std::string, std::string>> bugReports;

    bool HasAccount() const override { return hasAccount; }
    void CreateAccount() override { ++createAccount; }
    void ConnectHome() override { ++connectHome; }
    void CloseAllConnections() override { ++closeAll; }
    // The address is only noted, not applied; the list keeps the order of the calls, and back() is
    // the latest choice.
    void SetApiAddress(const std::string& a_address) override { apiAddresses.push_back(a_address); }
    void SetHomeAddress(const std::string& a_address, uint16_t a_port) override
    {
        homeAddresses.emplace_back(a_address, a_port);
    }
    std::string MatchGuid() const override { return matchGuid; }
    void SendBugReport(const std::string& a_matchGuid, const std::string& a_description) override
    {
        bugReports.emplace_back(a_matchGuid, a_description);
    }
    std::vector<Connection> Connections() const override { return connections; }
};

// Boots the client up to its login state with the recorder in place of the session layer. Nothing
// answers the login by itself: a test raises the authentication or fires the failure event when it
// wants one, and so decides how long the login state lasts.
class LoginTest : public ::testing::Test
{
protected:
    LoginTest()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // The test's name joins the process id, so tests running one after another or side by side
        // do not share stored preferences or accounts.
        m_folder = fs::temp_directory_path() / ("morvale-login-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        // Installed before any client exists, so the login finds the recorder on its first entry.
        // The pointer refers to a member of this fixture.
        LoginServices::Install(&services);
    }

    // The client is destroyed while the recorder is still installed, since its login state may
    // still use the services; only then is the pointer taken back, before the member it refers to
    // dies.
    ~LoginTest() override
    {
        m_client.reset();
        LoginServices::Install(nullptr);
        fs::remove_all(m_folder);
    }

    /// Boots against the stand-in servers and runs until the login state is current.
    void Boot()
    {
        backend::Backend::Options options;
        options.contentDir = engine::Resources::DefaultPath().parent_path();
        options.stateDir = m_folder / "backend";
        m_backend = std::make_unique<backend::Backend>(std::move(options));
        m_backend->Start();
        CommandLine line = test::BackendLine(*m_backend, m_folder / "client");
        m_client = std::make_unique<Client>(line, Client::Options{true, true});
        ASSERT_TRUE(RunUntil([] { return dynamic_cast<LoginState*>(CurrentState()) != nullptr; }));
        // Gives the freshly entered state two more frames before the tests look at its panels.
        Frames(2);
    }

    bool RunUntil(const std::function<bool()>& a_done) { return test::RunUntil(*m_client, a_done); }

    void Frames(int a_count) { test::Frames(*m_client, a_count); }

    static AbstractState* CurrentState()
    {
        const ModeManager* modes = Core::Instance().modeManager.get();
        return modes ? modes->CurrentState() : nullptr;
    }

    // Throws instead of asserting, because ASSERT macros work only in functions returning void.
    // The exception fails the running test, and the caller gets a reference it need not check.
    template <class T>
    static T& Panel(const std::string& a_name)
    {
        T* panel = Core::Instance().uiManager->GetPanel<T>(a_name);
        if (!panel)
            throw std::runtime_error("no panel " + a_name);
        return *panel;
    }

    static engine::Object& Find(const engine::Component& a_owner, const std::string& a_path)
    {
        engine::Object* found = a_owner.GetObject().Find(a_path);
        if (!found)
            throw std::runtime_error("no object " + a_path);
        return *found;
    }

    static bool Shown(const engine::Object& a_object) { return a_object.ActiveInHierarchy(); }

    void Tap(const engine::Object& a_object)
    {
        ASSERT_TRUE(Shown(a_object)) << a_object.name;
        const engine::Vec2 at = dynamic_cast<const engine::RectTransform&>(a_object.GetTransform()).WorldBox().Center();
        engine::Input& input = m_client->GetEngine().GetInput();
        input.Inject(engine::PointerEvent{0, engine::EPointerPhase::Down, at});
        // The press gets a frame of its own before the release is injected.
        Frames(1);
        input.Inject(engine::PointerEvent{0, engine::EPointerPhase::Up, at});
        Frames(1);
    }

    // The text goes to the input pump and not to a given field, so the test has to tap the field
    // first.
    void Type(const std::string& a_text)
    {
        m_client->GetEngine().GetInput().Inject(engine::TextEvent{a_text});
        Frames(1);
    }

    static std::string LabelText(const engine::Component& a_owner, const std::string& a_path)
    {
        return Find(a_owner, a_path).Get<engine::Label>()->text;
    }

    // Adds up two events the login listens to, one of each handler kind. An entered login gives 1
    // + 1 = 2 and a left one gives 0.
    static size_t Handlers()
    {
        const EventManager& events = *Core::Instance().eventManager;
        return events.CountWithoutArgs("OnServerSelectedButton") + events.CountWithArgs("OnAccountCreationFailed");
    }

    RecordingServices services;
    fs::path m_folder;
    std::unique_ptr<backend::Backend> m_backend;
    std::unique_ptr<Client> m_client;
};

TEST_F(LoginTest, ANewDeviceCreatesOneAccountThenLeavesOnTheHomeAuthenticationOnly)
{
    // With hasAccount left false, entering closes old connections once and asks for an account,
    // but does not yet connect to the home server.
    Boot();
    StartPanel& start = Panel<StartPanel>("StartPanel");
    EXPECT_EQ(services.closeAll, 1);
    EXPECT_EQ(services.createAccount, 1);
    EXPECT_EQ(services.connectHome, 0);
    EXPECT_TRUE(Shown(*start.loadingObject));
    EXPECT_FALSE(Shown(*start.selectHomePopup));
    EXPECT_EQ(LabelText(start, "Loading/Plank/Status"), "Creating your account...");
    EXPECT_FALSE(Core::Instance().loadingPanel()->isLoading()) << "the start screen shows the progress itself";
    EXPECT_TRUE(Shown(*Panel<BugReportPanel>("BugReportPanel").bugReportButton));

    services.OnServerAuthSuccessAction.Raise(EServerType::Game);
    EXPECT_NE(dynamic_cast<LoginState*>(CurrentState()), nullptr) << "a game authentication changes nothing";

    // Put up by hand because the login does not use it, as checked above; without this, finding it
    // hidden afterwards would prove nothing.
    Core::Instance().loadingPanel()->Display();
    services.OnServerAuthSuccessAction.Raise(EServerType::Home);
    // No frame runs between the raise and this check, so the state is left within the raise
    // itself.
    EXPECT_EQ(dynamic_cast<LoginState*>(CurrentState()), nullptr) << "the state was left for the main menu";
    EXPECT_FALSE(Core::Instance().loadingPanel()->isLoading());
    EXPECT_FALSE(start.isDisplay());
    EXPECT_TRUE(Shown(*Panel<BugReportPanel>("BugReportPanel").bugReportButton)) << "the report stays at hand";
    // A handler that outlived the state would still react to later events and authentications.
    EXPECT_EQ(Handlers(), 0u);
    EXPECT_EQ(services.OnServerAuthSuccessAction.Count(), 0u);
}

TEST_F(LoginTest, AStoredAccountConnectsTheHomeServerWithoutCreatingOne)
{
    // Set before Boot, because the choice between connecting and creating is made on entry.
    services.hasAccount = true;
    Boot();
    EXPECT_EQ(services.connectHome, 1);
    EXPECT_EQ(services.createAccount, 0);
    EXPECT_EQ(LabelText(Panel<StartPanel>("StartPanel"), "Loading/Plank/Status"), "Connecting to the server...");
}

TEST_F(LoginTest, EnteringAgainAfterAnAccountResetKeepsOneOfEachHandler)
{
    Boot();
    LoginState& login = dynamic_cast<LoginState&>(*CurrentState());
    // Enters a second time without leaving first. The calls to the services double, while the
    // handlers must not: adding them again would give 4 event handlers and 2 subscribers instead
    // of 2 and 1.
    login.Enter();
    EXPECT_EQ(services.closeAll, 2);
    EXPECT_EQ(services.createAccount, 2);
    EXPECT_EQ(Handlers(), 2u);
    EXPECT_EQ(services.OnServerAuthSuccessAction.Count(), 1u);
    // One authentication must still leave the state and remove what two entries had set up.
    services.OnServerAuthSuccessAction.Raise(EServerType::Home);
    EXPECT_EQ(dynamic_cast<LoginState*>(CurrentState()), nullptr);
    EXPECT_EQ(Handlers(), 0u);
}

TEST_F(LoginTest, AFailedAccountCreationShowsTheAnswerAndClosingThePopUpTriesAgain)
{
    Boot();
    // Plays the server's refusal through the event manager; its first argument is the text the
    // pop-up shows.
    Core::Instance().eventManager->FireEvent("OnAccountCreationFailed",
                                             EventArgs("Too many accounts from this device", 0, 0, false, {}));
    Frames(1);
    PopUpPanel& popup = *Core::Instance().popupPanel();
    ASSERT_TRUE(popup.IsPopUpShown());
    EXPECT_EQ(popup.title->text, "Error");
    EXPECT_EQ(popup.message->text, "Too many accounts from this device");
    // Still the one attempt made on entry: the retry waits for the player to close the pop-up, and
    // then the count becomes 2.
    EXPECT_EQ(services.createAccount, 1);
    Tap(Find(popup, "PopupContainer/Box/Close"));
    EXPECT_FALSE(popup.IsPopUpShown());
    EXPECT_EQ(services.createAccount, 2);
}

TEST_F(LoginTest, ThePickerStoresBothChoicesSetsTheAddressesAndConnectsAgain)
{
    Boot();
    StartPanel& start = Panel<StartPanel>("StartPanel");
    // Opening the picker takes the place of the progress display; confirming brings that display
    // back.
    Tap(Find(start, "ServersButton"));
    ASSERT_TRUE(Shown(*start.selectHomePopup));
    EXPECT_FALSE(Shown(*start.loadingObject));

    Tap(start.selectApiDropdown->GetObject());
    ASSERT_EQ(start.selectApiDropdown->Items().size(), 2u);
    Tap(*start.selectApiDropdown->Items()[1]);
    Tap(Find(start, "Picker/Box/Body/Buttons/Confirm"));
    // The fallback of -1 tells a choice that was never stored from a stored position 0, which
    // matters for the untouched home list on the next line.
    EXPECT_EQ(Prefs::GetInt(StartPanel::API_SELECTION_KEY, -1), 1);
    EXPECT_EQ(Prefs::GetInt(StartPanel::HOME_SELECTION_KEY, -1), 0);
    // Position 1 of the API list, confirmed once, so exactly one address was set.
    EXPECT_EQ(services.apiAddresses, std::vector<std::string>{"http://127.0.0.1:8080"});
    ASSERT_EQ(services.homeAddresses.size(), 1u);
    EXPECT_EQ(services.homeAddresses[0], std::make_pair(std::string{}, uint16_t{0}));
    // One creation from the boot and one from the confirmation; the second confirmation below
    // makes it 3.
    EXPECT_EQ(services.createAccount, 2);
    EXPECT_FALSE(Shown(*start.selectHomePopup));
    EXPECT_TRUE(Shown(*start.loadingObject));

    Tap(Find(start, "ServersButton"));
    Tap(start.selectHomeDropdown->GetObject());
    Tap(*start.selectHomeDropdown->Items()[1]);
    Tap(Find(start, "Picker/Box/Body/Buttons/Confirm"));
    EXPECT_EQ(Prefs::GetInt(StartPanel::HOME_SELECTION_KEY, -1), 1);
    // Confirming applies both lists, so the API address is set again although only the home choice
    // changed.
    EXPECT_EQ(services.apiAddresses.size(), 2u);
    EXPECT_EQ(services.homeAddresses.back(), std::make_pair(std::string("127.0.0.1"), uint16_t{7777}));
    EXPECT_EQ(services.createAccount, 3);

    // The first choice stands for the address the client was launched with.
    start.selectApiDropdown->SetValue(0);
    // Fires the event without touching the picker, after SetValue has moved the API list back to
    // position 0.
    Core::Instance().eventManager->FireEvent("OnServerSelectedButton");
    EXPECT_EQ(services.apiAddresses.back(), m_backend->BaseUrl());

    // Each display restores the stored positions.
    Prefs::SetInt(StartPanel::API_SELECTION_KEY, 1);
    // The lists stand at API 0 and home 1 by now, and the stored pair is the reverse. Both must
    // therefore move on the next display, so stale positions cannot pass.
    Prefs::SetInt(StartPanel::HOME_SELECTION_KEY, 0);
    Core::Instance().uiManager->HidePanel("StartPanel");
    Core::Instance().uiManager->DisplayPanel("StartPanel");
    EXPECT_EQ(start.GetSelectedApiValue(), 1);
    EXPECT_EQ(start.GetSelectedHomeValue(), 0);
}

TEST_F(LoginTest, ABugReportGoesOutOnlyWithAText)
{
    Boot();
    BugReportPanel& report = Panel<BugReportPanel>("BugReportPanel");
    engine::InputField& input = *report.bugReportInput;

    Tap(*report.bugReportButton);
    ASSERT_TRUE(Shown(*report.bugReportPopup));
    // Sending with no text closes the box just as a real report does; only the recorder shows that
    // nothing went out.
    Tap(Find(report, "Popup/Box/Body/Send"));
    EXPECT_TRUE(services.bugReports.empty()) << "an empty report sends nothing";
    EXPECT_FALSE(Shown(*report.bugReportPopup));

    Tap(*report.bugReportButton);
    // Gives the field the focus, without which the typed text would have nowhere to go.
    Tap(input.GetObject());
    Type("Cards vanish after a rematch");
    Tap(Find(report, "Popup/Box/Body/Send"));
    ASSERT_EQ(services.bugReports.size(), 1u);
    EXPECT_EQ(services.bugReports[0], std::make_pair(std::string{}, std::string("Cards vanish after a rematch")))
        << "outside a match the match guid is empty";
    EXPECT_FALSE(Shown(*report.bugReportPopup));

    // From here on the recorder reports a running match, and the next report must carry its guid.
    services.matchGuid = "9f2c";
    Tap(*report.bugReportButton);
    EXPECT_EQ(input.Text(), "") << "each opening starts empty";
    // Goes 100 characters over the limit by setting the text directly, which shows that the field
    // cuts assigned text too and not only typed text.
    input.SetText(std::string(BugReportPanel::DESCRIPTION_LIMIT + 100, 'x'));
    EXPECT_EQ(input.CharacterCount(), BugReportPanel::DESCRIPTION_LIMIT);
    Tap(Find(report, "Popup/Box/Body/Send"));
    EXPECT_EQ(services.bugReports.back().first, "9f2c");
}

TEST_F(LoginTest, TheBugReportButtonStaysUnderTheShadeOfAModalPopUp)
{
    Boot();
    BugReportPanel& report = Panel<BugReportPanel>("BugReportPanel");
    UIManager& panels = *Core::Instance().uiManager;
    // Taps the report button while the options are open and tells whether the report box came up.
    // The answer is taken before the options are hidden, and hiding them leaves the screen ready
    // for the next attempt.
    const auto tapThroughOptions = [&]
    {
        panels.DisplayPanel("OptionsPanel");
        Frames(1);
        // Tap insists that the button is active, so a failure to open comes from something lying
        // over it and not from a hidden button.
        Tap(*report.bugReportButton);
        const bool opened = Shown(*report.bugReportPopup);
        panels.HidePanel("OptionsPanel");
        Frames(1);
        return opened;
    };

    EXPECT_FALSE(tapThroughOptions()) << "the options' shade takes the touch";
    // The same tap without the options must work, or the refusal above could simply mean a dead
    // button.
    Tap(*report.bugReportButton);
    ASSERT_TRUE(Shown(*report.bugReportPopup)) << "with no pop-up open the button answers";
    Tap(Find(report, "Popup/Box/Body/Cancel"));
    ASSERT_FALSE(Shown(*report.bugReportPopup));
    EXPECT_FALSE(tapThroughOptions()) << "closing the box puts the button back under the pop-ups";
}

TEST_F(LoginTest, TheVersionNoteListsTheConnectionsAndBuilds)
{
    Boot();
    VersionPanel& version = Panel<VersionPanel>("VersionPanel");
    // With no connections, no match and no known server build, only the blank lines and the
    // client's own version remain.
    EXPECT_EQ(version.infoText->text, "\n\nApp Version: 0.1.0\n");

    services.connections = {{EServerType::Home, "127.0.0.1", 7777}, {EServerType::Game, "10.0.0.2", 7000}};
    // The note is told through this event to take up the connections just given to the recorder.
    Core::Instance().eventManager->FireEvent("RefreshVersionPanel");
    version.SetServerVersion("42");
    version.SetMatchGuid("9f2c");
    // One line per connection in the given order, a blank line, then the match guid and both
    // versions; the server version ends the text without a line break.
    EXPECT_EQ(version.infoText->text, "(Home) - 127.0.0.1 : 7777\n(Game) - 10.0.0.2 : 7000\n\nMatchGuid: 9f2c\n"
                                      "App Version: 0.1.0\nServer Version: 42");

    Core::Instance().uiManager->HidePanel("VersionPanel");
    // A hidden note must not keep listening. Displaying it again has to give exactly one handler,
    // as a leftover one would make it 2.
    EXPECT_EQ(Core::Instance().eventManager->CountWithoutArgs("RefreshVersionPanel"), 0u);
    Core::Instance().uiManager->DisplayPanel("VersionPanel");
    EXPECT_EQ(Core::Instance().eventManager->CountWithoutArgs("RefreshVersionPanel"), 1u);
    EXPECT_NE(version.infoText->text.find("Server Version: 42"), std::string::npos) << "kept across displays";
}

} // namespace
} // namespace morvale
