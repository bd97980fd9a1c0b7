#pragma once

// The booted client taken into a match the way a player's client goes there: the test's home server answers a match
// join with the address of the test's game server, the match mode connects and authenticates with the session token
// of the join and synchronises its clock, and from then on the game server is played by the test: it records what the
// client sends and sends what the test gives it, over the sealed connection.
#include "menus/MainMenuFixture.h"

#include "match/CardManager.h"
#include "match/PlayerManager.h"
#include "match/hud/HUDPanel.h"
#include "match/mode/GameMode.h"
#include "match/mode/GameState.h"
#include "match/teams/TeamManager.h"
#include "net/NetworkManager.h"
#include "protocol/records/ClientMessages.h"
#include "protocol/records/EntityMessages.h"
#include "protocol/records/HomeMessages.h"
#include "protocol/records/MatchFlowMessages.h"
#include "protocol/records/MatchSetupMessages.h"
#include "world/camera/CameraManager.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityManager.h"

namespace morvale::testing
{

class GameServerFixture : public MainMenuFixture
{
protected:
    static constexpr uint8_t MY_TEAM = 0;
    static constexpr uint8_t ENEMY_TEAM = 1;

    GameServerFixture()
    {
        m_game = std::make_unique<backend::SessionListener>(backend::SessionListener::EKind::Game, m_backend->State(),
                                                            m_seals, std::chrono::steady_clock::now());
        m_game->SetService(&game);
        m_game->Start();
    }

    ~GameServerFixture() override
    {
        m_client.reset();
        m_game.reset();
    }

    /// Boots into the main menu with two hands of the catalogue's cards, joins the test's game server and waits in the
    /// lobby for the clock to be synchronised; then the match data and both players arrive.
    void JoinMatch()
    {
        Boot();
        ASSERT_TRUE(RunUntil([] { return Core::Instance().cardManager->GetCardByName("Card_Farmer") != nullptr; }));
        service.Send(Record<stc_UpdateCardCollection>(
            [](auto& a_r)
            {
                a_r.cardCollection = {{"Card_Farmer", {{"Base"}, {"Veteran"}}},
                                      {"Card_Dog", {{"Base"}}},
                                      {"Card_Gunslinger", {{"Base"}}},
                                      {"Card_Miner", {{"Base"}}},
                                      {"Card_Rifleman", {{"Base"}}},
                                      {"Card_Dynamite", {{"Base"}}}};
            }));
        service.Send(Record<stc_UpdateHands>(
            [](auto& a_r)
            {
                stc_UpdateHands::Hand first;
                first.cards = {{"Card_Farmer", "Base"}, {"Card_Dog", "Base"},      {"Card_Gunslinger", "Base"},
                               {"Card_Miner", "Base"},  {"Card_Rifleman", "Base"}, {"Card_Dynamite", "Base"}};
                stc_UpdateHands::Hand second;
                second.cards = {{"Card_Dog", "Base"},        {"Card_Farmer", "Base"},   {"Card_Miner", "Base"},
                                {"Card_Gunslinger", "Base"}, {"Card_Dynamite", "Base"}, {"Card_Rifleman", "Base"}};
                a_r.handsByMode = {{"Skirmish", {first, second}, 0}};
            }));
        ASSERT_TRUE(RunUntil([] { return Core::Instance().cardManager->IsAllModeHandsValid() && ActiveHandIsFull(); }));

        const std::string session = m_backend->State().IssueSessionToken(MyGuid());
        service.Send(Record<stc_MatchJoinSuccess>(
            [&](auto& a_r)
            {
                a_r.address = "127.0.0.1";
                a_r.port = m_game->Port();
                a_r.token = session;
            }));
        ASSERT_TRUE(RunUntil([] { return StateName() == "StartGameState"; }));
        AwaitSent<cts_TimeSyncFinished>(1);

        GameSend(Match());
        GameSend(Record<stc_UpdateConnectedPlayers>(
            [](auto& a_r) {
                a_r.connectedPlayers = {Player(MyGuid(), "Me", MY_TEAM), Player("enemy", "Them", ENEMY_TEAM)};
            }));
        ASSERT_TRUE(RunUntil([] { return Core::Instance().teamManager->GetPlayerByGuid("enemy") != nullptr; }));
    }

    /// Two teams, the local one first; one camera area.
    static stc_MatchData Match(uint8_t a_firstGuidByte = 0x10)
    {
        stc_MatchData data;
        for (size_t i = 0; i < data.guid.size(); ++i)
            data.guid[i] = static_cast<uint8_t>(a_firstGuidByte + i);
        data.tickDuration = 50;
        data.mapPrefabName = "Map_Duel_01";
        data.mapLabel = "Dusty Crossing";
        data.teams = {{"Coyotes"}, {"Rattlers"}};
        data.teamId = MY_TEAM;
        data.visibilityTileSize = 10;
        data.visibilityGridWidth = 8;
        data.visibilityGridHeight = 5;
        data.visibilityGridOffset = {-40, 25};
        stc_MatchData::CameraArea area;
        area.width = 80;
        area.height = 50;
        area.zoomLevels = {4, 6, 8};
        area.defaultZoomIndex = 1;
        data.cameraAreas = {area};
        data.visualIds = {{"Unit_Farmer_01"}};
        // Collider id 0 stands for none: the entities of the tests take id 1, a circle of radius 1.
        data.colliderDataList.resize(2);
        data.colliderDataList[1].shapes = {{{0, 0}, {1}}};
        return data;
    }

    static stc_UpdateConnectedPlayers::PlayerData Player(const std::string& a_guid, const std::string& a_name,
                                                         uint8_t a_team)
    {
        stc_UpdateConnectedPlayers::PlayerData player;
        player.guid = a_guid;
        player.name = a_name;
        player.level = 3;
        player.team = a_team;
        return player;
    }

    static std::string StateName()
    {
        const AbstractState* state = Core::Instance().modeManager->CurrentState();
        return state ? state->StateName() : std::string();
    }

    static std::string MyGuid() { return Core::Instance().playerManager->playerGuid(); }

    static bool ActiveHandIsFull()
    {
        const std::shared_ptr<ModeHands> hands = Core::Instance().cardManager->GetCurrentModeHands();
        return hands->GetActiveHand()->IsValid();
    }

    /// Sends a record from the game server; it arrives over the network in a frame or two.
    template <class T>
    void GameSend(const T& a_record)
    {
        game.Send(a_record);
        Settle();
    }

    /// Waits for the a_count-th message of that kind sent to the game server.
    template <class T>
    std::vector<T> AwaitSent(size_t a_count)
    {
        EXPECT_TRUE(RunUntil([&] { return game.Received<T>().size() >= a_count; })) << T::NAME;
        return game.Received<T>();
    }

    /// The fight begins: the lobby gives way to the play state.
    void StartFight()
    {
        GameSend(
            Record<stc_MatchStateUpdate>([](auto& a_r) { a_r.state = static_cast<uint8_t>(EMatchState::InProgress); }));
        ASSERT_TRUE(RunUntil([] { return StateName() == "GameState"; }));
    }

    /// An entity of the map at a_position, created at the tick that is current now.
    Entity& Spawn(uint32_t a_id, glm::vec2 a_position, uint8_t a_flags)
    {
        stc_CreateEntities message;
        message.tickIndex = static_cast<uint8_t>(Core::Instance().networkManager->GetCurrentRealTick());
        stc_CreateEntities::EntityData data;
        data.id = a_id;
        data.flags = a_flags;
        data.health = 100;
        data.healthMax = 100;
        data.ownership = static_cast<uint8_t>(EOwnership::Enemy);
        data.teamId = ENEMY_TEAM;
        data.position = a_position;
        data.size = 1;
        data.visualId = 0;
        data.colliderId = 1;
        message.entities = {data};
        GameSend(message);
        Entity* entity = nullptr;
        EXPECT_TRUE(RunUntil(
            [&]
            {
                entity = EntityManager::Current()->GetEntityWithId(a_id);
                return entity != nullptr && entity->timeActivated;
            }));
        if (entity == nullptr)
            throw std::runtime_error("entity " + std::to_string(a_id) + " was not created");
        return *entity;
    }

    static GameState& Fight()
    {
        auto* state = dynamic_cast<GameState*>(Core::Instance().modeManager->CurrentState());
        if (state == nullptr)
            throw std::runtime_error("not in the fight");
        return *state;
    }

    static CameraManager& Camera() { return *CameraManager::Instance(); }

    /// A tap of the mouse finger at a point of the screen, in pixels.
    void TapAt(engine::Vec2 a_at)
    {
        engine::Input& input = m_client->GetEngine().GetInput();
        input.Inject(engine::PointerEvent{0, engine::EPointerPhase::Down, a_at});
        m_client->Step(FRAME);
        input.Inject(engine::PointerEvent{0, engine::EPointerPhase::Up, a_at});
        m_client->Step(FRAME);
    }

    /// The map's point under a point of the screen, in pixels.
    static engine::Vec2 OnScreen(engine::Vec2 a_pixels) { return Camera().mainCamera->ScreenToWorld(a_pixels); }

    /// A tap on the map at a world point, seen through the main camera.
    void TapWorld(engine::Vec3 a_point) { TapAt(Camera().mainCamera->WorldToScreen(a_point)); }

    RecordingMenuService game;
    std::unique_ptr<backend::SessionListener> m_game;
};

} // namespace morvale::testing
