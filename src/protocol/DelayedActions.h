#pragma once

#include "protocol/records/MessageInfo.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

struct _ENetPeer;

namespace morvale
{

class ServerClock;

/// The handler calls of tick-stamped server messages, held until the server clock reaches their tick. Calls run in
/// tick order, and in arrival order within a tick. Before the clock is synchronised a call for any tick but 0 cannot be
/// placed in time: it waits, and all that wait run in arrival order in the first pass after the synchronisation. A
/// reset of the clock drops every call still queued. Main thread only.
class DelayedActions
{
public:
    using Action = std::function<void(const std::shared_ptr<ServerToClientInfo>&, _ENetPeer*)>;

    /// One queued call: the message's delayed handler, its record and the peer it came from.
    struct DelayedAction
    {
        Action action;
        std::shared_ptr<ServerToClientInfo> serverToClientInf;
        _ENetPeer* peer = nullptr;

        void Use() const { action(serverToClientInf, peer); }
    };

    void Add(const ServerClock& a_clock, uint8_t a_tick, DelayedAction a_call);
    /// Runs every call that is due. A failure escaping a call stops the pass; the calls not yet run stay queued.
    void Treat(const ServerClock& a_clock);
    /// Drops every queued call, none of them run.
    void Clear();

    size_t Count() const;
    size_t WaitingForSync() const { return m_waitingForSync.size(); }
    /// The ticks that have calls, in ascending order.
    std::vector<uint64_t> Ticks() const;

private:
    void DropIfReset(const ServerClock& a_clock);

    std::map<uint64_t, std::deque<DelayedAction>> m_byTick;
    std::deque<DelayedAction> m_waitingForSync;
    uint64_t m_resetCount = 0;
};

} // namespace morvale
