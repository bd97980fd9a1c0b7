#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace engine
{

/// Writes down failures for a later look: one JSON line per report in crash-reports.jsonl in the data folder, holding
/// the time, the failure and the context keys set so far. Safe to use from any thread.
/// The file stays under a cap: when a report would pass it, the file becomes crash-reports.jsonl.1 (dropping the
/// previous .1) and a new one begins, so the two together never hold more than twice the cap.
class CrashReporter
{
public:
    static constexpr size_t DEFAULT_CAP_BYTES = 1024 * 1024;

    explicit CrashReporter(const std::filesystem::path& a_dataFolder, size_t a_capBytes = DEFAULT_CAP_BYTES);

    /// Context for the reports that follow, such as the build or the current screen. An empty value removes the key.
    void SetKey(std::string_view a_key, std::string_view a_value);

    /// Appends one line. Returns false if it could not be written: a failure to report a failure is not thrown, since
    /// this is called while handling one. A report that alone would pass the cap is cut short.
    bool Report(std::string_view a_name, std::string_view a_reason, std::string_view a_stackTrace);

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path RotatedPath() const;

private:
    std::string Line(std::string_view a_name, std::string_view a_reason, std::string_view a_stackTrace,
                     size_t a_fieldBytes) const;
    bool Append(const std::string& a_line);

    const std::filesystem::path m_path;
    const size_t m_capBytes;
    std::mutex m_mutex;
    std::map<std::string, std::string, std::less<>> m_keys;
};

} // namespace engine
