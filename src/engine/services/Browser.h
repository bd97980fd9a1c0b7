#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// Opens a web address in the system's browser, for links on the news page and the like.
class Browser
{
public:
    /// Starts a program given as argv (argv[0] searched on PATH) without waiting for it; false if it cannot start.
    using Launcher = std::function<bool(const std::vector<std::string>& a_argv)>;

    /// A test passes a launcher that records instead of starting anything.
    explicit Browser(Launcher a_launcher = Spawn);

    /// Hands an http or https address to xdg-open. Any other address, or one with spaces or control characters, is
    /// refused: false, and nothing starts.
    bool OpenUrl(std::string_view a_url) const;

    static bool IsOpenable(std::string_view a_url);

    /// Runs a_argv with fork and exec, no shell, detached so that it leaves no zombie behind.
    static bool Spawn(const std::vector<std::string>& a_argv);

private:
    Launcher m_launcher;
};

} // namespace engine
