#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace backend
{

/// Stand-in servers on loopback, for playing locally and for tests: the web API and the content server on one HTTP
/// port. Only what the client needs is answered.
class Backend
{
public:
    struct Options
    {
        /// The packed content: holds AssetBundles/<version>/Android/.
        std::filesystem::path contentDir;
        /// Where the servers keep what must survive a restart.
        std::filesystem::path stateDir;
        /// 0 picks a free port.
        uint16_t httpPort = 0;
        /// For tests of the client's failures: the version check refuses every version, and this bundle's bytes
        /// are served damaged.
        bool refuseEveryVersion = false;
        std::string damagedBundle;
    };

    explicit Backend(Options a_options);
    ~Backend();

    /// Binds and starts serving on a thread of its own. Throws when the port cannot be bound.
    void Start();
    void Stop();

    uint16_t HttpPort() const { return m_httpPort; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_httpPort); }
    /// How many requests for a path starting with a_prefix were answered.
    int RequestCount(const std::string& a_prefix) const;

private:
    struct Servers;

    Options m_options;
    std::unique_ptr<Servers> m_servers;
    std::thread m_httpThread;
    uint16_t m_httpPort = 0;
    mutable std::mutex m_logMutex;
    std::vector<std::string> m_requestLog;
};

} // namespace backend
