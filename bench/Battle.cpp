/*
 * Takes a complete client inside this process from boot to a running fight, then holds a chosen
 * number of units in it while frames are stepped. Server messages are built as records, encoded
 * and given to the client's packet manager, so its own decoding and handling run. Instance boots
 * once and SetUnits sets the crowd; after that a caller repeats MovementDue, EncodeMovements when
 * due, and Frame. A unit's place is computed from its index and a time, so spawn and movement
 * messages share one formula.
 */
#include "Battle.h"

#include "Backend.h"
#include "app/Client.h"
#include "core/Core.h"
#include "core/modes/AbstractMode.h"
#include "core/modes/ModeManager.h"
#include "core/util/TempStorage.h"
#include "engine/Engine.h"
#include "engine/content/Resources.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "engine/services/Http.h"
#include "match/mode/GameMode.h"
#include "net/NetworkManager.h"
#include "net/ServerClock.h"
#include "protocol/PacketManager.h"
#include "protocol/records/EntityMessages.h"
#include "protocol/records/MatchFlowMessages.h"
#include "protocol/records/MatchSetupMessages.h"
#include "protocol/records/OpcodeTable.h"
#include "protocol/records/SessionMessages.h"
#include "protocol/records/wire/WireWriter.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityManager.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

namespace morvale::bench
{

namespace
{

std::unique_ptr<Battle> s_battle;

// Used for the match data, the network's tick duration and the step from ticks to seconds in
// EncodeMovements; the three have to agree.
constexpr uint16_t TICK_MS = 50;
/// What the game server's clock reads when the client synchronises with it.
constexpr uint64_t SERVER_START = 1'700'000'000'000;
constexpr uint16_t FARMER = 0;
/// Walkers keep this far inside the view, so that a whole unit with its bar stays on screen.
constexpr float VIEW_MARGIN = 0.8f;

// Gives an empty name while there is no mode manager or no state, so it can be polled at any stage
// of the start.
std::string StateName()
{
    const ModeManager* modes = Core::Instance().modeManager.get();
    const AbstractState* state = modes ? modes->CurrentState() : nullptr;
    return state ? state->StateName() : std::string();
}

NetworkManager& Network()
{
    return *Core::Instance().networkManager;
}

uint64_t CurrentTick()
{
    return Network().Clock().GetCurrentRealTick();
}

/// A duel on the shipped map, the local player in team 0, the camera on the west area.
stc_MatchData Duel()
{
    stc_MatchData data;
    for (size_t i = 0; i < data.guid.size(); ++i)
        data.guid[i] = static_cast<uint8_t>(0x11 * i);
    data.tickDuration = TICK_MS;
    data.mapPrefabName = "Map_Duel_01";
    data.mapLabel = "Dusty Crossing";
    data.teams = {{"Coyotes"}, {"Rattlers"}};
    data.teamId = 0;
    // 8 by 5 tiles of 10 make 80 by 50, the size of the two 40 by 50 camera areas side by side;
    // the offset's 40 and 25 are half of that.
    data.visibilityTileSize = 10;
    data.visibilityGridWidth = 8;
    data.visibilityGridHeight = 5;
    data.visibilityGridOffset = {-40, 25};
    stc_MatchData::CameraArea west;
    west.position = {-20, 0};
    west.width = 40;
    west.height = 50;
    west.zoomLevels = {4, 6, 8};
    west.defaultCameraCenter = {-25, 0};
    // 0 and 1 are places in cameraAreas below, while 9 lies outside that list of two.
    west.leftCameraArea = 0;
    west.rightCameraArea = 1;
    west.topCameraArea = 9;
    west.bottomCameraArea = 9;
    // The copy keeps the size, the zoom levels and leftCameraArea 0, which is the place of west;
    // only what differs is set again.
    stc_MatchData::CameraArea east = west;
    east.position = {20, 0};
    east.defaultCameraCenter = {25, 0};
    east.rightCameraArea = 9;
    data.cameraAreas = {west, east};
    data.visualIds = {{"Unit_Farmer_01"}};
    data.colliderDataList.resize(1);
    data.colliderDataList[0].shapes = {{{0, 0}, {0.5f}}};
    return data;
}

} // namespace

Battle& Battle::Instance()
{
    // The whole boot falls on the first call, so that call belongs outside any timed stretch.
    if (!s_battle)
    {
        s_battle.reset(new Battle());
        s_battle->Boot();
        s_battle->EnterFight();
    }
    return *s_battle;
}

void Battle::Shutdown()
{
    s_battle.reset();
}

Battle::Battle()
{
    // The process id keeps runs at the same time apart; clearing the folder first drops what an
    // earlier process with the same id may have left.
    m_folder = std::filesystem::temp_directory_path() / ("morvale-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
}

Battle::~Battle()
{
    // The client goes while the backend it talks to still exists, and the folder goes last because
    // both were given directories inside it. Left to the implicit member destruction, both would
    // outlive the folder's removal.
    m_client.reset();
    m_backend.reset();
    std::filesystem::remove_all(m_folder);
}

// Encodes the record and dispatches it as received bytes, turning a refusal into an exception that
// names the record. EnterFight reads the state straight after a call, so it counts on the message
// having been handled by then.
template <class T>
void Battle::Feed(const T& a_record)
{
    if (!Core::Instance().packetManager->ReceivePacketData(WritePacket(a_record), nullptr))
        throw std::runtime_error(std::string("the client refused ") + T::NAME);
}

namespace
{

/// Frames of 1/60 s with a look at the sockets between them, until a_done; throws after 20 s of real time.
void RunUntil(Client& a_client, const std::function<bool()>& a_done, const char* a_what)
{
    // The limit is in real time because the client's clock moves by frames, while answers over the
    // sockets take real time however many frames are run. The condition is tested after a step, so
    // at least one frame always runs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline)
    {
        a_client.Step(Battle::FRAME_SECONDS);
        if (a_done())
            return;
        a_client.GetEngine().GetHttp().Poll(std::chrono::milliseconds(2));
    }
    throw std::runtime_error(std::string("not reached: ") + a_what);
}

} // namespace

void Battle::Boot()
{
    backend::Backend::Options options;
    options.contentDir = engine::Resources::DefaultPath().parent_path();
    options.stateDir = m_folder / "backend";
    m_backend = std::make_unique<backend::Backend>(std::move(options));
    // The backend is started before its address is read and before the client exists, which is
    // given that address for both its API and its content.
    m_backend->Start();

    CommandLine line;
    line.apiUrl = m_backend->BaseUrl();
    line.contentUrl = m_backend->BaseUrl();
    line.dataDir = m_folder / "client";
    line.size = {1280, 720};
    // A window on the display, and a clock that moves only by frames (which also turns vsync off).
    m_client = std::make_unique<Client>(line, Client::Options{false, true});
    // Polled from the very first frame, when the network manager may not exist yet, hence the null
    // check before the connection is asked about.
    RunUntil(
        *m_client,
        []
        {
            const NetworkManager* network = Core::Instance().networkManager.get();
            return Core::Instance().started() && network && network->GetPeerStructAuth(EServerType::Home);
        },
        "the home server");
    // tempStorage is used without a null check, so this wait has to follow the one above, which
    // ends only once the core has started.
    RunUntil(
        *m_client, [] { return !Core::Instance().tempStorage->GetMatchmakingGametype().empty(); }, "the main menu");
    for (int i = 0; i < 10; ++i)
        m_client->Step(FRAME_SECONDS);
}

void Battle::EnterFight()
{
    // The order matters: the mode first, then the lobby state, then the match data, and last the
    // update that sets the match in progress. No frame is run between that update and the test for
    // GameState, so the switch has to happen within Feed.
    if (!Core::Instance().modeManager->ChangeMode("GameMode"))
        throw std::runtime_error("the match mode did not start");
    RunUntil(
        *m_client, [] { return StateName() == "StartGameState"; }, "the lobby");
    Feed(Duel());
    stc_MatchStateUpdate fight;
    fight.state = static_cast<uint8_t>(EMatchState::InProgress);
    fight.time = SERVER_START;
    Feed(fight);
    if (StateName() != "GameState")
        throw std::runtime_error("the fight did not start: " + StateName());
    SynchroniseClock();
    // The entity manager is given the address of the network's clock, so its ticks and those of
    // CurrentTick come from the same clock.
    EntityManager::Current()->SetServerClock(&Network().Clock());
    // Half a second of frames goes by before the view is stored. SetUnits spreads units over this
    // stored box, so a camera that moved afterwards would no longer match it.
    for (int i = 0; i < 30; ++i)
        m_client->Step(FRAME_SECONDS);

    const engine::Camera* camera = engine::Camera::Main();
    if (!camera)
        throw std::runtime_error("no camera in the fight");
    m_view = camera->ViewBox();
}

// Plays the server's part of the time exchange: answers numbered from 0, as many as the clock
// requires, with a frame after each so that client time passes between them. The tick duration and
// the start of the exchange are set before the first answer.
void Battle::SynchroniseClock()
{
    Network().SetTickDuration(TICK_MS);
    Network().StartSyncServer(EServerType::Game);
    for (uint16_t request = 0; request < ServerClock::SYNC_COUNT_REQUIRED; ++request)
    {
        stc_TimeSyncResp answer;
        answer.requestId = request;
        answer.serverTime = SERVER_START;
        Feed(answer);
        m_client->Step(FRAME_SECONDS);
    }
    if (!Network().serverTimeInitialized())
        throw std::runtime_error("the server clock did not synchronise");
}

// Computes the place on the walker's circle at a given time and writes the heading in degrees to
// a_rotation, which must not be null. An angle of 0 gives centre + (radius, 0) and a rotation of
// 90. fmod keeps the sign, so an angle of minus pi gives -90, not 270.
engine::Vec2 Battle::PositionAt(size_t a_unit, double a_seconds, float* a_rotation) const
{
    const Walker& walker = m_walkers[a_unit];
    const float angle = walker.phase + walker.speed * static_cast<float>(a_seconds);
    // Walking round a circle: the heading is the tangent, so every unit turns all the time.
    *a_rotation = std::fmod(angle * 57.29578f + 90.0f, 360.0f);
    return walker.centre + walker.radius * engine::Vec2(std::cos(angle), std::sin(angle));
}

// Changes only the difference. Unit i has entity id i + 1, so growing from 200 to 2000 creates ids
// 201 to 2000, and shrinking back deletes the same ones. An unchanged count sends no spawn or
// delete message but still runs the settling frames.
void Battle::SetUnits(size_t a_count)
{
    EntityManager& entities = *EntityManager::Current();
    if (a_count < m_walkers.size())
    {
        stc_DeleteEntities release;
        // The message carries only the low byte of the tick: after tick 255 the next one, 256, is
        // sent as 0.
        release.tickIndex = static_cast<uint8_t>((CurrentTick() + 1) & 0xFF);
        for (size_t i = a_count; i < m_walkers.size(); ++i)
            release.ids.push_back(static_cast<uint32_t>(i + 1));
        Feed(release);
        m_walkers.resize(a_count);
    }
    else if (a_count > m_walkers.size())
    {
        // Spread over the view on a golden-ratio sequence, each walking its own circle.
        stc_CreateEntities create;
        create.tickIndex = static_cast<uint8_t>((CurrentTick() + 1) & 0xFF);
        const engine::Vec2 inner = m_view.Size() - engine::Vec2(2 * VIEW_MARGIN);
        const double seconds = static_cast<double>(Network().ServerTime()) / 1000.0;
        for (size_t i = m_walkers.size(); i < a_count; ++i)
        {
            // Radii run from 0.3 to just under 0.7. Taking the diameter off the span below keeps
            // the whole circle, not just its centre, inside the margin.
            const float radius = 0.3f + 0.4f * std::fmod(static_cast<float>(i) * 0.381966f, 1.0f);
            const engine::Vec2 span = inner - engine::Vec2(2 * radius);
            Walker walker;
            walker.centre = m_view.min + engine::Vec2(VIEW_MARGIN + radius) +
                            span * engine::Vec2(std::fmod(static_cast<float>(i) * 0.618034f, 1.0f),
                                                (static_cast<float>(i) + 0.5f) / static_cast<float>(a_count));
            walker.radius = radius;
            // Radians per second, from 0.8 to 1.2, with odd units turning one way and even ones
            // the other: unit 7 gets 0.8 + 0.1 * 2 = 1.0.
            walker.speed = (i % 2 ? 1.0f : -1.0f) * (0.8f + 0.1f * static_cast<float>(i % 5));
            walker.phase = static_cast<float>(i) * 2.39996f;
            // Stored before the entity is filled in, because PositionAt looks the walker up by
            // index.
            m_walkers.push_back(walker);

            stc_CreateEntities::EntityData data;
            float rotation = 0;
            data.id = static_cast<uint32_t>(i + 1);
            data.visualId = FARMER;
            data.position = PositionAt(i, seconds, &rotation);
            data.rotation = rotation;
            data.size = 1;
            // Hurt, so that the bar shows a gauge; the enemy's, so that none is the local player's.
            data.health = 60;
            data.healthMax = 100;
            data.teamId = 1;
            data.ownership = 0;
            data.currentAnimation = 2;
            create.entities.push_back(data);
        }
        Feed(create);
    }
    // The messages above are stamped one tick ahead, so the client is stepped past that tick. The
    // loop ends because each step moves the clock: two ticks of 50 ms are about six frames.
    const uint64_t target = CurrentTick() + 2;
    while (CurrentTick() < target)
        m_client->Step(FRAME_SECONDS);
    // Until every unit is in and the pools have settled.
    for (int i = 0; i < 30; ++i)
    {
        // The same sequence as a measured frame; 30 frames hold ten movement messages.
        if (MovementDue())
            EncodeMovements();
        Frame();
    }
    if (entities.GetAllEntitiesWithId().size() < a_count)
        throw std::runtime_error("only " + std::to_string(entities.GetAllEntitiesWithId().size()) + " of " +
                                 std::to_string(a_count) + " units were spawned");
}

size_t Battle::Units() const
{
    return m_walkers.size();
}

void Battle::EncodeMovements()
{
    // The server's present tick is the client's shown tick plus the delay the client keeps.
    const uint64_t tick = CurrentTick() + ServerClock::DELAYED_TICK_COUNT;
    // The time is derived from the tick itself, so the positions belong to exactly the tick the
    // message is stamped with.
    const double seconds = static_cast<double>(tick * TICK_MS) / 1000.0;
    stc_EntitiesMovement movement;
    movement.tickIndex = static_cast<uint8_t>(tick & 0xFF);
    movement.movements.resize(m_walkers.size());
    for (size_t i = 0; i < m_walkers.size(); ++i)
    {
        stc_EntitiesMovement::MovementData& data = movement.movements[i];
        data.entityId = static_cast<uint32_t>(i + 1);
        data.newPosition = PositionAt(i, seconds, &data.newRotation);
    }
    m_packet = WritePacket(movement);
    // Frame delivers the packet once. Encoding again before that replaces it, so only the latest
    // message arrives.
    m_packetReady = true;
}

void Battle::Frame()
{
    if (m_packetReady)
    {
        // Cleared before the hand-over, so a refused packet is not offered again by a later frame.
        m_packetReady = false;
        if (!Core::Instance().packetManager->ReceivePacketData(m_packet, nullptr))
            throw std::runtime_error("the movement message was refused");
    }
    m_client->Step(FRAME_SECONDS);
    // Only frames run here count towards MovementDue; the direct steps of the boot and of the
    // waits leave its rhythm alone.
    ++m_frame;
}

bool Battle::InFight() const
{
    return StateName() == "GameState";
}

int Battle::DrawCalls() const
{
    return engine::Renderer::Get().LastFrameStats().drawCalls;
}

int Battle::BattlefieldDrawCalls() const
{
    return engine::Graphics::Get().LastStats().drawCalls;
}

int Battle::Cameras() const
{
    return engine::Graphics::Get().LastStats().cameras;
}

size_t Battle::Renderers() const
{
    return engine::Graphics::Get().RendererCount();
}

int Battle::RenderersDrawn() const
{
    return engine::Graphics::Get().LastStats().drawn;
}

size_t Battle::LiveEntities() const
{
    return EntityManager::Current()->GetAllEntitiesWithId().size();
}

// Tests each entity's position against the camera's present view, not the stored m_view. A unit
// whose position is just outside is not counted even if part of it shows.
size_t Battle::EntitiesInView() const
{
    const engine::Box view = engine::Camera::Main()->ViewBox();
    size_t count = 0;
    for (const Entity* entity : EntityManager::Current()->GetAllEntitiesWithId())
        if (view.Contains(engine::Vec2(entity->GetTransform().WorldPosition())))
            ++count;
    return count;
}

} // namespace morvale::bench
