#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Ref.h"
#include "protocol/records/DebugMessages.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine
{
class Object;
}

namespace morvale
{

class DebugPanel;
class DebugTile;
class UIPanel;

/// The developer overlay of a match: counts the frame rate, measures the round trip to the game server, keeps the
/// switches of the units' and entities' debug drawings, asks the game server for its debug streams, and holds the
/// drawn pathfinding grid and path. A plain object that Core owns for the process and runs first each frame. A match
/// runs the same without it: while no debug panel is set it only counts frames.
///
/// The pong arrives on the network thread; the ping and pong stamps and the round trip are the only state it shares
/// with the main thread, and each is atomic.
class DebugManager
{
public:
    /// Seconds of frames summed per frame-rate figure.
    static constexpr float FPS_PERIOD = 0.5f;
    /// Seconds between two pings.
    static constexpr float PING_PERIOD = 1.0f;
    /// An unanswered ping is sent again once it is older than this, in milliseconds.
    static constexpr float PING_TIMEOUT_MS = 2000;
    static constexpr const char* PANEL_NAME = "DebugPanel";
    /// Fired by the match's debug button: shows the debug panel, or hides it when it is shown.
    static constexpr const char* SWITCH_PANEL_EVENT = "SwitchDebugPanel";
    /// `cts_PlayerOption` indices of the server's debug streams.
    static constexpr uint8_t STEERING_OPTION = 0;
    static constexpr uint8_t PATHFINDING_OPTION = 1;
    static constexpr const char* TILE_RESOURCE = "Debug/DebugTile";
    static constexpr const char* PATH_RESOURCE = "Debug/DebugPath";
    /// Depth of the drawn grid: under the path and the units.
    static constexpr float TILE_Z = -9;

    DebugManager();

    /// Once at start-up: registers as Core's debug manager, takes the pongs of the packet manager and listens for the
    /// debug button.
    void Enter();
    void Manage();
    void FixedManage() {}
    void Exit() {}

    bool isDebugModeEnable() const { return m_IsDebugModeEnable; }
    /// Shows the panel's info object for true and hides it for false, when a panel is set.
    void isDebugModeEnable(bool a_value);
    /// Null while no panel is set, and once the panel has been unloaded.
    DebugPanel* DebugPanelRef() const;
    /// Anything but a debug panel counts as none.
    void DebugPanelRef(UIPanel* a_panel);

    bool drawRangeCircles() const { return m_drawRangeCircles; }
    bool drawRaycasts() const { return m_drawRaycasts; }
    bool drawSteeringVectors() const { return m_drawSteeringVectors; }
    bool drawIds() const { return m_drawIds; }

    /// The round trip is unknown again and no ping is outstanding.
    void ResetPing();
    /// Records one pong; any thread.
    void PingPongCalculation();
    /// Sends a ping unless one is outstanding and recent.
    void SendPingRequest();

    /// Asks the game server to start or stop one debug stream (an option index above).
    void RequestDebugInfo(bool a_enable, uint8_t a_infoId);
    /// Sets the units' three switches, applies them to every unit, and tells the server whether to stream steering.
    void DrawDebug(bool a_rangeCircle, bool a_drawRaycasts, bool a_drawSteeringForce);
    void AskServerDebugInfo(bool a_drawRaycasts, bool a_drawSteeringForce);
    void DrawDebugCircleRange(bool a_value);
    void DrawDebugRaycasts(bool a_value);
    void DrawDebugSteeringForces(bool a_value);
    /// Shows or hides every entity's id label.
    void DrawIds(bool a_value);

    /// Replaces the drawn pathfinding grid by a_sizeX by a_sizeY tiles of side a_tileSize, a_offset its top-left
    /// corner; every tile starts at weight 1.
    void DrawPathfindingTiles(int a_sizeX, int a_sizeY, float a_tileSize, engine::Vec2 a_offset);
    /// Nothing for an id that is not a drawn tile.
    void SetPathfindingTileWeight(int a_tileId, uint8_t a_weight);
    /// Replaces the drawn path, in a random colour.
    void DrawPath(const std::vector<stc_DebugPathfindingUpdate::PathData::Step>& a_path);

    /// Milliseconds; -1 while unknown.
    float PingPongDelta() const { return m_PingPongDelta.load(); }
    bool PingOutstanding() const { return m_PingTime.load() != 0; }
    /// The stopwatch stamp of the outstanding ping, in nanoseconds; 0 for none.
    int64_t PingSentAt() const { return m_PingTime.load(); }
    /// The steady stopwatch in nanoseconds, never 0; replaceable for a test. Read on both threads.
    std::function<int64_t()> stopwatch;
    /// The last frame-rate figure; 0 before the first.
    float Fps() const { return m_fps; }

    engine::Ref<engine::Object> debugTileParent;
    /// Index = tile id.
    std::vector<engine::Ref<DebugTile>> debugTileList;
    engine::Ref<engine::Object> pathParent;

    /// The value rounded half away from zero, without leading zeros; empty when it rounds to 0.
    static std::string FormatWhole(float a_value);

private:
    void FpsCalculationAndDraw(float a_frameSeconds);
    void PingCalculationAndDraw(float a_frameSeconds);
    void OnSwitchPanel();

    bool m_IsDebugModeEnable = false;
    engine::Ref<DebugPanel> m_DebugPanelRef;
    bool m_drawRangeCircles = false;
    bool m_drawRaycasts = false;
    bool m_drawSteeringVectors = false;
    bool m_drawIds = false;
    int32_t m_FrameCount = 0;
    float m_TimeCount = 0;
    float m_fps = 0;
    bool m_PingRequest = true;
    float m_PingTimeCount = 0;
    // Steady-clock stamps in nanoseconds; 0 means none.
    std::atomic<int64_t> m_PingTime{0};
    std::atomic<int64_t> m_PongTime{0};
    std::atomic<float> m_PingPongDelta{0};
};

} // namespace morvale
