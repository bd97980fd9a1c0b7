/*
 * Measures frame rate and ping for the debug panel, and switches and builds the debug drawings.
 * Manage runs the timers: frames are counted over a period, and pings go out periodically while
 * the game server connection, the panel and the ping switch are all there. PingPongCalculation,
 * called for each pong, turns the stored send stamp into the delay that the next label update
 * shows. The drawing switches are kept here, copied to EntityLinks for units to come, and applied
 * at once to existing entities. The tile grid and the path each hang under a parent object that is
 * destroyed before the next one is built.
 */
#include "debug/DebugManager.h"

#include "core/Core.h"
#include "core/events/EventManager.h"
#include "core/ui/UIManager.h"
#include "core/ui/UIPanel.h"
#include "core/ui/Views.h"
#include "debug/DebugDrawing.h"
#include "debug/DebugPanel.h"
#include "engine/content/Resources.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "protocol/PacketManager.h"
#include "protocol/records/ClientMessages.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityLinks.h"
#include "world/entities/EntityManager.h"
#include "world/entities/Unit.h"
#include "world/entities/WorldRandom.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

namespace morvale
{

namespace
{

constexpr int32_t PING_CHANNEL = 1;

// The steady clock never goes backwards, so a change of system time cannot distort a ping.
int64_t SteadyNanoseconds()
{
    // Never 0, which stands for "no ping".
    return std::max<int64_t>(
        1, std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
               .count());
}

float StampsToMilliseconds(int64_t a_from, int64_t a_to)
{
    // The stamps are subtracted as 64-bit integers, because a float could not hold them precisely.
    // From 5,000,000 to 47,000,000 ns is 42 ms.
    return static_cast<float>(static_cast<double>(a_to - a_from) / 1e6);
}

using views::SetLabel;

// Throws when the resource is missing. a_assets is set only on success, to the database that the
// template's own references are read from when it is built.
std::shared_ptr<engine::Template> LoadResource(const char* a_path, engine::ReadContext*& a_assets)
{
    engine::Resources* resources = Core::Instance().launch.resources;
    std::shared_ptr<engine::Template> found = resources ? resources->Load<engine::Template>(a_path) : nullptr;
    if (!found)
        throw std::runtime_error(std::string("No built-in resource ") + a_path);
    a_assets = &resources->Database();
    return found;
}

engine::Object& NewParent(const char* a_name)
{
    engine::Object& parent = engine::World::Get().CreateObject(a_name);
    engine::Transform& transform = parent.GetTransform();
    transform.SetLocalPosition(engine::Vec3{0, 0, 0});
    transform.SetLocalEuler({0, 0, 0});
    transform.SetLocalScale({1, 1, 1});
    return parent;
}

/// Hue, saturation and value each from 0 to 1.
engine::Color FromHsv(float a_hue, float a_saturation, float a_value)
{
    // The hue is scaled to six sectors, and hue 1 wraps round to 0. Hue 0.25 with full saturation
    // and value gives h = 1.5, c = 1, x = 0.5 and m = 0, hence (0.5, 1, 0).
    const float h = std::fmod(a_hue * 6.0f, 6.0f);
    const float c = a_value * a_saturation;
    const float x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
    const float m = a_value - c;
    float r = 0, g = 0, b = 0;
    if (h < 1)
        r = c, g = x;
    else if (h < 2)
        r = x, g = c;
    else if (h < 3)
        g = c, b = x;
    else if (h < 4)
        g = x, b = c;
    else if (h < 5)
        r = x, b = c;
    else
        r = c, b = x;
    return {r + m, g + m, b + m, 1};
}

} // namespace

DebugManager::DebugManager() : stopwatch(SteadyNanoseconds)
{
    ResetPing();
}

void DebugManager::Enter()
{
    Core& core = Core::Instance();
    // The listener and the event handler both hold a pointer to this manager, so it must live as
    // long as they can be called.
    if (PacketManager* packets = core.packetManager.get())
        packets->SetPongListener([this] { PingPongCalculation(); });
    if (EventManager* events = core.eventManager.get())
        events->RegisterEvent(SWITCH_PANEL_EVENT, this, &DebugManager::OnSwitchPanel);
}

DebugPanel* DebugManager::DebugPanelRef() const
{
    return m_DebugPanelRef.Get();
}

void DebugManager::DebugPanelRef(UIPanel* a_panel)
{
    // Null or a panel of another class clears the reference.
    m_DebugPanelRef = dynamic_cast<DebugPanel*>(a_panel);
}

void DebugManager::isDebugModeEnable(bool a_value)
{
    m_IsDebugModeEnable = a_value;
    if (DebugPanel* panel = m_DebugPanelRef.Get())
        if (engine::Object* info = panel->debugInfo.Get())
            info->SetActive(a_value);
}

void DebugManager::OnSwitchPanel()
{
    DebugPanel* panel = m_DebugPanelRef.Get();
    UIManager* ui = Core::Instance().uiManager.get();
    if (!panel || !ui)
        return;
    if (panel->isDisplay())
        ui->HidePanel(panel);
    else
        ui->DisplayPanel(panel);
}

void DebugManager::Manage()
{
    // Unscaled time, so that slowing or pausing the game does not change the measured rate.
    // Without a clock the frame counts as 0 seconds.
    const float frameSeconds = engine::Clock::Exists() ? engine::Clock::Get().UnscaledDeltaTime() : 0.0f;
    FpsCalculationAndDraw(frameSeconds);
    const NetworkManager* network = Core::Instance().networkManager.get();
    // While one of these conditions fails, the ping timer stands still.
    if (network && network->GetPeerStructAuth(EServerType::Game) && m_DebugPanelRef && m_PingRequest)
        PingCalculationAndDraw(frameSeconds);
}

std::string DebugManager::FormatWhole(float a_value)
{
    // Tested before the conversion below, since casting infinity or NaN to an integer is
    // undefined.
    if (!std::isfinite(a_value))
        return {};
    const double rounded = std::round(static_cast<double>(a_value));
    // Zero gives an empty text, so 0.4 shows only the unit that the caller appends, while 59.6
    // gives "60" and -1 gives "-1".
    if (rounded == 0)
        return {};
    return std::to_string(static_cast<long long>(rounded));
}

void DebugManager::FpsCalculationAndDraw(float a_frameSeconds)
{
    m_TimeCount += a_frameSeconds;
    ++m_FrameCount;
    if (m_TimeCount < FPS_PERIOD)
        return;
    // Divided by the time really elapsed, not by the nominal period, as the last frame usually
    // overshoots it: 33 frames in 0.55 s make 60.
    m_fps = static_cast<float>(m_FrameCount) / m_TimeCount;
    m_FrameCount = 0;
    m_TimeCount = 0;
    if (DebugPanel* panel = m_DebugPanelRef.Get())
        SetLabel(panel->debugTextFPS, FormatWhole(m_fps) + " fps");
}

void DebugManager::PingCalculationAndDraw(float a_frameSeconds)
{
    m_PingTimeCount += a_frameSeconds;
    if (m_PingTimeCount < PING_PERIOD)
        return;
    // The label shows the round trip completed before this ping.
    if (DebugPanel* panel = m_DebugPanelRef.Get())
        SetLabel(panel->debugTextServerPing, FormatWhole(m_PingPongDelta.load()) + " ms");
    SendPingRequest();
    // Restarted even when SendPingRequest holds back, so the next attempt comes a full period
    // later.
    m_PingTimeCount = 0;
}

void DebugManager::ResetPing()
{
    // Shown as "-1 ms" until the first pong arrives.
    m_PingPongDelta = -1;
    m_PingTime = 0;
    m_PongTime = 0;
}

void DebugManager::SendPingRequest()
{
    const int64_t sentAt = m_PingTime.load();
    const int64_t now = stopwatch();
    // One ping at a time: while one is outstanding no other goes out, as its pong could not be
    // told from the earlier one. After the timeout the ping counts as lost and a new one replaces
    // it.
    if (sentAt != 0 && StampsToMilliseconds(sentAt, now) <= PING_TIMEOUT_MS)
        return;
    if (PacketManager* packets = Core::Instance().packetManager.get())
        packets->SendClientToServerInfo(EServerType::Game, cts_Ping{}, PING_CHANNEL, EEnetPacketFlag{});
    m_PingTime = now;
}

// The exchange reads and clears the send stamp in one step, so a second pong for the same ping
// finds 0 and is ignored. Clearing it also lets the next ping go out without waiting for the
// timeout.
void DebugManager::PingPongCalculation()
{
    // A pong with no ping outstanding (after the reset of a match entry) would measure from nothing: it is ignored.
    const int64_t sentAt = m_PingTime.exchange(0);
    if (sentAt == 0)
        return;
    const int64_t pongAt = stopwatch();
    m_PongTime = pongAt;
    m_PingPongDelta = StampsToMilliseconds(sentAt, pongAt);
    m_PongTime = 0;
}

void DebugManager::RequestDebugInfo(bool a_enable, uint8_t a_infoId)
{
    cts_PlayerOption option;
    option.enable = a_enable ? 1 : 0;
    option.optionIndex = a_infoId;
    // Sent reliably, because a switch is sent once and not repeated like a ping.
    if (PacketManager* packets = Core::Instance().packetManager.get())
        packets->SendClientToServerInfo(EServerType::Game, option, 0, EEnetPacketFlag::Reliable);
}

void DebugManager::DrawDebug(bool a_rangeCircle, bool a_drawRaycasts, bool a_drawSteeringForce)
{
    m_drawRangeCircles = a_rangeCircle;
    m_drawRaycasts = a_drawRaycasts;
    m_drawSteeringVectors = a_drawSteeringForce;
    // Units spawned later read the switches at their initialisation.
    EntityLinks::drawRangeCircles = a_rangeCircle;
    EntityLinks::drawRaycasts = a_drawRaycasts;
    EntityLinks::drawSteeringVectors = a_drawSteeringForce;
    // Without an entity manager there are no units to update, but the switches above stay set and
    // the server is still told.
    if (EntityManager* entities = EntityManager::Current())
        for (const engine::Ref<Entity>& entity : entities->GetEntityListByType(EEntityType::Unit))
            if (Unit* unit = dynamic_cast<Unit*>(entity.Get()))
                unit->EnableDebug(a_rangeCircle, a_drawRaycasts, a_drawSteeringForce);
    AskServerDebugInfo(a_drawRaycasts, a_drawSteeringForce);
}

void DebugManager::AskServerDebugInfo(bool a_drawRaycasts, bool a_drawSteeringForce)
{
    // Both switches share one server option. Turning raycasts off while steering forces stay on
    // therefore still asks for the data.
    RequestDebugInfo(a_drawRaycasts || a_drawSteeringForce, STEERING_OPTION);
}

void DebugManager::DrawDebugCircleRange(bool a_value)
{
    // The other two switches are passed on as remembered, so changing one leaves them as they
    // were.
    DrawDebug(a_value, m_drawRaycasts, m_drawSteeringVectors);
}

void DebugManager::DrawDebugRaycasts(bool a_value)
{
    DrawDebug(m_drawRangeCircles, a_value, m_drawSteeringVectors);
}

void DebugManager::DrawDebugSteeringForces(bool a_value)
{
    DrawDebug(m_drawRangeCircles, m_drawRaycasts, a_value);
}

void DebugManager::DrawIds(bool a_value)
{
    m_drawIds = a_value;
    EntityLinks::drawIds = a_value;
    EntityManager* entities = EntityManager::Current();
    if (!entities)
        return;
    // An empty text takes the id off again.
    for (Entity* entity : entities->GetAllEntitiesWithId())
        entity->SetDebugId(a_value ? std::to_string(entity->Id) : std::string());
}

void DebugManager::DrawPathfindingTiles(int a_sizeX, int a_sizeY, float a_tileSize, engine::Vec2 a_offset)
{
    // The old tiles are children of this parent, so the list of references to them is emptied
    // along with it.
    if (engine::Object* old = debugTileParent.Get())
        old->Destroy();
    debugTileParent.Reset();
    debugTileList.clear();
    engine::Object& parent = NewParent("DebugTiles");
    // Recorded before anything below can throw, so that the next call still finds and removes a
    // half-built grid.
    debugTileParent = &parent;
    if (a_sizeX <= 0 || a_sizeY <= 0)
        return;

    engine::ReadContext* assets = nullptr;
    const std::shared_ptr<engine::Template> tile = LoadResource(TILE_RESOURCE, assets);
    // Widened before multiplying, so that a large grid does not overflow int.
    debugTileList.reserve(static_cast<size_t>(a_sizeX) * static_cast<size_t>(a_sizeY));
    const float half = a_tileSize / 2;
    for (int y = 0; y < a_sizeY; ++y)
        for (int x = 0; x < a_sizeX; ++x)
        {
            engine::Object& copy = engine::World::Get().Build(tile->data, *assets, &parent);
            // With offset (0, 0) and tile size 2, the cell x = 1, y = 2 is centred at (3, -5).
            engine::Transform& transform = copy.GetTransform();
            // The cell's centre, rows going downwards from the top-left corner.
            transform.SetLocalPosition(engine::Vec3{a_offset.x + static_cast<float>(x) * a_tileSize + half,
                                                    a_offset.y - static_cast<float>(y) * a_tileSize - half, TILE_Z});
            transform.SetLocalEuler({0, 0, 0});
            transform.SetLocalScale({a_tileSize, a_tileSize, a_tileSize});
            // Ids run row by row: in a grid 4 wide, x = 1, y = 2 is tile 9. The loops append in
            // the same order, so an id is also the tile's index in debugTileList.
            const int id = y * a_sizeX + x;
            copy.name = "Tile #" + std::to_string(id) + " (" + std::to_string(x) + "," + std::to_string(y) + ")";
            DebugTile* debugTile = copy.Get<DebugTile>();
            if (!debugTile)
                throw std::runtime_error("The debug tile template holds no DebugTile");
            // Gives the tile a colour blended from its own two, almost minColor, in place of
            // whatever the template's sprite had.
            debugTile->SetWeight(1);
            debugTileList.emplace_back(debugTile);
        }
}

void DebugManager::SetPathfindingTileWeight(int a_tileId, uint8_t a_weight)
{
    // An id outside the present grid is ignored, as is any id before a grid is drawn.
    if (a_tileId < 0 || static_cast<size_t>(a_tileId) >= debugTileList.size())
        return;
    if (DebugTile* tile = debugTileList[static_cast<size_t>(a_tileId)].Get())
        tile->SetWeight(a_weight);
}

void DebugManager::DrawPath(const std::vector<stc_DebugPathfindingUpdate::PathData::Step>& a_path)
{
    if (engine::Object* old = pathParent.Get())
        old->Destroy();
    pathParent.Reset();
    engine::Object& parent = NewParent("DebugPathParent");
    pathParent = &parent;

    engine::ReadContext* assets = nullptr;
    const std::shared_ptr<engine::Template> pathTemplate = LoadResource(PATH_RESOURCE, assets);
    engine::Object& copy = engine::World::Get().Build(pathTemplate->data, *assets, &parent);
    DebugPath* path = copy.Get<DebugPath>();
    if (!path)
        throw std::runtime_error("The debug path template holds no DebugPath");
    engine::Random& random = WorldRandom();
    // Drawn in separate statements because the order in which call arguments are evaluated is not
    // fixed; the same random sequence thus gives the same colour.
    const float hue = random.Value();
    const float saturation = random.Value();
    const float value = random.Value();
    path->SetColor(FromHsv(hue, saturation, value));
    if (engine::LineRenderer* line = path->line.Get())
    {
        // Points that came with the template are dropped, so an empty path leaves a line without
        // points.
        line->points.clear();
        for (const auto& step : a_path)
            line->points.push_back(step.position);
        // Called once, after the list is complete.
        line->Refresh();
    }
}

} // namespace morvale
