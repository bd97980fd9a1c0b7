#pragma once

#include "net/PeerStruct.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace morvale
{

/// What the transport tells the session supervisor, and asks of it. The network manager calls these on the main
/// thread: the connection events from its per-frame step, the authentication answers from their handlers.
class SessionListener
{
public:
    SessionListener() = default;
    SessionListener(const SessionListener&) = default;
    SessionListener& operator=(const SessionListener&) = default;
    virtual ~SessionListener() = default;

    virtual void OnServerConnected(const std::shared_ptr<PeerStruct>& a_record) = 0;
    /// Every record ends here exactly once, whether its connection closed, failed, or was never started.
    virtual void OnServerDisconnected(const std::shared_ptr<PeerStruct>& a_record, uint32_t a_data) = 0;
    virtual void OnAuthSuccess(const std::shared_ptr<PeerStruct>& a_record) = 0;
    virtual void OnAuthFailed(const std::shared_ptr<PeerStruct>& a_record, uint8_t a_errorId) = 0;
    /// The keys of the current server token, or none while there is no valid token. Read when a connection is asked.
    virtual std::optional<SessionKeys> CurrentSessionKeys() = 0;
};

} // namespace morvale
