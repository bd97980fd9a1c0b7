#include "Backend.h"

#include "ContentServer.h"
#include "HttpServer.h"
#include "WebApi.h"

#include <stdexcept>

namespace backend
{

struct Backend::Servers
{
    httplib::Server http;
};

Backend::Backend(Options a_options) : m_options(std::move(a_options)), m_servers(std::make_unique<Servers>()) {}

Backend::~Backend()
{
    Stop();
}

void Backend::Start()
{
    httplib::Server& http = m_servers->http;
    AddWebApi(http, m_options.contentDir);
    AddContentServer(http, m_options.contentDir);

    const int port = m_options.httpPort ? (http.bind_to_port("127.0.0.1", m_options.httpPort) ? m_options.httpPort : -1)
                                        : http.bind_to_any_port("127.0.0.1");
    if (port <= 0)
        throw std::runtime_error("Cannot listen on 127.0.0.1:" + std::to_string(m_options.httpPort));
    m_httpPort = static_cast<uint16_t>(port);
    m_httpThread = std::thread([&http] { http.listen_after_bind(); });
}

void Backend::Stop()
{
    if (m_httpThread.joinable())
    {
        m_servers->http.stop();
        m_httpThread.join();
    }
}

} // namespace backend
