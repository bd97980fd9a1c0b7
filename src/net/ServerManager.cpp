/*
 * Keeps the home and game connections in step with two wanted flags. FixedManage drives the work:
 * about once a second it calls RequestConnection for a wanted server without a live record, and
 * that call waits for a token, drops a record with an outdated address, starts an attempt or gives
 * up. Results come back through the listener callbacks: a new connection clears its connection
 * counter and goes on to RequestAuth, and an authentication success clears the authentication
 * counter. A lost connection keeps its wanted flag unless the match has reached its end screen, so
 * the periodic check picks it up again.
 */
#include "net/ServerManager.h"

#include "core/Core.h"
#include "core/log/Logger.h"
#include "core/modes/AbstractMode.h"
#include "core/modes/AbstractState.h"
#include "core/modes/ModeManager.h"
#include "core/overlays/PopUpPanel.h"
#include "engine/platform/Clock.h"
#include "match/PlayerManager.h"
#include "menus/login/LoginServices.h"
#include "net/ApiManager.h"
#include "net/NetworkManager.h"
#include "protocol/PacketManager.h"
#include "protocol/records/ClientMessages.h"

#include <fmt/format.h>

namespace morvale
{

namespace
{

const char* ServerName(EServerType a_serverType)
{
    return a_serverType == EServerType::Home ? "Home" : "Game";
}

// May return null, unlike Network() below; callers test it and treat a missing manager like a
// missing token.
ApiManager* Api()
{
    return Core::Instance().apiManager.get();
}

NetworkManager& Network()
{
    NetworkManager* network = Core::Instance().networkManager.get();
    if (!network)
        throw std::logic_error("No network manager");
    return *network;
}

} // namespace

// Copies the address and port out while the shared pointer keeps the peer record alive, so the
// result stays usable after the network manager drops it. A record can exist without a live peer,
// which is why presence and live are told apart.
std::optional<ServerLink::Record> NetworkServerLink::GetRecord(EServerType a_serverType) const
{
    const std::shared_ptr<PeerStruct> record = Network().GetPeerStruct(a_serverType);
    if (!record)
        return std::nullopt;
    return Record{record->adress(), record->port(), !record->IsNull()};
}

void NetworkServerLink::RequestConnection(EServerType a_serverType, const std::string& a_url, uint16_t a_port,
                                          uint32_t a_channelCount, uint32_t a_data, uint32_t a_timeToConnect)
{
    Network().RequestConnection(a_serverType, a_url, a_port, a_channelCount, a_data, a_timeToConnect);
}

void NetworkServerLink::RequestDisconnection(EServerType a_serverType, uint32_t a_data)
{
    Network().RequestDisconnection(a_serverType, a_data);
}

void NetworkServerLink::CloseAllConnection()
{
    Network().CloseAllConnection();
}

void NetworkServerLink::SendClientToServerInfo(EServerType a_serverType, const ClientToServerInfo& a_record,
                                               int32_t a_channel, EEnetPacketFlag a_flag)
{
    PacketManager* packets = Core::Instance().packetManager.get();
    if (!packets)
        throw std::logic_error("No packet manager");
    packets->SendClientToServerInfo(a_serverType, a_record, a_channel, a_flag);
}

// A null link is replaced here by the one over Core's managers, so m_link is set from construction
// on and Link() can be used without a null test.
ServerManager::ServerManager(std::shared_ptr<ServerLink> a_link)
    : m_link(a_link ? std::move(a_link) : std::make_shared<NetworkServerLink>())
{
}

ServerManager::~ServerManager() = default;

ServerLink* ServerManager::Link() const
{
    return m_link.get();
}

// Core's panel can be null too, so callers test the result before showing anything.
PopUpPanel* ServerManager::Popup() const
{
    if (PopUpPanel* own = popupPanel.Get())
        return own;
    return Core::Instance().popupPanel();
}

// The number is formatted as an integer although it is a byte: 7 gives "Reason #7".
std::string ServerManager::AuthFailureText(uint8_t a_reason)
{
    switch (a_reason)
    {
    case 0:
        return "ServerError";
    case 1:
        return "AccountDoesntExist";
    default:
        return fmt::format("Reason #{}", a_reason);
    }
}

void ServerManager::FixedManage()
{
    // Unscaled: a slowed or paused game must not slow the reconnection.
    m_nextCheck -= static_cast<float>(engine::Clock::FIXED_STEP);
    // The timer starts at 0, so the very first step takes it below zero and checks at once.
    // Setting it to 0 elsewhere has the same effect: the check runs on the next step instead of up
    // to a second later.
    if (m_nextCheck < 0)
    {
        m_nextCheck = CHECK_INTERVAL;
        // The interval was already restarted above, so a check that falls in a pause is skipped,
        // not queued; the next chance comes one interval later.
        if (!Core::Instance().paused())
        {
            for (const EServerType server : {EServerType::Home, EServerType::Game})
            {
                const bool wanted = server == EServerType::Home ? m_shouldHomeBeConnected : m_shouldGameBeConnected;
                if (!wanted)
                    continue;
                const std::optional<ServerLink::Record> record = Link()->GetRecord(server);
                // A record without a live peer also leads here, but RequestConnection starts
                // nothing while a record exists; it only compares the address. A new attempt
                // therefore waits until the record is gone.
                if (!record || !record->live)
                    RequestConnection(server);
            }
        }
    }
    // A counter of 1 is just an attempt under way; the banner needs a second one without success
    // in between. It is passed on every step, true or false, so it goes away by itself once the
    // counters fall back.
    const bool trouble =
        m_homeConnectionAttempt > 1 || m_homeAuthAttempt > 1 || m_gameConnectionAttempt > 1 || m_gameAuthAttempt > 1;
    if (PopUpPanel* popup = Popup())
        popup->DisplayNetworkError(trouble);
}

bool ServerManager::RefuseIpv6(const std::string& a_address)
{
    // The transport speaks IPv4 only; trying would only fail five times and blame the network.
    if (a_address.find(':') == std::string::npos)
        return false;
    // The check comes back every second, so only a change of address is reported. The result is
    // still true each time, which keeps the caller from connecting.
    if (m_refusedAddress != a_address)
    {
        m_refusedAddress = a_address;
        Logger::LogError(fmt::format("Home server address {} is IPv6, which this client cannot reach", a_address),
                         "ServerManager", "ff0000ff");
        if (PopUpPanel* popup = Popup())
            popup->DisplayPopUp("Network error", "The server's address is IPv6, which this client cannot reach !", 700,
                                400);
    }
    return true;
}

// Safe to call repeatedly: it sets the wanted flag on every path and starts at most one attempt
// per call. Whatever it cannot do now is left to a later check, which calls it again.
void ServerManager::RequestConnection(EServerType a_serverType)
{
    ApiManager* api = Api();
    // Without a token only the wish is recorded. The periodic check then returns here and asks for
    // the token again until one is held.
    if (!api || !api->tokenServer)
    {
        if (api)
            api->RequestTokenServer();
        (a_serverType == EServerType::Home ? m_shouldHomeBeConnected : m_shouldGameBeConnected) = true;
        return;
    }
    ServerLink* link = Link();

    if (a_serverType == EServerType::Game)
    {
        m_shouldGameBeConnected = true;
        // The match address may not be known yet. The wish is kept, so connecting starts at the
        // first check after SetGameAddress has supplied both values.
        if (m_gameAdress.empty() || m_gamePort == 0)
            return;
        if (const std::optional<ServerLink::Record> record = link->GetRecord(EServerType::Game))
        {
            // An outdated record is only asked to close here. The new address is tried by a later
            // call that finds no record, with its counter starting from 0.
            if (record->address != m_gameAdress || record->port != m_gamePort)
            {
                link->RequestDisconnection(EServerType::Game, CONNECTION_DATA);
                m_gameConnectionAttempt = 0;
            }
            return;
        }
        // The counter rises with each request and returns to 0 on a connection. With a limit of 5,
        // calls that find 0 to 4 start an attempt, and the sixth finds 5 and gives up.
        if (m_gameConnectionAttempt < GAME_MAX_CONNECTION_ATTEMPT)
        {
            link->RequestConnection(EServerType::Game, m_gameAdress, m_gamePort, CHANNEL_COUNT, CONNECTION_DATA,
                                    TIME_TO_CONNECT);
            ++m_gameConnectionAttempt;
            return;
        }
        LeaveMatch();
        m_gameConnectionAttempt = 0;
        if (PopUpPanel* popup = Popup())
            popup->DisplayPopUp("Network Error", "Can't connect to Game server, please try again !", 700, 400);
        Logger::LogError("(GAME_MAX_CONNECTION_ATTEMPT) - Can't connect to Game server, please check your connection !",
                         "ServerManager", "ff0000ff");
        return;
    }

    m_shouldHomeBeConnected = true;
    // The override counts only when complete: an address with port 0 falls back to both of the
    // token's values, never to a mix.
    const bool overridden = !m_homeAdress.empty() && m_homePort != 0;
    const std::string address = overridden ? m_homeAdress : api->tokenServer->serverAdress;
    const uint16_t port = overridden ? m_homePort : api->tokenServer->serverPort;
    if (const std::optional<ServerLink::Record> record = link->GetRecord(EServerType::Home))
    {
        if (record->address != address || record->port != port)
        {
            link->RequestDisconnection(EServerType::Home, CONNECTION_DATA);
            m_homeConnectionAttempt = 0;
        }
        return;
    }
    // Tested before the counter is touched, so a refused address uses up no attempts and does not
    // lead to the give-up pop-up below.
    if (RefuseIpv6(address))
        return;
    if (m_homeConnectionAttempt < HOME_MAX_CONNECTION_ATTEMPT)
    {
        link->RequestConnection(EServerType::Home, address, port, CHANNEL_COUNT, CONNECTION_DATA, TIME_TO_CONNECT);
        ++m_homeConnectionAttempt;
        return;
    }
    // Cleared before the pop-up is shown, so that a retry from its response has five fresh
    // attempts.
    m_homeConnectionAttempt = 0;
    if (PopUpPanel* popup = Popup())
    {
        // The handler is set before the pop-up is displayed, and it retries whatever the response
        // is.
        popup->OnPopupResponse = [this](PopUpPanel::EResponse) { RequestConnection(EServerType::Home); };
        popup->DisplayPopUp("Network error", "Please verify your network connection and try again !", 700, 400);
    }
    Logger::LogError("(HOME_MAX_CONNECTION_ATTEMPT) - Can't connect to Home server, please check your connection !",
                     "ServerManager", "ff0000ff");
}

// Clearing the flag comes before closing the connection; with it still set, the periodic check
// would connect the server again. Code that wants a reconnection calls the link's
// RequestDisconnection directly instead.
void ServerManager::RequestDisconnection(EServerType a_serverType)
{
    if (a_serverType == EServerType::Home)
    {
        m_shouldHomeBeConnected = false;
        m_homeConnectionAttempt = 0;
        m_homeAuthAttempt = 0;
    }
    else
    {
        m_shouldGameBeConnected = false;
        m_gameConnectionAttempt = 0;
        m_gameAuthAttempt = 0;
    }
    Link()->RequestDisconnection(a_serverType, CONNECTION_DATA);
}

// The wanted flags survive the pause. Closing drops the connections, and on resume the zeroed
// timer lets the next step reconnect whatever is still wanted.
void ServerManager::ApplicationPause(bool a_pause)
{
    if (a_pause)
        Link()->CloseAllConnection();
    else
        m_nextCheck = 0;
}

// Only stores the values. A live connection to the previous address stays until RequestConnection
// is called for the home server, because the periodic check passes over live records.
void ServerManager::SetHomeAddress(const std::string& a_address, uint16_t a_port)
{
    m_homeAdress = a_address;
    m_homePort = a_port;
}

void ServerManager::SetGameAddress(const std::string& a_address, uint16_t a_port)
{
    m_gameAdress = a_address;
    m_gamePort = a_port;
}

// Works at once, without the timer or the pause test of FixedManage, and leaves a record without a
// live peer alone.
void ServerManager::CheckServerConnections()
{
    for (const EServerType server : {EServerType::Home, EServerType::Game})
    {
        const bool wanted = server == EServerType::Home ? m_shouldHomeBeConnected : m_shouldGameBeConnected;
        if (wanted && !Link()->GetRecord(server))
            RequestConnection(server);
    }
}

void ServerManager::LeaveMatch()
{
    ModeManager* modes = Core::Instance().modeManager.get();
    if (!modes)
        return;
    AbstractMode* mode = modes->CurrentMode();
    if (mode && mode->ModeName() == "GameMode")
    {
        // Set before ChangeMode, so the target state is already in place when the mode changes.
        modes->targetStateOnModeChange = "MainMenuTabState";
        modes->ChangeMode("StartMode");
    }
    else if (mode)
        mode->ChangeState("MainMenuTabState");
}

// Sends one authentication message per call and counts it; the counter spans reconnections, since
// only a success or RequestDisconnection clears it.
void ServerManager::RequestAuth(EServerType a_serverType)
{
    ApiManager* api = Api();
    const TokenServer* token = api && api->tokenServer && api->tokenServer->IsValid() ? &*api->tokenServer : nullptr;
    ServerLink* link = Link();
    if (!token)
    {
        // Goes to the link, not to this class's RequestDisconnection, so the server stays wanted
        // and a later check connects it again.
        link->RequestDisconnection(a_serverType, CONNECTION_DATA);
        return;
    }

    if (a_serverType == EServerType::Game)
    {
        if (m_gameAuthAttempt < GAME_MAX_AUTH_ATTEMPT)
        {
            cts_AuthWithSession auth;
            // Without a player manager the message still goes out, with playerSession left at its
            // default.
            if (const PlayerManager* player = Core::Instance().playerManager.get())
                auth.playerSession = player->matchSessionToken;
            auth.expireTimestamp = token->expirationTimestamp;
            auth.nonce = token->nonce;
            auth.tokenPrivateData = token->ptData;
            link->SendClientToServerInfo(EServerType::Game, auth, 0, EEnetPacketFlag::Reliable);
            ++m_gameAuthAttempt;
        }
        else
        {
            // Five messages went out on earlier connections and none succeeded: the match is given up only now, so
            // that the fifth one had its chance.
            Logger::LogError("(GAME_MAX_AUTH_ATTEMPT) - Can't auth to Game server", "ServerManager", "ff0000ff");
            LeaveMatch();
        }
        return;
    }

    if (m_homeAuthAttempt < HOME_MAX_AUTH_ATTEMPT)
    {
        cts_AuthWithConnectToken auth;
        auth.expireTimestamp = token->expirationTimestamp;
        auth.nonce = token->nonce;
        auth.tokenPrivateData = token->ptData;
        link->SendClientToServerInfo(EServerType::Home, auth, 0, EEnetPacketFlag::Reliable);
        ++m_homeAuthAttempt;
    }
    else
        Logger::LogError("(HOME_MAX_AUTH_ATTEMPT) - Can't auth to Home server", "ServerManager", "ff0000ff");
}

// Listeners are told before the authentication message is sent, so they must not assume an
// authenticated session yet.
void ServerManager::OnServerConnected(EServerType a_serverType)
{
    (a_serverType == EServerType::Home ? m_homeConnectionAttempt : m_gameConnectionAttempt) = 0;
    OnServerConnectedAction.Raise(a_serverType);
    Logger::Log(fmt::format("{}.RequestAuth();", ServerName(a_serverType)), "net", "008000ff");
    RequestAuth(a_serverType);
}

void ServerManager::OnServerDisconnected(EServerType a_serverType, uint32_t)
{
    if (a_serverType == EServerType::Game)
    {
        const ModeManager* modes = Core::Instance().modeManager.get();
        const AbstractState* state = modes ? modes->CurrentState() : nullptr;
        // At the end screen the game server's disconnection is expected. Clearing the flag here
        // stops the check from reconnecting to a finished match; in other states the flag stays
        // and the connection is retried.
        if (state && state->StateName() == "EndGameState")
        {
            m_shouldGameBeConnected = false;
            m_gameConnectionAttempt = 0;
            m_gameAuthAttempt = 0;
        }
    }
    OnServerDisconnectedAction.Raise(a_serverType);
}

void ServerManager::OnAuthSuccess(EServerType a_serverType)
{
    (a_serverType == EServerType::Home ? m_homeAuthAttempt : m_gameAuthAttempt) = 0;
    OnServerAuthSuccessAction.Raise(a_serverType);
    if (LoginServices* login = LoginServices::Installed())
        login->OnServerAuthSuccessAction.Raise(a_serverType);
    // Brings the next check forward, so another wanted server need not wait out the interval.
    m_nextCheck = 0;
}

void ServerManager::OnServerConnected(const std::shared_ptr<PeerStruct>& a_record)
{
    OnServerConnected(a_record->serverType());
}

void ServerManager::OnServerDisconnected(const std::shared_ptr<PeerStruct>& a_record, uint32_t a_data)
{
    OnServerDisconnected(a_record->serverType(), a_data);
}

void ServerManager::OnAuthSuccess(const std::shared_ptr<PeerStruct>& a_record)
{
    OnAuthSuccess(a_record->serverType());
}

void ServerManager::OnAuthFailed(const std::shared_ptr<PeerStruct>& a_record, uint8_t a_errorId)
{
    OnAuthFailed(a_record->serverType(), a_errorId);
}

// An invalid token gives none, just like a missing one. std::copy does not check the destination,
// so the token's keys must not be longer than the arrays in SessionKeys.
std::optional<SessionKeys> ServerManager::CurrentSessionKeys()
{
    const ApiManager* api = Api();
    if (!api || !api->tokenServer || !api->tokenServer->IsValid())
        return std::nullopt;
    SessionKeys keys;
    std::copy(api->tokenServer->ctsKey.begin(), api->tokenServer->ctsKey.end(), keys.ctsKey.begin());
    std::copy(api->tokenServer->stcKey.begin(), api->tokenServer->stcKey.end(), keys.stcKey.begin());
    return keys;
}

// Reports the failure only: the counter was already raised when the message was sent, and neither
// the connection nor the wanted flag changes here.
void ServerManager::OnAuthFailed(EServerType a_serverType, uint8_t a_reason)
{
    Logger::LogError(fmt::format("Auth failed on {} server: {}", ServerName(a_serverType), AuthFailureText(a_reason)),
                     "ServerManager", "ff0000ff");
    OnServerAuthFailedAction.Raise(a_serverType);
}

} // namespace morvale
