/*
 * Sends HTTP requests to a running backend and checks both the answer and what was kept, in the
 * server's state or in the files of its state folder. Most tests follow one chain: create an
 * account, log in for a JWT, then send that JWT as the bearer of further requests. StartBackend in
 * the middle of a test puts a new backend in place of the running one; accounts made before can
 * still log in, while the options may differ.
 */
#include "BackendFixture.h"
#include "Encoding.h"

#include <fstream>
#include <regex>
#include <set>

namespace backend::test
{
namespace
{

// Reads the middle one of the three dot-separated parts, without checking the signature. For
// "aa.bb.cc" the dots are at 2 and 5, so the part starts at 3 and is 2 long: "bb". A part that
// does not decode becomes JSON null, on which the value() calls of the caller throw and so fail
// the test.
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
    // The fixed 4 and the digit out of 89ab are the version and variant marks of a random UUID.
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
    // The clock is read after the login, so the second may have turned in between; five seconds
    // leave room for a slow run.
    EXPECT_NEAR(payload.value("iat", int64_t(0)), now, 5);
    // The two defaults differ on purpose: if both claims were missing, 0 would be compared with -1
    // and the check would fail.
    EXPECT_EQ(payload.value("nbf", int64_t(0)), payload.value("iat", int64_t(-1)));
    // A login token lives one day, 86400 seconds, under the fixture's options.
    EXPECT_EQ(payload.value("exp", int64_t(0)), payload.value("iat", int64_t(0)) + 24 * 3600);

    EXPECT_EQ(FetchServerToken(jwt).size(), 512u);
}

TEST_F(BackendTest, CardDataListsTheCatalogueWithTheFourteenVariantKeys)
{
    const auto answer = client->Get("/v7/gamedata/cards?", BearerOf(LogIn(CreateAccount())));
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200);
    const nlohmann::json body = nlohmann::json::parse(answer->body);

    // What is expected of one card. The visual, count and cost hold for each of its variants, so a
    // Veteran or Big variant may not differ from Base in them.
    struct Row
    {
        const char* card;
        std::vector<std::string> variants;
        const char* ghostVisual;
        int ghostCount;
        int cost;
        bool spell;
    };
    const Row rows[] = {
        {"Card_Farmer", {"Base", "Veteran"}, "Ghost_Farmer_01", 3, 2, false},
        {"Card_Dog", {"Base"}, "Ghost_Dog_01", 4, 2, false},
        {"Card_Engineer", {"Base"}, "Ghost_Engineer_01", 1, 3, false},
        {"Card_Gunslinger", {"Base", "Veteran"}, "Ghost_Gunslinger_01", 1, 3, false},
        {"Card_Lasso", {"Base"}, "Ghost_Lasso_01", 1, 3, false},
        {"Card_Miner", {"Base"}, "Ghost_Miner_01", 2, 3, false},
        {"Card_Rider", {"Base"}, "Ghost_Rider_01", 1, 4, false},
        {"Card_Rifleman", {"Base"}, "Ghost_Rifleman_01", 2, 4, false},
        {"Card_Wagon", {"Base"}, "Ghost_Wagon_01", 1, 5, false},
        {"Card_Whip", {"Base"}, "Ghost_Whip_01", 1, 3, false},
        {"Card_Dynamite", {"Base", "Big"}, "Ghost_Spell_Dynamite_01", 1, 3, true},
        {"Card_Heal", {"Base"}, "Ghost_Spell_Heal_01", 1, 2, true},
    };
    // Compared as a whole set, so a key too many fails as well as a key too few.
    const std::set<std::string> variantKeys = {
        "name",        "label",      "description", "incomeCost",   "rarity", "archetype",     "cooldown",
        "ghostVisual", "ghostCount", "ghostRadius", "healthPoints", "damage", "movementSpeed", "reactionRange"};
    const nlohmann::json& cards = body.at("cards");
    // Must stop the test on a mismatch, since the loop below uses one index for both lists. It
    // also fixes the order of the cards in the answer.
    ASSERT_EQ(cards.size(), std::size(rows));
    for (size_t index = 0; index < std::size(rows); ++index)
    {
        const Row& row = rows[index];
        const nlohmann::json& card = cards[index];
        EXPECT_EQ(card.at("name"), row.card);
        EXPECT_FALSE(card.at("label").get<std::string>().empty()) << row.card;
        std::vector<std::string> names;
        for (const nlohmann::json& variant : card.at("variants"))
        {
            names.push_back(variant.at("name"));
            std::set<std::string> keys;
            for (const auto& [key, value] : variant.items())
                keys.insert(key);
            EXPECT_EQ(keys, variantKeys) << row.card;
            EXPECT_EQ(variant.at("ghostVisual"), row.ghostVisual) << row.card;
            EXPECT_EQ(variant.at("ghostCount"), row.ghostCount) << row.card;
            EXPECT_EQ(variant.at("incomeCost"), row.cost) << row.card;
            EXPECT_GT(variant.at("cooldown").get<uint32_t>(), 0u) << row.card;
            EXPECT_GT(variant.at("ghostRadius").get<float>(), 0.0f) << row.card;
            // The client shows unit statistics for a variant with any of them non-zero.
            const bool unit = variant.at("healthPoints") != 0 || variant.at("damage") != 0 ||
                              variant.at("movementSpeed") != 0 || variant.at("reactionRange") != 0;
            // Dynamite and Heal must have zero in all four statistics, while a single non-zero one
            // is enough for the other cards.
            EXPECT_EQ(unit, !row.spell) << row.card;
            // Archetype 6 has no art.
            EXPECT_NE(variant.at("archetype"), 6) << row.card;
        }
        // Checks the number and the order of the variants as well as their names.
        EXPECT_EQ(names, row.variants) << row.card;
    }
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
    // The unknown guid has the shape of a real one, so it is refused for naming no account. An
    // empty password counts as a wrong one and gives 401, while a password field left out makes
    // the request malformed and gives 400.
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

// Sends each kind of bearer request once with a good token and then with each bad header, which
// makes 5 times 5 refusals to check.
TEST_F(BackendTest, BearerRequestsRefuseMissingTamperedForeignAndExpiredTokens)
{
    const auto account = CreateAccount();
    const auto other = CreateAccount();
    const std::string jwt = LogIn(account);

    // The payload swapped for one naming the other account, the signature kept.
    const std::string otherJwt = LogIn(other);
    // Steps over a_index dots and takes the text up to the next one. For "aa.bb.cc" and index 1,
    // start becomes 3 and the next dot is at 5, giving "bb". For the last part no dot is found;
    // the length is then huge and substr cuts it at the end of the string.
    const auto Part = [](const std::string& a_jwt, int a_index)
    {
        size_t start = 0;
        for (int i = 0; i < a_index; ++i)
            start = a_jwt.find('.', start) + 1;
        return a_jwt.substr(start, a_jwt.find('.', start) - start);
    };
    const std::string tampered = Part(jwt, 0) + "." + Part(otherJwt, 1) + "." + Part(jwt, 2);

    TempFolder elsewhere;
    // A second state in a folder of its own signs with a different key. Its token names an
    // existing account and has an hour to live, so the signature is what must get it refused.
    BackendState foreign(elsewhere.path, {std::chrono::hours(1), std::chrono::hours(1)});
    const std::string foreignJwt = foreign.IssueLoginToken(account.guid);

    struct Request
    {
        const char* name;
        // Takes just the headers; path and body are fixed, so the accepted and the refused
        // attempts differ in nothing else.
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
    // The "not bearer" row carries a valid JWT under another scheme, so the scheme itself has to
    // be checked.
    const std::pair<const char*, httplib::Headers> refused[] = {
        {"no header", {}},
        {"not bearer", {{"Authorization", "Basic " + jwt}}},
        {"tampered payload", BearerOf(tampered)},
        {"signed by another backend", BearerOf(foreignJwt)},
        {"not a token", BearerOf("abc")},
    };
    for (const Request& request : requests)
    {
        // The good token goes first to prove that the request is well formed; a 401 below can then
        // be put down to the headers.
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
    // The tampered token names this account. Had its payload been believed, the nickname request
    // would have written "Zed" here.
    EXPECT_EQ(server->State().FindAccount(other.guid)->nickname, "");

    // With a lifetime of zero the login still hands out a token, but one whose expiry equals its
    // issue time. It must be refused even within that same second.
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
    // %20 and the bare + are spaces, %2B is a real plus sign, and %C3%A9 is one letter in two
    // UTF-8 bytes. The decoded & and = must not split the form again, so decoding has to come
    // after the split into fields.
    EXPECT_EQ(server->State().FindAccount(account.guid)->nickname, "Ann & Bob=\xc3\xa9 +1");

    // A nickname may be empty, but the field itself has to be there.
    const auto missing = client->Put("/v1/user/nickname", BearerOf(jwt), "name=Ann", FORM);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 400);
}

TEST_F(BackendTest, OutsizedNicknamesAndAvatarNamesAreRefusedAndChangeNothing)
{
    const auto account = CreateAccount();
    const std::string jwt = LogIn(account);
    // Known good values are stored first, so that a refused request which wrote something would
    // show at the end.
    ASSERT_EQ(client->Put("/v1/user/nickname", BearerOf(jwt), "nickname=Ann", FORM)->status, 204);
    ASSERT_EQ(client->Put("/v1/user/avatar", BearerOf(jwt), "portrait=Fox&frame=Gold", FORM)->status, 204);

    // One accented letter of two bytes and 23 plain ones: 24 letters in 25 bytes. It is accepted
    // while 25 plain letters are refused, which tells a limit on letters from a limit on bytes.
    const std::string accented24 = "%C3%89" + std::string(23, 'e');
    const struct
    {
        const char* path;
        std::string body;
        int status;
    } rows[] = {
        // No name at all is one; letters are counted, not bytes; markup is only text.
        {"/v1/user/nickname", "nickname=", 204},
        {"/v1/user/nickname", "nickname=" + accented24, 204},
        {"/v1/user/nickname", "nickname=%3Cb%3EAnn%3C%2Fb%3E", 204},
        {"/v1/user/nickname", "nickname=" + std::string(25, 'e'), 400},
        {"/v1/user/avatar", "portrait=&frame=Gold", 400},
        {"/v1/user/avatar", "portrait=Fox&frame=" + std::string(65, 'F'), 400},
    };
    // The rows run in order against one account, so each accepted nickname replaces the one
    // before.
    for (const auto& row : rows)
    {
        const auto answer = client->Put(row.path, BearerOf(jwt), row.body, FORM);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, row.status) << row.body;
    }
    const auto stored = server->State().FindAccount(account.guid);
    // The markup row was the last one accepted; the 25-letter name after it must have left this
    // value alone.
    EXPECT_EQ(stored->nickname, "<b>Ann</b>");
    // Each refused avatar body had one acceptable field and one bad one, so these two lines also
    // show that an avatar is stored whole or not at all.
    EXPECT_EQ(stored->avatarPortrait, "Fox");
    EXPECT_EQ(stored->avatarFrame, "Gold");
}

TEST_F(BackendTest, AccountsSurviveARestart)
{
    const auto account = CreateAccount();
    const std::string jwt = LogIn(account);
    client->Put("/v1/user/nickname", BearerOf(jwt), "nickname=Ann", FORM);
    client->Put("/v1/user/avatar", BearerOf(jwt), "portrait=Fox&frame=Gold", FORM);

    // Starts again with default options; the login that follows needs the account and its password
    // hash to have been read back from disk.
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
    // httplib encodes the fields itself, so the & in the description travels escaped and must come
    // back as part of the text.
    const auto answer =
        client->Post("/v1/bugs", BearerOf(jwt), httplib::Params{{"matchGuid", "m-1"}, {"description", "Cards & dice"}});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 204);
    // The description is what is missed here: an empty matchGuid is accepted, as the bearer test
    // shows.
    const auto missing = client->Post("/v1/bugs", BearerOf(jwt), httplib::Params{{"matchGuid", ""}});
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 400);

    // The file holds one JSON object a line, in which the guid comes from the bearer token, as the
    // form does not carry it.
    std::ifstream file(state.path / "bugs.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(file, line));
    const nlohmann::json report = nlohmann::json::parse(line);
    EXPECT_EQ(report.value("guid", ""), account.guid);
    EXPECT_EQ(report.value("matchGuid", ""), "m-1");
    EXPECT_EQ(report.value("description", ""), "Cards & dice");
    // There is no second line, so the refused report was not written.
    EXPECT_FALSE(std::getline(file, line));
}

} // namespace
} // namespace backend::test
