#include "debug/DebugManager.h"

#include "core/Core.h"
#include "core/ui/UIPanel.h"
#include "engine/platform/Clock.h"
#include "net/NetworkManager.h"
#include "protocol/PacketManager.h"
#include "protocol/records/ClientMessages.h"

#include <chrono>

namespace morvale
{

namespace
{

constexpr int32_t PING_CHANNEL = 1;

int64_t StopwatchNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

float StampsToMilliseconds(int64_t a_from, int64_t a_to)
{
    return static_cast<float>(static_cast<double>(a_to - a_from) / 1e6);
}

} // namespace

DebugManager::DebugManager()
{
    ResetPing();
}

void DebugManager::Enter()
{
    if (PacketManager* packets = Core::Instance().packetManager.get())
        packets->SetPongListener([this] { PingPongCalculation(); });
}

void DebugManager::isDebugModeEnable(bool a_value)
{
    m_IsDebugModeEnable = a_value;
}

void DebugManager::Manage()
{
    const float frameSeconds = engine::Clock::Exists() ? engine::Clock::Get().UnscaledDeltaTime() : 0.0f;
    FpsCalculation(frameSeconds);
    const NetworkManager* network = Core::Instance().networkManager.get();
    if (network && network->GetPeerStructAuth(EServerType::Game) && m_DebugPanelRef && m_PingRequest)
        PingCalculation(frameSeconds);
}

void DebugManager::FpsCalculation(float a_frameSeconds)
{
    m_TimeCount += a_frameSeconds;
    ++m_FrameCount;
    if (m_TimeCount < FPS_PERIOD)
        return;
    m_fps = static_cast<float>(m_FrameCount) / m_TimeCount;
    m_FrameCount = 0;
    m_TimeCount = 0;
}

void DebugManager::PingCalculation(float a_frameSeconds)
{
    m_PingTimeCount += a_frameSeconds;
    if (m_PingTimeCount < PING_PERIOD)
        return;
    SendPingRequest();
    m_PingTimeCount = 0;
}

void DebugManager::ResetPing()
{
    m_PingPongDelta = -1;
    m_PingTime = 0;
    m_PongTime = 0;
}

void DebugManager::SendPingRequest()
{
    const int64_t sentAt = m_PingTime.load();
    const int64_t now = StopwatchNow();
    if (sentAt != 0 && StampsToMilliseconds(sentAt, now) <= PING_TIMEOUT_MS)
        return;
    if (PacketManager* packets = Core::Instance().packetManager.get())
        packets->SendClientToServerInfo(EServerType::Game, cts_Ping{}, PING_CHANNEL, EEnetPacketFlag{});
    m_PingTime = now;
}

void DebugManager::PingPongCalculation()
{
    // A pong with no ping outstanding (after the reset of a match entry) would measure from nothing: it is ignored.
    const int64_t sentAt = m_PingTime.exchange(0);
    if (sentAt == 0)
        return;
    const int64_t pongAt = StopwatchNow();
    m_PongTime = pongAt;
    m_PingPongDelta = StampsToMilliseconds(sentAt, pongAt);
    m_PongTime = 0;
}

} // namespace morvale
