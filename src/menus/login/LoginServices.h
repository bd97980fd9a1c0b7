#pragma once

#include "engine/scene/Event.h"
#include "protocol/records/enums/TransportEnums.h"

#include <cstdint>
#include <string>
#include <vector>

namespace morvale
{

/// What the login and the screens that stay with it ask of the session layer: the account, the web API, the
/// home-server supervisor and the connection records. The session layer installs one at start-up, made over its
/// managers; the screens reach it only here, so that they stay below it.
class LoginServices
{
public:
    /// One live connection record as the version note lists it.
    struct Connection
    {
        EServerType type = EServerType::Home;
        std::string address;
        uint16_t port = 0;
    };

    virtual ~LoginServices() = default;

    /// Whether an account guid is stored.
    virtual bool HasAccount() const = 0;
    /// Starts the web API's account creation; on success the session layer stores the account and connects the home
    /// server itself, on failure it fires "OnAccountCreationFailed" with the answer's body as text.
    virtual void CreateAccount() = 0;
    /// Wants the home server: a server token first when none is valid, then the connection and authentication.
    virtual void ConnectHome() = 0;
    virtual void CloseAllConnections() = 0;
    /// The base address of every later web API request.
    virtual void SetApiAddress(const std::string& a_address) = 0;
    /// From now on in place of the address and port carried by the server token.
    virtual void SetHomeAddress(const std::string& a_address, uint16_t a_port) = 0;
    /// The guid of the current match, empty outside matches.
    virtual std::string MatchGuid() const = 0;
    /// Sends the report; the web API client shows the outcome and offers a retry.
    virtual void SendBugReport(const std::string& a_matchGuid, const std::string& a_description) = 0;
    /// A snapshot of the connection records, in the network manager's order.
    virtual std::vector<Connection> Connections() const = 0;

    /// Raised with the server that has just authenticated.
    engine::Event<EServerType> OnServerAuthSuccessAction;

    /// The services in use, owned by the caller; null until installed.
    static void Install(LoginServices* a_services) { s_installed = a_services; }
    static LoginServices* Installed() { return s_installed; }

private:
    static inline LoginServices* s_installed = nullptr;
};

} // namespace morvale
