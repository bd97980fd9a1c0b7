#pragma once

// The real client booted against the stand-in servers on loopback, with a lossy relay in front of the home and the
// game listener: the server tokens and the match joins name the relays' ports, so the client goes through them as it
// would through a bad network. The relays run on the stepped clock, pumped once per frame.

#include "Backend.h"
#include "LossyRelay.h"
#include "app/Client.h"
#include "boot/ClientLoop.h"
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
#include "match/cards/GameCard.h"
#include "match/hud/HUDPanel.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string_view>

namespace morvale::robust
{

namespace fs = std::filesystem;

class RobustFixture : public ::testing::Test
{
protected:
    RobustFixture()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        m_folder = fs::temp_directory_path() / ("morvale-robust-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "backend");
    }

    ~RobustFixture() override
    {
        m_client.reset();
        m_backend.reset();
        if (!std::getenv("KEEPDIR"))
            fs::remove_all(m_folder);
    }

    /// Starts the servers behind the two relays; a_adjust may change the options first.
    void StartServers(uint64_t a_seed, const std::function<void(backend::Backend::Options&)>& a_adjust = {})
    {
        homeRelay = std::make_unique<LossyRelay>(a_seed, nonces);
        gameRelay = std::make_unique<LossyRelay>(a_seed * 31 + 7, nonces);
        backend::Backend::Options options;
        options.contentDir = engine::Resources::DefaultPath().parent_path();
        options.stateDir = m_folder / "backend";
        options.matchmakingAloneWait = std::chrono::milliseconds(300);
        options.game.lobbyMs = 300;
        options.game.startingMs = 300;
        // A test ends a fight when it is done with it.
        options.game.matchMs = 600000;
        options.advertisedHomePort = homeRelay->Port();
        options.advertisedGamePort = gameRelay->Port();
        if (a_adjust)
            a_adjust(options);
        m_backend = std::make_unique<backend::Backend>(std::move(options));
        m_backend->Start();
        homeRelay->Target(m_backend->HomePort());
        gameRelay->Target(m_backend->GamePort());
    }

    void Boot()
    {
        CommandLine line = test::BackendLine(*m_backend, m_folder / "client");
        m_client = std::make_unique<Client>(line, Client::Options{true, true});
    }

    void SetWeather(const Weather& a_weather)
    {
        homeRelay->weather = a_weather;
        gameRelay->weather = a_weather;
    }

    // Each frame stands for the real time it took, so that the server clock and the client agree.
    void Frames(int a_count)
    {
        for (int i = 0; i < a_count; ++i)
        {
            m_client->Step(m_steps.Next());
            // The relays hold datagrams on the clock that the servers and the connections' resending run on: counted
            // in frames, a busy machine's slow frames would stretch the network's delays far past the weather's.
            const double nowMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start).count();
            homeRelay->Pump(nowMs);
            gameRelay->Pump(nowMs);
            m_client->GetEngine().GetHttp().Poll(std::chrono::milliseconds(16));
            if (onFrame)
                onFrame();
        }
    }

    bool RunUntil(const std::function<bool()>& a_done, std::chrono::seconds a_limit = std::chrono::seconds(120))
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

    void Touch(engine::EPointerPhase a_phase, engine::Vec2 a_at)
    {
        m_client->GetEngine().GetInput().Inject(engine::PointerEvent{0, a_phase, a_at});
        Frames(1);
    }

    void Tap(const engine::Object& a_object)
    {
        ASSERT_TRUE(a_object.ActiveInHierarchy()) << a_object.name;
        Touch(engine::EPointerPhase::Down, Centre(a_object));
        Touch(engine::EPointerPhase::Up, Centre(a_object));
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

    static HUDPanel& Hud() { return *Core::Instance().uiManager->GetPanel<HUDPanel>("HUDPanel"); }

    /// The ids of the units on the field, the player's own or the others'.
    static std::set<uint32_t> Units(bool a_own)
    {
        std::set<uint32_t> ids;
        if (EntityManager* entities = EntityManager::Current())
            for (const Entity* entity : entities->GetAllEntitiesWithId())
                if (entity->entityType == EEntityType::Unit && (entity->Ownership == EOwnership::Player) == a_own)
                    ids.insert(entity->Id);
        return ids;
    }

    /// From the main menu to the fight, by the quick match.
    void PlayQuickMatch()
    {
        ASSERT_TRUE(RunUntil([] { return StateName() == "MainMenuTabState"; }));
        ASSERT_TRUE(RunUntil([] { return !Core::Instance().tempStorage->GetMatchmakingGametype().empty(); }));
        Tap(Find("MainMenuTabPanel", "Sheet/Pages/Matchmaking"));
        Tap(Find("MainMenuTabPanel", "Sheet/Matchmaking/Search"));
        ASSERT_TRUE(RunUntil([] { return StateName() == "StartGameState"; }));
        ASSERT_TRUE(RunUntil([] { return StateName() == "GameState"; }));
        // The camera settles on the player's side.
        Frames(30);
    }

    bool AwaitIncome(int a_cost)
    {
        return RunUntil([a_cost] { return Core::Instance().playerManager->remainingIncome() >= a_cost * 1000; });
    }

    /// Every line of the crash reports, each one a failure, but those that contain a_expected when it is given.
    int CrashReports(std::string_view a_expected = {}) const
    {
        std::ifstream file(m_folder / "client" / "crash-reports.jsonl");
        int count = 0;
        for (std::string line; std::getline(file, line);)
        {
            if (!a_expected.empty() && line.find(a_expected) != std::string::npos)
                continue;
            ++count;
            ADD_FAILURE() << line;
        }
        return count;
    }

    fs::path m_folder;
    NonceLog nonces;
    std::unique_ptr<LossyRelay> homeRelay;
    std::unique_ptr<LossyRelay> gameRelay;
    std::unique_ptr<backend::Backend> m_backend;
    std::unique_ptr<Client> m_client;
    test::RealTimeSteps m_steps;
    std::function<void()> onFrame;
    const std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

} // namespace morvale::robust
