/*
 * Times client starts across a process boundary. MeasureStarts hosts the servers in its own
 * process and has LaunchBoot run the binary twice, one child after the other. BootToMenu is the
 * child's half: its "menu" line travels back through a pipe on standard output, and LaunchBoot
 * subtracts its own launch reading from the clock value in it. A boot that fails becomes an
 * exception, which ends the measurement.
 */
#include "Start.h"

#include "Allocations.h"
#include "Backend.h"
#include "app/Client.h"
#include "core/Core.h"
#include "core/modes/AbstractMode.h"
#include "core/modes/ModeManager.h"
#include "core/util/TempStorage.h"
#include "engine/Engine.h"
#include "engine/content/Resources.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace morvale::bench
{

namespace
{

// Parent and child readings can be subtracted because the steady clock here is the system's
// monotonic one, not a per-process count.
int64_t SteadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Boot
{
    double ms = 0;
    double residentMiB = 0;
};

/// Runs one boot in a child process and reads back what it printed.
Boot LaunchBoot(const std::string& a_self, const std::string& a_apiUrl, const std::string& a_dataDir)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        throw std::runtime_error("no pipe");
    // Read before the fork, so process creation and program loading count towards the result.
    const int64_t launched = SteadyNs();
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("no fork");
    // The child leaves by exec or `_exit`, so it never unwinds into the parent's code or flushes
    // copied stdio buffers.
    if (child == 0)
    {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        ::execl(a_self.c_str(), a_self.c_str(), "--boot-to-menu", a_apiUrl.c_str(), a_dataDir.c_str(), nullptr);
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    // With the parent's write end closed, the read loop ends once the child's side closes.
    // Draining before `waitpid` keeps a talkative child from blocking on a full pipe.
    std::string output;
    char buffer[256];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<size_t>(got));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    long long reached = 0;
    double resident = 0;
    // The last match counts, as other output may precede the line.
    const size_t line = output.rfind("menu ");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || line == std::string::npos ||
        std::sscanf(output.c_str() + line, "menu %lld %lf", &reached, &resident) != 2)
        throw std::runtime_error("the client did not reach its main menu: " + output);
    // Nanoseconds to milliseconds: a difference of 1,500,000,000 gives 1500.0.
    return {static_cast<double>(reached - launched) / 1e6, resident};
}

} // namespace

StartTimes MeasureStarts(const std::string& a_self)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("morvale-bench-start-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    StartTimes times;
    {
        // This scope destroys the servers before their state folder is removed.
        backend::Backend::Options options;
        options.contentDir = engine::Resources::DefaultPath().parent_path();
        options.stateDir = folder / "backend";
        backend::Backend servers(std::move(options));
        servers.Start();
        const std::string data = (folder / "client").string();
        times.coldMs = LaunchBoot(a_self, servers.BaseUrl(), data).ms;
        const Boot warm = LaunchBoot(a_self, servers.BaseUrl(), data);
        times.warmMs = warm.ms;
        times.warmResidentMiB = warm.residentMiB;
    }
    std::filesystem::remove_all(folder);
    return times;
}

int BootToMenu(const std::string& a_apiUrl, const std::string& a_dataDir)
{
    CommandLine line;
    line.apiUrl = a_apiUrl;
    line.contentUrl = a_apiUrl;
    line.dataDir = a_dataDir;
    // As a player starts it: a window, the real clock.
    Client client(line, Client::Options{false, false});
    // Checked between frames only; running out returns 1, which LaunchBoot reports as a failure.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline)
    {
        client.GetEngine().Frame();
        const ModeManager* modes = Core::Instance().modeManager.get();
        const AbstractState* state = modes ? modes->CurrentState() : nullptr;
        if (state && state->StateName() == "MainMenuTabState" &&
            !Core::Instance().tempStorage->GetMatchmakingGametype().empty())
        {
            // The format must stay in step with the `sscanf` in LaunchBoot.
            std::printf("menu %lld %.1f\n", static_cast<long long>(SteadyNs()), ResidentMiB());
            std::fflush(stdout);
            return 0;
        }
    }
    return 1;
}

} // namespace morvale::bench
