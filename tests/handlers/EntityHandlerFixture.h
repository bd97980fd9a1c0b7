#pragma once

#include "Backend.h"
#include "app/Client.h"
#include "boot/ClientLoop.h"
#include "core/Core.h"
#include "core/assets/AssetRepository.h"
#include "core/modes/AbstractMode.h"
#include "core/modes/ModeManager.h"
#include "engine/Engine.h"
#include "engine/content/Resources.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/services/Http.h"
#include "net/NetworkManager.h"
#include "protocol/PacketManager.h"
#include "protocol/records/EntityMessages.h"
#include "protocol/records/MatchSetupMessages.h"
#include "protocol/records/OpcodeTable.h"
#include "protocol/records/SessionMessages.h"
#include "world/combat/EntityColliderStore.h"
#include "world/entities/EntityManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace morvale::testing
{

/// The real client, booted against the stand-in servers over loopback on a stepped clock, straight into the
/// battlefield scene (the offline test mode: an entity manager, a terrain and a camera, no map). The network
/// manager's clock is synchronised through time-sync answers as a game server would send them, the entity manager
/// reads that clock, and the visual ids and colliders are registered as a match's data would register them. Server
/// messages go in as bytes through the packet manager's dispatch; frames run the client's whole loop.
class EntityHandlerFixture : public ::testing::Test
{
protected:
    /// What the server's clock reads at the synchronisation: far past what a float resolves in milliseconds.
    static constexpr uint64_t SERVER_START = 1'700'000'000'000;
    static constexpr uint16_t TICK_MS = 50;
    static constexpr double FRAME_SECONDS = 1.0 / 60;
    /// The templates of the visual-id list, in order: visual id = position.
    inline static const std::vector<std::string> VISUALS = {
        "Unit_Farmer_01",       "Unit_Dog_01",     "Unit_Rifleman_01", "Building_Tower_01",
        "Projectile_Bullet_01", "FX_Explosion_01", "FX_Spell_Missing", "HUD_Emoji_Ping_01"};
    enum Visual : uint16_t
    {
        FARMER,
        DOG,
        RIFLEMAN,
        TOWER,
        BULLET,
        EXPLOSION,
        /// Listed by the match, but no template has that name.
        MISSING_TEMPLATE,
        PING_ICON,
        /// Past the end of the list.
        UNLISTED,
    };
    /// Collider 1 is a circle of radius 2 (0 stands for none).
    static constexpr uint16_t RADIUS_2 = 1;

    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        m_folder =
            std::filesystem::temp_directory_path() / ("morvale-handlers-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);

        backend::Backend::Options options;
        options.contentDir = engine::Resources::DefaultPath().parent_path();
        options.stateDir = m_folder / "backend";
        m_backend = std::make_unique<backend::Backend>(std::move(options));
        m_backend->Start();

        CommandLine line = test::BackendLine(*m_backend, m_folder / "client");
        line.startMode = "TestMode";
        m_client = std::make_unique<Client>(line, Client::Options{true, true});
        ASSERT_TRUE(RunUntil(
            []
            {
                const ModeManager* modes = Core::Instance().modeManager.get();
                return Core::Instance().started() && modes && modes->CurrentMode() &&
                       modes->CurrentMode()->ModeName() == "TestMode" && EntityManager::Current();
            }))
            << "the battlefield scene was not reached";

        SynchroniseClock();
        EntityManager::Current()->SetServerClock(&Network().Clock());
        for (const std::string& name : VISUALS)
            Core::Instance().assetRepository->AddVisualID(name);
        stc_MatchData::ColliderData none;
        none.shapes.push_back({{0, 0}, {0.5f}});
        stc_MatchData::ColliderData circle;
        circle.shapes.push_back({{0, 0}, {2.0f}});
        Core::Instance().entityColliderStore->AddColliderData(none);
        Core::Instance().entityColliderStore->AddColliderData(circle);
    }

    void TearDown() override
    {
        m_client.reset();
        m_backend.reset();
        std::filesystem::remove_all(m_folder);
    }

    static NetworkManager& Network() { return *Core::Instance().networkManager; }
    static EntityManager& Entities() { return *EntityManager::Current(); }
    static Entity* Find(uint32_t a_id) { return Entities().GetEntityWithId(a_id); }
    static uint64_t Now() { return Network().ServerTime(); }
    static uint64_t CurrentTick() { return Network().Clock().GetCurrentRealTick(); }
    /// The one-byte tick of the wire for a full tick.
    static uint8_t Wire(uint64_t a_tick) { return static_cast<uint8_t>(a_tick & 0xFF); }

    /// One server message, as the network manager hands its bytes to the dispatch.
    template <class T>
    void Receive(const T& a_record)
    {
        ASSERT_TRUE(Core::Instance().packetManager->ReceivePacketData(WritePacket(a_record), nullptr)) << T::NAME;
    }

    /// One frame of the client's loop.
    void Frame(double a_seconds = FRAME_SECONDS) { m_client->Step(a_seconds); }
    void Frames(int a_count)
    {
        for (int i = 0; i < a_count; ++i)
            Frame();
    }

    /// Frames until the delayed calls of a_tick have run (they run in the frame whose clock first reaches it).
    void RunToTick(uint64_t a_tick)
    {
        do
            Frame();
        while (CurrentTick() < a_tick);
    }

    /// Frames until server time has passed a_time.
    void RunToTime(uint64_t a_time)
    {
        while (Now() <= a_time)
            Frame();
    }

    /// The crash reports written so far, by title.
    std::vector<std::string> Reports() const
    {
        std::vector<std::string> titles;
        std::ifstream file(m_folder / "client" / "crash-reports.jsonl");
        for (std::string line; std::getline(file, line);)
            if (!line.empty())
                titles.push_back(nlohmann::json::parse(line).at("name").get<std::string>());
        return titles;
    }

    static stc_CreateEntities::EntityData Unit(uint32_t a_id, uint16_t a_visual, glm::vec2 a_position,
                                               uint32_t a_parentId = 0)
    {
        stc_CreateEntities::EntityData data;
        data.id = a_id;
        data.visualId = a_visual;
        data.position = a_position;
        data.size = 1;
        data.health = 100;
        data.healthMax = 100;
        data.teamId = 1;
        data.ownership = 0;
        data.parentId = a_parentId;
        data.parentDependency = a_parentId != 0;
        data.currentAnimation = 2;
        return data;
    }

    /// Creates the entities at the next tick and runs the client until they are there.
    void CreateNow(std::vector<stc_CreateEntities::EntityData> a_entities)
    {
        stc_CreateEntities create;
        create.tickIndex = Wire(CurrentTick() + 1);
        create.entities = std::move(a_entities);
        Receive(create);
        RunToTick(CurrentTick() + 1);
    }

    bool RunUntil(const std::function<bool()>& a_done) { return test::RunUntil(*m_client, a_done, {FRAME_SECONDS}); }

    std::filesystem::path m_folder;
    std::unique_ptr<backend::Backend> m_backend;
    std::unique_ptr<Client> m_client;

private:
    /// Answers each time-sync request as the game server would; requests are numbered from 0, one at a time, and the
    /// client's loop sends the next one.
    void SynchroniseClock()
    {
        Network().SetTickDuration(TICK_MS);
        Network().StartSyncServer(EServerType::Game);
        for (uint16_t request = 0; request < ServerClock::SYNC_COUNT_REQUIRED; ++request)
        {
            stc_TimeSyncResp answer;
            answer.requestId = request;
            answer.serverTime = SERVER_START;
            Receive(answer);
            Frame();
        }
        ASSERT_TRUE(Network().serverTimeInitialized());
    }
};

} // namespace morvale::testing
