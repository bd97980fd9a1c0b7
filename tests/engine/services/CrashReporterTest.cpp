/*
 * Writes reports through CrashReporter into a temporary folder and reads the files back with
 * ReadReports, which expects one JSON object per line. Awkward text, concurrent writers and a size
 * cap are tried in turn. Context set with SetKey stays in force for later reports until it is
 * changed, so the order of SetKey and Report calls decides what each line holds.
 */
#include "engine/services/CrashReporter.h"

#include "engine/services/TempFolder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

namespace engine
{

namespace
{

std::vector<nlohmann::json> ReadReports(const std::filesystem::path& a_path)
{
    std::vector<nlohmann::json> reports;
    std::ifstream file(a_path);
    for (std::string line; std::getline(file, line);)
    {
        // With exceptions off, a torn line parses to a discarded value, which is not an object;
        // the test then fails with the line's start shown and goes on to the next.
        auto report = nlohmann::json::parse(line, nullptr, false);
        EXPECT_TRUE(report.is_object()) << "not a JSON line: " << line.substr(0, 200);
        reports.push_back(std::move(report));
    }
    return reports;
}

TEST(CrashReporter, EachReportIsOneJsonLineWithTheContextKeys)
{
    TempFolder folder;
    CrashReporter reporter(folder.Path());
    reporter.SetKey("build", "1.2.3");
    reporter.SetKey("screen", "menu");
    EXPECT_TRUE(reporter.Report("NullReference", "no \"panel\"\nhere", "at A()\nat B()"));
    // An empty value removes the key, so the second report carries only "build".
    reporter.SetKey("screen", "");
    EXPECT_TRUE(reporter.Report("Bytes", "\xff\xfe not UTF-8", ""));

    const auto reports = ReadReports(folder / "crash-reports.jsonl");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0]["name"], "NullReference");
    EXPECT_EQ(reports[0]["reason"], "no \"panel\"\nhere");
    EXPECT_EQ(reports[0]["stack"], "at A()\nat B()");
    EXPECT_EQ(reports[0]["keys"], (nlohmann::json{{"build", "1.2.3"}, {"screen", "menu"}}));
    EXPECT_EQ(reports[1]["keys"], (nlohmann::json{{"build", "1.2.3"}}));
    EXPECT_TRUE(reports[1]["time"].get<std::string>().ends_with("Z"));
}

TEST(CrashReporter, ReportsFromManyThreadsStayWholeLines)
{
    TempFolder folder;
    CrashReporter reporter(folder.Path());
    constexpr int THREADS = 8;
    constexpr int REPORTS = 50;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < THREADS; ++thread)
        threads.emplace_back(
            [&, thread]
            {
                for (int report = 0; report < REPORTS; ++report)
                {
                    reporter.SetKey("thread" + std::to_string(thread), std::to_string(report));
                    // A long run of one letter shows interleaving: a line mixed from two threads
                    // would hold two letters or fail to parse.
                    reporter.Report("T" + std::to_string(thread), std::string(2000, static_cast<char>('a' + thread)),
                                    std::to_string(report));
                }
            });
    for (auto& thread : threads)
        thread.join();

    const auto reports = ReadReports(folder / "crash-reports.jsonl");
    ASSERT_EQ(reports.size(), static_cast<size_t>(THREADS * REPORTS));
    std::map<std::string, int> perThread;
    for (const auto& report : reports)
    {
        const std::string name = report["name"];
        // The thread's digit gives back its letter: "T3" yields 3 and so 'd'. Only one digit is
        // read, so THREADS must stay at 10 or below.
        EXPECT_EQ(report["reason"], std::string(2000, static_cast<char>('a' + (name[1] - '0'))));
        // Each thread's reports come in its own order.
        EXPECT_EQ(report["stack"], std::to_string(perThread[name]++));
    }
}

TEST(CrashReporter, TheFilesStayUnderTheCap)
{
    TempFolder folder;
    constexpr size_t CAP = 4096;
    CrashReporter reporter(folder.Path(), CAP);
    reporter.SetKey("build", "1");
    // The stacks alone come to 20,000 bytes against a cap of 4096, so the file has to rotate
    // several times.
    for (int report = 0; report < 200; ++report)
        ASSERT_TRUE(reporter.Report("Failure", "number " + std::to_string(report), std::string(100, 's')));
    // One report larger than the cap alone is cut to fit.
    ASSERT_TRUE(reporter.Report("Huge", "last", std::string(3 * CAP, 'h')));

    EXPECT_LE(std::filesystem::file_size(reporter.Path()), CAP);
    EXPECT_LE(std::filesystem::file_size(reporter.RotatedPath()), CAP);
    const auto latest = ReadReports(reporter.Path());
    ASSERT_FALSE(latest.empty());
    EXPECT_EQ(latest.back()["name"], "Huge");
    const auto older = ReadReports(reporter.RotatedPath());
    ASSERT_FALSE(older.empty());
    // The huge report did not fit behind number 199, so the file ending in that one was rotated
    // away first.
    EXPECT_EQ(older.back()["reason"], "number 199");
}

} // namespace

} // namespace engine
