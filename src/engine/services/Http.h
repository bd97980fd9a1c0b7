#pragma once

#include "engine/base/Service.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine
{

enum class EHttpMethod
{
    Get,
    Post,
    /// Sends its form fields or body as a POST does.
    Put,
};

/// What to send. Form fields, if any, become the body, url-encoded; a body then must not be given as well.
struct HttpRequestOptions
{
    EHttpMethod method = EHttpMethod::Get;
    std::string url;
    std::vector<std::pair<std::string, std::string>> formFields;
    /// Each as ("Name", "value").
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    /// Content-Type of a body given as such.
    std::string contentType = "application/octet-stream";
    /// For the whole exchange, in seconds.
    double timeOut = 30;
};

/// One exchange with a web server, filled in by Http::Poll() as it goes. Dropping the last reference, or Cancel(),
/// abandons it. Read it on the thread that polls.
class HttpRequest
{
public:
    bool IsDone() const { return m_done; }
    /// 0 to 1. Stays at 0 while the size is unknown, and is 1 once the response is complete.
    float Progress() const { return m_progress; }
    /// The HTTP status; 0 when no response came (refused address, no connection, time-out, cancelled).
    long ResponseCode() const { return m_responseCode; }
    const std::vector<uint8_t>& ResponseBytes() const { return m_responseBytes; }
    std::string ResponseText() const { return {m_responseBytes.begin(), m_responseBytes.end()}; }
    /// Why no response came; empty otherwise, whatever the status.
    const std::string& Error() const { return m_error; }
    const std::string& Url() const { return m_url; }

    /// Ends the exchange at once: done, code 0, error "Cancelled". Does nothing once done.
    void Cancel();

private:
    friend class Http;

    void Fail(std::string a_error);

    std::string m_url;
    bool m_done = false;
    float m_progress = 0;
    long m_responseCode = 0;
    std::vector<uint8_t> m_responseBytes;
    std::string m_error;
};

/// HTTP and HTTPS without blocking: requests progress while the engine calls Poll() once a frame.
/// Certificates are always checked. Plain http is refused except to this machine (127.0.0.0/8, ::1, localhost).
class Http : public Service<Http>
{
public:
    Http();
    ~Http();

    /// Starts a request. A refused address gives a request that is done already, failed with code 0.
    /// Throws std::invalid_argument if the options contradict each other.
    std::shared_ptr<HttpRequest> Send(HttpRequestOptions a_options);

    /// Moves every request on as far as it can go without waiting; with a_wait, first waits up to that long for
    /// network activity (for tools and tests that have nothing else to do).
    void Poll(std::chrono::milliseconds a_wait = {});

    /// The certificate authorities to trust instead of the system's, for requests sent from now on.
    void SetCaFile(std::filesystem::path a_path) { m_caFile = std::move(a_path); }

    /// Whether a_url may be fetched: https anywhere, http only to this machine. Otherwise sets a_reason.
    static bool IsAllowedUrl(std::string_view a_url, std::string& a_reason);

    /// The requests still in progress.
    size_t ActiveCount() const;

private:
    struct Transfer;
    struct State;

    std::unique_ptr<State> m_state;
    std::filesystem::path m_caFile;
};

} // namespace engine
