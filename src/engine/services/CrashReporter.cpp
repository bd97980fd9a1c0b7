/*
 * Turns each failure into one JSON line and appends it to a file of limited size. Report holds the
 * mutex while Line reads the keys and Append rotates and writes, so those two must only run under
 * that lock. SetKey takes the same mutex, which is not recursive: code running under it must not
 * call SetKey or Report.
 */
#include "engine/services/CrashReporter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine
{

namespace
{

// UTC, to the millisecond: "2024-05-01T12:30:05.123Z".
std::string Now()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // For 1714566605123 ms since the epoch the remainder is 123; the whole seconds come from
    // to_time_t.
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const size_t used = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + used, sizeof text - used, ".%03dZ", static_cast<int>(milliseconds));
    return text;
}

std::string_view Cut(std::string_view a_text, size_t a_bytes)
{
    return a_text.substr(0, a_bytes);
}

} // namespace

CrashReporter::CrashReporter(const std::filesystem::path& a_dataFolder, size_t a_capBytes)
    : m_path(a_dataFolder / "crash-reports.jsonl"), m_capBytes(a_capBytes)
{
    // A folder that cannot be made causes no error here: Append then fails to open the file, and
    // Report returns false.
    std::error_code ignored;
    std::filesystem::create_directories(a_dataFolder, ignored);
}

std::filesystem::path CrashReporter::RotatedPath() const
{
    return std::filesystem::path(m_path.string() + ".1");
}

void CrashReporter::SetKey(std::string_view a_key, std::string_view a_value)
{
    const std::scoped_lock lock(m_mutex);
    if (a_value.empty())
    {
        if (const auto found = m_keys.find(a_key); found != m_keys.end())
            m_keys.erase(found);
        return;
    }
    m_keys.insert_or_assign(std::string(a_key), std::string(a_value));
}

bool CrashReporter::Report(std::string_view a_name, std::string_view a_reason, std::string_view a_stackTrace)
{
    try
    {
        const std::scoped_lock lock(m_mutex);
        // Shorten the fields until the line fits: escaping makes its length hard to foresee.
        size_t fieldBytes = std::max({a_name.size(), a_reason.size(), a_stackTrace.size()});
        // The first try cuts none of the three arguments. Under a cap of 1 MiB, a plain 3 MiB
        // stack trace with short other fields is tried at 3, 1.5 and then 0.75 MiB, which fits.
        std::string line = Line(a_name, a_reason, a_stackTrace, fieldBytes);
        while (line.size() > m_capBytes && fieldBytes > 0)
        {
            fieldBytes /= 2;
            line = Line(a_name, a_reason, a_stackTrace, fieldBytes);
        }
        // Here the limit is down to 0 and the values are empty, yet the time and the key names
        // alone pass the cap.
        if (line.size() > m_capBytes)
            return false;
        return Append(line);
    }
    catch (const std::exception& a_error)
    {
        std::fprintf(stderr, "Crash report not written: %s\n", a_error.what());
        return false;
    }
}

std::string CrashReporter::Line(std::string_view a_name, std::string_view a_reason, std::string_view a_stackTrace,
                                size_t a_fieldBytes) const
{
    nlohmann::ordered_json report;
    report["time"] = Now();
    report["name"] = Cut(a_name, a_fieldBytes);
    report["reason"] = Cut(a_reason, a_fieldBytes);
    report["stack"] = Cut(a_stackTrace, a_fieldBytes);
    // The reference points into report, which stores its members in a vector: adding another
    // member to report while keys is in use could leave it dangling.
    auto& keys = report["keys"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : m_keys)
        keys[key] = Cut(value, a_fieldBytes);
    // A cut may split a UTF-8 sequence, and a reason may hold any bytes: replace rather than lose the report.
    return report.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

bool CrashReporter::Append(const std::string& a_line)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(m_path, error);
    // Without a file yet, file_size sets error and nothing is rotated. At a cap of 1000, a file of
    // 900 bytes takes a line of 100 but is rotated for one of 101.
    if (!error && size + a_line.size() > m_capBytes)
        std::filesystem::rename(m_path, RotatedPath(), error);

    // After a rotation the old name is free, so O_CREAT begins the new file here.
    const int file = open(m_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0)
        return false;
    // Under the lock, so that lines from two threads never mix.
    size_t done = 0;
    while (done < a_line.size())
    {
        const ssize_t wrote = write(file, a_line.data() + done, a_line.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            break;
        done += static_cast<size_t>(wrote);
    }
    close(file);
    return done == a_line.size();
}

} // namespace engine
