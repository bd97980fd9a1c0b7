#pragma once

#include "engine/base/Math.h"

#include <filesystem>
#include <optional>
#include <string>

namespace morvale
{

/// What the client's command line may override. Each value left unset keeps the configuration's own.
struct CommandLine
{
    std::optional<std::string> apiUrl;
    std::optional<std::string> contentUrl;
    std::optional<std::filesystem::path> caFile;
    std::filesystem::path dataDir;
    std::optional<std::string> startMode;
    engine::Int2 size{1280, 720};
    /// Set when the program should end at once with this status (after --help, or a bad argument).
    std::optional<int> exitCode;

    static CommandLine Parse(int a_argc, char** a_argv);
    /// $XDG_DATA_HOME/morvale, else ~/.local/share/morvale.
    static std::filesystem::path DefaultDataDir();
};

} // namespace morvale
