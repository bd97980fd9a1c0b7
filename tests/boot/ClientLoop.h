#pragma once

#include "Backend.h"
#include "app/Client.h"
#include "app/CommandLine.h"
#include "engine/Engine.h"
#include "engine/services/Http.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

namespace morvale::test
{

/// How a booted client is run until something happens.
struct Pace
{
    /// Game time of one frame.
    double frame = 1.0 / 60;
    /// Real time the sockets are waited on between frames.
    std::chrono::milliseconds wait{2};
    /// Real time before giving up: it only bounds a failure, so it is generous for a loaded machine.
    std::chrono::seconds limit{60};
};

/// Frame lengths that follow the real time, for a client playing against the stand-in servers. Its clock is
/// synchronised with the game server's once, and then runs on the frames' lengths: fixed steps run ahead of the servers
/// on a quiet machine and fall behind them on a busy one, until the ticks that the server stamps on its messages, one
/// byte wide, are read in the wrong 256-tick window, and a unit's creation is played after its deletion.
class RealTimeSteps
{
public:
    /// The real time since the last frame; a first frame stands for one sixtieth of a second.
    double Next()
    {
        const auto now = std::chrono::steady_clock::now();
        const double seconds = m_last ? std::chrono::duration<double>(now - *m_last).count() : 1.0 / 60;
        m_last = now;
        return seconds;
    }

private:
    std::optional<std::chrono::steady_clock::time_point> m_last;
};

/// The command line of a client that talks to the stand-in servers and keeps its data in a_dataDir.
inline CommandLine BackendLine(const backend::Backend& a_backend, const std::filesystem::path& a_dataDir)
{
    CommandLine line;
    line.apiUrl = a_backend.BaseUrl();
    line.contentUrl = a_backend.BaseUrl();
    line.dataDir = a_dataDir;
    return line;
}

/// Frames until a_done holds after one, waiting on the sockets between frames; false once the pace's limit of real
/// time has passed.
inline bool RunUntil(Client& a_client, const std::function<bool()>& a_done, const Pace& a_pace = {})
{
    const auto deadline = std::chrono::steady_clock::now() + a_pace.limit;
    while (std::chrono::steady_clock::now() < deadline)
    {
        a_client.Step(a_pace.frame);
        if (a_done())
            return true;
        a_client.GetEngine().GetHttp().Poll(a_pace.wait);
    }
    return false;
}

/// a_count frames of a_seconds each, as fast as they run.
inline void Frames(Client& a_client, int a_count, double a_seconds = 1.0 / 60)
{
    for (int i = 0; i < a_count; ++i)
        a_client.Step(a_seconds);
}

} // namespace morvale::test
