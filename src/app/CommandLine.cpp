/*
 * Turns argv into a CommandLine, starting from the defaults and replacing what was given. A help
 * request, a bad argument or a malformed size sets exitCode and returns early, so the caller must
 * look at that before using the other values.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <regex>

namespace morvale
{

std::filesystem::path CommandLine::DefaultDataDir()
{
    // A relative or empty value is passed over, and HOME is tried next.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "morvale";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/morvale";
    return std::filesystem::current_path() / "morvale-data";
}

CommandLine CommandLine::Parse(int a_argc, char** a_argv)
{
    CommandLine line;
    line.dataDir = DefaultDataDir();

    CLI::App app{"Morvale, a real-time strategy game played with cards.", "morvale"};
    std::string api, content, caFile, dataDir, startMode, size = "1280x720";
    app.add_option("--api", api, "Base address of the web API (https://..., or http:// on loopback)");
    app.add_option("--content", content, "Base address of the content server");
    app.add_option("--ca-file", caFile, "Certificate authorities to trust, in PEM")->check(CLI::ExistingFile);
    app.add_option("--data-dir", dataDir,
                   "Folder for settings, the account and reports (default: " + line.dataDir.string() + ")");
    app.add_option("--start-mode", startMode, "Mode to enter after start-up");
    app.add_option("--size", size, "Window size in pixels, WIDTHxHEIGHT (default 1280x720)");

    try
    {
        app.parse(a_argc, a_argv);
    }
    catch (const CLI::ParseError& error)
    {
        // CLI11 throws for --help as well; exit() prints the text and returns the status, which is
        // 0 for help.
        line.exitCode = app.exit(error);
        return line;
    }

    // The whole string must match, with two to five digits a side, so stoi below cannot fail or
    // overflow: 1280x720 gives 1280 and 720, while 9x720 is refused.
    static const std::regex SIZE_FORMAT(R"((\d{2,5})x(\d{2,5}))");
    std::smatch match;
    if (!std::regex_match(size, match, SIZE_FORMAT))
    {
        std::fprintf(stderr, "--size: expected WIDTHxHEIGHT, such as 1280x720\n");
        line.exitCode = 2;
        return line;
    }
    line.size = {std::stoi(match[1]), std::stoi(match[2])};
    // An empty string stands for an option not given, which leaves the optional unset.
    if (!api.empty())
        line.apiUrl = api;
    if (!content.empty())
        line.contentUrl = content;
    if (!caFile.empty())
        line.caFile = caFile;
    // Made absolute, so a later change of working directory does not move the folder.
    if (!dataDir.empty())
        line.dataDir = std::filesystem::absolute(dataDir);
    if (!startMode.empty())
        line.startMode = startMode;
    return line;
}

} // namespace morvale
