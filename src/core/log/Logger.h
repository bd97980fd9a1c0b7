#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class CrashReporter;
}

namespace morvale
{

class Config;

/// Named colours of log lines.
enum class EColorLog : int32_t
{
    aqua = 0,
    black = 1,
    blue = 2,
    brown = 3,
    cyan = 4,
    darkblue = 5,
    fuchsia = 6,
    green = 7,
    grey = 8,
    lightblue = 9,
    lime = 10,
    magenta = 11,
    maroon = 12,
    navy = 13,
    olive = 14,
    orange = 15,
    purple = 16,
    red = 17,
    silver = 18,
    teal = 19,
    white = 20,
    yellow = 21,
};

/// The client's logging facade. The log itself has no output: every log call returns at once, so calls may stay in
/// hot paths. Failures leave the device only through ReportException, which hands them to the crash reporter with
/// the app and server build numbers. A colour is a name or an RGBA hex text such as "008000ff" (an optional "#"
/// first); the prefix names the source ("General", "Core", "net"...).
///
/// Start-up wires it with SetCrashReporter, SetConfigSource (which gives Core's configuration), SetDataFolder and
/// SetArguments, before the network thread starts; the setters are not meant to be called while reports are made.
class Logger
{
public:
    static void Log(std::string_view, std::string_view, std::string_view) {}
    static void Log(std::string_view, std::string_view, EColorLog) {}
    static void LogWarning(std::string_view, std::string_view, std::string_view) {}
    static void LogWarning(std::string_view, std::string_view, EColorLog) {}
    static void LogError(std::string_view, std::string_view, std::string_view) {}
    static void LogError(std::string_view, std::string_view, EColorLog) {}
    static void LogInFile(std::string_view, std::string_view, std::string_view, std::string_view) {}
    static void LogInFile(std::string_view, std::string_view, std::string_view, EColorLog) {}
    static void LogWarningInFile(std::string_view, std::string_view, std::string_view, std::string_view) {}
    static void LogWarningInFile(std::string_view, std::string_view, std::string_view, EColorLog) {}
    static void LogErrorInFile(std::string_view, std::string_view, std::string_view, std::string_view) {}
    static void LogErrorInFile(std::string_view, std::string_view, std::string_view, EColorLog) {}
    static void LogPacketInFile(std::string_view, std::string_view, std::string_view) {}

    /// Sets the keys "APK Build" and "Server Build" from the configuration, then one key per pair of the failure's
    /// ExceptionData, in order, then records the failure under a_title with the reason "message\nlogs". Never throws:
    /// a failure on the way (no reporter, no configuration, a data key without a value) ends the report there, keeping
    /// the keys already set and recording nothing. Safe from any thread while the reporter is.
    static void ReportException(std::string_view a_title, const std::exception& a_exception,
                                std::string_view a_logs) noexcept;
    /// The same for a caught failure of any kind; one not derived from std::exception reads "Unknown exception".
    static void ReportException(std::string_view a_title, const std::exception_ptr& a_exception,
                                std::string_view a_logs) noexcept;

    /// "CoreLogger (prefix): message"; the colour is not used.
    static std::string FormatLog(std::string_view a_message, std::string_view a_prefix, std::string_view a_color);
    static std::string FormatLog(std::string_view a_message, std::string_view a_prefix, EColorLog a_color);

    /// One HTML block for a packet log file: the name, the JSON (hidden, with a button that copies it) and the seconds
    /// since start-up. The name and the JSON are escaped. Each block takes the next number of packetFormatCounter as
    /// the id of its JSON element, from 0.
    static std::string FormatPacketLog(std::string_view a_packetName, std::string_view a_json);

    /// The open HTML log file "<name>-<player pref id>.html" in the data folder, opened and given its header on the
    /// first call for a name. The id is the argument after "-PlayerPrefId", empty without one. Both the name and the
    /// id are cut down to file-name characters, so that neither can lead out of the data folder. Throws when no data
    /// folder is set or the file cannot be opened. Files stay open for the life of the process.
    static std::ostream& GetStreamWriter(std::string_view a_fileName);

    static void SetCrashReporter(engine::CrashReporter* a_reporter);
    /// Attaches a key to every later crash report; does nothing without a reporter and never throws.
    static void SetReportKey(std::string_view a_key, std::string_view a_value) noexcept;
    /// Gives the configuration whose versions go with each report; null, or no source, counts as missing.
    static void SetConfigSource(std::function<const Config*()> a_source);
    static void SetDataFolder(std::filesystem::path a_folder);
    /// The process's command-line arguments.
    static void SetArguments(std::vector<std::string> a_arguments);

    /// Keeps letters, digits, '-' and '_', and also '.' when a_allowDot.
    static std::string SafeFileNamePart(std::string_view a_text, bool a_allowDot);
};

} // namespace morvale
