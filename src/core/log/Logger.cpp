/*
 * Builds crash reports and HTML log files from process-wide state that the setters fill at
 * start-up. Both ReportException overloads go through Report, whose helpers throw when something
 * is missing; the overloads catch that, so a report that cannot be made ends silently.
 * GetStreamWriter opens one file per log name and keeps it, and FormatPacketLog makes blocks that
 * rely on the styles and script of that file's header.
 */
#include "core/log/Logger.h"

#include "core/Config.h"
#include "core/log/DataException.h"
#include "engine/services/CrashReporter.h"

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace morvale
{

namespace
{

// A steady clock, so changing the system time does not disturb the seconds shown in packet blocks.
const std::chrono::steady_clock::time_point g_startTime = std::chrono::steady_clock::now();

// Not owned: the reporter must stay alive for as long as it is set here. Only this pointer is
// atomic; the three variables below have no lock.
std::atomic<engine::CrashReporter*> g_crashReporter{nullptr};
std::function<const Config*()> g_configSource;
std::filesystem::path g_dataFolder;
std::vector<std::string> g_arguments;

std::atomic<uint64_t> g_packetFormatCounter{0};

// Guards the map and the opening of files, not the writing done later through a returned stream.
std::mutex g_logFilesMutex;
std::map<std::string, std::unique_ptr<std::ofstream>, std::less<>> g_logFiles;

constexpr std::string_view PLAYER_PREF_ID_SWITCH = "-PlayerPrefId";

// FormatPacketLog depends on the names "Log", "Json" and CopyToClipboard, so they must change
// together. The script copies textContent, in which the browser has already turned the escapes
// back into characters, so the clipboard gets the plain JSON.
constexpr std::string_view LOG_FILE_HEADER = R"(<style>
h1 { font-size: 1.5em; }
h2 { font-size: 1em; }
.Error { background-color: #ff9e9e; }
.Assert { background-color: #fb91ff; }
.Warning { background-color: #fff39e; }
.Log { background-color: #eaeaea; }
.Exception { background-color: #ff6666; }
.Json { display: none; }
</style>
<script>
function CopyToClipboard(id)
{
    navigator.clipboard.writeText(document.getElementById(id).textContent);
    alert("Success !");
}
</script>
)";

// Works in one pass over the input, so the '&' of an escape just written is not escaped again:
// "<a&b>" becomes "&lt;a&amp;b&gt;".
std::string EscapeHtml(std::string_view a_text)
{
    std::string escaped;
    escaped.reserve(a_text.size());
    for (const char character : a_text)
        switch (character)
        {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += character;
        }
    return escaped;
}

std::string PlayerPrefId()
{
    // Stops one short of the end, so a switch that is the last argument has no value and gives an
    // empty id. The first switch with a value wins.
    for (size_t i = 0; i + 1 < g_arguments.size(); ++i)
        if (g_arguments[i] == PLAYER_PREF_ID_SWITCH)
            return g_arguments[i + 1];
    return {};
}

engine::CrashReporter& Reporter()
{
    engine::CrashReporter* reporter = g_crashReporter.load();
    if (!reporter)
        throw std::logic_error("No crash reporter");
    return *reporter;
}

void SetBuildKeys(engine::CrashReporter& a_reporter)
{
    // The source is asked anew for each report, so the versions are those of the configuration at
    // that moment.
    const Config* config = g_configSource ? g_configSource() : nullptr;
    if (!config)
        throw std::logic_error("No configuration");
    a_reporter.SetKey("APK Build", config->appVersion);
    a_reporter.SetKey("Server Build", config->serverVersion);
}

/// Throws at the first step that fails; the keys set before it stay set.
void Report(std::string_view a_title, const std::exception* a_exception, std::string_view a_message,
            std::string_view a_logs)
{
    engine::CrashReporter& reporter = Reporter();
    SetBuildKeys(reporter);

    // ExceptionData is not derived from std::exception, so this is a cross-cast that finds the
    // mix-in at run time. It gives null for an exception without data, and also for the null
    // passed with an unknown exception.
    if (const auto* data = dynamic_cast<const ExceptionData*>(a_exception))
        for (const auto& [key, value] : data->data)
        {
            // With the pairs a=1, b without a value and c=3, only a is set: the throw skips c and
            // the record itself.
            if (!value)
                throw std::invalid_argument("Exception data without a value");
            reporter.SetKey(key, *value);
        }

    std::string reason(a_message);
    reason += '\n';
    reason += a_logs;
    // C++ exceptions carry no stack trace.
    reporter.Report(a_title, reason, "");
}

} // namespace

void Logger::ReportException(std::string_view a_title, const std::exception& a_exception,
                             std::string_view a_logs) noexcept
{
    try
    {
        Report(a_title, &a_exception, a_exception.what(), a_logs);
    }
    catch (...)
    {
        // A report must not become a second failure in the loop that caught the first.
    }
}

void Logger::ReportException(std::string_view a_title, const std::exception_ptr& a_exception,
                             std::string_view a_logs) noexcept
{
    try
    {
        if (!a_exception)
        {
            // An absent failure fails the report right after the build keys, as a null one always has.
            SetBuildKeys(Reporter());
            return;
        }
        // Rethrowing is how the type behind an exception_ptr is found. If Report throws inside one
        // of these handlers, the sibling handler does not catch it; the outer one does.
        try
        {
            std::rethrow_exception(a_exception);
        }
        catch (const std::exception& exception)
        {
            Report(a_title, &exception, exception.what(), a_logs);
        }
        catch (...)
        {
            Report(a_title, nullptr, "Unknown exception", a_logs);
        }
    }
    catch (...)
    {
        // As above: never a second failure.
    }
}

std::string Logger::FormatLog(std::string_view a_message, std::string_view a_prefix, std::string_view)
{
    return fmt::format("CoreLogger ({}): {}", a_prefix, a_message);
}

std::string Logger::FormatLog(std::string_view a_message, std::string_view a_prefix, EColorLog)
{
    return FormatLog(a_message, a_prefix, std::string_view{});
}

std::string Logger::FormatPacketLog(std::string_view a_packetName, std::string_view a_json)
{
    // fetch_add returns the value before the increment, so two threads cannot get the same id. The
    // id ties the hidden JSON element to its button.
    const uint64_t id = g_packetFormatCounter.fetch_add(1);
    const float seconds = std::chrono::duration<float>(std::chrono::steady_clock::now() - g_startTime).count();
    return fmt::format("<div class=\"Log\">\n"
                       "<h1>{0}</h1>\n"
                       "<h2 class=\"Json\" id=\"{1}\">{2}</h2>\n"
                       "<button onclick=\"CopyToClipboard('{1}')\">Copy Json</button>\n"
                       "<h3>---({3}s)---</h3>\n"
                       "</div>",
                       EscapeHtml(a_packetName), id, EscapeHtml(a_json), seconds);
}

std::ostream& Logger::GetStreamWriter(std::string_view a_fileName)
{
    const std::lock_guard lock(g_logFilesMutex);
    if (const auto found = g_logFiles.find(a_fileName); found != g_logFiles.end())
        return *found->second;

    // Checked only when a file has to be opened; a name already open is served above, even if the
    // folder has changed since.
    if (g_dataFolder.empty())
        throw std::logic_error("No data folder for log files");
    // The name "net" gives "net-2.html" with the arguments "-PlayerPrefId 2", and "net-.html"
    // without them.
    const std::string name =
        fmt::format("{}-{}.html", SafeFileNamePart(a_fileName, true), SafeFileNamePart(PlayerPrefId(), false));
    std::filesystem::create_directories(g_dataFolder);
    // The default mode truncates, so a file of the same name left by an earlier run is replaced.
    auto file = std::make_unique<std::ofstream>(g_dataFolder / name);
    if (!*file)
        throw std::runtime_error("Cannot open the log file " + name);
    *file << LOG_FILE_HEADER;
    file->flush();
    // Taken before the move empties the local pointer. It stays valid as the map grows, because
    // the map holds the stream by pointer and no entry is removed.
    std::ofstream& writer = *file;
    g_logFiles.emplace(std::string(a_fileName), std::move(file));
    return writer;
}

void Logger::SetCrashReporter(engine::CrashReporter* a_reporter)
{
    g_crashReporter.store(a_reporter);
}

void Logger::SetReportKey(std::string_view a_key, std::string_view a_value) noexcept
{
    try
    {
        // Unlike Reporter(), a missing reporter is simply skipped here.
        if (engine::CrashReporter* reporter = g_crashReporter.load())
            reporter->SetKey(std::string(a_key), std::string(a_value));
    }
    catch (...)
    {
        // A crash reporter that fails must not turn a message into a failure.
    }
}

void Logger::SetConfigSource(std::function<const Config*()> a_source)
{
    g_configSource = std::move(a_source);
}

void Logger::SetDataFolder(std::filesystem::path a_folder)
{
    g_dataFolder = std::move(a_folder);
}

void Logger::SetArguments(std::vector<std::string> a_arguments)
{
    g_arguments = std::move(a_arguments);
}

std::string Logger::SafeFileNamePart(std::string_view a_text, bool a_allowDot)
{
    std::string safe;
    for (const char character : a_text)
    {
        // Spelled out as ASCII ranges, so the result does not depend on the locale and the bytes
        // of accented letters are dropped. "../my log.txt" becomes "..mylog.txt" with dots allowed
        // and "mylogtxt" without.
        const bool letterOrDigit = (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
                                   (character >= '0' && character <= '9');
        if (letterOrDigit || character == '-' || character == '_' || (a_allowDot && character == '.'))
            safe += character;
    }
    return safe;
}

} // namespace morvale
