#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "net/SessionListener.h"
#include "protocol/records/enums/TransportEnums.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace morvale
{

class PopUpPanel;
struct ClientToServerInfo;

/// What the session supervisor needs of the transport: the connection records of the two servers, connecting and
/// disconnecting, and sending the authentication messages. The network and packet managers provide it.
class ServerLink
{
public:
    struct Record
    {
        std::string address;
        uint16_t port = 0;
        /// The record has a live ENet peer.
        bool live = false;
    };

    ServerLink() = default;
    ServerLink(const ServerLink&) = default;
    ServerLink& operator=(const ServerLink&) = default;
    virtual ~ServerLink() = default;

    /// None while the network manager holds no record for the server.
    virtual std::optional<Record> GetRecord(EServerType a_serverType) const = 0;
    virtual void RequestConnection(EServerType a_serverType, const std::string& a_url, uint16_t a_port,
                                   uint32_t a_channelCount, uint32_t a_data, uint32_t a_timeToConnect) = 0;
    virtual void RequestDisconnection(EServerType a_serverType, uint32_t a_data) = 0;
    virtual void CloseAllConnection() = 0;
    virtual void SendClientToServerInfo(EServerType a_serverType, const ClientToServerInfo& a_record, int32_t a_channel,
                                        EEnetPacketFlag a_flag) = 0;
};

/// The link over Core's network and packet managers.
class NetworkServerLink : public ServerLink
{
public:
    std::optional<Record> GetRecord(EServerType a_serverType) const override;
    void RequestConnection(EServerType a_serverType, const std::string& a_url, uint16_t a_port, uint32_t a_channelCount,
                           uint32_t a_data, uint32_t a_timeToConnect) override;
    void RequestDisconnection(EServerType a_serverType, uint32_t a_data) override;
    void CloseAllConnection() override;
    void SendClientToServerInfo(EServerType a_serverType, const ClientToServerInfo& a_record, int32_t a_channel,
                                EEnetPacketFlag a_flag) override;
};

/// Decides which of the two servers the client wants, connects them with the web API's server token and
/// authenticates each new connection, counts failed attempts per server, shows the network-error banner and the
/// give-up pop-ups, and reconnects a lost server once a second. The network manager tells it of connection events
/// and authentication answers as its session listener. Main thread only.
class ServerManager : public SessionListener
{
public:
    static constexpr uint8_t HOME_MAX_CONNECTION_ATTEMPT = 5;
    static constexpr uint8_t HOME_MAX_AUTH_ATTEMPT = 5;
    static constexpr uint8_t GAME_MAX_CONNECTION_ATTEMPT = 5;
    static constexpr uint8_t GAME_MAX_AUTH_ATTEMPT = 5;
    static constexpr uint32_t CHANNEL_COUNT = 3;
    static constexpr uint32_t CONNECTION_DATA = 0;
    /// Milliseconds.
    static constexpr uint32_t TIME_TO_CONNECT = 3000;
    /// Seconds between two connection checks.
    static constexpr float CHECK_INTERVAL = 1;

    /// The transport; the network and packet managers of Core when none is given.
    explicit ServerManager(std::shared_ptr<ServerLink> a_link = nullptr);
    ~ServerManager() override;

    /// The pop-up used; Core's while unset.
    engine::Ref<PopUpPanel> popupPanel;

    // Raised as told by each entry; the match mode listens to the authentications.
    engine::Event<EServerType> OnServerConnectedAction;
    engine::Event<EServerType> OnServerDisconnectedAction;
    engine::Event<EServerType> OnServerAuthSuccessAction;
    engine::Event<EServerType> OnServerAuthFailedAction;

    /// The once-a-second check and the banner.
    void FixedManage();
    /// Want the server and connect it, asking the web API for the server token first when none is held.
    void RequestConnection(EServerType a_serverType);
    /// Stop wanting the server: its counters restart and its connection closes.
    void RequestDisconnection(EServerType a_serverType);
    void ApplicationPause(bool a_pause);
    /// The developer override of the home server's address; empty or port 0 uses the server token's.
    void SetHomeAddress(const std::string& a_address, uint16_t a_port);
    void SetGameAddress(const std::string& a_address, uint16_t a_port);
    /// For each wanted server without a connection record, RequestConnection.
    void CheckServerConnections();
    void RequestAuth(EServerType a_serverType);

    // The network manager's connection events and the authentication answers.
    void OnServerConnected(EServerType a_serverType);
    void OnServerDisconnected(EServerType a_serverType, uint32_t a_reason);
    void OnAuthSuccess(EServerType a_serverType);
    void OnAuthFailed(EServerType a_serverType, uint8_t a_reason);

    // The same, as the network manager reports them.
    void OnServerConnected(const std::shared_ptr<PeerStruct>& a_record) override;
    void OnServerDisconnected(const std::shared_ptr<PeerStruct>& a_record, uint32_t a_data) override;
    void OnAuthSuccess(const std::shared_ptr<PeerStruct>& a_record) override;
    void OnAuthFailed(const std::shared_ptr<PeerStruct>& a_record, uint8_t a_errorId) override;
    /// The session keys of the web API's server token, for each new connection record.
    std::optional<SessionKeys> CurrentSessionKeys() override;

    /// "ServerError", "AccountDoesntExist", or "Reason #n".
    static std::string AuthFailureText(uint8_t a_reason);

    bool shouldHomeBeConnected() const { return m_shouldHomeBeConnected; }
    bool shouldGameBeConnected() const { return m_shouldGameBeConnected; }
    uint8_t homeConnectionAttempt() const { return m_homeConnectionAttempt; }
    uint8_t homeAuthAttempt() const { return m_homeAuthAttempt; }
    uint8_t gameConnectionAttempt() const { return m_gameConnectionAttempt; }
    uint8_t gameAuthAttempt() const { return m_gameAuthAttempt; }
    float nextCheck() const { return m_nextCheck; }

private:
    ServerLink* Link() const;
    PopUpPanel* Popup() const;
    /// Back to the main menu, leaving the match screen when it is shown.
    static void LeaveMatch();
    /// Reports once per address that the home server cannot be reached over IPv6.
    bool RefuseIpv6(const std::string& a_address);

    std::shared_ptr<ServerLink> m_link;
    float m_nextCheck = 0;

    bool m_shouldHomeBeConnected = false;
    uint8_t m_homeConnectionAttempt = 0;
    uint8_t m_homeAuthAttempt = 0;
    std::string m_homeAdress;
    uint16_t m_homePort = 0;

    bool m_shouldGameBeConnected = false;
    uint8_t m_gameConnectionAttempt = 0;
    uint8_t m_gameAuthAttempt = 0;
    std::string m_gameAdress;
    uint16_t m_gamePort = 0;

    std::string m_refusedAddress;
};

} // namespace morvale
