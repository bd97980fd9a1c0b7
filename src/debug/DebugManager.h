#pragma once

#include "engine/scene/Ref.h"

#include <atomic>
#include <cstdint>

namespace morvale
{

class UIPanel;

/// The developer overlay of a match: counts the frame rate, measures the round trip to the game server, and keeps the
/// switches of the units' debug drawings. A plain object that Core owns for the process and runs first each frame. A
/// match runs the same without it: while no debug panel is set it only counts frames.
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

    DebugManager();

    /// Once at start-up: takes the pongs of the packet manager.
    void Enter();
    void Manage();
    void FixedManage() {}
    void Exit() {}

    bool isDebugModeEnable() const { return m_IsDebugModeEnable; }
    void isDebugModeEnable(bool a_value);
    UIPanel* DebugPanelRef() const { return m_DebugPanelRef.Get(); }
    void DebugPanelRef(UIPanel* a_panel) { m_DebugPanelRef = a_panel; }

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

    /// Milliseconds; -1 while unknown.
    float PingPongDelta() const { return m_PingPongDelta.load(); }
    bool PingOutstanding() const { return m_PingTime.load() != 0; }
    /// The last frame-rate figure; 0 before the first.
    float Fps() const { return m_fps; }

private:
    void FpsCalculation(float a_frameSeconds);
    void PingCalculation(float a_frameSeconds);

    bool m_IsDebugModeEnable = false;
    engine::Ref<UIPanel> m_DebugPanelRef;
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
