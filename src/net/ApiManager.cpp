/*
 * Turns web API requests into HTTP calls and their answers into changes to the account, the
 * tokens, the card catalogue and the pop-ups. RequestAPI starts a routine that builds the call
 * from the RouteOf table, waits for the response, packs it into an Answer and passes it through
 * Dispatch to the handler for that type. The token requests form a chain: a good login token
 * answer asks for the server token and the catalogue, and the attempt counters and waiting flags
 * keep that chain from overlapping or retrying forever. Init has to run before the first request,
 * since the address and version that go into each URL are set there. A small adapter class gives
 * the login screens the same operations through LoginServices.
 */
#include "net/ApiManager.h"

#include "core/Config.h"
#include "core/Core.h"
#include "core/Root.h"
#include "core/events/EventManager.h"
#include "core/log/Logger.h"
#include "core/modes/AbstractMode.h"
#include "core/modes/AbstractState.h"
#include "core/modes/ModeManager.h"
#include "core/overlays/PopUpPanel.h"
#include "engine/scene/Component.h"
#include "engine/services/Http.h"
#include "engine/services/SecretStore.h"
#include "match/Card.h"
#include "match/CardManager.h"
#include "match/PlayerManager.h"
#include "menus/login/LoginServices.h"
#include "net/JsonFields.h"
#include "net/NetworkManager.h"
#include "net/ServerManager.h"

#include <fmt/format.h>

namespace morvale
{

namespace
{

constexpr long HTTP_OK = 200;
constexpr long HTTP_NO_CONTENT = 204;
constexpr long HTTP_BAD_REQUEST = 400;
constexpr long HTTP_FORBIDDEN = 403;
constexpr long HTTP_NOT_FOUND = 404;

constexpr const char* NETWORK_TITLE = "Network error";
constexpr const char* NETWORK_TEXT = "Please verify your network connection and try again !";
constexpr int NETWORK_WIDTH = 700;
constexpr int NETWORK_HEIGHT = 400;

// Everything about a request type that is fixed in advance. The path holds one {} for the API
// version, and bearer says whether the login token goes along in the Authorization header.
struct RequestRoute
{
    ApiManager::ESendMethod method;
    const char* path;
    bool bearer;
};

// A new request type needs a case here, in RequestName and in Dispatch. With API version 2,
// NicknameUpdate becomes a PUT to "v2/user/nickname".
RequestRoute RouteOf(ApiManager::EApiRequest a_type)
{
    using E = ApiManager::EApiRequest;
    using M = ApiManager::ESendMethod;
    switch (a_type)
    {
    // Creating an account and logging in are the two requests without a bearer token, because they
    // run before any login token exists.
    case E::CreateUser:
        return {M::POST, "v{}/user/create", false};
    case E::RetrieveTokenJWT:
        return {M::POST, "v{}/user/connect", false};
    case E::RetrieveServerToken:
        return {M::POST, "v{}/connect", true};
    case E::NicknameUpdate:
        return {M::PUT, "v{}/user/nickname", true};
    case E::RetrieveCardData:
        return {M::GET, "v{}/gamedata/cards", true};
    case E::SendBugReport:
        return {M::POST, "v{}/bugs", true};
    case E::AvatarUpdate:
        return {M::PUT, "v{}/user/avatar", true};
    }
    // Reached only by a value outside the enumeration, such as an integer cast to EApiRequest.
    throw std::invalid_argument("unknown web API request " + std::to_string(static_cast<int>(a_type)));
}

// Cuts blanks and line ends from both ends and leaves inner ones alone. For "  ab\n" the first
// kept index is 2 and the last is 3, so the length is 3 - 2 + 1 = 2. Text made only of blanks
// gives an empty string, and that case must return early because npos is no usable start index.
std::string Trimmed(std::string_view a_text)
{
    constexpr std::string_view SPACE = " \t\r\n";
    const size_t first = a_text.find_first_not_of(SPACE);
    if (first == std::string_view::npos)
        return {};
    return std::string(a_text.substr(first, a_text.find_last_not_of(SPACE) - first + 1));
}

// A missing key gives an empty string, so a handler cannot tell it from a parameter sent empty.
std::string ParamOf(const ApiManager::Parameters& a_param, const char* a_key)
{
    const auto found = a_param.find(a_key);
    return found == a_param.end() ? std::string() : found->second;
}

// May be null, so callers test the result before using it.
PlayerManager* Player()
{
    return Core::Instance().playerManager.get();
}

ServerManager* Servers()
{
    return Core::Instance().serverManager.get();
}

// Both token handlers end with this call, whether the token arrived or not, so the server manager
// gets to look at its connections after each outcome.
void CheckServerConnections()
{
    if (ServerManager* servers = Servers())
        servers->CheckServerConnections();
}

/// The login screens' view of the session: the account, the web API client, the supervisor and the records.
class AccountLoginServices final : public LoginServices
{
public:
    // Only the reference is stored here. That matters because the object is built while the
    // ApiManager constructor is still initialising its members.
    explicit AccountLoginServices(ApiManager& a_api) : m_api(a_api) {}

    // Judged by the guid alone; a stored password without a guid does not count as an account.
    bool HasAccount() const override
    {
        const PlayerManager* player = Player();
        return player && !player->playerGuid().empty();
    }
    void CreateAccount() override { m_api.RequestAPI(ApiManager::EApiRequest::CreateUser); }
    void ConnectHome() override
    {
        if (ServerManager* servers = Servers())
            servers->RequestConnection(EServerType::Home);
    }
    void CloseAllConnections() override
    {
        if (NetworkManager* network = Core::Instance().networkManager.get())
            network->CloseAllConnection();
    }
    // Takes effect from the next request on, since RequestAddress reads apiAddress each time. A
    // request already sent keeps its old address.
    void SetApiAddress(const std::string& a_address) override { m_api.apiAddress = a_address; }
    void SetHomeAddress(const std::string& a_address, uint16_t a_port) override
    {
        if (ServerManager* servers = Servers())
            servers->SetHomeAddress(a_address, a_port);
    }
    std::string MatchGuid() const override
    {
        const PlayerManager* player = Player();
        return player ? player->matchGuid : std::string();
    }
    void SendBugReport(const std::string& a_matchGuid, const std::string& a_description) override
    {
        m_api.RequestAPI(ApiManager::EApiRequest::SendBugReport,
                         {{"matchGuid", a_matchGuid}, {"description", a_description}});
    }
    // Builds a new list from the peer records at the moment of the call, so the result does not
    // follow later changes. Without a network manager the list is empty.
    std::vector<Connection> Connections() const override
    {
        std::vector<Connection> connections;
        if (const NetworkManager* network = Core::Instance().networkManager.get())
            for (const std::shared_ptr<PeerStruct>& record : network->GetAllPeerStruct())
                connections.push_back({record->serverType(), record->adress(), record->port()});
        return connections;
    }

private:
    ApiManager& m_api;
};

} // namespace

ApiManager::ApiManager() : m_loginServices(std::make_unique<AccountLoginServices>(*this))
{
    // Services installed before, by a tool or a test, stay in place.
    if (!LoginServices::Installed())
        LoginServices::Install(m_loginServices.get());
}

// The services are withdrawn only if they are still this object's own, so another installed set is
// left alone. It happens in the destructor body, before m_loginServices is destroyed, so that no
// pointer to a dead object stays installed.
ApiManager::~ApiManager()
{
    if (LoginServices::Installed() == m_loginServices.get())
        LoginServices::Install(nullptr);
}

// An address set before this call is kept; the one from Core only fills an empty one. Without a
// configuration the version is 0 and paths start with "v0/".
void ApiManager::Init()
{
    const Config* configuration = Core::Instance().config();
    m_apiVersion = configuration ? configuration->apiVersion : 0;
    if (apiAddress.empty())
        apiAddress = Core::Instance().ApiBaseUrl();
}

const char* ApiManager::RequestName(EApiRequest a_requestType)
{
    switch (a_requestType)
    {
    case EApiRequest::CreateUser:
        return "CreateUser";
    case EApiRequest::RetrieveTokenJWT:
        return "RetrieveTokenJWT";
    case EApiRequest::RetrieveServerToken:
        return "RetrieveServerToken";
    case EApiRequest::NicknameUpdate:
        return "NicknameUpdate";
    case EApiRequest::RetrieveCardData:
        return "RetrieveCardData";
    case EApiRequest::SendBugReport:
        return "SendBugReport";
    case EApiRequest::AvatarUpdate:
        return "AvatarUpdate";
    }
    return "Unknown";
}

std::string ApiManager::RequestAddress(EApiRequest a_requestType) const
{
    return apiAddress + "/" + fmt::format(fmt::runtime(RouteOf(a_requestType).path), m_apiVersion);
}

// Keeps letters, digits and - _ . ~ and writes every other byte as % and two hex digits. It works
// on bytes, not characters: a space becomes %20, and a two-byte UTF-8 letter such as C3 A9 becomes
// %C3%A9.
std::string ApiManager::PercentEncode(std::string_view a_text)
{
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(a_text.size());
    for (const char character : a_text)
    {
        // The unsigned value is needed twice: std::isalnum is undefined for negative arguments
        // other than EOF, and a negative char would give a negative index into HEX below.
        const auto byte = static_cast<unsigned char>(character);
        if (std::isalnum(byte) || byte == '-' || byte == '_' || byte == '.' || byte == '~')
            encoded += character;
        else
        {
            encoded += '%';
            encoded += HEX[byte >> 4];
            encoded += HEX[byte & 0xF];
        }
    }
    return encoded;
}

// Keys and values are encoded before joining, so a & or = inside a value cannot be taken for a
// separator: nickname with the value "A&B" gives "nickname=A%26B". Order and duplicate keys are
// kept as given.
std::string ApiManager::EncodeParameters(const std::vector<ApiParameter>& a_param)
{
    std::string joined;
    for (const ApiParameter& parameter : a_param)
    {
        // Every pair adds at least its "=", so the text is empty only before the first pair, even
        // when a key and its value are both empty.
        if (!joined.empty())
            joined += '&';
        joined += PercentEncode(parameter.key) + "=" + PercentEncode(parameter.value);
    }
    return joined;
}

// An entry in the map is not enough: its state must also exist and not be done.
bool ApiManager::IsRequestRunning(EApiRequest a_requestType) const
{
    const auto found = m_coroutines.find(a_requestType);
    return found != m_coroutines.end() && found->second && !found->second->done;
}

void ApiManager::RequestAPI(EApiRequest a_requestType, std::vector<ApiParameter> a_param)
{
    if (IsRequestRunning(a_requestType))
    {
        Logger::LogError(fmt::format("Can't send request \"{}\" twice at the same time", RequestName(a_requestType)),
                         "General", "ff0000ff");
        return;
    }
    // What is left under this type at this point is a null or finished state, so it can go before
    // a new routine is recorded.
    m_coroutines.erase(a_requestType);

    engine::Component* host = routineHost.Get();
    if (!host)
        host = Core::Instance().GetRoot();
    // Without a host nothing is sent and no answer handler will run. The token functions notice
    // this by asking IsRequestRunning afterwards.
    if (!host)
    {
        Logger::LogError(fmt::format("No root to run request \"{}\"", RequestName(a_requestType)), "General",
                         "ff0000ff");
        return;
    }
    engine::Routine routine = RequestRoutine(a_requestType, std::move(a_param));
    // The state has to be taken before the routine is moved into StartRoutine; it is the only
    // handle kept for telling later whether the request still runs.
    std::shared_ptr<engine::Routine::State> state = routine.GetState();
    host->StartRoutine(std::move(routine));
    // A request refused before its first wait has already ended; it is not recorded as running.
    if (state && !state->done)
        m_coroutines[a_requestType] = std::move(state);
}

// The parameters are taken by value so that the coroutine frame owns them across the wait; a
// reference would dangle once RequestAPI has returned. The routine also uses this after the wait,
// so the ApiManager must still exist when the response comes.
engine::Routine ApiManager::RequestRoutine(EApiRequest a_requestType, std::vector<ApiParameter> a_param)
{
    const RequestRoute route = RouteOf(a_requestType);
    // A copy for the answer handler, made first because the POST branch moves the strings out of
    // a_param. emplace keeps the first value of a repeated key, while the request itself carries
    // every pair.
    Parameters initial;
    for (const ApiParameter& parameter : a_param)
        initial.emplace(parameter.key, parameter.value);

    // Ends before the first wait, so RequestAPI finds the state already done and does not record
    // it. There is no suspension between this test and the use of tokenJWT for the header, so the
    // token cannot disappear in between.
    if (route.bearer && !tokenJWT)
    {
        Logger::LogError(
            fmt::format("Request \"{}\" needs a login token, and none is held", RequestName(a_requestType)), "General",
            "ff0000ff");
        co_return;
    }

    engine::HttpRequestOptions options;
    options.url = RequestAddress(a_requestType);
    switch (route.method)
    {
    case ESendMethod::POST:
        options.method = engine::EHttpMethod::Post;
        for (ApiParameter& parameter : a_param)
            options.formFields.emplace_back(std::move(parameter.key), std::move(parameter.value));
        break;
    case ESendMethod::PUT:
        // The body is the key=value text, each side percent-encoded, joined with "&".
        options.method = engine::EHttpMethod::Put;
        options.body = EncodeParameters(a_param);
        options.contentType = "application/x-www-form-urlencoded";
        break;
    case ESendMethod::GET:
    // No route uses None; it would be sent as a GET.
    case ESendMethod::None:
        options.method = engine::EHttpMethod::Get;
        options.url += "?" + EncodeParameters(a_param);
        break;
    }
    if (route.bearer)
        options.headers.emplace_back("Authorization", "Bearer " + tokenJWT->fullTokenData);

    std::shared_ptr<engine::HttpRequest> request = engine::Http::Get().Send(std::move(options));
    co_await engine::Wait(request);

    // The entry goes before the handler runs, because this routine is not done until the handler
    // returns. Otherwise a handler that sends the same type again would be turned away as a
    // duplicate.
    m_coroutines.erase(a_requestType);
    Logger::Log(fmt::format("{} {}", RequestName(a_requestType), request->ResponseCode()), "General", "008000ff");
    Answer answer;
    answer.responseCode = request->ResponseCode();
    // Response code 0 stands for no response at all. Any real HTTP status, 500 included, is an
    // answer and leaves this false.
    answer.networkError = request->ResponseCode() == 0;
    answer.error = request->Error();
    answer.body = request->ResponseText();
    // The answer now holds its own copies, so this reference to the request is let go before the
    // handler, which may start further requests.
    request.reset();
    Dispatch(a_requestType, answer, initial);
}

// Runs inside the request's routine, after its entry has left m_coroutines. AvatarUpdate is the
// one type whose handler has a different name, PortraitUpdate_Callback.
void ApiManager::Dispatch(EApiRequest a_requestType, const Answer& a_answer, const Parameters& a_param)
{
    switch (a_requestType)
    {
    case EApiRequest::CreateUser:
        return CreateUser_Callback(a_answer, a_param);
    case EApiRequest::RetrieveTokenJWT:
        return RetrieveTokenJWT_Callback(a_answer, a_param);
    case EApiRequest::RetrieveServerToken:
        return RetrieveServerToken_Callback(a_answer, a_param);
    case EApiRequest::NicknameUpdate:
        return NicknameUpdate_Callback(a_answer, a_param);
    case EApiRequest::RetrieveCardData:
        return RetrieveCardData_Callback(a_answer, a_param);
    case EApiRequest::SendBugReport:
        return SendBugReport_Callback(a_answer, a_param);
    case EApiRequest::AvatarUpdate:
        return PortraitUpdate_Callback(a_answer, a_param);
    }
}

// The result can still be null when neither pop-up exists, and callers have to test it.
PopUpPanel* ApiManager::Popup() const
{
    if (PopUpPanel* own = popupPanel.Get())
        return own;
    return Core::Instance().popupPanel();
}

// Logs the code and the error text but leaves the body out.
void ApiManager::LogFailure(const Answer& a_answer)
{
    Logger::LogError(fmt::format("(#{}) {}", a_answer.responseCode, a_answer.error), "General", "ff0000ff");
}

void ApiManager::ShowTokenPopup()
{
    PopUpPanel* popup = Popup();
    if (!popup)
        return;
    // The response value is ignored, so closing the pop-up by any button asks for a login token
    // again. Both callers set their attempt counter to 0 first, which gives that chain a fresh set
    // of tries.
    popup->OnPopupResponse = [this](PopUpPanel::EResponse) { RequestTokenJWT(); };
    popup->DisplayPopUp(NETWORK_TITLE, NETWORK_TEXT, NETWORK_WIDTH, NETWORK_HEIGHT);
}

void ApiManager::RequestTokenJWT()
{
    // Both tokens go, even if a request is already under way or none can be sent below. The server
    // token is obtained with the login token, so it is not kept past it.
    tokenJWT.reset();
    tokenServer.reset();
    if (m_waitingForTokenJWT)
        return;
    // With a maximum of 5, calls that find the counter at 0 to 4 send a request. The next one
    // finds 5, sends nothing, resets the counter and shows the pop-up. A good login token also
    // resets the counter.
    if (m_tokenJWTRequestAttempt > TOKEN_JWT_MAX_RETRIEVE_ATTEMPT - 1)
    {
        m_tokenJWTRequestAttempt = 0;
        ShowTokenPopup();
        Logger::LogError(
            "(TOKEN_JWT_MAX_RETRIEVE_ATTEMPT) - TokenJWT can't be retrieve, please check your connection !",
            "ApiManager", "ff0000ff");
        return;
    }
    PlayerManager* player = Player();
    if (!player)
        return;
    std::string password;
    try
    {
        password = player->playerPassword();
    }
    catch (const engine::SecretStoreError& failure)
    {
        // The account exists but its password cannot be reached: asking with an empty one would lose the account.
        Logger::LogError(std::string("Account password unavailable: ") + failure.what(), "ApiManager", "ff0000ff");
        return;
    }
    RequestAPI(EApiRequest::RetrieveTokenJWT, {{"guid", player->playerGuid()}, {"password", std::move(password)}});
    // Read back from the request instead of simply set to true. If RequestAPI could not start it,
    // no handler would ever clear the flag, and every later call would stop at the check above.
    m_waitingForTokenJWT = IsRequestRunning(EApiRequest::RetrieveTokenJWT);
    ++m_tokenJWTRequestAttempt;
}

void ApiManager::RequestTokenServer()
{
    // Without a login token the request would be refused, so the chain starts one step earlier.
    // When the login token arrives, its handler calls this function again.
    if (!tokenJWT)
    {
        RequestTokenJWT();
        return;
    }
    tokenServer.reset();
    if (m_waitingForTokenServer)
        return;
    // Same counting as for the login token: five requests, then the pop-up. Its answer restarts
    // from the login token, so the current one is discarded as well.
    if (m_tokenServerRequestAttempt > TOKEN_SERVER_MAX_RETRIEVE_ATTEMPT - 1)
    {
        m_tokenServerRequestAttempt = 0;
        ShowTokenPopup();
        Logger::LogError(
            "(TOKEN_SERVER_MAX_RETRIEVE_ATTEMPT) - TokenServer can't be retrieve, please check your connection !",
            "ApiManager", "ff0000ff");
        return;
    }
    RequestAPI(EApiRequest::RetrieveServerToken);
    // False when the request could not start, so that a later call is not blocked waiting for an
    // answer that will not come.
    m_waitingForTokenServer = IsRequestRunning(EApiRequest::RetrieveServerToken);
    ++m_tokenServerRequestAttempt;
}

// Maps the two URL-safe characters back to the standard alphabet, then restores the = padding that
// URL-safe text usually omits. "YWI" is padded to "YWI=" and decodes to "ab".
std::string ApiManager::Base64urlDecode(std::string_view a_text)
{
    std::string text(a_text);
    std::replace(text.begin(), text.end(), '_', '/');
    std::replace(text.begin(), text.end(), '-', '+');
    text = tokens::PadBase64(text);
    return Base64Decode(text);
}

std::string ApiManager::Base64Decode(std::string_view a_text)
{
    // Three bytes out for every four characters in: the output never outgrows the input.
    const std::optional<std::string> bytes = tokens::DecodeBase64(a_text, a_text.size() / 4 * 3);
    // Bytes that decode but are not valid UTF-8 count as a failure too, since the result is used
    // as text.
    if (!bytes || !tokens::IsUtf8(*bytes))
    {
        Logger::LogError("base64urlDecode failed", "General", "ff0000ff");
        return {};
    }
    return *bytes;
}

std::optional<ApiManager::TokenJWT> ApiManager::ParseJWT(std::string_view a_token)
{
    // The length is tested before the split, so text over the limit is turned down without being
    // taken apart.
    const auto parts = a_token.size() <= tokens::MAX_JWT_LENGTH ? tokens::SplitJWT(a_token) : std::nullopt;
    if (!parts)
    {
        Logger::LogError("JWT non standart", "General", "ff0000ff");
        return std::nullopt;
    }
    try
    {
        // Index 1 is the payload, the middle part of header.payload.signature.
        TokenJWT token = tokens::MapJWTPayload(Base64urlDecode(tokens::PadBase64((*parts)[1])));
        // The complete text is kept beside the decoded fields because later requests send it back
        // unchanged after "Bearer ".
        token.fullTokenData = std::string(a_token);
        return token;
    }
    catch (const std::exception&)
    {
        Logger::LogError("JWT corrupted", "General", "ff0000ff");
        return std::nullopt;
    }
}

bool ApiManager::ParseTokenServer(std::string_view a_text)
{
    // Cleared before decoding, so a failure cannot leave the previous token in place. Callers may
    // test tokenServer instead of the return value.
    tokenServer.reset();
    try
    {
        tokenServer = tokens::DecodeServerToken(Trimmed(a_text));
        return true;
    }
    catch (const std::exception& failure)
    {
        Logger::LogError(failure.what(), "ParseAPIToken", "ff0000ff");
        return false;
    }
}

void ApiManager::CreateUser_Callback(const Answer& a_answer, const Parameters&)
{
    if (a_answer.responseCode == HTTP_OK)
    {
        try
        {
            const nlohmann::json body = nlohmann::json::parse(a_answer.body);
            json::AsObject(body, "account");
            // Both fields are read into a local first, so an exception while reading leaves the
            // player's stored account untouched.
            CreateUser_ResponseJson account;
            json::ReadField(body, "guid", account.guid);
            json::ReadField(body, "password", account.password);
            if (PlayerManager* player = Player())
            {
                // The password goes first: a start that finds a guid logs in with the stored password, and a refusal
                // resets the account, whereas a password without a guid is only replaced by the next new account.
                player->playerPassword(account.password);
                player->playerGuid(account.guid);
            }
            if (ServerManager* servers = Servers())
                servers->RequestConnection(EServerType::Home);
            return;
        }
        catch (const std::exception& failure)
        {
            // The account text itself stays out of the log.
            Logger::LogError(std::string("Account answer unreadable: ") + failure.what(), "General", "ff0000ff");
        }
    }
    else
        LogFailure(a_answer);
    // Reached by any status other than 200 and by a 200 whose body could not be used; success has
    // already returned.
    if (EventManager* events = Core::Instance().eventManager.get())
    {
        EventArgs args;
        args.strArg = a_answer.body;
        events->FireEvent("OnAccountCreationFailed", &args);
    }
}

void ApiManager::RetrieveTokenJWT_Callback(const Answer& a_answer, const Parameters&)
{
    // Cleared before anything else, on every outcome. While it is set, RequestTokenJWT only clears
    // the tokens and returns, so a flag left standing would stop the chain for good.
    m_waitingForTokenJWT = false;
    const long code = a_answer.responseCode;
    // A network error is only logged, as an unexpected answer is; a refusal resets the account.
    if (a_answer.networkError)
        LogFailure(a_answer); // NOLINT(bugprone-branch-clone)
    else if (code == HTTP_BAD_REQUEST || code == HTTP_FORBIDDEN || code == HTTP_NOT_FOUND)
    {
        if (PlayerManager* player = Player())
        {
            // With the guid empty, HasAccount answers false. This has to come before the move to
            // the login state below, which would otherwise be entered with the refused account
            // still in place.
            player->playerGuid("");
            player->playerPassword("");
        }
        if (PopUpPanel* popup = Popup())
            popup->DisplayPopUp("Warning", "Your account has been reset", 400, 200);
        if (ServerManager* servers = Servers())
        {
            servers->RequestDisconnection(EServerType::Home);
            servers->RequestDisconnection(EServerType::Game);
        }
        if (ModeManager* modes = Core::Instance().modeManager.get())
        {
            AbstractMode* mode = modes->CurrentMode();
            AbstractState* state = modes->CurrentState();
            // Three ways back to the login screen: change mode when not in StartMode, change state
            // when in StartMode but elsewhere, and call Enter again when already in LoginState,
            // because the account has changed under it.
            if (!mode || mode->ModeName() != "StartMode")
                modes->ChangeMode("StartMode");
            else if (!state || state->StateName() != "LoginState")
                mode->ChangeState("LoginState");
            else
                state->Enter();
        }
    }
    else if (code == HTTP_OK)
    {
        tokenJWT = ParseJWT(Trimmed(a_answer.body));
        if (tokenJWT)
        {
            Logger::Log("Retrieve TokenJWT Success !", "General", "008000ff");
            m_tokenJWTRequestAttempt = 0;
            // Both requests need the login token stored just above. They are of different types,
            // so they can be in flight together.
            RequestTokenServer();
            RequestAPI(EApiRequest::RetrieveCardData);
        }
        else
            Logger::LogError("Retrieve TokenJWT Failed !", "General", "ff0000ff");
    }
    else
        LogFailure(a_answer);
    CheckServerConnections();
}

void ApiManager::RetrieveServerToken_Callback(const Answer& a_answer, const Parameters&)
{
    m_waitingForTokenServer = false;
    if (a_answer.responseCode == HTTP_OK)
    {
        ParseTokenServer(a_answer.body);
        if (tokenServer)
        {
            Logger::Log("Retrieve TokenServer Success !", "General", "008000ff");
            // Only a usable token resets the count. A 200 with an unreadable body still counts as
            // one of the five attempts.
            m_tokenServerRequestAttempt = 0;
        }
        else
            Logger::LogError("Retrieve TokenServer Failed !", "General", "ff0000ff");
    }
    else
        LogFailure(a_answer);
    CheckServerConnections();
}

void ApiManager::NicknameUpdate_Callback(const Answer& a_answer, const Parameters& a_param)
{
    // Success is exactly 204; even a 200 is logged as a failure and changes nothing.
    if (a_answer.responseCode != HTTP_NO_CONTENT)
        return LogFailure(a_answer);
    // A 204 answer has no body, so the new name comes from the parameters the request was sent
    // with. The local name therefore changes only after the server has accepted it.
    if (PlayerManager* player = Player())
        player->playerName(ParamOf(a_param, "nickname"));
    if (EventManager* events = Core::Instance().eventManager.get())
        events->FireEvent("API_PlayerNameUpdated");
}

void ApiManager::PortraitUpdate_Callback(const Answer& a_answer, const Parameters& a_param)
{
    if (a_answer.responseCode != HTTP_NO_CONTENT)
        return LogFailure(a_answer);
    if (PlayerManager* player = Player())
    {
        player->playerAvatarPortrait(ParamOf(a_param, "portrait"));
        player->playerAvatarFrame(ParamOf(a_param, "frame"));
    }
    // Fired after both values are stored, so listeners that read the player see the new portrait
    // and frame together.
    if (EventManager* events = Core::Instance().eventManager.get())
        events->FireEvent("API_PlayerAvatarUpdated");
}

// All or nothing for malformed data: one bad card or variant discards the whole answer, so a
// half-read catalogue never reaches FillCatalogue. Extra entries are not an error; they are cut
// off at the limits.
std::optional<ApiManager::RetrieveCardData_ResponseJson> ApiManager::MapCardData(std::string_view a_body)
{
    using json::ReadField;
    try
    {
        const nlohmann::json body = nlohmann::json::parse(a_body);
        json::AsObject(body, "catalogue");
        RetrieveCardData_ResponseJson answer;
        const auto cards = body.find("cards");
        // A missing or null list is a valid, empty catalogue, which FillCatalogue then ignores. A
        // value of another type, such as a string, is an error.
        if (cards == body.end() || cards->is_null())
            return answer;
        if (!cards->is_array())
            throw json::JsonFieldError("cards is not an array");
        for (const nlohmann::json& cardJson : *cards)
        {
            // Checked before the entry is read, so cards past the limit are dropped without being
            // examined and cannot make the answer fail.
            if (answer.cards.size() == CardManager::MAX_CARD_COUNT)
                break;
            json::AsObject(cardJson, "card");
            RetrieveCardData_ResponseJson::Card card;
            ReadField(cardJson, "name", card.name);
            ReadField(cardJson, "label", card.label);
            ReadField(cardJson, "description", card.description);
            const auto variants = cardJson.find("variants");
            if (variants != cardJson.end() && !variants->is_null())
            {
                if (!variants->is_array())
                    throw json::JsonFieldError("variants is not an array");
                for (const nlohmann::json& variantJson : *variants)
                {
                    if (card.variants.size() == Card::MAX_VARIANT_COUNT)
                        break;
                    json::AsObject(variantJson, "variant");
                    RetrieveCardData_ResponseJson::Card::Variant variant;
                    ReadField(variantJson, "name", variant.name);
                    ReadField(variantJson, "label", variant.label);
                    ReadField(variantJson, "description", variant.description);
                    ReadField(variantJson, "incomeCost", variant.incomeCost);
                    ReadField(variantJson, "rarity", variant.rarity);
                    ReadField(variantJson, "archetype", variant.archetype);
                    ReadField(variantJson, "cooldown", variant.cooldown);
                    ReadField(variantJson, "ghostVisual", variant.ghostVisual);
                    ReadField(variantJson, "ghostCount", variant.ghostCount);
                    ReadField(variantJson, "ghostRadius", variant.ghostRadius);
                    ReadField(variantJson, "healthPoints", variant.healthPoints);
                    ReadField(variantJson, "damage", variant.damage);
                    ReadField(variantJson, "movementSpeed", variant.movementSpeed);
                    ReadField(variantJson, "reactionRange", variant.reactionRange);
                    card.variants.push_back(std::move(variant));
                }
            }
            answer.cards.push_back(std::move(card));
        }
        return answer;
    }
    catch (const std::exception& failure)
    {
        Logger::LogError(std::string("Card data unreadable: ") + failure.what(), "General", "ff0000ff");
        return std::nullopt;
    }
}

void ApiManager::FillCatalogue(const RetrieveCardData_ResponseJson& a_answer)
{
    CardManager* cards = Core::Instance().cardManager.get();
    // An empty answer must stop here, before Clear, or it would wipe a catalogue already loaded.
    if (!cards || a_answer.cards.empty())
        return;
    // Slots of hands received before the catalogue are filled as their cards are added; the views are told.
    const bool handsWaiting = cards->HasWaitingSlots();
    cards->Clear();
    // The position in the list becomes the card's one-byte id, so the count is capped here as
    // well, whoever built the answer. Past 255 the cast would wrap: index 256 would become id 0
    // again.
    const size_t cardCount = std::min<size_t>(a_answer.cards.size(), CardManager::MAX_CARD_COUNT);
    for (size_t index = 0; index < cardCount; ++index)
    {
        const RetrieveCardData_ResponseJson::Card& entry = a_answer.cards[index];
        auto card = std::make_shared<Card>(static_cast<uint8_t>(index), entry.name, entry.label, entry.description);
        // Variants are added before the card is handed to the manager, so a waiting slot receives
        // a complete card. The argument order differs from the field order in the answer (radius
        // comes before count), and numbers convert silently, so a swap would still compile.
        for (const auto& variant : entry.variants)
            card->AddVariant(variant.name, variant.label, variant.description, variant.ghostVisual, variant.ghostRadius,
                             variant.ghostCount, variant.incomeCost, variant.rarity,
                             static_cast<EArchetype>(variant.archetype), variant.cooldown, variant.healthPoints,
                             variant.damage, variant.movementSpeed, variant.reactionRange, variant.IsUnit());
        cards->AddCard(card);
    }
    if (handsWaiting)
        if (EventManager* events = Core::Instance().eventManager.get())
            events->FireEvent("UpdateHandsPacketReceived");
}

void ApiManager::RetrieveCardData_Callback(const Answer& a_answer, const Parameters&)
{
    if (a_answer.responseCode != HTTP_OK)
        return LogFailure(a_answer);
    // When mapping fails, the catalogue in use stays as it was.
    if (const std::optional<RetrieveCardData_ResponseJson> answer = MapCardData(a_answer.body))
        FillCatalogue(*answer);
}

void ApiManager::SendBugReport_Callback(const Answer& a_answer, const Parameters& a_param)
{
    // With no response at all the failure is only logged; the retry pop-up is for answers the
    // server did give.
    if (a_answer.networkError)
        return LogFailure(a_answer);
    PopUpPanel* popup = Popup();
    if (a_answer.responseCode == HTTP_NO_CONTENT)
    {
        if (popup)
            popup->DisplayPopUp("Success", "Your bug was successfully send !\nThank you !", 400, 200);
        return;
    }
    LogFailure(a_answer);
    if (!popup)
        return;
    // The texts are copied into the handler because a_param belongs to the request's routine and
    // is gone by the time the player answers. Valid is the Retry button and sends the same report
    // again; another failure leads back here, so the player can retry as often as they like.
    popup->OnPopupResponse = [this, matchGuid = ParamOf(a_param, "matchGuid"),
                              description = ParamOf(a_param, "description")](PopUpPanel::EResponse a_response)
    {
        if (a_response == PopUpPanel::EResponse::Valid)
            RequestAPI(EApiRequest::SendBugReport, {{"matchGuid", matchGuid}, {"description", description}});
    };
    popup->DisplayPopUpWithOptions("Error", "Failed to report a bug !", 700, 300, "Retry", "Cancel");
}

} // namespace morvale
