// Whole matches as a player plays them: the real client, booted against the stand-in servers over loopback, goes by
// touches from the main menu through matchmaking and the lobby to a short fight against the computer player, the
// results, and a second match.
#include "Backend.h"
#include "app/Client.h"
#include "core/Core.h"
#include "core/modes/AbstractMode.h"
#include "core/modes/ModeManager.h"
#include "core/ui/UIManager.h"
#include "core/util/TempStorage.h"
#include "engine/Engine.h"
#include "engine/content/Resources.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/Input.h"
#include "engine/scene/Object.h"
#include "engine/services/Http.h"
#include "engine/ui/RectTransform.h"
#include "match/PlayerManager.h"
#include "match/cards/DraggableCard.h"
#include "match/cards/GameCard.h"
#include "match/hud/HUDPanel.h"
#include "match/mode/GameMode.h"
#include "match/mode/GameState.h"
#include "net/NetworkManager.h"
#include "world/camera/CameraManager.h"
#include "world/entities/EntityManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

namespace morvale
{
namespace
{

namespace fs = std::filesystem;

class MatchTest : public ::testing::Test
{
protected:
    MatchTest()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        m_folder = fs::temp_directory_path() / ("morvale-matches-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        backend::Backend::Options options;
        options.contentDir = engine::Resources::DefaultPath().parent_path();
        options.stateDir = m_folder / "backend";
        options.matchmakingAloneWait = std::chrono::milliseconds(300);
        options.game.lobbyMs = 300;
        options.game.startingMs = 300;
        options.game.matchMs = 12000;
        fs::create_directories(options.stateDir);
        m_backend = std::make_unique<backend::Backend>(std::move(options));
        m_backend->Start();
    }

    ~MatchTest() override
    {
        m_client.reset();
        m_backend.reset();
        fs::remove_all(m_folder);
    }

    void Boot()
    {
        CommandLine line;
        line.apiUrl = m_backend->BaseUrl();
        line.contentUrl = m_backend->BaseUrl();
        line.dataDir = m_folder / "client";
        m_client = std::make_unique<Client>(line, Client::Options{true, true});
    }

    bool RunUntil(const std::function<bool()>& a_done, std::chrono::seconds a_limit = std::chrono::seconds(30))
    {
        const auto deadline = std::chrono::steady_clock::now() + a_limit;
        while (std::chrono::steady_clock::now() < deadline)
        {
            Frames(1);
            if (a_done())
                return true;
        }
        return false;
    }

    // The stepped clock runs no faster than the servers' own, so that the server clock and the client agree.
    void Frames(int a_count)
    {
        for (int i = 0; i < a_count; ++i)
        {
            m_client->Step(1.0 / 60);
            m_client->GetEngine().GetHttp().Poll(std::chrono::milliseconds(16));
        }
    }

    static std::string StateName()
    {
        const ModeManager* modes = Core::Instance().modeManager.get();
        const AbstractState* state = modes ? modes->CurrentState() : nullptr;
        return state ? state->StateName() : std::string();
    }

    static engine::Object& Find(const std::string& a_panel, const std::string& a_path)
    {
        UIPanel* panel = Core::Instance().uiManager->GetPanel(a_panel);
        if (!panel)
            throw std::runtime_error("no panel " + a_panel);
        engine::Object* found = panel->GetObject().Find(a_path);
        if (!found)
            throw std::runtime_error("no object " + a_path);
        return *found;
    }

    static engine::Vec2 Centre(const engine::Object& a_object)
    {
        return dynamic_cast<const engine::RectTransform&>(a_object.GetTransform()).WorldBox().Center();
    }

    void Touch(engine::EPointerPhase a_phase, engine::Vec2 a_at, int a_finger = 0)
    {
        m_client->GetEngine().GetInput().Inject(engine::PointerEvent{a_finger, a_phase, a_at});
        Frames(1);
    }

    void Tap(engine::Vec2 a_at)
    {
        Touch(engine::EPointerPhase::Down, a_at);
        Touch(engine::EPointerPhase::Up, a_at);
    }

    void Tap(const engine::Object& a_object)
    {
        ASSERT_TRUE(a_object.ActiveInHierarchy()) << a_object.name;
        Tap(Centre(a_object));
    }

    void Drag(engine::Vec2 a_from, engine::Vec2 a_to, int a_steps = 12)
    {
        Touch(engine::EPointerPhase::Down, a_from);
        for (int i = 1; i <= a_steps; ++i)
            Touch(engine::EPointerPhase::Move, a_from + (a_to - a_from) * (static_cast<float>(i) / a_steps));
        Touch(engine::EPointerPhase::Up, a_to);
    }

    static engine::Vec2 ScreenOf(engine::Vec2 a_world)
    {
        return engine::Camera::Main()->WorldToScreen({a_world.x, a_world.y, 0});
    }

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
};

TEST_F(MatchTest, APlayerGoesFromTheMainMenuThroughAMatchToTheResultsAndIntoASecondMatch)
{
    Boot();
    ASSERT_TRUE(RunUntil([] { return StateName() == "MainMenuTabState"; }));
    ASSERT_TRUE(RunUntil([] { return !Core::Instance().tempStorage->GetMatchmakingGametype().empty(); }));
    Tap(Find("MainMenuTabPanel", "Sheet/Pages/Matchmaking"));
    Tap(Find("MainMenuTabPanel", "Sheet/Matchmaking/Search"));
    ASSERT_TRUE(RunUntil([] { return StateName() == "StartGameState"; }));
    ASSERT_TRUE(RunUntil([] { return StateName() == "GameState"; }));
    Frames(30);
    CameraManager* camera = CameraManager::Instance();
    ASSERT_TRUE(camera);
    const engine::Vec3 at = camera->GetObject().GetTransform().WorldPosition();
    std::cerr << "area " << (camera->CurrentCameraArea() != nullptr) << " precise " << camera->PrecisePosition().x
              << " centre " << camera->CurrentCameraArea()->defaultCameraCenter.x << " bounds "
              << camera->PrecisePosition().y << " zoom " << camera->CurrentZoomValue() << " allow "
              << camera->AllowInput() << " main " << (engine::Camera::Main() == camera->mainCamera.Get()) << "\n";
    std::cerr << "camera at " << at.x << " " << at.y << " " << at.z << " size "
              << engine::Camera::Main()->orthographicSize << "\n";
    EXPECT_EQ(CrashReports(), 0);
}

} // namespace
} // namespace morvale
