#pragma once

#include "engine/scene/Event.h"
#include "protocol/records/enums/TransportEnums.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

namespace morvale
{

/// The client's estimate of the game server's clock, and the server ticks derived from it. A synchronisation sends
/// time-sync requests one at a time until five answers have been counted, then fixes the offset between local time and
/// server time. Server time is held back by a play-out delay of three ticks. Server times, offsets and ticks are
/// unsigned milliseconds or ticks; their sums and differences wrap modulo 2^64.
///
/// Threads: the answers arrive on the network thread (`OnSyncPacketReceive`); everything else runs on the main thread.
/// The synchronisation state sits behind one lock, the clock lock, which is innermost: nothing else is taken under it.
/// The tick duration and the delay belong to the main thread.
class ServerClock
{
public:
    static constexpr uint8_t QUARTER_1_BYTE = 64;
    static constexpr uint8_t HALF_BYTE = 128;
    static constexpr uint8_t QUARTER_3_BYTE = 192;
    static constexpr uint8_t DELAYED_TICK_COUNT = 3;
    static constexpr int32_t SYNC_COUNT_REQUIRED = 5;
    /// Milliseconds after which a request counts as lost and the next one is sent.
    static constexpr double SYNC_TIMEOUT = 1000.0;

    /// Local time in milliseconds, read on the main thread only. Double precision keeps milliseconds after days.
    using LocalTime = std::function<double()>;
    /// Sends one time-sync request with that id to that server.
    using RequestSender = std::function<void(EServerType, uint16_t)>;

    /// One request and its answer. Times in milliseconds; the stopwatch readings are nanoseconds of a steady clock.
    struct SyncHandler
    {
        double deltaTime = 0;
        uint64_t serverReceivedTime = 0;
        int64_t pingTime = 0;
        int64_t pongTime = 0;
        double realTimeSinceStartUpPing = 0;
        double realTimeSinceStartUpPong = 0;
        bool isRunning = false;
        uint16_t syncId = 0;

        void StartSync(uint16_t a_syncId, double a_now);
        void StopSync(uint64_t a_serverTime);
    };

    /// Without a time source, the engine clock's real time.
    explicit ServerClock(RequestSender a_sender, LocalTime a_localTime = {});

    uint64_t ServerTime() const;
    uint64_t ServerTimeWithPing() const;
    /// 0 while the tick duration is unknown; else server time / tick duration.
    uint64_t GetCurrentRealTick() const;
    /// The full tick whose low byte is a_tick, taken from the block of 256 ticks nearest the current tick.
    uint64_t GetRealTickFromTick(uint8_t a_tick) const;
    uint64_t GetServerTimeFromTick(uint8_t a_tick) const;
    uint64_t GetServerTimeFromRealTick(uint64_t a_tick) const;
    void SetTickDuration(uint16_t a_tickDuration);
    uint16_t TickDuration() const { return m_tickDuration; }
    /// Milliseconds that server time runs behind the estimated server clock.
    uint64_t Delay() const { return m_delay; }
    bool serverTimeInitialized() const;
    /// Counts the resets, so that what waits on one synchronisation can tell it has been abandoned.
    uint64_t ResetCount() const;
    bool Synchronising() const;

    /// Starts synchronising against a_serverType and sends the first request, unless a synchronisation is running or
    /// done.
    void StartSyncServer(EServerType a_serverType);
    /// Once per frame: the synchronisation's next step (give up or retire the awaited request, send the next, or finish
    /// and raise `OnFinishSyncAction`).
    void Update();
    /// Back to unsynchronised: the running synchronisation stops without finishing. The tick duration stays.
    void ResetServerTime();
    /// A time-sync answer; network thread. Unknown ids, and answers after completion, are ignored.
    void OnSyncPacketReceive(uint64_t a_serverTime, uint16_t a_syncId);

    /// Raised on the main thread, outside the clock lock, when a synchronisation has finished.
    engine::Event<> OnFinishSyncAction;

    /// The requests sent since the synchronisation started.
    uint16_t RequestsSent() const;

private:
    double Now() const;
    void Step();
    uint64_t ServerTimeFrom(uint64_t a_offset) const;

    RequestSender m_sender;
    LocalTime m_localTime;

    mutable std::mutex m_clockMutex;
    std::map<uint16_t, SyncHandler> m_syncHandlers;
    double m_syncServerDeltas = 0;
    uint16_t m_currentSyncId = 0;
    uint16_t m_syncCount = 0;
    uint64_t m_serverTimeOffset = 0;
    uint64_t m_serverTimeWithPingOffset = 0;
    bool m_serverTimeInitialized = false;
    uint64_t m_resetCount = 0;

    // The synchronisation's own progress; main thread.
    bool m_syncRunning = false;
    bool m_awaiting = false;
    uint16_t m_awaitedId = 0;
    double m_awaitedPing = 0;
    // The awaited request has its answer. Kept apart from the handler, which completion drops from the map while the
    // request still waits; guarded by the clock lock.
    bool m_awaitedAnswered = false;
    EServerType m_syncServer = EServerType::Game;

    uint16_t m_tickDuration = 0;
    uint64_t m_delay = 0;
};

} // namespace morvale
