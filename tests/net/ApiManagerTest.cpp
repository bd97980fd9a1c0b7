/*
 * Runs the API manager against a real HTTP server on a loopback port and checks which requests
 * arrive, in what order, and what they change in the player, tokens, pop-ups and connections. The
 * server's handlers run on other threads: they record each request under a mutex and answer with
 * prepared bodies and statuses. A test starts a request, calls Settle until nothing is in flight,
 * then inspects the record. Creating an account starts a chain: its answer leads to the login
 * request, and the login token to the server token and the catalogue together.
 */
#include "SessionFixture.h"

// Debian builds the server as a library with these options; the header must see the same, or the types differ.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <httplib.h>
#include <sodium.h>

#include "engine/services/Http.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace morvale::test
{
namespace
{

using namespace std::chrono_literals;
using Request = ApiManager::EApiRequest;

// The length libsodium reports includes the terminating zero, which is cut off at the end. Three
// bytes, for example, reserve 5 characters and keep 4.
std::string Base64(const std::string& a_bytes, int a_variant)
{
    std::string text(sodium_base64_encoded_len(a_bytes.size(), a_variant), '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(a_bytes.data()), a_bytes.size(),
                      a_variant);
    text.resize(text.size() - 1);
    return text;
}

std::string ServerTokenText()
{
    std::string bytes(TokenServer::SIZE, '\0');
    bytes[49] = 4;
    bytes[50] = 127;
    bytes[53] = 1;
    bytes[54] = 0x30;
    bytes[55] = 0x39;
    return Base64(bytes, sodium_base64_VARIANT_ORIGINAL);
}

/// A web API on a loopback port whose answers the test chooses, recording what reaches it.
class ApiManagerTest : public SessionFixture
{
protected:
    // One request as it arrived, held in copies because the request object belongs to the handler
    // call.
    struct Seen
    {
        std::string method;
        std::string path;
        std::string query;
        std::string authorization;
        httplib::Params params;
    };

    ApiManagerTest()
    {
        const auto record = [this](const httplib::Request& a_request)
        {
            const std::scoped_lock lock(m_mutex);
            const size_t mark = a_request.target.find('?');
            m_seen.push_back({a_request.method, a_request.path,
                              mark == std::string::npos ? std::string("<none>") : a_request.target.substr(mark + 1),
                              a_request.get_header_value("Authorization"), a_request.params});
        };
        m_server.Post("/v0/user/create",
                      [this, record](const httplib::Request& a_request, httplib::Response& a_response)
                      {
                          record(a_request);
                          a_response.status = createStatus;
                          // The password contains &, = and a space, which have a meaning in a form
                          // body, so it survives the login request only if it is encoded there.
                          a_response.set_content(R"({"guid": "guid-1", "password": "pw&= 1"})", "application/json");
                      });
        m_server.Post("/v0/user/connect",
                      [this, record](const httplib::Request& a_request, httplib::Response& a_response)
                      {
                          record(a_request);
                          a_response.status = connectStatus;
                          a_response.set_content(jwt, "text/plain");
                      });
        m_server.Post("/v0/connect",
                      [this, record](const httplib::Request& a_request, httplib::Response& a_response)
                      {
                          record(a_request);
                          a_response.set_content(ServerTokenText(), "text/plain");
                      });
        m_server.Get("/v0/gamedata/cards",
                     [this, record](const httplib::Request& a_request, httplib::Response& a_response)
                     {
                         record(a_request);
                         a_response.set_content(R"({"cards": [{"name": "golem", "variants": [{"name": "base"}]}]})",
                                                "application/json");
                     });
        m_server.Post("/v0/bugs",
                      [this, record](const httplib::Request& a_request, httplib::Response& a_response)
                      {
                          record(a_request);
                          // Answers with a failure each time, so a retried report fails as well.
                          a_response.status = 500;
                      });
        m_server.Put("/v0/user/nickname",
                     [this, record](const httplib::Request& a_request, httplib::Response& a_response)
                     {
                         record(a_request);
                         // The raw body is kept beside the parsed parameters, since parsing has
                         // already undone the percent-encoding.
                         m_putBody = a_request.body;
                         a_response.status = 204;
                     });
        // The system picks a free port, so runs side by side do not collide.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // Waits for the listening thread, so that neither the first request nor the stop in the
        // destructor comes before the server runs.
        while (!m_server.is_running())
            std::this_thread::yield();

        // Without a configuration the API version reads 0.
        api().Init();
        // Set after Init, so that the loopback address is the one in force when a test sends its
        // first request.
        api().apiAddress = "http://127.0.0.1:" + std::to_string(m_port);
    }

    ~ApiManagerTest() override
    {
        // The order matters: the client goes while the server is still there, stop then makes
        // listen_after_bind return, and only then can join finish. Without stop the join would
        // wait for ever.
        m_http.reset();
        m_server.stop();
        m_thread.join();
    }

    /// Frames until no request is in flight, polling the HTTP client between them.
    void Settle()
    {
        // A request that never ends runs into this limit after 10 seconds, and the expectations of
        // the test then fail. The world is updated before the count is read, so a follow-up
        // request started during that frame keeps the loop going. This is how one Settle covers
        // the whole chain from account to catalogue.
        const auto limit = std::chrono::steady_clock::now() + 10s;
        do
        {
            m_http->Poll(2ms);
            clock.Advance(1.0 / 60);
            world.Update();
        } while (m_http->ActiveCount() > 0 && std::chrono::steady_clock::now() < limit);
        // The last answer is handled on the frame after it arrives.
        clock.Advance(1.0 / 60);
        world.Update();
    }

    // Returns a copy made under the lock, so a test can sort or swap entries while the server
    // threads still own the record.
    std::vector<Seen> Seen_()
    {
        const std::scoped_lock lock(m_mutex);
        return m_seen;
    }
    std::vector<std::string> Paths()
    {
        std::vector<std::string> paths;
        for (const Seen& seen : Seen_())
            paths.push_back(seen.method + " " + seen.path);
        return paths;
    }

    // Atomic because the test thread sets the status while a server thread may read it.
    std::atomic<int> createStatus = 200;
    std::atomic<int> connectStatus = 200;
    // Three parts joined by dots. Only the middle one is encoded here, and it names guid-1, the
    // guid that the create answer hands out.
    std::string jwt =
        "eyJhbGciOiJIUzI1NiJ9." + Base64(R"({"sub":"guid-1"})", sodium_base64_VARIANT_URLSAFE_NO_PADDING) + ".c2ln";

private:
    // Optional so that the destructor can end the client at a chosen moment, before the server
    // stops, and not in member order.
    std::optional<engine::Http> m_http{std::in_place};
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<Seen> m_seen;

protected:
    /// The last PUT body as it arrived.
    std::string m_putBody;
};

TEST_F(ApiManagerTest, ANewAccountLeadsThroughBothTokensToTheHomeConnection)
{
    api().RequestAPI(Request::CreateUser);
    Settle();

    EXPECT_EQ(player().playerGuid(), "guid-1");
    EXPECT_EQ(player().playerPassword(), "pw&= 1");
    // The server token and the catalogue are asked for together: they may arrive in either order.
    std::vector<std::string> paths = Paths();
    ASSERT_EQ(paths.size(), 4u);
    // Sorting starts at the third entry, so the order of the first two is still checked: the login
    // needs the guid and password from the create answer. "GET" sorts before "POST".
    std::sort(paths.begin() + 2, paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"POST /v0/user/create", "POST /v0/user/connect",
                                               "GET /v0/gamedata/cards", "POST /v0/connect"}));
    std::vector<Seen> seen = Seen_();
    if (seen[2].query == "<none>")
        std::swap(seen[2], seen[3]);
    EXPECT_EQ(seen[1].params.find("guid")->second, "guid-1");
    EXPECT_EQ(seen[1].params.find("password")->second, "pw&= 1") << "form fields arrive intact";
    EXPECT_EQ(seen[1].authorization, "");
    EXPECT_EQ(seen[2].authorization, "Bearer " + jwt);
    EXPECT_EQ(seen[3].authorization, "Bearer " + jwt);
    EXPECT_EQ(seen[2].query, "") << "a GET without parameters ends in ?";

    ASSERT_TRUE(api().tokenJWT);
    EXPECT_EQ(api().tokenJWT->fullTokenData, jwt);
    ASSERT_TRUE(api().tokenServer);
    ASSERT_EQ(link->connections.size(), 1u) << "the server token's answer checks the connections";
    EXPECT_EQ(link->connections[0].address, "127.0.0.1");
    EXPECT_EQ(link->connections[0].port, 12345);
    EXPECT_TRUE(cards().GetCardByName("golem")) << "each login token brings the catalogue";
    EXPECT_EQ(api().tokenJWTRequestAttempt(), 0);
    EXPECT_EQ(api().tokenServerRequestAttempt(), 0);
}

TEST_F(ApiManagerTest, ANewAccountWhosePasswordCannotBeKeptLeavesNoGuidForTheNextStart)
{
    // A folder where the sealed secrets belong: the password write fails, as when the process stops at that write,
    // and what was saved before it is all that the next start finds.
    std::filesystem::create_directories(folder / "secrets.sealed" / "in-the-way");
    api().RequestAPI(Request::CreateUser);
    Settle();
    std::filesystem::remove_all(folder / "secrets.sealed");

    StartPlayer();
    EXPECT_EQ(player().playerGuid(), "") << "a guid without its password resets the account at the next login";
    // The chain ends after the creation: no login is sent for an account whose password could not
    // be saved.
    EXPECT_EQ(Paths(), std::vector<std::string>{"POST /v0/user/create"});
}

TEST_F(ApiManagerTest, LoginRefusalsKeepOrEraseTheAccount)
{
    // Only 403 erases the account and shows the warning, while 401 and 500 leave guid and password
    // for another try. The 403 row comes last because the rows before it expect no pop-up title,
    // and its pop-up is not answered here. Guid and password are set anew in each turn.
    for (const auto& [status, erased] : std::vector<std::pair<int, bool>>{{401, false}, {500, false}, {403, true}})
    {
        player().playerGuid("guid-1");
        player().playerPassword("pw");
        connectStatus = status;
        api().RequestTokenJWT();
        Settle();
        EXPECT_FALSE(api().tokenJWT) << status;
        EXPECT_FALSE(api().waitingForTokenJWT()) << status;
        EXPECT_EQ(player().playerGuid().empty(), erased) << status;
        EXPECT_EQ(player().playerPassword().empty(), erased) << status;
        EXPECT_EQ(PopupTitle(), erased ? "Warning" : "") << status;
    }
}

TEST_F(ApiManagerTest, TheSixthLoginRequestAfterFiveFailuresShowsThePopUpInstead)
{
    connectStatus = 500;
    // Each failed answer raises the counter by one, and it is read only after Settle because the
    // failure has to arrive first.
    for (int attempt = 1; attempt <= 5; ++attempt)
    {
        api().RequestTokenJWT();
        Settle();
        EXPECT_EQ(api().tokenJWTRequestAttempt(), attempt);
    }
    EXPECT_EQ(Paths().size(), 5u);
    // The counter stands at 5 here. This call sends nothing, shows the pop-up and sets the counter
    // back to 0, which lets the answer below send the sixth request.
    api().RequestTokenJWT();
    Settle();
    EXPECT_EQ(Paths().size(), 5u) << "nothing is sent";
    EXPECT_EQ(PopupTitle(), "Network error");
    EXPECT_EQ(api().tokenJWTRequestAttempt(), 0);

    AnswerPopup();
    Settle();
    EXPECT_EQ(Paths().size(), 6u) << "the answer starts a new request";
}

TEST_F(ApiManagerTest, OneRequestOfATypeAtATimeAndNoBearerRequestWithoutALoginToken)
{
    api().RequestAPI(Request::CreateUser);
    EXPECT_TRUE(api().IsRequestRunning(Request::CreateUser));
    api().RequestAPI(Request::CreateUser);
    api().RequestAPI(Request::RetrieveCardData);
    api().RequestAPI(Request::SendBugReport, {{"matchGuid", "m"}, {"description", "d"}});
    EXPECT_FALSE(api().IsRequestRunning(Request::RetrieveCardData)) << "refused: no login token";
    Settle();
    // The account's answer then runs the token chain; the refused requests never reach the server. The server token
    // and the catalogue are asked for together and may arrive in either order.
    std::vector<std::string> paths = Paths();
    // The catalogue request among the four is the one that the login token brings. If the refused
    // one had also gone out there would be five, and the repeated CreateUser would add yet
    // another.
    ASSERT_EQ(paths.size(), 4u);
    std::sort(paths.begin() + 2, paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"POST /v0/user/create", "POST /v0/user/connect",
                                               "GET /v0/gamedata/cards", "POST /v0/connect"}));
}

TEST_F(ApiManagerTest, AFailedBugReportOffersToRetryWithTheSameText)
{
    // A token set by hand admits requests that need a bearer without running the login chain, so
    // the record holds only the reports.
    api().tokenJWT = TokenJWT{"token"};
    api().RequestAPI(Request::SendBugReport, {{"matchGuid", "m-1"}, {"description", "it & broke = yes"}});
    Settle();
    EXPECT_EQ(PopupTitle(), "Error");
    AnswerPopup(PopUpPanel::EResponse::Valid);
    Settle();
    const std::vector<Seen> seen = Seen_();
    // The report and one retry. The retry is answered with 500 too, but nothing more is sent until
    // the player asks for it.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].params.find("description")->second, "it & broke = yes");
    EXPECT_EQ(seen[1].authorization, "Bearer token");
}

TEST_F(ApiManagerTest, ANicknameWithMarkupCharactersReachesTheServerIntactInAPutBody)
{
    api().tokenJWT = TokenJWT{"token"};
    api().RequestAPI(Request::NicknameUpdate, {{"nickname", "Kit & Jo = 2"}});
    Settle();
    const std::vector<Seen> seen = Seen_();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "PUT");
    EXPECT_EQ(seen[0].params.find("nickname")->second, "Kit & Jo = 2");
    // A space can only appear in the raw body if the value was sent unencoded; the decoded
    // parameter above could not show that.
    EXPECT_EQ(m_putBody.find(' '), std::string::npos) << "the body is percent-encoded: " << m_putBody;
    EXPECT_EQ(player().playerName(), "Kit & Jo = 2") << "the 204 answer renames the player";
}

TEST_F(ApiManagerTest, AccountCreationFailureIsAnEventWithTheAnswer)
{
    struct Listener
    {
        std::vector<std::string> texts;
        void OnFailed(EventArgs& a_args) { texts.push_back(a_args.strArg); }
    } listener;
    // The listener is registered by address, so it has to stay alive while Settle delivers the
    // event.
    Core::Instance().eventManager->RegisterEvent("OnAccountCreationFailed", &listener, &Listener::OnFailed);
    createStatus = 503;
    api().RequestAPI(Request::CreateUser);
    Settle();
    // The 503 ends the chain at its first step: one event, no guid stored and no connection made.
    ASSERT_EQ(listener.texts.size(), 1u);
    EXPECT_EQ(player().playerGuid(), "");
    EXPECT_TRUE(link->connections.empty());
}

} // namespace
} // namespace morvale::test
