#include "engine/services/Browser.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace engine
{

namespace
{

bool StartsWithNoCase(std::string_view a_text, std::string_view a_prefix)
{
    return a_text.size() >= a_prefix.size() &&
           std::equal(a_prefix.begin(), a_prefix.end(), a_text.begin(),
                      [](char a_left, char a_right) { return std::tolower(a_left) == std::tolower(a_right); });
}

} // namespace

Browser::Browser(Launcher a_launcher) : m_launcher(std::move(a_launcher)) {}

bool Browser::IsOpenable(std::string_view a_url)
{
    std::string_view rest;
    if (StartsWithNoCase(a_url, "https://"))
        rest = a_url.substr(8);
    else if (StartsWithNoCase(a_url, "http://"))
        rest = a_url.substr(7);
    else
        return false;
    // A space, a control character or a missing host could make the opener read the address as something else.
    const bool clean = std::none_of(a_url.begin(), a_url.end(),
                                    [](char a_char)
                                    {
                                        const auto code = static_cast<unsigned char>(a_char);
                                        return code <= ' ' || code == 0x7f;
                                    });
    return clean && !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
}

bool Browser::OpenUrl(std::string_view a_url) const
{
    if (!IsOpenable(a_url))
        return false;
    return m_launcher({"xdg-open", std::string(a_url)});
}

bool Browser::Spawn(const std::vector<std::string>& a_argv)
{
    if (a_argv.empty())
        return false;
    // Built before fork: between fork and exec the child may only make async-signal-safe calls.
    std::vector<char*> argv;
    argv.reserve(a_argv.size() + 1);
    for (const std::string& argument : a_argv)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    // The grandchild writes errno here if exec fails; a successful exec closes the pipe with nothing in it.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return false;

    const pid_t child = fork();
    if (child < 0)
    {
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0)
    {
        // The middle process exits at once, so the program is adopted by init and never becomes our zombie.
        close(report[0]);
        setsid();
        const pid_t grandchild = fork();
        if (grandchild == 0)
        {
            // The opener must not inherit the game's sockets and files: they close at exec.
            close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
            execvp(argv[0], argv.data());
            const int error = errno;
            [[maybe_unused]] const ssize_t ignored = write(report[1], &error, sizeof error);
            _exit(127);
        }
        if (grandchild < 0)
        {
            const int error = errno;
            [[maybe_unused]] const ssize_t ignored = write(report[1], &error, sizeof error);
        }
        _exit(0);
    }

    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
    int error = 0;
    ssize_t got;
    while ((got = read(report[0], &error, sizeof error)) < 0 && errno == EINTR)
    {
    }
    close(report[0]);
    return got == 0;
}

} // namespace engine
