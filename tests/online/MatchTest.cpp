// Whole matches as a player plays them: the real client, booted against the stand-in servers over loopback, goes by
// touches from the main menu through matchmaking and the lobby to a short fight against the computer player, the
// results, and a second match.
#include "Backend.h"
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
#include "match/cards/DraggableCard.h"
#include "match/cards/GameCard.h"
#include "match/hud/HUDPanel.h"
#include "match/mode/GameMode.h"
#include "match/mode/GameState.h"
#include "net/NetworkManager.h"
#include "world/camera/CameraManager.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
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
    MatchTest() : MatchTest([](backend::Backend::Options&) {}) {}

    /// a_adjust may change the servers' options before they start.
    explicit MatchTest(const std::function<void(backend::Backend::Options&)>& a_adjust)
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
        // Longer than any test: a test ends a fight when it is done with it, so a slow machine cannot end it first.
        options.game.matchMs = 600000;
        a_adjust(options);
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
        CommandLine line = test::BackendLine(*m_backend, m_folder / "client");
        m_client = std::make_unique<Client>(line, Client::Options{true, true});
    }

    bool RunUntil(const std::function<bool()>& a_done, std::chrono::seconds a_limit = std::chrono::seconds(90))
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

    // Each frame stands for the real time it took, so that the server clock and the client agree.
    void Frames(int a_count)
    {
        for (int i = 0; i < a_count; ++i)
        {
            m_client->Step(m_steps.Next());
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

    /// The current state of the current mode, as a class.
    template <class T>
    static T* State()
    {
        const ModeManager* modes = Core::Instance().modeManager.get();
        return modes ? dynamic_cast<T*>(modes->CurrentState()) : nullptr;
    }

    static HUDPanel& Hud() { return *Core::Instance().uiManager->GetPanel<HUDPanel>("HUDPanel"); }

    static size_t OwnUnits()
    {
        size_t count = 0;
        if (EntityManager* entities = EntityManager::Current())
            for (const Entity* entity : entities->GetAllEntitiesWithId())
                if (entity->Ownership == EOwnership::Player && entity->entityType == EEntityType::Unit)
                    ++count;
        return count;
    }

    /// From the main menu to the fight, by the quick match.
    void PlayQuickMatch()
    {
        ASSERT_TRUE(RunUntil([] { return StateName() == "MainMenuTabState"; }));
        ASSERT_TRUE(RunUntil([] { return !Core::Instance().tempStorage->GetMatchmakingGametype().empty(); }));
        Tap(Find("MainMenuTabPanel", "Sheet/Pages/Matchmaking"));
        Tap(Find("MainMenuTabPanel", "Sheet/Matchmaking/Search"));
        ASSERT_TRUE(RunUntil([] { return StateName() == "StartGameState"; }));
        EXPECT_TRUE(Core::Instance().uiManager->GetPanel("GameLobbyPanel")->isDisplay());
        ASSERT_TRUE(RunUntil([] { return StateName() == "GameState"; }));
        // The camera settles on the player's side.
        Frames(30);
    }

    /// Waits until the player can pay a_cost points.
    bool AwaitIncome(int a_cost)
    {
        return RunUntil([a_cost] { return Core::Instance().playerManager->remainingIncome() >= a_cost * 1000; });
    }

    fs::path m_folder;
    std::unique_ptr<backend::Backend> m_backend;
    std::unique_ptr<Client> m_client;
    test::RealTimeSteps m_steps;
};

TEST_F(MatchTest, APlayerGoesFromTheMainMenuThroughAMatchToTheResultsAndIntoASecondMatch)
{
    Boot();
    PlayQuickMatch();
    CameraManager& camera = *CameraManager::Instance();
    ASSERT_LT(camera.PrecisePosition().x, -10) << "team 0 starts on the left";

    // A card dragged onto the map: its units come out of the game server.
    ASSERT_TRUE(AwaitIncome(2));
    const engine::Vec2 farmer = Centre(Hud().GetCard(0)->GetObject());
    const engine::Vec2 left = ScreenOf({camera.PrecisePosition().x + 4, camera.PrecisePosition().y + 2});
    Drag(farmer, left);
    ASSERT_TRUE(RunUntil([] { return OwnUnits() >= 3; })) << "three farmers";
    const size_t farmers = OwnUnits();
    EXPECT_EQ(Hud().GetCard(0)->draggableCard->CardState, EGameCardState::Default) << "back in its slot";

    // A card tapped, then the map tapped.
    ASSERT_TRUE(AwaitIncome(2));
    Tap(Hud().GetCard(1)->GetObject());
    EXPECT_EQ(GameCard::GetCardSelected(), Hud().GetCard(1));
    Tap(ScreenOf({camera.PrecisePosition().x + 4, camera.PrecisePosition().y - 2}));
    ASSERT_TRUE(RunUntil([farmers] { return OwnUnits() > farmers; })) << "the dogs";

    // A tap on a building opens the attack pop-up over it; its button sends the order and closes it. A moment
    // passes first: two taps in quick succession are a double tap, which zooms.
    Frames(20);
    Entity* base = nullptr;
    for (Entity* entity : EntityManager::Current()->GetAllEntitiesWithId())
        if (entity->TeamId == Core::Instance().playerManager->teamId && entity->entityType == EEntityType::Building &&
            std::abs(entity->GetTransform().WorldPosition().y) < 1)
            base = entity;
    ASSERT_TRUE(base);
    const engine::Vec2 baseOnScreen = ScreenOf(engine::Vec2(base->GetTransform().WorldPosition()));
    Tap(baseOnScreen);
    engine::Object& popup = Find("HUDPanel", "Hud/AttackPopup");
    ASSERT_TRUE(popup.ActiveInHierarchy());
    EXPECT_EQ(State<GameState>()->ClickedEntity(), base);
    EXPECT_LT(glm::length(Centre(popup) - baseOnScreen), 2.0f) << "the pop-up stands over the building";
    Tap(Find("HUDPanel", "Hud/AttackPopup/Attack"));
    EXPECT_FALSE(popup.ActiveInHierarchy());

    // Panning moves the camera against the finger.
    const float before = camera.PrecisePosition().x;
    Drag({900, 400}, {500, 400});
    Frames(20);
    EXPECT_GT(camera.PrecisePosition().x, before + 1);

    // The mouse wheel's pinch, fingers 1 and 2 closing in: one step out, from the closest level.
    engine::Input& input = m_client->GetEngine().GetInput();
    const engine::Vec2 centre{640, 360};
    for (int step = 0; step <= 4; ++step)
    {
        const float gap = 200.0f - 30.0f * static_cast<float>(step);
        const engine::EPointerPhase phase = step == 0 ? engine::EPointerPhase::Down : engine::EPointerPhase::Move;
        input.Inject(engine::PointerEvent{1, phase, centre - engine::Vec2{gap, 0}, true});
        input.Inject(engine::PointerEvent{2, phase, centre + engine::Vec2{gap, 0}, true});
        Frames(1);
    }
    input.Inject(engine::PointerEvent{1, engine::EPointerPhase::Up, centre - engine::Vec2{80, 0}, true});
    input.Inject(engine::PointerEvent{2, engine::EPointerPhase::Up, centre + engine::Vec2{80, 0}, true});
    Frames(1);
    EXPECT_EQ(camera.ZoomLevel(), 1) << "fingers together zoom out one level";
    EXPECT_FALSE(State<GameState>()->IsStratMapDisplayed());

    // The strategic map opens from its button and closes where the map is tapped.
    Tap(Find("HUDPanel", "Hud/MapButton"));
    ASSERT_TRUE(State<GameState>()->IsStratMapDisplayed());
    Tap(engine::Vec2{900, 360});
    EXPECT_FALSE(State<GameState>()->IsStratMapDisplayed());

    // A ping: the emoji row, a drop on the map, and the server's ping back to the team.
    Tap(Find("HUDPanel", "Hud/EmojiSwitch"));
    ASSERT_TRUE(Hud().IsEmojiInterfaceDisplayed());
    const size_t localBefore = EntityManager::Current()->IdLessCount();
    Drag(Centre(Find("HUDPanel", "Hud/Emojis/Ping")), {640, 400});
    EXPECT_FALSE(Hud().IsEmojiInterfaceDisplayed()) << "the hand comes back";
    EXPECT_TRUE(RunUntil([localBefore] { return EntityManager::Current()->IdLessCount() > localBefore; }))
        << "the ping's icon";

    // Time runs out: the results, then back to the main menu.
    m_backend->EndFights();
    ASSERT_TRUE(RunUntil([] { return StateName() == "EndGameState"; }));
    EXPECT_TRUE(Core::Instance().uiManager->GetPanel("EndGamePanel")->isDisplay());
    ASSERT_TRUE(RunUntil([] { return Find("EndGamePanel", "Buttons/Continue").ActiveInHierarchy(); }));
    Tap(Find("EndGamePanel", "Buttons/Continue"));

    // A second match.
    PlayQuickMatch();
    EXPECT_EQ(OwnUnits(), 0u) << "nothing of the first match is left";
    ASSERT_TRUE(AwaitIncome(2));
    // The match scene was made anew, its camera with it.
    const engine::Vec3 view = CameraManager::Instance()->PrecisePosition();
    Drag(Centre(Hud().GetCard(0)->GetObject()), ScreenOf({view.x + 4, view.y + 2}));
    EXPECT_TRUE(RunUntil([] { return OwnUnits() >= 3; }));
    m_backend->EndFights();
    ASSERT_TRUE(RunUntil([] { return StateName() == "EndGameState"; }));
    EXPECT_EQ(CrashReports(), 0);
}

} // namespace
} // namespace morvale

namespace morvale
{
namespace
{

/// A duel with nobody on the other side and no waves: only the buildings fight, and the player's units stand far from
/// them for the first half minute, so that a run can count on them across an interruption.
class QuietMatchTest : public MatchTest
{
protected:
    QuietMatchTest()
        : MatchTest(
              [](backend::Backend::Options& a_options)
              {
                  a_options.game.computerPlayer = false;
                  a_options.game.waveMs = 3'600'000;
              })
    {
    }

    /// The ids of the player's units on the field, in order.
    static std::vector<uint32_t> OwnUnitIds()
    {
        std::vector<uint32_t> ids;
        if (EntityManager* entities = EntityManager::Current())
            for (const Entity* entity : entities->GetAllEntitiesWithId())
                if (entity->Ownership == EOwnership::Player && entity->entityType == EEntityType::Unit)
                    ids.push_back(entity->Id);
        std::ranges::sort(ids);
        return ids;
    }

    /// Until the client shows exactly the player's units that the game server has standing, none missing and none
    /// left over; false after the wait.
    bool AwaitServersUnits()
    {
        const uint8_t team = Core::Instance().playerManager->teamId;
        if (RunUntil([&] { return OwnUnitIds() == m_backend->StandingUnits(team); }))
            return true;
        const auto list = [](const std::vector<uint32_t>& a_ids)
        {
            std::string text;
            for (const uint32_t id : a_ids)
                text += " " + std::to_string(id);
            return text;
        };
        ADD_FAILURE() << "the client shows" << list(OwnUnitIds()) << "; the game server has"
                      << list(m_backend->StandingUnits(team));
        return false;
    }
};

TEST_F(QuietMatchTest, AConnectionLostInMidMatchAndAPauseAndResumeLeaveTheMatchWhole)
{
    Boot();
    PlayQuickMatch();
    ASSERT_TRUE(AwaitIncome(2));
    const engine::Vec3 view = CameraManager::Instance()->PrecisePosition();
    Drag(Centre(Hud().GetCard(0)->GetObject()), ScreenOf({view.x + 4, view.y + 2}));
    ASSERT_TRUE(RunUntil([] { return OwnUnits() >= 3; }));
    ASSERT_TRUE(AwaitServersUnits());

    // The game server's connection drops: the client lets go of the map it held, connects and authenticates again,
    // and the server sends the whole match again, which the client takes as the same match. What the client shows
    // then is what the server has, no more.
    const NetworkManager& network = *Core::Instance().networkManager;
    m_backend->DropGameConnections();
    ASSERT_TRUE(RunUntil([&] { return !network.GetPeerStructAuth(EServerType::Game); }));
    EXPECT_TRUE(RunUntil([] { return OwnUnits() == 0; }, std::chrono::seconds(10)))
        << "the map is let go of with the connection";
    ASSERT_TRUE(RunUntil([&] { return network.GetPeerStructAuth(EServerType::Game); }));
    EXPECT_TRUE(AwaitServersUnits()) << "the farmers come back from the whole view";
    EXPECT_GE(OwnUnits(), 3u) << "none of them has met a building yet";
    EXPECT_EQ(StateName(), "GameState");

    // A pause releases every entity; the resume asks for them again.
    engine::Input& input = m_client->GetEngine().GetInput();
    input.Inject(engine::AppEvent{engine::EAppEvent::Pause});
    Frames(2);
    EXPECT_EQ(OwnUnits(), 0u);
    input.Inject(engine::AppEvent{engine::EAppEvent::Resume});
    EXPECT_TRUE(RunUntil([] { return OwnUnits() >= 1; })) << "the units are back";
    EXPECT_TRUE(AwaitServersUnits()) << "those that the game server has";
    EXPECT_TRUE(network.GetPeerStructAuth(EServerType::Game)) << "from the game server, once it has the client again";
    EXPECT_EQ(StateName(), "GameState");

    // Play goes on on the connection made again.
    const size_t farmers = OwnUnits();
    ASSERT_TRUE(AwaitIncome(2));
    Drag(Centre(Hud().GetCard(1)->GetObject()), ScreenOf({view.x + 4, view.y - 2}));
    EXPECT_TRUE(RunUntil([] { return Hud().GetCard(1)->IsInCooldownState(); }))
        << "the server accepted the dogs and the card cools down";
    EXPECT_TRUE(RunUntil([farmers] { return OwnUnits() > farmers; })) << "and they come onto the field";
    EXPECT_EQ(StateName(), "GameState");

    m_backend->EndFights();
    ASSERT_TRUE(RunUntil([] { return StateName() == "EndGameState"; }))
        << "game server authenticated: " << network.GetPeerStructAuth(EServerType::Game) << ", match state "
        << static_cast<int>(GameMode::Current()->matchState);
    EXPECT_EQ(CrashReports(), 0);
}

} // namespace
} // namespace morvale
