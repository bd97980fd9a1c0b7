/*
 * Runs HTTP requests through libcurl's multi interface without blocking the caller. Send checks
 * the options, sets up a Transfer and returns a shared HttpRequest; from then on the request
 * advances only while Poll is called, which runs the callbacks and fills in the result. The
 * service holds each request weakly, so dropping or cancelling it ends the transfer. State has no
 * lock, so calls on one Http must not overlap.
 */
#include "engine/services/Http.h"

#include "engine/base/Math.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace engine
{

namespace
{

constexpr long MAX_REDIRECTS = 5;
constexpr long CONNECT_TIME_OUT_MS = 10'000;

void StartCurl()
{
    // libcurl's global start must happen once per process. The result is kept, so after a failure
    // each later call throws as well.
    static std::once_flag started;
    static CURLcode result = CURLE_OK;
    std::call_once(started, [] { result = curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (result != CURLE_OK)
        throw std::runtime_error(std::string("Cannot start libcurl: ") + curl_easy_strerror(result));
}

// Judges the text of the host and looks nothing up, so another name that resolves to this machine
// does not count.
bool IsLoopbackHost(std::string host)
{
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char a_char) { return std::tolower(a_char); });
    if (host == "localhost")
        return true;
    // An IPv6 host comes in brackets: "[::1]" is cut to "::1" before parsing.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
    {
        in6_addr address{};
        return inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), &address) == 1 &&
               IN6_IS_ADDR_LOOPBACK(&address);
    }
    in_addr address{};
    return inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

// Takes a string that libcurl allocated.
std::string Take(char* a_text)
{
    // A null gives an empty string, and curl_free accepts null, so failed lookups need no check of
    // their own.
    std::string text = a_text ? a_text : "";
    curl_free(a_text);
    return text;
}

// A line break would start another header line, and a null would cut the text where it is passed
// on as a C string.
bool IsHeaderText(std::string_view a_text)
{
    return a_text.find_first_of("\r\n") == std::string_view::npos && a_text.find('\0') == std::string_view::npos;
}

} // namespace

// Only marks the request as done. Its transfer is dropped by the next Poll, or aborted by
// OnProgress if libcurl calls that first.
void HttpRequest::Cancel()
{
    if (!m_done)
        Fail("Cancelled");
}

void HttpRequest::Fail(std::string a_error)
{
    m_done = true;
    m_responseCode = 0;
    m_responseBytes.clear();
    m_error = std::move(a_error);
}

// One request in flight, owned by the Http service, which only observes the request that the caller holds.
struct Http::Transfer
{
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::weak_ptr<HttpRequest> request;
    std::vector<uint8_t> body;
    char error[CURL_ERROR_SIZE] = {};

    // The easy handle goes first, since it still refers to the header list.
    ~Transfer()
    {
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    // libcurl passes 1 as the element size, so the third parameter is the byte count. Returning
    // any other number would abort the transfer.
    static size_t OnData(char* a_data, size_t, size_t a_bytes, void* a_transfer)
    {
        auto& body = static_cast<Transfer*>(a_transfer)->body;
        body.insert(body.end(), a_data, a_data + a_bytes);
        return a_bytes;
    }

    // A result other than 0 makes libcurl abort the transfer.
    static int OnProgress(void* a_transfer, curl_off_t a_total, curl_off_t a_now, curl_off_t, curl_off_t)
    {
        const auto request = static_cast<Transfer*>(a_transfer)->request.lock();
        // Nobody waits for it any more: abort.
        if (!request || request->IsDone())
            return 1;
        // The total is 0 while the length is unknown, and progress then stays as it was. With 250
        // of 1000 bytes it becomes 0.25.
        if (a_total > 0)
            request->m_progress =
                Clamp01(static_cast<float>(static_cast<double>(a_now) / static_cast<double>(a_total)));
        return 0;
    }
};

struct Http::State
{
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers;

    ~State()
    {
        // Requests still open are failed first, so that their holders do not wait for ever. The
        // easy handles must leave the multi handle before it is cleaned up.
        while (!transfers.empty())
        {
            if (const auto request = transfers.back()->request.lock(); request && !request->IsDone())
                request->Fail("The HTTP service stopped");
            Remove(transfers.size() - 1);
        }
        curl_multi_cleanup(multi);
    }

    void Remove(size_t a_index)
    {
        // Must come before the erase, whose Transfer destructor cleans up the easy handle. The
        // erase also shifts the later indices down by one.
        curl_multi_remove_handle(multi, transfers[a_index]->easy);
        transfers.erase(transfers.begin() + static_cast<std::ptrdiff_t>(a_index));
    }

    // Copies the outcome into the request, unless it was dropped or cancelled meanwhile. An HTTP
    // status such as 404 is no failure here: libcurl reports CURLE_OK, and the code and body are
    // passed on.
    void Finish(Transfer& a_transfer, CURLcode a_result)
    {
        const auto request = a_transfer.request.lock();
        if (!request || request->IsDone())
            return;
        if (a_result != CURLE_OK)
        {
            // The error buffer has more detail than the general text, but libcurl does not fill it
            // for every error.
            request->Fail(a_transfer.error[0] ? a_transfer.error : curl_easy_strerror(a_result));
            return;
        }
        long code = 0;
        curl_easy_getinfo(a_transfer.easy, CURLINFO_RESPONSE_CODE, &code);
        request->m_responseCode = code;
        request->m_responseBytes = std::move(a_transfer.body);
        request->m_progress = 1;
        request->m_done = true;
    }
};

Http::Http() : m_state(std::make_unique<State>())
{
    StartCurl();
    m_state->multi = curl_multi_init();
    if (!m_state->multi)
        throw std::runtime_error("Cannot start libcurl's multi interface");
}

Http::~Http() = default;

bool Http::IsAllowedUrl(std::string_view a_url, std::string& a_reason)
{
    CURLU* url = curl_url();
    // Flags of 0 ask for no default scheme, so "example.com/news" is refused as not valid.
    const CURLUcode parsed = curl_url_set(url, CURLUPART_URL, std::string(a_url).c_str(), 0);
    char* scheme = nullptr;
    char* host = nullptr;
    if (parsed == CURLUE_OK)
    {
        // These are copies allocated for the caller, so they outlive curl_url_cleanup and are
        // freed by Take.
        curl_url_get(url, CURLUPART_SCHEME, &scheme, 0);
        curl_url_get(url, CURLUPART_HOST, &host, 0);
    }
    curl_url_cleanup(url);
    const std::string schemeText = Take(scheme);
    const std::string hostText = Take(host);

    // Each condition is a rule of its own.
    if (parsed != CURLUE_OK)
        a_reason = "Not a valid address: " + std::string(curl_url_strerror(parsed));
    else if (schemeText == "https")
        return true; // NOLINT(bugprone-branch-clone)
    else if (schemeText != "http")
        a_reason = "Only http and https addresses can be fetched";
    else if (IsLoopbackHost(hostText))
        return true;
    else
        a_reason = "Plain http is refused except to this machine: use https";
    return false;
}

// Options that contradict each other or are malformed throw. A refused address or a libcurl
// failure instead comes back as a request that is already done, with its error set.
std::shared_ptr<HttpRequest> Http::Send(HttpRequestOptions a_options)
{
    if (!a_options.formFields.empty() && !a_options.body.empty())
        throw std::invalid_argument("An HTTP request takes form fields or a body, not both");
    if (a_options.method == EHttpMethod::Get && (!a_options.formFields.empty() || !a_options.body.empty()))
        throw std::invalid_argument("Form fields and a body need a POST or PUT request");
    // Written as a negation so that a NaN, for which each comparison is false, is refused too.
    if (!(a_options.timeOut > 0))
        throw std::invalid_argument("An HTTP request needs a time-out above 0 s");
    for (const auto& [name, value] : a_options.headers)
        if (name.empty() || name.find(':') != std::string::npos || !IsHeaderText(name) || !IsHeaderText(value))
            throw std::invalid_argument("Not a valid HTTP header: " + name);
    if (!IsHeaderText(a_options.contentType))
        throw std::invalid_argument("Not a valid content type: " + a_options.contentType);

    auto request = std::make_shared<HttpRequest>();
    request->m_url = a_options.url;
    std::string refusal;
    if (!IsAllowedUrl(a_options.url, refusal))
    {
        request->Fail(std::move(refusal));
        return request;
    }

    // The callbacks and the error buffer use this object's address. Moving the unique_ptr into the
    // list later does not change it.
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->easy = curl_easy_init();
    CURL* easy = transfer->easy;
    if (!easy)
    {
        request->Fail("Cannot start an HTTP request");
        return request;
    }

    curl_easy_setopt(easy, CURLOPT_URL, a_options.url.c_str());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    // libcurl's time-outs would otherwise use signals, which do not mix with threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect may lead anywhere, so it must stay on https.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_caFile.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, m_caFile.c_str());
    // At least 1, because libcurl takes 0 as no limit: 0.0004 s becomes 1 ms. A time-out of 30 s
    // allows 10 s for connecting, one of 5 s allows 5 s.
    const long timeOutMs = std::max(1L, ToInt<long>(a_options.timeOut * 1000));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeOutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeOutMs, CONNECT_TIME_OUT_MS));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
    // Progress calls are off by default; without this line OnProgress would never run.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);

    // libcurl would send "Expect: 100-continue" with a larger body, and wait for an answer that few servers give.
    std::vector<std::string> headers{"Expect:"};
    for (const auto& [name, value] : a_options.headers)
        headers.emplace_back(name).append(": ").append(value);
    if (a_options.method != EHttpMethod::Get)
    {
        std::string body = std::move(a_options.body);
        if (!a_options.formFields.empty())
        {
            for (const auto& [name, value] : a_options.formFields)
            {
                if (!body.empty())
                    body += '&';
                // The fields {"a b", "1&2"} and {"c", "3"} become "a%20b=1%262&c=3".
                body += Take(curl_easy_escape(easy, name.data(), static_cast<int>(name.size())));
                body += '=';
                body += Take(curl_easy_escape(easy, value.data(), static_cast<int>(value.size())));
            }
            headers.push_back("Content-Type: application/x-www-form-urlencoded");
        }
        else
            headers.push_back("Content-Type: " + a_options.contentType);
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // Set before the copy below, which uses this size, so a body may contain nulls. The body
        // must be copied because this string ends with the block.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
        if (a_options.method == EHttpMethod::Put)
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
    }
    for (const std::string& header : headers)
    {
        // Returns null on failure and leaves the old list intact, so that list stays in the
        // transfer, whose destructor frees it.
        curl_slist* list = curl_slist_append(transfer->headers, header.c_str());
        if (!list)
        {
            request->Fail("Out of memory for HTTP headers");
            return request;
        }
        transfer->headers = list;
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

    // On failure the transfer has not joined the list, and it is freed on return without a removal
    // from the multi handle.
    if (const CURLMcode added = curl_multi_add_handle(m_state->multi, easy); added != CURLM_OK)
    {
        request->Fail(std::string("Cannot start an HTTP request: ") + curl_multi_strerror(added));
        return request;
    }
    m_state->transfers.push_back(std::move(transfer));
    return request;
}

void Http::Poll(std::chrono::milliseconds a_wait)
{
    State& state = *m_state;
    // Abandoned and cancelled requests go first, so that they use no more of the network.
    for (size_t index = state.transfers.size(); index-- > 0;)
    {
        // Counting down keeps the indices still to visit valid when Remove erases this one.
        const auto request = state.transfers[index]->request.lock();
        if (!request || request->IsDone())
            state.Remove(index);
    }
    // With nothing in flight it returns at once, without waiting for a_wait.
    if (state.transfers.empty())
        return;

    // Returns early when a connection has something to do, so a_wait is an upper bound.
    if (a_wait.count() > 0)
        curl_multi_poll(state.multi, nullptr, 0, ToInt(static_cast<double>(a_wait.count())), nullptr);
    int running = 0;
    // Does what can be done without blocking. OnData and OnProgress are called from here, on the
    // thread that called Poll.
    curl_multi_perform(state.multi, &running);

    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(state.multi, &left))
    {
        if (message->msg != CURLMSG_DONE)
            continue;
        const auto found =
            std::find_if(state.transfers.begin(), state.transfers.end(),
                         [&](const auto& a_transfer) { return a_transfer->easy == message->easy_handle; });
        if (found == state.transfers.end())
            continue;
        // Finish must come first: it moves the body out of the transfer that Remove destroys.
        // Removing the handle also invalidates message, which is not used after this.
        state.Finish(**found, message->data.result);
        state.Remove(static_cast<size_t>(found - state.transfers.begin()));
    }
}

// Counts cancelled and dropped requests too until the next Poll removes them.
size_t Http::ActiveCount() const
{
    return m_state->transfers.size();
}

} // namespace engine
