/*
 * Estimates a remote clock from five timed request and answer pairs, then turns local time into
 * server time and ticks by adding a fixed offset. Step sends the requests and decides when the run
 * is over, while OnSyncPacketReceive matches answers by id, sums the round trips and computes the
 * offsets on the fifth. The two meet in the handler map and the awaited-request fields under the
 * clock lock. Until the offsets are set, server time reads as 0.
 */
#include "net/ServerClock.h"

#include "core/log/Logger.h"
#include "engine/platform/Clock.h"

#include <chrono>
#include <string>

namespace morvale
{

namespace
{

constexpr double MS_PER_SECOND = 1000.0;
constexpr double NS_PER_MS = 1'000'000.0;
// Twice the number of counted answers: the sum of five round trips over ten is half the mean round trip.
constexpr uint64_t HALF_ROUND_TRIP_DIVISOR = 2 * ServerClock::SYNC_COUNT_REQUIRED;

// Round trips are measured on the steady clock, which changes of the system time cannot disturb
// and which the network thread may read.
int64_t Stopwatch()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double EngineRealTimeMs()
{
    if (engine::Clock::Exists())
    {
        return engine::Clock::Get().RealTime() * MS_PER_SECOND;
    }
    // Without an engine clock, time counts from the first call that gets here.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Local times are never negative; the cast keeps whole milliseconds.
uint64_t WholeMs(double a_ms)
{
    return a_ms > 0 ? static_cast<uint64_t>(a_ms) : 0;
}

} // namespace

void ServerClock::SyncHandler::StartSync(uint16_t a_syncId, double a_now)
{
    isRunning = true;
    syncId = a_syncId;
    pingTime = Stopwatch();
    realTimeSinceStartUpPing = a_now;
}

void ServerClock::SyncHandler::StopSync(uint64_t a_serverTime)
{
    pongTime = Stopwatch();
    deltaTime = static_cast<double>(pongTime - pingTime) / NS_PER_MS;
    // The local time of the answer is derived, not read, because this runs on the network thread
    // and the local time source belongs to the main thread. A ping at 5000 ms answered 80,000,000
    // ns later gives 80 ms and a pong at 5080 ms.
    realTimeSinceStartUpPong = realTimeSinceStartUpPing + deltaTime;
    serverReceivedTime = a_serverTime;
    isRunning = false;
}

ServerClock::ServerClock(RequestSender a_sender, LocalTime a_localTime)
    : m_sender(std::move(a_sender)), m_localTime(a_localTime ? std::move(a_localTime) : LocalTime(EngineRealTimeMs))
{
}

double ServerClock::Now() const
{
    return m_localTime();
}

uint64_t ServerClock::ServerTimeFrom(uint64_t a_offset) const
{
    // Takes no lock, since its callers already hold the non-recursive clock mutex. An offset below
    // zero is stored wrapped and the addition wraps it back. The delay is subtracted on each read,
    // so a new tick duration counts without another synchronisation.
    return a_offset + WholeMs(Now()) - m_delay;
}

uint64_t ServerClock::ServerTime() const
{
    const std::lock_guard lock(m_clockMutex);
    return m_serverTimeInitialized ? ServerTimeFrom(m_serverTimeOffset) : 0;
}

uint64_t ServerClock::ServerTimeWithPing() const
{
    const std::lock_guard lock(m_clockMutex);
    return m_serverTimeInitialized ? ServerTimeFrom(m_serverTimeWithPingOffset) : 0;
}

uint64_t ServerClock::GetCurrentRealTick() const
{
    if (m_tickDuration == 0)
    {
        return 0;
    }
    return ServerTime() / m_tickDuration;
}

uint64_t ServerClock::GetRealTickFromTick(uint8_t a_tick) const
{
    if (m_tickDuration == 0)
    {
        return 0;
    }
    const uint64_t current = GetCurrentRealTick();
    const uint64_t low = current & 0xFF;
    const uint64_t candidate = (current & ~uint64_t{0xFF}) | a_tick;
    // Near the start of a block, a high byte belongs to the block before: with current tick 522
    // (low byte 10), a_tick 250 gives candidate 762 and the result 506.
    if (a_tick > HALF_BYTE && low < QUARTER_1_BYTE)
    {
        return candidate - 256;
    }
    if (low <= QUARTER_3_BYTE)
    {
        return candidate;
    }
    // Near the end of a block, a low byte belongs to the next one: with current tick 760 (low byte
    // 248), a_tick 5 gives candidate 517 and the result 773.
    return a_tick < HALF_BYTE ? candidate + 256 : candidate;
}

uint64_t ServerClock::GetServerTimeFromTick(uint8_t a_tick) const
{
    return GetRealTickFromTick(a_tick) * m_tickDuration;
}

uint64_t ServerClock::GetServerTimeFromRealTick(uint64_t a_tick) const
{
    return a_tick * m_tickDuration;
}

void ServerClock::SetTickDuration(uint16_t a_tickDuration)
{
    m_tickDuration = a_tickDuration;
    // A tick duration of 50 ms gives a delay of 150 ms.
    m_delay = uint64_t{DELAYED_TICK_COUNT} * a_tickDuration;
}

bool ServerClock::serverTimeInitialized() const
{
    const std::lock_guard lock(m_clockMutex);
    return m_serverTimeInitialized;
}

uint64_t ServerClock::ResetCount() const
{
    const std::lock_guard lock(m_clockMutex);
    return m_resetCount;
}

bool ServerClock::Synchronising() const
{
    return m_syncRunning;
}

uint16_t ServerClock::RequestsSent() const
{
    const std::lock_guard lock(m_clockMutex);
    // Ids start at 0 and the field holds the next one to use, so it equals the number of requests
    // sent.
    return m_currentSyncId;
}

void ServerClock::StartSyncServer(EServerType a_serverType)
{
    {
        const std::lock_guard lock(m_clockMutex);
        if (m_syncRunning || m_serverTimeInitialized)
        {
            return;
        }
        m_syncHandlers.clear();
        m_syncServerDeltas = 0;
        m_currentSyncId = 0;
        m_syncCount = 0;
        m_syncRunning = true;
        m_awaiting = false;
        m_syncServer = a_serverType;
    }
    // Called after the scope has released the lock, because Step takes the same non-recursive
    // mutex.
    Step();
}

void ServerClock::Update()
{
    if (m_syncRunning)
    {
        Step();
    }
}

void ServerClock::Step()
{
    uint16_t requestId = 0;
    {
        const std::lock_guard lock(m_clockMutex);
        if (m_awaiting)
        {
            // A request left unanswered when a late answer to an earlier one completed the count still waits out
            // its time: the routine notices the completion only then.
            const auto awaited = m_syncHandlers.find(m_awaitedId);
            // A request sent at 5000 ms is still awaited at 5999 ms and given up at 6000 ms.
            const bool inTime = Now() - m_awaitedPing < SYNC_TIMEOUT;
            if (!m_awaitedAnswered && inTime)
            {
                return;
            }
            // A request given up stays known, so that a late answer still counts.
            if (inTime && awaited != m_syncHandlers.end())
            {
                m_syncHandlers.erase(awaited);
            }
            m_awaiting = false;
        }
        if (m_syncCount < SYNC_COUNT_REQUIRED)
        {
            // Ids go on rising past lost requests, so a run with one loss uses 0 to 5 for its five
            // answers.
            requestId = m_currentSyncId++;
            SyncHandler& handler = m_syncHandlers[requestId];
            handler = SyncHandler{};
            // The handler is registered before the request goes out below, so even an immediate
            // answer on the network thread finds it.
            handler.StartSync(requestId, Now());
            m_awaiting = true;
            m_awaitedAnswered = false;
            m_awaitedId = requestId;
            m_awaitedPing = handler.realTimeSinceStartUpPing;
        }
        else
        {
            m_syncRunning = false;
        }
    }
    if (!m_syncRunning)
    {
        if (OnFinishSyncAction.HasHandlers())
        {
            // Raised with the lock released, so that a handler may call ServerTime and the other
            // locking methods without a deadlock.
            OnFinishSyncAction.Raise();
        }
        return;
    }
    m_sender(m_syncServer, requestId);
}

void ServerClock::ResetServerTime()
{
    const std::lock_guard lock(m_clockMutex);
    m_syncRunning = false;
    m_awaiting = false;
    m_serverTimeOffset = 0;
    m_serverTimeWithPingOffset = 0;
    // With the map empty, an answer still on its way after the reset matches nothing and cannot
    // set the offsets.
    m_syncHandlers.clear();
    m_serverTimeInitialized = false;
    ++m_resetCount;
}

void ServerClock::OnSyncPacketReceive(uint64_t a_serverTime, uint16_t a_syncId)
{
    const std::lock_guard lock(m_clockMutex);
    const auto found = m_syncHandlers.find(a_syncId);
    // StopSync clears isRunning, so a duplicate answer is not counted twice.
    if (found == m_syncHandlers.end() || !found->second.isRunning)
    {
        return;
    }
    SyncHandler& handler = found->second;
    handler.StopSync(a_serverTime);
    // A late answer to an earlier request counts too, but it does not end the wait for the current
    // one.
    if (m_awaiting && a_syncId == m_awaitedId)
    {
        m_awaitedAnswered = true;
    }
    m_syncServerDeltas += handler.deltaTime;
    ++m_syncCount;
    Logger::Log("(Request #" + std::to_string(a_syncId) + ") PingTime: " + std::to_string(handler.pingTime) +
                    "   /   PongTime: " + std::to_string(handler.pongTime) +
                    "   /   deltaTime: " + std::to_string(handler.deltaTime) +
                    "ms   /   ServerTime: " + std::to_string(handler.serverReceivedTime),
                "net", EColorLog::grey);
    if (m_syncCount < SYNC_COUNT_REQUIRED)
    {
        return;
    }
    // Round trips of 80, 90, 100, 110 and 120 ms sum to 500 and give 50. If the fifth answer
    // carries server time 200000 and its pong is at 5080 ms, the offset is 200000 + 50 - 5080 =
    // 194970, and the one with ping is 194920.
    const uint64_t halfRoundTrip = WholeMs(m_syncServerDeltas) / HALF_ROUND_TRIP_DIVISOR;
    m_serverTimeOffset = handler.serverReceivedTime + halfRoundTrip - WholeMs(handler.realTimeSinceStartUpPong);
    m_serverTimeWithPingOffset = m_serverTimeOffset - halfRoundTrip;
    Logger::Log("Received ServerTime: " + std::to_string(handler.serverReceivedTime) +
                    "ms / Corrected ServerTime: " + std::to_string(handler.serverReceivedTime + halfRoundTrip) +
                    "ms / SendingTime: " + std::to_string(halfRoundTrip) + "ms (" + std::to_string(m_serverTimeOffset) +
                    " / " + std::to_string(m_serverTimeWithPingOffset) + ")",
                "net", EColorLog::grey);
    m_serverTimeInitialized = true;
    // Comes last because handler refers to an entry of this map.
    m_syncHandlers.clear();
}

} // namespace morvale
