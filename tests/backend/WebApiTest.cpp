#include "BackendFixture.h"
#include "Encoding.h"

#include <fstream>
#include <regex>

namespace backend::test
{
namespace
{

nlohmann::json PayloadOf(const std::string& a_jwt)
{
    const size_t first = a_jwt.find('.');
    const size_t second = a_jwt.find('.', first + 1);
    const auto bytes = DecodeBase64Url(a_jwt.substr(first + 1, second - first - 1));
    return nlohmann::json::parse(bytes ? std::string(bytes->begin(), bytes->end()) : "null");
}

TEST_F(BackendTest, AccountCreationLoginAndServerTokenChain)
{
    const auto account = CreateAccount();
    EXPECT_TRUE(std::regex_match(account.guid, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-"
                                                          "[0-9a-f]{12}")))
        << account.guid;
    EXPECT_GE(account.password.size(), 24u);
    EXPECT_NE(account.guid, CreateAccount().guid);

    const std::string jwt = LogIn(account);
    EXPECT_EQ(std::count(jwt.begin(), jwt.end(), '.'), 2);
    const nlohmann::json payload = PayloadOf(jwt);
    EXPECT_EQ(payload.value("sub", ""), account.guid);
    EXPECT_EQ(payload.value("iss", ""), LoginTokens::ISSUER);
    const int64_t now = BackendState::NowSeconds();
    EXPECT_NEAR(payload.value("iat", int64_t(0)), now, 5);
    EXPECT_EQ(payload.value("nbf", int64_t(0)), payload.value("iat", int64_t(-1)));
    EXPECT_EQ(payload.value("exp", int64_t(0)), payload.value("iat", int64_t(0)) + 24 * 3600);

    EXPECT_EQ(FetchServerToken(jwt).size(), 512u);

    const auto cards = client->Get("/v7/gamedata/cards?", BearerOf(jwt));
    ASSERT_TRUE(cards);
    EXPECT_EQ(cards->status, 200);
    EXPECT_EQ(nlohmann::json::parse(cards->body), nlohmann::json::parse(R"({"cards": []})"));
}

TEST_F(BackendTest, LoginRefusalsTellAnUnknownAccountFromAWrongPassword)
{
    const auto account = CreateAccount();
    struct Case
    {
        const char* name;
        httplib::Params fields;
        int status;
    };
    const Case cases[] = {
        {"wrong password", {{"guid", account.guid}, {"password", account.password + "x"}}, 401},
        {"empty password", {{"guid", account.guid}, {"password", ""}}, 401},
        {"unknown guid", {{"guid", "00000000-0000-4000-8000-000000000000"}, {"password", account.password}}, 403},
        {"no password", {{"guid", account.guid}}, 400},
    };
    for (const Case& row : cases)
    {
        const auto answer = client->Post("/v1/user/connect", row.fields);
        ASSERT_TRUE(answer) << row.name;
        EXPECT_EQ(answer->status, row.status) << row.name;
    }
}

TEST_F(BackendTest, BearerRequestsRefuseMissingTamperedForeignAndExpiredTokens)
{
    const auto account = CreateAccount();
    const auto other = CreateAccount();
    const std::string jwt = LogIn(account);

    // The payload swapped for one naming the other account, the signature kept.
    const std::string otherJwt = LogIn(other);
    const auto Part = [](const std::string& a_jwt, int a_index)
    {
        size_t start = 0;
        for (int i = 0; i < a_index; ++i)
            start = a_jwt.find('.', start) + 1;
        return a_jwt.substr(start, a_jwt.find('.', start) - start);
    };
    const std::string tampered = Part(jwt, 0) + "." + Part(otherJwt, 1) + "." + Part(jwt, 2);

    TempFolder elsewhere;
    BackendState foreign(elsewhere.path, {std::chrono::hours(1), std::chrono::hours(1)});
    const std::string foreignJwt = foreign.IssueLoginToken(account.guid);

    struct Request
    {
        const char* name;
        std::function<httplib::Result(const httplib::Headers&)> send;
        int success;
    };
    const Request requests[] = {
        {"connect", [&](const auto& a_h) { return client->Post("/v1/connect", a_h, "", FORM); }, 200},
        {"nickname", [&](const auto& a_h) { return client->Put("/v1/user/nickname", a_h, "nickname=Zed", FORM); }, 204},
        {"avatar",
         [&](const auto& a_h) { return client->Put("/v1/user/avatar", a_h, "portrait=Fox&frame=Gold", FORM); }, 204},
        {"cards", [&](const auto& a_h) { return client->Get("/v1/gamedata/cards?", a_h); }, 200},
        {"bugs", [&](const auto& a_h) { return client->Post("/v1/bugs", a_h, "matchGuid=&description=Boom", FORM); },
         204},
    };
    const std::pair<const char*, httplib::Headers> refused[] = {
        {"no header", {}},
        {"not bearer", {{"Authorization", "Basic " + jwt}}},
        {"tampered payload", BearerOf(tampered)},
        {"signed by another backend", BearerOf(foreignJwt)},
        {"not a token", BearerOf("abc")},
    };
    for (const Request& request : requests)
    {
        const auto accepted = request.send(BearerOf(jwt));
        ASSERT_TRUE(accepted) << request.name;
        EXPECT_EQ(accepted->status, request.success) << request.name;
        for (const auto& [fault, headers] : refused)
        {
            const auto answer = request.send(headers);
            ASSERT_TRUE(answer) << request.name << ", " << fault;
            EXPECT_EQ(answer->status, 401) << request.name << ", " << fault;
        }
    }
    // The refused requests changed nothing.
    EXPECT_EQ(server->State().FindAccount(account.guid)->nickname, "Zed");
    EXPECT_EQ(server->State().FindAccount(other.guid)->nickname, "");

    StartBackend([](Backend::Options& a_options) { a_options.loginTokenLifetime = std::chrono::seconds(0); });
    const auto expired = client->Post("/v1/connect", BearerOf(LogIn(account)), "", FORM);
    ASSERT_TRUE(expired);
    EXPECT_EQ(expired->status, 401);
}

TEST_F(BackendTest, NicknameWithFormCharactersSurvivesThePutBody)
{
    const auto account = CreateAccount();
    const std::string jwt = LogIn(account);
    // The body the client writes: key=value, each side percent-encoded.
    const auto answer = client->Put("/v1/user/nickname", BearerOf(jwt), "nickname=Ann%20%26%20Bob%3D%C3%A9+%2B1", FORM);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 204);
    EXPECT_EQ(server->State().FindAccount(account.guid)->nickname, "Ann & Bob=\xc3\xa9 +1");

    const auto missing = client->Put("/v1/user/nickname", BearerOf(jwt), "name=Ann", FORM);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 400);
}

TEST_F(BackendTest, AccountsSurviveARestart)
{
    const auto account = CreateAccount();
    const std::string jwt = LogIn(account);
    client->Put("/v1/user/nickname", BearerOf(jwt), "nickname=Ann", FORM);
    client->Put("/v1/user/avatar", BearerOf(jwt), "portrait=Fox&frame=Gold", FORM);

    StartBackend({});
    EXPECT_FALSE(LogIn(account).empty());
    const auto stored = server->State().FindAccount(account.guid);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->nickname, "Ann");
    EXPECT_EQ(stored->avatarPortrait, "Fox");
    EXPECT_EQ(stored->avatarFrame, "Gold");
    // Only the hash is kept.
    std::ifstream file(state.path / "accounts.json");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find(account.password), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(state.path / "accounts.json.new"));
}

TEST_F(BackendTest, BugReportsAreKeptWithTheirAccount)
{
    const auto account = CreateAccount();
    const std::string jwt = LogIn(account);
    const auto answer =
        client->Post("/v1/bugs", BearerOf(jwt), httplib::Params{{"matchGuid", "m-1"}, {"description", "Cards & dice"}});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 204);
    const auto missing = client->Post("/v1/bugs", BearerOf(jwt), httplib::Params{{"matchGuid", ""}});
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 400);

    std::ifstream file(state.path / "bugs.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(file, line));
    const nlohmann::json report = nlohmann::json::parse(line);
    EXPECT_EQ(report.value("guid", ""), account.guid);
    EXPECT_EQ(report.value("matchGuid", ""), "m-1");
    EXPECT_EQ(report.value("description", ""), "Cards & dice");
    EXPECT_FALSE(std::getline(file, line));
}

} // namespace
} // namespace backend::test
