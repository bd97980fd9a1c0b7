// Sequences of server messages fed to the real client, as the dispatch of received packets hands them over.
//
// The client is booted once, headless on a stepped clock, against the stand-in servers in this process, and brought
// into a fight by a quick match against the computer player (the target "match"), or to the main menu ("menu"). An
// input is then a sequence of messages, each:
//     one byte   the message: an index into the server opcode table
//     two bytes  the length of its body, little-endian (cut to what is left)
//     the body
//     one byte   frames to step after it (0 to 3)
// Each one goes through `PacketManager::ReceivePacketData` with the peer of the server that would have sent it, so the
// codec reads it and its real handler runs, with the tick delay and the failure guard. A handler's failure report is
// expected; a crash, a sanitizer report or a hang is not. A client that was taken out of its screen (results, a lost
// connection) is brought back before the next input; one that cannot be is a failure of its own.
//
// With MORVALE_FUZZ_WRITE_SEEDS set to a folder, the program instead writes seed inputs there: the messages that the
// stand-in game server sends one player through a match ("match"), or that the home server sends in answer to
// every client request, cut into short sequences.
#include "Backend.h"
#include "BackendState.h"
#include "HomeService.h"
#include "MatchRegistry.h"
#include "SessionService.h"
#include "app/Client.h"
#include "core/Core.h"
#include "core/modes/AbstractMode.h"
#include "core/modes/ModeManager.h"
#include "core/ui/UIManager.h"
#include "core/util/TempStorage.h"
#include "engine/Engine.h"
#include "engine/content/Resources.h"
#include "engine/platform/Input.h"
#include "engine/services/Http.h"
#include "game/Match.h"
#include "menus/mainmenu/MainMenuTabState.h"
#include "net/NetworkManager.h"
#include "net/PeerStruct.h"
#include "protocol/PacketManager.h"
#include "protocol/records/ClientMessages.h"
#include "protocol/records/OpcodeTable.h"
#include "world/entities/EntityManager.h"

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

/// Whether the client is brought into a fight, or left in the main menu: MatchScene.cpp or MenuScene.cpp says.
extern const bool FUZZ_IN_MATCH;

namespace
{

namespace fs = std::filesystem;
using namespace morvale;

constexpr double FRAME = 1.0 / 60;
const char* const SCENE = FUZZ_IN_MATCH ? "match" : "menu";
// Entities the inputs made are let go past this many, by a pause and a resume (which asks the server for its own).
constexpr size_t MAX_ENTITIES = 300;
// The failure reports of the handlers are expected; their file is emptied past this size.
constexpr uintmax_t MAX_REPORTS_BYTES = 1 << 20;

[[noreturn]] void Fail(const std::string& a_why)
{
    std::fprintf(stderr, "fuzz harness: %s\n", a_why.c_str());
    std::abort();
}

std::string StateName()
{
    const ModeManager* modes = Core::Instance().modeManager.get();
    const AbstractState* state = modes ? modes->CurrentState() : nullptr;
    return state ? state->StateName() : std::string();
}

class Harness
{
public:
    Harness()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        m_folder = fs::temp_directory_path() / ("morvale-fuzz-" + std::string(SCENE) + "-" + std::to_string(getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "backend");
        backend::Backend::Options options;
        options.contentDir = engine::Resources::DefaultPath().parent_path();
        options.stateDir = m_folder / "backend";
        options.matchmakingAloneWait = std::chrono::milliseconds(300);
        options.game.lobbyMs = 300;
        options.game.startingMs = 300;
        // A fight outlasts any run; an input that ends it is followed by a new one.
        options.game.matchMs = 24 * 3600 * 1000;
        m_backend = std::make_unique<backend::Backend>(std::move(options));
        m_backend->Start();
        Boot();
        if (!Enter())
            Fail(std::string("the client did not reach its screen, in ") + StateName());
    }

    ~Harness()
    {
        m_client.reset();
        m_backend.reset();
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    void Run(const uint8_t* a_data, size_t a_size)
    {
        if (!Usable())
            Recover();
        const std::span<const ServerMessageEntry> table = ServerToClientOpcodes();
        _ENetPeer* peer = ServerPeer();
        PacketManager& packets = *Core::Instance().packetManager;
        size_t at = 0;
        while (at + 3 <= a_size)
        {
            const ServerMessageEntry& entry = table[a_data[at] % table.size()];
            const size_t length = std::min<size_t>(a_data[at + 1] | (a_data[at + 2] << 8), a_size - at - 3);
            at += 3;
            std::vector<uint8_t> packet{entry.opcode.OpcodeData()};
            packet.insert(packet.end(), a_data + at, a_data + at + length);
            at += length;
            const int frames = at < a_size ? a_data[at++] % 4 : 0;
            packets.ReceivePacketData(packet, peer);
            for (int i = 0; i < frames; ++i)
                Step();
        }
        Step();
        KeepBounded();
    }

private:
    void Boot()
    {
        m_client.reset();
        CommandLine line;
        line.apiUrl = m_backend->BaseUrl();
        line.contentUrl = m_backend->BaseUrl();
        line.dataDir = m_folder / "client";
        m_client = std::make_unique<Client>(line, Client::Options{true, true});
    }

    void Step()
    {
        m_client->Step(FRAME);
        m_client->GetEngine().GetHttp().Poll(std::chrono::milliseconds(0));
    }

    // As the tests play: no faster than the servers' clock, so that it and the client's agree.
    bool RunUntil(const std::function<bool()>& a_done, std::chrono::seconds a_limit = std::chrono::seconds(15))
    {
        const auto deadline = std::chrono::steady_clock::now() + a_limit;
        while (std::chrono::steady_clock::now() < deadline)
        {
            m_client->Step(FRAME);
            if (a_done())
                return true;
            m_client->GetEngine().GetHttp().Poll(std::chrono::milliseconds(16));
        }
        return false;
    }

    static bool Connected(EServerType a_server)
    {
        const NetworkManager* network = Core::Instance().networkManager.get();
        return network && network->GetPeerStructAuth(a_server);
    }

    static _ENetPeer* ServerPeer()
    {
        const NetworkManager* network = Core::Instance().networkManager.get();
        const std::shared_ptr<PeerStruct> record =
            network ? network->GetPeerStruct(FUZZ_IN_MATCH ? EServerType::Game : EServerType::Home) : nullptr;
        return record ? record->peer() : nullptr;
    }

    static bool Usable()
    {
        return FUZZ_IN_MATCH ? StateName() == "GameState" && Connected(EServerType::Game)
                             : StateName() == "MainMenuTabState" && Connected(EServerType::Home);
    }

    /// Brings the client from wherever it is on its way to the main menu to the harness's screen.
    bool Enter()
    {
        if (!RunUntil([] { return Core::Instance().started() && Connected(EServerType::Home); }) ||
            !RunUntil([] { return StateName() == "MainMenuTabState"; }) ||
            !RunUntil([] { return !Core::Instance().tempStorage->GetMatchmakingGametype().empty(); }))
            return false;
        // The quick match is asked for as its button does; the match tests play it by touch. A client that an input
        // left still searching, or waiting on a match that will not come, asks again.
        for (int attempt = 0; FUZZ_IN_MATCH && !Usable(); ++attempt)
        {
            auto* menu = dynamic_cast<MainMenuTabState*>(Core::Instance().modeManager->CurrentState());
            if (attempt == 3 || !menu)
                return false;
            if (attempt > 0)
                menu->CancelMatchmaking();
            menu->StartMatchmaking();
            RunUntil([] { return Usable(); }, std::chrono::seconds(10));
        }
        // The camera settles, and the first answers are in.
        RunUntil([this] { return ++m_settle % 30 == 0; });
        return Usable();
    }

    // The input took the client out of its screen. Still in its mode and connected, it is put back in the screen's
    // state; else the fight ends and the client goes back through the main menu; and a client that cannot be brought
    // back so within the time limits (waiting on a pop-up, say) is booted anew.
    void Recover()
    {
        ++m_recoveries;
        ModeManager& modes = *Core::Instance().modeManager;
        AbstractMode* mode = modes.CurrentMode();
        const char* wantedMode = FUZZ_IN_MATCH ? "GameMode" : "StartMode";
        if (mode && mode->ModeName() == wantedMode && Connected(FUZZ_IN_MATCH ? EServerType::Game : EServerType::Home))
        {
            mode->ChangeState(FUZZ_IN_MATCH ? "GameState" : "MainMenuTabState");
            if (RunUntil([] { return Usable(); }, std::chrono::seconds(2)))
                return;
        }
        std::fprintf(stderr, "fuzz harness: bringing the client back from %s (%d so far)\n", StateName().c_str(),
                     m_recoveries);
        m_backend->EndFights();
        RunUntil([] { return StateName() != "GameState"; }, std::chrono::seconds(2));
        if (StateName() != "MainMenuTabState")
            modes.ChangeMode("StartMode");
        if (Enter())
            return;
        std::fprintf(stderr, "fuzz harness: booting the client anew\n");
        Boot();
        if (!Enter())
            Fail("a new client did not reach its screen either");
    }

    void KeepBounded()
    {
        EntityManager* entities = EntityManager::Current();
        if (entities && entities->GetAllEntitiesWithId().size() > MAX_ENTITIES)
        {
            engine::Input& input = m_client->GetEngine().GetInput();
            input.Inject(engine::AppEvent{engine::EAppEvent::Pause});
            Step();
            input.Inject(engine::AppEvent{engine::EAppEvent::Resume});
            Step();
        }
        const fs::path reports = m_folder / "client" / "crash-reports.jsonl";
        std::error_code error;
        if (fs::file_size(reports, error) > MAX_REPORTS_BYTES && !error)
            fs::resize_file(reports, 0, error);
    }

    fs::path m_folder;
    std::unique_ptr<backend::Backend> m_backend;
    std::unique_ptr<Client> m_client;
    int m_settle = 0;
    int m_recoveries = 0;
};

// Seeds: sequences of what the stand-in servers really send.

class RecordingSender : public backend::SessionSender
{
public:
    void Send(uint32_t, const std::vector<uint8_t>& a_packet, uint8_t, bool) override { packets.push_back(a_packet); }
    void Disconnect(uint32_t) override {}

    std::vector<std::vector<uint8_t>> packets;
};

std::vector<std::vector<uint8_t>> MatchPackets()
{
    std::vector<std::vector<uint8_t>> packets;
    backend::GameOptions options;
    options.lobbyMs = 300;
    options.startingMs = 300;
    options.matchMs = 20000;
    options.computerThinkMs = 500;
    backend::Match match(
        "seed-match", 1, options,
        [&](uint32_t a_connection, const std::vector<uint8_t>& a_packet, bool)
        {
            if (a_connection == 1)
                packets.push_back(a_packet);
        },
        0);
    match.TakeSeat({"seed-player", "Seeder", "", "", backend::DefaultHand()}, 0);
    match.Connect("seed-player", 1, 0);
    // The client says so once its clock is synchronised; the match is then sent to it.
    match.Receive(1, WritePacket(cts_TimeSyncFinished{}), 0);
    for (uint64_t now = 0; now <= 22000; now += options.tickMs)
        match.Tick(now);
    return packets;
}

std::vector<std::vector<uint8_t>> HomePackets(const fs::path& a_folder)
{
    backend::Backend::Options options;
    options.contentDir = engine::Resources::DefaultPath().parent_path();
    options.stateDir = a_folder;
    backend::Backend servers(std::move(options));
    backend::HomeService home(servers.State(), servers.Matches(), std::chrono::milliseconds(0));
    RecordingSender sender;
    home.Attach(sender);
    const auto account = servers.State().CreateAccount();
    home.OnAuthenticated(1, account.guid, "");
    // Every client request, its fields read from zeros.
    const std::vector<uint8_t> zeros(512, 0);
    for (const ClientMessageEntry& entry : ClientToServerOpcodes())
    {
        try
        {
            WireReader reader(zeros);
            const std::unique_ptr<ClientToServerInfo> request = entry.read(reader);
            home.OnMessage(1, WriteClientPacket(*request));
        }
        catch (const std::exception&)
        {
        }
    }
    for (uint64_t now = 0; now <= 2000; now += 50)
        home.Tick(now);
    return sender.packets;
}

void WriteSeeds(const fs::path& a_folder)
{
    fs::create_directories(a_folder);
    const std::vector<std::vector<uint8_t>> packets =
        FUZZ_IN_MATCH ? MatchPackets() : HomePackets(a_folder / "backend-state");
    fs::remove_all(a_folder / "backend-state");
    const std::span<const ServerMessageEntry> table = ServerToClientOpcodes();
    std::vector<uint8_t> seed;
    int written = 0;
    auto flush = [&]
    {
        if (seed.empty())
            return;
        char name[32];
        std::snprintf(name, sizeof(name), "%s-%03d", SCENE, written++);
        std::ofstream(a_folder / name, std::ios::binary).write(reinterpret_cast<const char*>(seed.data()), seed.size());
        seed.clear();
    };
    for (const std::vector<uint8_t>& packet : packets)
    {
        size_t index = 0;
        while (index < table.size() && table[index].opcode.OpcodeData() != packet[0])
            ++index;
        if (index == table.size() || packet.size() - 1 > 0xFFFF)
            continue;
        const size_t length = packet.size() - 1;
        seed.push_back(static_cast<uint8_t>(index));
        seed.push_back(static_cast<uint8_t>(length));
        seed.push_back(static_cast<uint8_t>(length >> 8));
        seed.insert(seed.end(), packet.begin() + 1, packet.end());
        seed.push_back(1);
        if (seed.size() > 2048)
            flush();
    }
    flush();
    std::fprintf(stderr, "%zu messages in %d seeds\n", packets.size(), written);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* folder = std::getenv("MORVALE_FUZZ_WRITE_SEEDS"))
    {
        WriteSeeds(folder);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_data, size_t a_size)
{
    static Harness harness;
    harness.Run(a_data, a_size);
    return 0;
}
