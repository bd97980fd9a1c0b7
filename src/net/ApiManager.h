#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "net/ApiTokens.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Component;
}

namespace morvale
{

class LoginServices;
class PopUpPanel;

/// The client of the web API: creates the account, gets the login token with the stored credentials and then the
/// server token that opens both server connections, fetches the card catalogue, changes the nickname and avatar,
/// and sends bug reports. Each request is a routine on the root, so everything here runs on the main thread; at most
/// one request of each type is in flight. Answer bodies carry the password and the tokens, so none is ever logged.
class ApiManager
{
public:
    enum class EApiRequest : int32_t
    {
        CreateUser = 0,
        RetrieveTokenJWT = 1,
        RetrieveServerToken = 2,
        NicknameUpdate = 3,
        RetrieveCardData = 4,
        SendBugReport = 5,
        AvatarUpdate = 6,
    };

    enum class ESendMethod : int32_t
    {
        None = 0,
        POST = 1,
        PUT = 2,
        GET = 3,
    };

    struct ApiParameter
    {
        std::string key;
        std::string value;
    };

    using TokenJWT = morvale::TokenJWT;
    using TokenServer = morvale::TokenServer;
    /// A request's parameters by key, as its answer handler receives them.
    using Parameters = std::map<std::string, std::string>;

    /// A finished request as the answer handlers read it.
    struct Answer
    {
        /// 0 when no response came.
        long responseCode = 0;
        /// No response at all: refused, unreachable, timed out.
        bool networkError = false;
        std::string error;
        std::string body;
    };

    struct CreateUser_ResponseJson
    {
        std::string guid;
        std::string password;
    };

    struct RetrieveCardData_ResponseJson
    {
        struct Card
        {
            struct Variant
            {
                std::string name;
                std::string label;
                std::string description;
                uint8_t incomeCost = 0;
                uint8_t rarity = 0;
                uint8_t archetype = 0;
                uint32_t cooldown = 0;
                std::string ghostVisual;
                int32_t ghostCount = 0;
                float ghostRadius = 0;
                int32_t healthPoints = 0;
                int32_t damage = 0;
                float movementSpeed = 0;
                float reactionRange = 0;

                bool IsUnit() const
                {
                    return healthPoints != 0 || damage != 0 || movementSpeed != 0 || reactionRange != 0;
                }
            };

            std::string name;
            std::string label;
            std::string description;
            std::vector<Variant> variants;
        };

        std::vector<Card> cards;
    };

    static constexpr int TOKEN_JWT_MAX_RETRIEVE_ATTEMPT = 5;
    static constexpr int TOKEN_SERVER_MAX_RETRIEVE_ATTEMPT = 5;

    /// Base address of the web API, https and without a trailing slash; Init takes it from the configuration or the
    /// command line, and the login screen's server picker may replace it.
    std::string apiAddress;
    std::optional<TokenJWT> tokenJWT;
    std::optional<TokenServer> tokenServer;

    /// Where the request routines run, and the pop-up used; Core's root and pop-up while unset.
    engine::Ref<engine::Component> routineHost;
    engine::Ref<PopUpPanel> popupPanel;

    ApiManager();
    ~ApiManager();

    /// Reads the API version and the base address; once at start-up.
    void Init();

    /// Starts one request; dropped with an error log while one of the same type runs, and refused with an error log
    /// when it needs the login token and none is held.
    void RequestAPI(EApiRequest a_requestType, std::vector<ApiParameter> a_param = {});
    bool IsRequestRunning(EApiRequest a_requestType) const;

    /// The token chain: login token, then server token. Each clears what it replaces, sends one request at a time and
    /// after five failed requests shows the network pop-up, whose answer starts the chain again.
    void RequestTokenJWT();
    void RequestTokenServer();

    /// The three parts of a JWT with its payload decoded; none, logged, for anything else. Neither signature nor
    /// times are checked.
    static std::optional<TokenJWT> ParseJWT(std::string_view a_token);
    /// URL-safe base64, padded as needed, to UTF-8 text; empty, logged, on failure.
    static std::string Base64urlDecode(std::string_view a_text);
    /// Standard base64 to UTF-8 text; empty, logged, on failure.
    static std::string Base64Decode(std::string_view a_text);
    /// Replaces tokenServer with the token read from the base64 text; false, logged, leaving none, on failure.
    bool ParseTokenServer(std::string_view a_text);

    /// "key=value" pairs joined with "&", every key and value percent-encoded: the PUT body and the GET query.
    static std::string EncodeParameters(const std::vector<ApiParameter>& a_param);
    static std::string PercentEncode(std::string_view a_text);
    /// apiAddress + "/" + the request's path with the API version in place.
    std::string RequestAddress(EApiRequest a_requestType) const;
    static const char* RequestName(EApiRequest a_requestType);

    int tokenJWTRequestAttempt() const { return m_tokenJWTRequestAttempt; }
    int tokenServerRequestAttempt() const { return m_tokenServerRequestAttempt; }
    bool waitingForTokenJWT() const { return m_waitingForTokenJWT; }
    bool waitingForTokenServer() const { return m_waitingForTokenServer; }

    // The answer handlers, one per request type.
    void CreateUser_Callback(const Answer& a_answer, const Parameters& a_param);
    void RetrieveTokenJWT_Callback(const Answer& a_answer, const Parameters& a_param);
    void RetrieveServerToken_Callback(const Answer& a_answer, const Parameters& a_param);
    void NicknameUpdate_Callback(const Answer& a_answer, const Parameters& a_param);
    void RetrieveCardData_Callback(const Answer& a_answer, const Parameters& a_param);
    void SendBugReport_Callback(const Answer& a_answer, const Parameters& a_param);
    void PortraitUpdate_Callback(const Answer& a_answer, const Parameters& a_param);

    /// The catalogue answer mapped field by field; none when the body is not the expected JSON or a value does not
    /// fit its field.
    static std::optional<RetrieveCardData_ResponseJson> MapCardData(std::string_view a_body);
    /// Replaces the card manager's catalogue; an answer without cards changes nothing. At most 256 cards and 256
    /// variants a card are taken, since their ids are one byte.
    static void FillCatalogue(const RetrieveCardData_ResponseJson& a_answer);

private:
    engine::Routine RequestRoutine(EApiRequest a_requestType, std::vector<ApiParameter> a_param);
    void Dispatch(EApiRequest a_requestType, const Answer& a_answer, const Parameters& a_param);
    PopUpPanel* Popup() const;
    /// Shows the network pop-up, whose answer, whatever it is, restarts the chain from the login token.
    void ShowTokenPopup();
    static void LogFailure(const Answer& a_answer);

    /// What the login screens ask of the account, the web API and the servers; installed while this client lives.
    std::unique_ptr<LoginServices> m_loginServices;
    std::map<EApiRequest, std::shared_ptr<engine::Routine::State>> m_coroutines;
    uint32_t m_apiVersion = 0;
    bool m_waitingForTokenJWT = false;
    int m_tokenJWTRequestAttempt = 0;
    bool m_waitingForTokenServer = false;
    int m_tokenServerRequestAttempt = 0;
};

} // namespace morvale
