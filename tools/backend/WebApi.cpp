/*
 * Registers the backend's HTTP routes on a server, each as a handler that checks its input, calls
 * the shared state and fills the response. A client creates an account, trades its credentials for
 * a login token, and trades that for the server token with which it opens its sessions. The routes
 * for the server token, nickname, avatar, cards and bugs start with the bearer check. The helpers
 * that can refuse write the error answer themselves, so a handler that gets nothing back just
 * returns. The handlers keep a pointer to the state, which must therefore outlive the server.
 */
#include "WebApi.h"

#include "BackendState.h"
#include "Catalogue.h"
#include "Encoding.h"
#include "HttpServer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

namespace backend
{

namespace
{

// The server matches routes as regular expressions, so any number fits: /v1/user/create and
// /v27/user/create reach the same handler, which does not look at the number.
constexpr const char* API = R"(/v\d+/)";

/// Whole decimal numbers only: a version reaches the file system as a folder name.
bool ParseVersion(const std::string& a_text, uint32_t& a_version)
{
    // Ten digits are enough for 4294967295, the largest value that fits.
    if (a_text.empty() || a_text.size() > 10)
        return false;
    const char* end = a_text.data() + a_text.size();
    const auto result = std::from_chars(a_text.data(), end, a_version);
    // Both conditions are needed. "12a" parses as 12 but stops before the end, and "4294967296"
    // has ten digits but is out of range. Signs and spaces are refused as well, while "007" is
    // accepted as 7.
    return result.ec == std::errc{} && result.ptr == end;
}

// The refusal text of the nickname route repeats this number, so the two change together.
constexpr size_t MAX_NICKNAME_LETTERS = 24;
constexpr size_t MAX_ASSET_NAME_BYTES = 64;

/// Letters, not bytes: an accented letter is one.
size_t LetterCount(const std::string& a_text)
{
    // In UTF-8 every byte of a character after the first has the form 10xxxxxx, and those are left
    // out. "é" is C3 A9: C3 masked gives C0 and counts, A9 masked gives 80 and does not, so the
    // result is 1. An accent stored as a character of its own counts separately.
    return static_cast<size_t>(
        std::count_if(a_text.begin(), a_text.end(), [](char a_byte) { return (a_byte & 0xC0) != 0x80; }));
}

/// A nickname fits the menus; a player may also go without one.
bool IsNickname(const std::string& a_text)
{
    return LetterCount(a_text) <= MAX_NICKNAME_LETTERS;
}

/// The name of an avatar asset: which ones exist is the content's business, but an empty or an outsized name is none.
bool IsAssetName(const std::string& a_text)
{
    return !a_text.empty() && a_text.size() <= MAX_ASSET_NAME_BYTES;
}

// Returns nothing, so a handler can write "return Refuse(...)" and leave in one statement.
void Refuse(httplib::Response& a_response, const std::string& a_reason)
{
    a_response.status = 400;
    a_response.set_content(a_reason, "text/plain");
}

/// The fields of a request: its query, then its form or key=value body.
std::map<std::string, std::string> FieldsOf(const httplib::Request& a_request)
{
    std::map<std::string, std::string> fields;
    for (const auto& [key, value] : a_request.params)
        fields[key] = value;
    // A multipart body is not made of key=value pairs and is not parsed as such. A request without
    // a content type gives an empty string here, so its body is read.
    if (a_request.get_header_value("Content-Type").find("multipart/") != 0)
    {
        for (auto& [key, value] : ParseFormBody(a_request.body))
            fields[key] = std::move(value);
    }
    return fields;
}

/// The fields named, or none (with a 400 answer) when one is missing.
std::optional<std::vector<std::string>> RequireFields(const httplib::Request& a_request, httplib::Response& a_response,
                                                      std::initializer_list<const char*> a_names)
{
    // The values come back in the order of a_names, and callers pick them by position, so a change
    // to a caller's list must be followed in its indexes. A field that is present but empty counts
    // as given. The answer names only the first missing one.
    const std::map<std::string, std::string> fields = FieldsOf(a_request);
    std::vector<std::string> values;
    for (const char* name : a_names)
    {
        const auto found = fields.find(name);
        if (found == fields.end())
        {
            a_response.status = 400;
            a_response.set_content(std::string("Missing field: ") + name, "text/plain");
            return std::nullopt;
        }
        values.push_back(found->second);
    }
    return values;
}

/// The account of the request's bearer token, or none (with a 401 answer).
std::optional<std::string> Bearer(const BackendState& a_state, const httplib::Request& a_request,
                                  httplib::Response& a_response)
{
    static const std::string PREFIX = "Bearer ";
    const std::string header = a_request.get_header_value("Authorization");
    std::optional<std::string> guid;
    // The prefix must match exactly, including its case and the one space; everything after it is
    // taken as the token. A missing header reads as an empty string and so ends in the same 401 as
    // an unknown token.
    if (header.starts_with(PREFIX))
        guid = a_state.AccountOfLoginToken(header.substr(PREFIX.size()));
    if (!guid)
    {
        a_response.status = 401;
        a_response.set_header("WWW-Authenticate", "Bearer");
        a_response.set_content("Invalid or missing login token", "text/plain");
    }
    return guid;
}

/// The card data answer: every card of the catalogue with its variants, base variant first. What only the servers
/// need (entity templates, ownership at start) stays out.
std::string CatalogueJson()
{
    // Made an array explicitly, so that an empty catalogue is written as [] and not as null.
    nlohmann::json cards = nlohmann::json::array();
    for (const CatalogueCard& card : Catalogue())
    {
        nlohmann::json variants = nlohmann::json::array();
        // The keys are what the client reads, and they need not equal the member names: the value
        // under "cooldown" is in milliseconds.
        for (const CatalogueVariant& variant : card.variants)
            variants.push_back({{"name", variant.name},
                                {"label", variant.label},
                                {"description", variant.description},
                                {"incomeCost", variant.incomeCost},
                                {"rarity", variant.rarity},
                                {"archetype", variant.archetype},
                                {"cooldown", variant.cooldownMs},
                                {"ghostVisual", variant.ghostVisual},
                                {"ghostCount", variant.ghostCount},
                                {"ghostRadius", variant.ghostRadius},
                                {"healthPoints", variant.healthPoints},
                                {"damage", variant.damage},
                                {"movementSpeed", variant.movementSpeed},
                                {"reactionRange", variant.reactionRange}});
        cards.push_back(
            {{"name", card.name}, {"label", card.label}, {"description", card.description}, {"variants", variants}});
    }
    return nlohmann::json{{"cards", cards}}.dump();
}

} // namespace

void AddWebApi(httplib::Server& a_server, const WebApiSettings& a_settings, BackendState& a_state)
{
    BackendState* state = &a_state;
    // The handler holds a copy of the settings, so the caller's object may go away after this
    // function, and later changes to it are not seen here.
    a_server.Post("/version",
                  [a_settings](const httplib::Request& a_request, httplib::Response& a_response)
                  {
                      uint32_t version = 0;
                      // The order matters: ParseVersion fills the number that the folder path is
                      // then built from. For version=12 the folder is AssetBundles/12/Android
                      // below the content folder. The path uses the parsed number and not the text
                      // of the request, so "007" looks for folder 7.
                      const bool known = !a_settings.refuseEveryVersion && a_request.has_param("version") &&
                                         ParseVersion(a_request.get_param_value("version"), version) &&
                                         std::filesystem::is_directory(a_settings.contentDir / "AssetBundles" /
                                                                       std::to_string(version) / "Android");
                      // 426: the client must be updated to a version whose content exists.
                      a_response.status = known ? 200 : 426;
                      a_response.set_content(known ? "OK" : "Update required", "text/plain");
                  });

    // Needs neither a login nor fields, as the client has no account yet. The answer holds the
    // credentials that user/connect asks for.
    a_server.Post(std::string(API) + "user/create",
                  [state](const httplib::Request&, httplib::Response& a_response)
                  {
                      const BackendState::Credentials credentials = state->CreateAccount();
                      a_response.set_content(
                          nlohmann::json{{"guid", credentials.guid}, {"password", credentials.password}}.dump(),
                          "application/json");
                  });

    a_server.Post(std::string(API) + "user/connect",
                  [state](const httplib::Request& a_request, httplib::Response& a_response)
                  {
                      const auto fields = RequireFields(a_request, a_response, {"guid", "password"});
                      if (!fields)
                          return;
                      // The accepted case sets no status, which the server then sends as 200, with
                      // the bare token as the body.
                      switch (state->CheckPassword((*fields)[0], (*fields)[1]))
                      {
                      case BackendState::ECheck::Accepted:
                          a_response.set_content(state->IssueLoginToken((*fields)[0]), "text/plain");
                          break;
                      // The client forgets its account on 403, and only tries again later on 401.
                      case BackendState::ECheck::UnknownAccount:
                          a_response.status = 403;
                          a_response.set_content("Unknown account", "text/plain");
                          break;
                      case BackendState::ECheck::WrongPassword:
                          a_response.status = 401;
                          a_response.set_content("Wrong password", "text/plain");
                          break;
                      }
                  });

    a_server.Post(
        std::string(API) + "connect",
        [state, homePort = a_settings.homePort](const httplib::Request& a_request, httplib::Response& a_response)
        {
            const auto guid = Bearer(*state, a_request, a_response);
            if (!guid)
                return;
            // The server token is binary, so it travels as Base64 text.
            a_response.set_content(Base64(state->IssueServerToken(*guid, homePort)), "text/plain");
        });

    a_server.Put(std::string(API) + "user/nickname",
                 [state](const httplib::Request& a_request, httplib::Response& a_response)
                 {
                     const auto guid = Bearer(*state, a_request, a_response);
                     // The fields are looked at only once the account is known. Otherwise a
                     // request lacking both would have its 401 overwritten by a 400. One test of
                     // fields then covers both failures.
                     const auto fields = guid ? RequireFields(a_request, a_response, {"nickname"}) : std::nullopt;
                     if (!fields)
                         return;
                     // An empty nickname has 0 letters and passes, which is how a player removes
                     // the name.
                     if (!IsNickname((*fields)[0]))
                         return Refuse(a_response, "A nickname has at most 24 letters");
                     state->UpdateAccount(*guid, [&](Account& a_account) { a_account.nickname = (*fields)[0]; });
                     a_response.status = 204;
                 });

    a_server.Put(
        std::string(API) + "user/avatar",
        [state](const httplib::Request& a_request, httplib::Response& a_response)
        {
            const auto guid = Bearer(*state, a_request, a_response);
            const auto fields = guid ? RequireFields(a_request, a_response, {"portrait", "frame"}) : std::nullopt;
            if (!fields)
                return;
            // Both names are checked before anything is stored, so a bad frame does not leave a
            // new portrait behind.
            if (!IsAssetName((*fields)[0]) || !IsAssetName((*fields)[1]))
                return Refuse(a_response, "Not an avatar portrait and frame");
            state->UpdateAccount(*guid,
                                 [&](Account& a_account)
                                 {
                                     a_account.avatarPortrait = (*fields)[0];
                                     a_account.avatarFrame = (*fields)[1];
                                 });
            a_response.status = 204;
        });

    // The JSON is built once, when the route is added, and the handler repeats that same text for
    // each request.
    a_server.Get(std::string(API) + "gamedata/cards",
                 [state, catalogue = CatalogueJson()](const httplib::Request& a_request, httplib::Response& a_response)
                 {
                     // The account itself is not used: the login only opens the way to the data,
                     // which is the same for all players.
                     if (Bearer(*state, a_request, a_response))
                         a_response.set_content(catalogue, "application/json");
                 });

    a_server.Post(std::string(API) + "bugs",
                  [state](const httplib::Request& a_request, httplib::Response& a_response)
                  {
                      const auto guid = Bearer(*state, a_request, a_response);
                      // Both fields must be present, but their content is not examined here; even
                      // an empty description is passed on.
                      const auto fields =
                          guid ? RequireFields(a_request, a_response, {"matchGuid", "description"}) : std::nullopt;
                      if (!fields)
                          return;
                      state->RecordBugReport(*guid, (*fields)[0], (*fields)[1]);
                      a_response.status = 204;
                  });
}

} // namespace backend
