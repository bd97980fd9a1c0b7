/*
 * Sends requests through Http to a small web server on the loopback address and checks what the
 * HttpRequest handles report. The fixture runs the server on its own thread, while the test drives
 * the client by calling Poll, mostly through Finish. Failures of the connection show as response
 * code 0 with an error text, whereas an error status sent by the server counts as an answer. The
 * tests without the fixture cover a refused connection, the rule for allowed URLs and options that
 * contradict each other.
 */
#include "engine/services/Http.h"

// Debian builds the server as a library with these options; the header must see the same, or the types differ.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace engine
{

namespace
{

using namespace std::chrono_literals;

constexpr size_t BIG_BYTES = 512 * 1024;

// A web server on a free loopback port, serving from its own threads.
class HttpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_server.Get(R"(/status/(\d+))",
                     [](const httplib::Request& a_request, httplib::Response& a_response)
                     {
                         a_response.status = std::stoi(a_request.matches[1]);
                         a_response.set_content("status " + std::string(a_request.matches[1]), "text/plain");
                     });
        m_server.Post("/form",
                      [](const httplib::Request& a_request, httplib::Response& a_response)
                      {
                          std::string echo = a_request.get_header_value("Content-Type") + "\n";
                          for (const auto& [name, value] : a_request.params)
                              echo += name + "=" + value + "\n";
                          a_response.set_content(echo, "text/plain");
                      });
        m_server.Post("/body",
                      [](const httplib::Request& a_request, httplib::Response& a_response)
                      {
                          a_response.set_content(a_request.get_header_value("Content-Type") + "\n" + a_request.body +
                                                     "\n" + a_request.get_header_value("X-Token"),
                                                 "text/plain");
                      });
        m_server.Get("/big", [](const httplib::Request&, httplib::Response& a_response)
                     { a_response.set_content(std::string(BIG_BYTES, 'x'), "application/octet-stream"); });
        m_server.Get("/slow",
                     [this](const httplib::Request&, httplib::Response& a_response)
                     {
                         std::unique_lock lock(m_mutex);
                         // Holds the answer back until TearDown sets the flag, or for ten seconds
                         // at most, so a request to this path stays open as long as a test needs.
                         // The predicate also covers a release that came before the wait.
                         m_release.wait_for(lock, 10s, [this] { return m_released; });
                         a_response.set_content("late", "text/plain");
                     });
        // Binding here, before the thread starts, makes the port known to Url and lets a failure
        // end the set-up with no thread to join.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(m_port, 0);
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // Until it runs, stop() would not reach it.
        while (!m_server.is_running())
            std::this_thread::yield();
    }

    void TearDown() override
    {
        // First, so that no kept-alive connection holds the server's threads up.
        m_http.reset();
        {
            // Under the lock, as otherwise the flag could change between a handler's check and its
            // sleep, and the notification would be missed.
            const std::scoped_lock lock(m_mutex);
            m_released = true;
        }
        m_release.notify_all();
        m_server.stop();
        // Not joinable if SetUp stopped at the port check, before the thread was started.
        if (m_thread.joinable())
            m_thread.join();
    }

    std::string Url(std::string_view a_path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + std::string(a_path);
    }

    // Polls as the engine's frames would, until the request is done or a generous limit passes.
    void Finish(const std::shared_ptr<HttpRequest>& a_request, std::vector<float>* a_progress = nullptr)
    {
        const auto limit = std::chrono::steady_clock::now() + 20s;
        while (!a_request->IsDone() && std::chrono::steady_clock::now() < limit)
        {
            m_http->Poll(5ms);
            if (a_progress)
                a_progress->push_back(a_request->Progress());
        }
        // A fatal assertion in a helper leaves only the helper; the test that called Finish
        // carries on with its own checks.
        ASSERT_TRUE(a_request->IsDone()) << a_request->Url();
    }

    // Optional so that TearDown can destroy the client ahead of the server; in_place builds it
    // together with the fixture.
    std::optional<Http> m_http{std::in_place};
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_release;
    bool m_released = false;
};

TEST_F(HttpTest, GetGivesTheStatusAndBodyOfTheServer)
{
    for (const int status : {200, 404, 500})
    {
        const auto request = m_http->Send({.url = Url("/status/" + std::to_string(status))});
        EXPECT_FALSE(request->IsDone());
        Finish(request);
        EXPECT_EQ(request->ResponseCode(), status);
        EXPECT_EQ(request->ResponseText(), "status " + std::to_string(status));
        EXPECT_EQ(request->Error(), "");
    }
    EXPECT_EQ(m_http->ActiveCount(), 0u);
}

TEST_F(HttpTest, PostedFormFieldsArriveDecoded)
{
    // A plus, ampersand or percent sign sent as it stands would be read by the server as part of
    // the form encoding: "pass+word" would arrive as "pass word". The echo lists "empty" first
    // because the server keeps the fields sorted by name, and it shows that a field without a
    // value is still sent.
    const auto request = m_http->Send({.method = EHttpMethod::Post,
                                       .url = Url("/form"),
                                       .formFields = {{"name", "a b&c=d"}, {"pass+word", "100% é/?#"}, {"empty", ""}}});
    Finish(request);
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->ResponseText(),
              "application/x-www-form-urlencoded\nempty=\nname=a b&c=d\npass+word=100% é/?#\n");
}

TEST_F(HttpTest, BodyAndHeadersArriveAsGiven)
{
    const auto request = m_http->Send({.method = EHttpMethod::Post,
                                       .url = Url("/body"),
                                       .headers = {{"X-Token", "t0k3n"}},
                                       .body = R"({"a":1})",
                                       .contentType = "application/json"});
    Finish(request);
    EXPECT_EQ(request->ResponseText(), "application/json\n{\"a\":1}\nt0k3n");
}

TEST_F(HttpTest, ASlowServerTimesOutWithCodeZero)
{
    const auto started = std::chrono::steady_clock::now();
    const auto request = m_http->Send({.url = Url("/slow"), .timeOut = 0.3});
    Finish(request);
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_NE(request->Error().find("timed out"), std::string::npos) << request->Error();
    // The server holds back for ten seconds, so ending within five shows that the client's own
    // limit of 0.3 took effect.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
}

TEST_F(HttpTest, ProgressRisesToOne)
{
    const auto request = m_http->Send({.url = Url("/big")});
    std::vector<float> progress;
    Finish(request, &progress);
    EXPECT_EQ(request->ResponseBytes().size(), BIG_BYTES);
    // Equal neighbours count as sorted, so polls that bring no new data are allowed; only a fall
    // is an error.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(request->Progress(), 1.0f);
}

TEST_F(HttpTest, CancelledOrDroppedRequestsStopAtTheNextPoll)
{
    const auto cancelled = m_http->Send({.url = Url("/slow")});
    auto dropped = m_http->Send({.url = Url("/slow")});
    m_http->Poll();
    EXPECT_EQ(m_http->ActiveCount(), 2u);

    cancelled->Cancel();
    // The test's pointer is the only one outside Http, so letting it go is enough to abandon the
    // request. Neither request could have ended by itself, as /slow is still waiting.
    dropped.reset();
    EXPECT_TRUE(cancelled->IsDone());
    EXPECT_EQ(cancelled->ResponseCode(), 0);
    EXPECT_EQ(cancelled->Error(), "Cancelled");
    m_http->Poll();
    EXPECT_EQ(m_http->ActiveCount(), 0u);
}

TEST(Http, AClosedPortFailsWithCodeZero)
{
    // A socket bound but not listening holds a port that refuses connections.
    const int socketFd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in address is 0, which asks the system for a free one; getsockname then tells which
    // it chose.
    ASSERT_EQ(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t size = sizeof address;
    getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &size);

    Http http;
    const auto request = http.Send({.url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/"});
    const auto limit = std::chrono::steady_clock::now() + 10s;
    while (!request->IsDone() && std::chrono::steady_clock::now() < limit)
        http.Poll(5ms);
    // Kept open until the request is over, or another process could take the port and answer.
    close(socketFd);
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_FALSE(request->Error().empty());
}

TEST(Http, PlainHttpIsRefusedBeyondThisMachine)
{
    Http http;
    // Refused inside Send: the handle comes back done without a poll, and nothing becomes active.
    const auto refused = http.Send({.url = "http://example.com/login"});
    EXPECT_TRUE(refused->IsDone());
    EXPECT_EQ(refused->ResponseCode(), 0);
    EXPECT_NE(refused->Error().find("https"), std::string::npos) << refused->Error();
    EXPECT_EQ(http.ActiveCount(), 0u);

    // Plain http is allowed for addresses starting with 127, for localhost even in capitals, and
    // for ::1. Hosts that merely begin with such a name are refused, so the comparison has to take
    // in the whole host, and another scheme is refused even on loopback.
    const struct
    {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://example.com/api", true},
        {"http://127.0.0.1:8080/", true},
        {"http://127.4.5.6/", true},
        {"http://LOCALHOST:1/", true},
        {"http://[::1]:80/", true},
        {"http://example.com/", false},
        {"http://127.0.0.1.example.com/", false},
        {"http://localhost.example.com/", false},
        {"http://[::2]/", false},
        {"http://128.0.0.1/", false},
        {"ftp://127.0.0.1/", false},
        {"file:///etc/passwd", false},
        {"not a url", false},
    };
    for (const auto& row : cases)
    {
        std::string reason;
        EXPECT_EQ(Http::IsAllowedUrl(row.url, reason), row.allowed) << row.url;
        EXPECT_EQ(reason.empty(), row.allowed) << row.url;
    }
}

TEST(Http, ContradictoryOptionsAreRejected)
{
    Http http;
    // Mistakes in the options throw from Send, whereas a refused URL gives a finished request.
    // Here the method is left at its default, GET, which does not go with form fields.
    EXPECT_THROW(http.Send({.url = "https://a.test/", .formFields = {{"a", "1"}}}), std::invalid_argument);
    EXPECT_THROW(
        http.Send({.method = EHttpMethod::Post, .url = "https://a.test/", .formFields = {{"a", "1"}}, .body = "x"}),
        std::invalid_argument);
    // Written out as given, the line break would end X-A and start a second header, X-B.
    EXPECT_THROW(http.Send({.url = "https://a.test/", .headers = {{"X-A", "1\r\nX-B: 2"}}}), std::invalid_argument);
    EXPECT_THROW(http.Send({.url = "https://a.test/", .timeOut = 0}), std::invalid_argument);
}

} // namespace

} // namespace engine
