/*
 * Runs a real backend inside the test process and talks to it over HTTP. SetUp starts it on two
 * temporary folders, one for content and one for state, and a test may call StartBackend again to
 * see what survives a restart. The usual path is CreateAccount, LogIn with its credentials, then
 * FetchServerToken with the token LogIn returned. A failed request is recorded as a test failure
 * and yields empty values, so the test itself goes on.
 */
#pragma once

// A stand-in backend on loopback with its own state folder, and an HTTP client for its web API.

#include "Backend.h"
#include "BackendState.h"
#include "HttpServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sodium.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace backend::test
{

class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "backend-test-XXXXXX").string();
        // mkdtemp replaces the six X in place, so the string must be writable and holds the real
        // name only afterwards.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        path = pattern;
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    // A copy would delete the same folder a second time.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path path;
};

constexpr const char* FORM = "application/x-www-form-urlencoded";

class BackendTest : public ::testing::Test
{
protected:
    void SetUp() override { StartBackend({}); }

    /// (Re)starts the backend on the same state folder; a_adjust may change its options first.
    void StartBackend(const std::function<void(Backend::Options&)>& a_adjust)
    {
        // The old backend is gone before a new one opens the same state folder.
        server.reset();
        Backend::Options options;
        options.contentDir = content.path;
        options.stateDir = state.path;
        if (a_adjust)
            a_adjust(options);
        server = std::make_unique<Backend>(options);
        server->Start();
        // Made anew each time, since the port is known only after Start.
        client = std::make_unique<httplib::Client>("127.0.0.1", server->HttpPort());
    }

    BackendState::Credentials CreateAccount()
    {
        const auto answer = client->Post("/v1/user/create");
        EXPECT_TRUE(answer && answer->status == 200);
        const nlohmann::json body = nlohmann::json::parse(answer ? answer->body : "{}");
        return {body.value("guid", ""), body.value("password", "")};
    }

    std::string LogIn(const BackendState::Credentials& a_account)
    {
        const auto answer = client->Post("/v1/user/connect",
                                         httplib::Params{{"guid", a_account.guid}, {"password", a_account.password}});
        EXPECT_TRUE(answer && answer->status == 200);
        return answer ? answer->body : "";
    }

    /// The 512 bytes of a server token.
    std::vector<uint8_t> FetchServerToken(const std::string& a_jwt)
    {
        const auto answer = client->Post("/v1/connect", BearerOf(a_jwt), "", FORM);
        EXPECT_TRUE(answer && answer->status == 200);
        const std::string text = answer ? answer->body : "";
        // Base64 text is longer than its bytes (684 characters for 512), so this is room enough;
        // the real length is cut to below.
        std::vector<uint8_t> bytes(text.size());
        size_t length = 0;
        if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, nullptr,
                              sodium_base64_VARIANT_ORIGINAL) != 0)
            ADD_FAILURE() << "not standard base64: " << text;
        bytes.resize(length);
        return bytes;
    }

    static httplib::Headers BearerOf(const std::string& a_token) { return {{"Authorization", "Bearer " + a_token}}; }

    // The folders are declared before the server, so they are removed after it has been destroyed.
    TempFolder content;
    TempFolder state;
    std::unique_ptr<Backend> server;
    std::unique_ptr<httplib::Client> client;
};

} // namespace backend::test
