/*
 * Boots a client against an in-process backend for one test and gives the test body the means to
 * drive it and read it. EnterMatch has to run first: it creates the client that RunUntil and
 * Frames step, and takes the report count that NewReports subtracts. Feed then sends a record
 * through the packet manager as bytes, and the state, mode and panel getters read the result from
 * the Core singleton. Duel and Player build sample records that a test may alter before feeding
 * them.
 */
#pragma once

// The booted client against the stand-in servers, logged in, then taken into the match mode; the game server's
// messages are fed to the client's packet manager as the bytes it would receive.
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
#include "engine/services/Http.h"
#include "match/PlayerManager.h"
#include "match/mode/GameMode.h"
#include "net/NetworkManager.h"
#include "protocol/PacketManager.h"
#include "protocol/records/MatchFlowMessages.h"
#include "protocol/records/MatchSetupMessages.h"
#include "protocol/records/OpcodeTable.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace morvale::testing
{

class MatchFixture : public ::testing::Test
{
protected:
    MatchFixture()
    {
        // Set before any client exists, because SDL reads the variable when its video starts; the
        // offscreen driver opens no window.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // Process id and test name together keep test processes that run side by side out of each
        // other's files: test Foo in process 4321 works in morvale-match-4321-Foo.
        m_folder =
            std::filesystem::temp_directory_path() / ("morvale-match-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder left by an earlier run could bring old server
        // state and old crash reports into this one.
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        backend::Backend::Options options;
        options.contentDir = engine::Resources::DefaultPath().parent_path();
        options.stateDir = m_folder / "backend";
        std::filesystem::create_directories(options.stateDir);
        m_backend = std::make_unique<backend::Backend>(std::move(options));
        m_backend->Start();
    }

    // The members would be destroyed only after this body, so both are reset by hand before their
    // folder is removed. The client goes first, while the servers it talks to still exist.
    ~MatchFixture() override
    {
        m_client.reset();
        m_backend.reset();
        std::filesystem::remove_all(m_folder);
    }

    /// Boots, logs in and enters the match mode's lobby.
    void EnterMatch()
    {
        CommandLine line = test::BackendLine(*m_backend, m_folder / "client");
        m_client = std::make_unique<Client>(line, Client::Options{true, true});
        // The assertions return from this method only, not from the test that called it. The
        // network manager is tested for null before it is asked about the home server, since this
        // runs from the first frames on.
        ASSERT_TRUE(RunUntil(
            []
            {
                const NetworkManager* network = Core::Instance().networkManager.get();
                return Core::Instance().started() && network && network->GetPeerStructAuth(EServerType::Home);
            }));
        // The main menu's first questions are answered before the match begins, as a player's would be: an answer
        // that arrived after the menu had gone would fail for want of its panel.
        ASSERT_TRUE(RunUntil([] { return !Core::Instance().tempStorage->GetMatchmakingGametype().empty(); }));
        Frames(10);
        ASSERT_TRUE(Core::Instance().modeManager->ChangeMode("GameMode"));
        ASSERT_TRUE(RunUntil([] { return StateName() == "StartGameState"; }));
        // Taken last, so that whatever was reported during boot and login does not count against
        // the test.
        m_reportsAtEntry = Reports();
    }

    bool RunUntil(const std::function<bool()>& a_done) { return test::RunUntil(*m_client, a_done); }

    void Frames(int a_count) { test::Frames(*m_client, a_count); }

    /// Handled at once, as the dispatch of a received packet does.
    template <class T>
    void Feed(const T& a_record)
    {
        const std::vector<uint8_t> bytes = WritePacket(a_record);
        // True means the packet was taken, not that its handler succeeded: a failing handler shows
        // up in Reports instead, which the tests of messages outside a match rely on.
        ASSERT_TRUE(Core::Instance().packetManager->ReceivePacketData(bytes, nullptr)) << T::NAME;
    }

    // Gives an empty name while there is no mode manager or no state, so a RunUntil condition can
    // poll it in the middle of a change.
    static std::string StateName()
    {
        const ModeManager* modes = Core::Instance().modeManager.get();
        const AbstractState* state = modes ? modes->CurrentState() : nullptr;
        return state ? state->StateName() : std::string();
    }

    static std::string ModeName()
    {
        const ModeManager* modes = Core::Instance().modeManager.get();
        const AbstractMode* mode = modes ? modes->CurrentMode() : nullptr;
        return mode ? mode->ModeName() : std::string();
    }

    template <class T>
    static T& Panel(const std::string& a_name)
    {
        T* panel = Core::Instance().uiManager->GetPanel<T>(a_name);
        // A reference cannot say "missing", so this throws, and GoogleTest turns the exception
        // into a failure of the running test.
        if (!panel)
            throw std::runtime_error("no panel " + a_name);
        return *panel;
    }

    /// "Packet failure" reports written since the client started.
    int Reports() const
    {
        // If no report file exists yet, the stream fails to open, the loop body never runs and the
        // count is 0.
        std::ifstream file(m_folder / "client" / "crash-reports.jsonl");
        int count = 0;
        for (std::string line; std::getline(file, line);)
            if (line.find("Packet failure") != std::string::npos)
                ++count;
        return count;
    }
    int NewReports() const { return Reports() - m_reportsAtEntry; }

    /// A duel: two teams, the local player in team a_teamId, two camera areas that name each other.
    static stc_MatchData Duel(uint8_t a_firstGuidByte = 0x00, uint8_t a_teamId = 0)
    {
        stc_MatchData data;
        // The cast wraps at 256. From 0x00 the sixteen bytes run 00, 11, 22 up to ff; from 0x01
        // they run 01, 12, 23 and so on, and the last one, 0x100, becomes 00.
        for (size_t i = 0; i < data.guid.size(); ++i)
            data.guid[i] = static_cast<uint8_t>(a_firstGuidByte + 0x11 * i);
        data.tickDuration = 50;
        data.mapPrefabName = "Map_Duel_01";
        data.mapLabel = "Dusty Crossing";
        data.teams = {{"Coyotes"}, {"Rattlers"}};
        data.teamId = a_teamId;
        data.visibilityTileSize = 10;
        data.visibilityGridWidth = 8;
        data.visibilityGridHeight = 5;
        // Starting at x = -40, 8 tiles of 10 reach x = 40, the same stretch the two 40 wide areas
        // below cover around their centres at -20 and 20.
        data.visibilityGridOffset = {-40, 25};
        stc_MatchData::CameraArea west;
        west.position = {-20, 0};
        west.width = 40;
        west.height = 50;
        west.zoomLevels = {4, 6, 8};
        west.defaultCameraCenter = {-25, 0};
        // Neighbours are named by index in cameraAreas: 0 is this area itself, 1 is the eastern
        // one, and 9 matches no area.
        west.leftCameraArea = 0;
        west.rightCameraArea = 1;
        west.topCameraArea = 9;
        west.bottomCameraArea = 9;
        // A copy, so size, zoom levels and the missing top and bottom neighbours carry over; only
        // what differs is set below.
        stc_MatchData::CameraArea east = west;
        east.position = {20, 0};
        east.defaultCameraCenter = {25, 0};
        east.leftCameraArea = 0;
        east.rightCameraArea = 9;
        data.cameraAreas = {west, east};
        data.visualIds = {{"Unit_Farmer_01"}, {"Unit_Dog_01"}, {"Unit_Farmer_01"}};
        data.colliderDataList.resize(2);
        data.colliderDataList[0].shapes = {{{0, 0}, {0.5f}}};
        data.colliderDataList[1].shapes = {{{0, 0}, {0, 2, 1}}};
        data.widgetsInitOptions.defenseButton = true;
        return data;
    }

    static stc_UpdateConnectedPlayers::PlayerData Player(const std::string& a_guid, const std::string& a_name,
                                                         uint8_t a_team)
    {
        stc_UpdateConnectedPlayers::PlayerData player;
        player.guid = a_guid;
        player.name = a_name;
        // The results test expects this level on the board, so changing it here breaks that test.
        player.level = 7;
        player.team = a_team;
        return player;
    }

    static std::string MyGuid() { return Core::Instance().playerManager->playerGuid(); }

    std::filesystem::path m_folder;
    std::unique_ptr<backend::Backend> m_backend;
    std::unique_ptr<Client> m_client;
    int m_reportsAtEntry = 0;
};

} // namespace morvale::testing
