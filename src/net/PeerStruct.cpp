/*
 * Drives one connection through ENet and records how far it has come. Connect resolves the stored
 * address and asks the host for a peer, and Disconnect asks that peer to close; both only start
 * something, and the outcome is stored later through Connected and Disconnected. Authentication is
 * a flag of its own beside the status.
 */
#include "net/PeerStruct.h"

#include "core/log/Logger.h"
#include "net/native/Enetx.h"

namespace morvale
{

namespace
{

constexpr const char* LOG_PREFIX = "net";

void LogRecord(const std::string& a_text)
{
    Logger::Log(a_text, LOG_PREFIX, EColorLog::navy);
}

std::string Quoted(EServerType a_type)
{
    return std::string("\"") + ServerTypeName(a_type) + "\"";
}

} // namespace

const char* ServerTypeName(EServerType a_type)
{
    switch (a_type)
    {
    case EServerType::Home:
        return "Home";
    case EServerType::Game:
        return "Game";
    }
    // Reached only by a value outside the enumerators, such as one cast from a raw integer.
    return "Unknown";
}

const char* ConnectionStatusName(EConnectionStatus a_status)
{
    switch (a_status)
    {
    case EConnectionStatus::RequestConnection:
        return "RequestConnection";
    case EConnectionStatus::Connecting:
        return "Connecting";
    case EConnectionStatus::Connected:
        return "Connected";
    case EConnectionStatus::RequestDisconnection:
        return "RequestDisconnection";
    case EConnectionStatus::Disconnecting:
        return "Disconnecting";
    case EConnectionStatus::Disconnected:
        return "Disconnected";
    case EConnectionStatus::Null:
        return "Null";
    }
    return "Unknown";
}

// No ENet call happens here: the record has a null peer and the status RequestConnection until
// Connect runs.
PeerStruct::PeerStruct(EServerType a_serverType, _ENetHost* a_client, std::string a_adress, uint16_t a_port,
                       uint32_t a_channelCount, uint32_t a_data, uint32_t a_timeToConnect, const SessionKeys& a_keys,
                       std::shared_ptr<SealCounter> a_counter)
    : m_serverType(a_serverType), m_client(a_client), m_adress(std::move(a_adress)), m_port(a_port),
      m_channelCount(a_channelCount), m_data(a_data), m_timeToConnect(a_timeToConnect),
      m_seal(a_keys.ctsKey, a_keys.stcKey, std::move(a_counter))
{
    LogRecord("PeerStruct " + Quoted(m_serverType) + " Created.");
}

bool PeerStruct::Connect()
{
    // Clearing the peer first means that each early return below leaves IsNull true. The status
    // stays Connecting on failure, so the caller has to go by the return value and not by the
    // status.
    m_oldPeer = m_peer.load();
    m_peer = nullptr;
    m_status = EConnectionStatus::Connecting;
    const std::string target = m_adress + ":" + std::to_string(m_port);

    // ENet 1.3 speaks IPv4 only; a literal IPv6 address would be resolved to nothing useful.
    if (m_adress.find(':') != std::string::npos)
    {
        Logger::LogError(Quoted(m_serverType) + ".Connect(); refused: IPv6 address " + target + " is not supported",
                         LOG_PREFIX, EColorLog::red);
        return false;
    }
    // This method owns the address object and destroys it after the connect call, whether or not
    // the name resolved.
    ENetAddress* address = enetx_address_create();
    if (address == nullptr)
    {
        return false;
    }
    enetx_address_set_port(address, m_port);
    // An address that does not resolve is not tried: ENet would aim at 0.0.0.0, which is this machine.
    const bool resolved = enetx_address_set_host(address, m_adress.c_str()) == 0;
    if (resolved)
    {
        // ENet returns null when it has no free peer slot, which IsNull catches below. A non-null
        // peer means only that the handshake has begun.
        m_peer = enetx_host_connect(m_client, address, m_channelCount, m_data);
    }
    enetx_address_destroy(address);
    if (!resolved)
    {
        Logger::LogError(Quoted(m_serverType) + ".Connect(); refused: cannot resolve " + target, LOG_PREFIX,
                         EColorLog::red);
        return false;
    }
    if (IsNull())
    {
        Logger::LogError(Quoted(m_serverType) + ".Connect(); refused: no free peer slot", LOG_PREFIX, EColorLog::red);
        return false;
    }
    LogRecord(Quoted(m_serverType) + ".Connect();   (" + target + ")");
    return true;
}

bool PeerStruct::Disconnect(uint32_t a_data)
{
    if (IsNull())
    {
        LogRecord(Quoted(m_serverType) + ".Disconnect(); -> (peer.IsNull)");
        return false;
    }
    // The request is only queued for the other side, so the peer pointer is kept and the status
    // goes no further than Disconnecting.
    enetx_peer_disconnect(peer(), a_data);
    m_status = EConnectionStatus::Disconnecting;
    LogRecord(Quoted(m_serverType) + ".Disconnect(); -> (!peer.IsNull)");
    return true;
}

void PeerStruct::Connected()
{
    m_status = EConnectionStatus::Connected;
    LogRecord(Quoted(m_serverType) + ".Connected();");
}

void PeerStruct::Disconnected()
{
    m_status = EConnectionStatus::Disconnected;
    // Authentication ends with the connection. The peer pointer is left as it was, so IsNull can
    // still be false on a disconnected record.
    m_isAuth = false;
    LogRecord(Quoted(m_serverType) + ".Disconnected();");
}

void PeerStruct::Authenticated()
{
    m_isAuth = true;
    LogRecord(std::string(ServerTypeName(m_serverType)) + ".Authenticated();");
}

void PeerStruct::Unauthenticated()
{
    m_isAuth = false;
    LogRecord(std::string(ServerTypeName(m_serverType)) + ".Unauthenticated();");
}

} // namespace morvale
