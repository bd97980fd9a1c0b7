// The debug panel in a real match: the client, booted against the stand-in servers over loopback, opens it from the
// HUD's debug button, and its round trip, its one-off requests, its path stream and its way back to the main menu
// all go to the game server and come back as the player would see them.
#include "Backend.h"
#include "app/Client.h"
#include "boot/ClientLoop.h"
#include "core/Core.h"
#include "core/modes/AbstractMode.h"
#include "core/modes/ModeManager.h"
#include "core/ui/UIManager.h"
#include "core/util/TempStorage.h"
#include "debug/DebugDrawing.h"
#include "debug/DebugManager.h"
#include "debug/DebugPanel.h"
#include "engine/Engine.h"
#include "engine/content/Resources.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/platform/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/services/Http.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "menus/login/BugReportPanel.h"
#include "menus/login/VersionPanel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

namespace morvale
{
namespace
{

namespace fs = std::filesystem;

class DebugPanelMatchTest : public ::testing::Test
{
protected:
    DebugPanelMatchTest()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        m_folder = fs::temp_directory_path() / ("morvale-debug-panel-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "backend");
        backend::Backend::Options options;
        options.contentDir = engine::Resources::DefaultPath().parent_path();
        options.stateDir = m_folder / "backend";
        options.matchmakingAloneWait = std::chrono::milliseconds(300);
        options.game.lobbyMs = 300;
        options.game.startingMs = 300;
        options.game.matchMs = 600000;
        // The computer's units walk soon, so that the server has paths to report.
        options.game.computerThinkMs = 300;
        m_backend = std::make_unique<backend::Backend>(std::move(options));
        m_backend->Start();

        CommandLine line;
        line.apiUrl = m_backend->BaseUrl();
        line.contentUrl = m_backend->BaseUrl();
        line.dataDir = m_folder / "client";
        m_client = std::make_unique<Client>(line, Client::Options{true, true});
    }

    ~DebugPanelMatchTest() override
    {
        m_client.reset();
        m_backend.reset();
        fs::remove_all(m_folder);
    }

    // Each frame stands for the real time it took, so that the server clock and the client agree.
    bool RunUntil(const std::function<bool()>& a_done, std::chrono::seconds a_limit = std::chrono::seconds(90))
    {
        const auto deadline = std::chrono::steady_clock::now() + a_limit;
        while (std::chrono::steady_clock::now() < deadline)
        {
            m_client->Step(m_steps.Next());
            m_client->GetEngine().GetHttp().Poll(std::chrono::milliseconds(16));
            if (a_done())
                return true;
        }
        return false;
    }

    void Tap(const std::string& a_panel, const std::string& a_path)
    {
        const engine::Object* object = Core::Instance().uiManager->GetPanel(a_panel)->GetObject().Find(a_path);
        ASSERT_NE(object, nullptr) << a_path;
        ASSERT_TRUE(object->ActiveInHierarchy()) << a_path;
        const engine::Vec2 at = dynamic_cast<const engine::RectTransform&>(object->GetTransform()).WorldBox().Center();
        engine::Input& input = m_client->GetEngine().GetInput();
        input.Inject(engine::PointerEvent{0, engine::EPointerPhase::Down, at});
        RunUntil([] { return true; });
        input.Inject(engine::PointerEvent{0, engine::EPointerPhase::Up, at});
        RunUntil([] { return true; });
    }

    static std::string StateName()
    {
        const AbstractState* state =
            Core::Instance().modeManager ? Core::Instance().modeManager->CurrentState() : nullptr;
        return state ? state->StateName() : std::string();
    }

    static DebugManager& Debug() { return *Core::Instance().debugManager; }

    int CrashReports() const
    {
        std::ifstream file(m_folder / "client" / "crash-reports.jsonl");
        int count = 0;
        for (std::string line; std::getline(file, line);)
        {
            ++count;
            ADD_FAILURE() << line;
        }
        return count;
    }

    fs::path m_folder;
    std::unique_ptr<backend::Backend> m_backend;
    std::unique_ptr<Client> m_client;
    test::RealTimeSteps m_steps;
};

TEST_F(DebugPanelMatchTest, ThePanelsRequestsReachTheGameServerAndTheirAnswersAreDrawnUntilItLeavesForTheMainMenu)
{
    ASSERT_TRUE(RunUntil([] { return StateName() == "MainMenuTabState"; }));
    ASSERT_TRUE(RunUntil([] { return !Core::Instance().tempStorage->GetMatchmakingGametype().empty(); }));
    Tap("MainMenuTabPanel", "Sheet/Pages/Matchmaking");
    Tap("MainMenuTabPanel", "Sheet/Matchmaking/Search");
    ASSERT_TRUE(RunUntil([] { return StateName() == "GameState"; }));

    // Each match starts with debug mode off and the round trip unknown.
    EXPECT_FALSE(Debug().isDebugModeEnable());
    UIManager& ui = *Core::Instance().uiManager;
    DebugPanel& panel = *ui.GetPanel<DebugPanel>(DebugManager::PANEL_NAME);
    ASSERT_EQ(Debug().DebugPanelRef(), &panel);

    // The bug report is at hand in the fight too, over the match's own panels, and closes again.
    BugReportPanel& bugReport = *ui.GetPanel<BugReportPanel>("BugReportPanel");
    Tap("BugReportPanel", "Button");
    ASSERT_TRUE(bugReport.bugReportPopup->ActiveInHierarchy()) << "the tap in the fight reached the bug report button";
    Tap("BugReportPanel", "Popup/Box/Body/Cancel");
    ASSERT_FALSE(bugReport.bugReportPopup->ActiveInHierarchy());

    Tap("HUDPanel", "Hud/DebugButton");
    ASSERT_TRUE(panel.isDisplay());
    EXPECT_FALSE(panel.debugInfo->ActiveSelf());
    Tap(DebugManager::PANEL_NAME, "Sheet/DebugMode");
    EXPECT_TRUE(panel.debugInfo->ActiveSelf());
    EXPECT_TRUE(Debug().isDebugModeEnable());

    // A ping goes out each second over loopback, and the label then shows the round trip it measured.
    ASSERT_TRUE(RunUntil([] { return Debug().PingPongDelta() >= 0; }, std::chrono::seconds(60)));
    const std::regex wholeMilliseconds("\\d* ms");
    ASSERT_TRUE(RunUntil([&] { return std::regex_match(panel.debugTextServerPing->text, wholeMilliseconds); },
                         std::chrono::seconds(60)))
        << panel.debugTextServerPing->text;
    EXPECT_TRUE(std::regex_match(panel.debugTextFPS->text, std::regex("\\d+ fps"))) << panel.debugTextFPS->text;

    // The colliders come back as one drawing of numbered outlines.
    Tap(DebugManager::PANEL_NAME, "Sheet/Colliders");
    ASSERT_TRUE(
        RunUntil([] { return engine::World::Get().Find("TempServerColliders") != nullptr; }, std::chrono::seconds(60)));
    const engine::Object& colliders = *engine::World::Get().Find("TempServerColliders");
    const auto& outlines = colliders.GetTransform().Children();
    ASSERT_FALSE(outlines.empty());
    for (size_t i = 0; i < outlines.size(); ++i)
    {
        const std::string& name = outlines[i]->GetObject().name;
        EXPECT_EQ(name.substr(name.find('_') + 1), std::to_string(i)) << "one running number: " << name;
        EXPECT_GE(outlines[i]->GetObject().Get<engine::LineRenderer>()->points.size(), 2u) << name;
    }

    // The pathfinding grid comes back as a field of tiles, numbered row by row.
    Tap(DebugManager::PANEL_NAME, "Sheet/Grid");
    ASSERT_TRUE(RunUntil([] { return !Debug().debugTileList.empty(); }, std::chrono::seconds(60)));
    EXPECT_EQ(Debug().debugTileList.front()->GetObject().name, "Tile #0 (0,0)");

    // The path stream runs while its switch is on; the computer's walking units give it paths.
    Tap(DebugManager::PANEL_NAME, "Sheet/Paths");
    ASSERT_TRUE(RunUntil(
        []
        {
            const engine::Object* parent = Debug().pathParent.Get();
            const DebugPath* path = parent ? parent->GetInChildren<DebugPath>() : nullptr;
            return path && path->line && path->line->points.size() >= 2;
        },
        std::chrono::seconds(60)));

    // Back to the main menu: debug mode goes off and the front end is current again.
    Tap(DebugManager::PANEL_NAME, "Sheet/MainMenu");
    ASSERT_TRUE(RunUntil([] { return StateName() == "MainMenuTabState"; }));
    EXPECT_FALSE(Debug().isDebugModeEnable());
    EXPECT_EQ(Debug().DebugPanelRef(), nullptr) << "the match's panel is gone with its mode";

    // The panels that outlive a mode keep their place in its drawing order: the bug report is still at hand over the
    // main menu made anew, and the version note still shows.
    const VersionPanel& version = *ui.GetPanel<VersionPanel>("VersionPanel");
    RunUntil([] { return true; });
    ASSERT_NE(ui.GetPanel("MainMenuTabPanel"), nullptr);
    EXPECT_GT(bugReport.GetTransform().SiblingIndex(), ui.GetPanel("MainMenuTabPanel")->GetTransform().SiblingIndex());
    EXPECT_GT(version.GetTransform().SiblingIndex(), ui.GetPanel("MainMenuTabPanel")->GetTransform().SiblingIndex());
    Tap("BugReportPanel", "Button");
    EXPECT_TRUE(bugReport.bugReportPopup->ActiveInHierarchy()) << "the tap reached the bug report button";
    EXPECT_EQ(CrashReports(), 0);
}

} // namespace
} // namespace morvale
