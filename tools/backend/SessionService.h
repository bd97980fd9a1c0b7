#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace backend
{

/// How a service answers its connections. The listener is one; it is called on the listener's thread only, from
/// inside the service's own callbacks.
class SessionSender
{
public:
    virtual ~SessionSender() = default;
    /// a_packet is a whole message as `morvale::WritePacket` makes it. An unknown connection is ignored.
    virtual void Send(uint32_t a_connection, const std::vector<uint8_t>& a_packet, uint8_t a_channel,
                      bool a_reliable) = 0;
    virtual void Disconnect(uint32_t a_connection) = 0;
};

/// What a listener hands the authenticated connections to: the home server's menus or the game server's matches.
/// Every call comes from the listener's thread; a service that shares data with another thread locks it itself.
class SessionService
{
public:
    virtual ~SessionService() = default;
    virtual void Attach(SessionSender& a_sender) = 0;
    /// Once per authentication success; a second authentication of the same connection calls it again. a_session
    /// is the game session token (empty on the home server).
    virtual void OnAuthenticated(uint32_t a_connection, const std::string& a_accountGuid,
                                 const std::string& a_session) = 0;
    /// Every message of an authenticated connection but the ones the listener answers itself (time sync, ping).
    virtual void OnMessage(uint32_t a_connection, const std::vector<uint8_t>& a_packet) = 0;
    virtual void OnDisconnected(uint32_t a_connection) = 0;
    /// On every turn of the listener's loop, some every 5 ms; server milliseconds.
    virtual void Tick(uint64_t a_serverTimeMs) = 0;
};

} // namespace backend
