/*
 * Checks Logger's static interface from outside: crash reports are read back as JSON lines from a
 * reporter's file, formatted text is compared as strings, and log files are read from a temporary
 * folder. Logger holds its reporter, configuration source, data folder, arguments and open writers
 * between calls, so a test has to set what it depends on first. The report tests share a fixture
 * that attaches a reporter and a configuration and detaches both at its end; the remaining tests
 * call Logger directly.
 */
#include "core/log/Logger.h"

#include "core/Config.h"
#include "core/log/DataException.h"
#include "engine/services/CrashReporter.h"
#include "engine/services/TempFolder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace morvale
{

namespace
{

/// A crash reporter in a fresh folder, wired into Logger with a configuration of known versions.
class LoggerReports : public testing::Test
{
protected:
    LoggerReports()
    {
        config.appVersion = "1.4.2";
        config.serverVersion = "88";
        Logger::SetCrashReporter(&reporter);
        // The lambda hands out the address of the live member rather than a copy, so a test that
        // edits config between two reports sees the new value in the second one.
        Logger::SetConfigSource([this] { return &config; });
    }
    // Logger outlives the fixture and holds pointers into it, so both are cleared here, before the
    // members they point to are destroyed.
    ~LoggerReports() override
    {
        Logger::SetCrashReporter(nullptr);
        Logger::SetConfigSource(nullptr);
    }

    // Reads the reporter's file afresh on each call, one JSON document per line. A file that was
    // not created gives an empty vector, while a broken line makes parse throw and so fails the
    // test.
    std::vector<nlohmann::json> Reports() const
    {
        std::vector<nlohmann::json> reports;
        std::ifstream file(reporter.Path());
        for (std::string line; std::getline(file, line);)
            reports.push_back(nlohmann::json::parse(line));
        return reports;
    }

    // The order of these members matters: reporter is built from folder.Path(), and it is
    // destroyed before the folder it writes to.
    engine::TempFolder folder;
    engine::CrashReporter reporter{folder.Path()};
    Config config;
};

// Covers both ways to pass a failure, by reference and as an exception_ptr. The reason is the
// exception's text, a newline, then the third argument, so an empty third argument still leaves
// the newline: "no panel\n" against "bad peer\nqueue: 3".
TEST_F(LoggerReports, APlainFailureCarriesTheTwoBuildKeys)
{
    Logger::ReportException("Core.Instance.Manage", std::runtime_error("no panel"), "");
    Logger::ReportException("EnetThread", std::make_exception_ptr(std::logic_error("bad peer")), "queue: 3");

    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0]["name"], "Core.Instance.Manage");
    EXPECT_EQ(reports[0]["reason"], "no panel\n");
    EXPECT_EQ(reports[0]["keys"], (nlohmann::json{{"APK Build", "1.4.2"}, {"Server Build", "88"}}));
    EXPECT_EQ(reports[1]["name"], "EnetThread");
    EXPECT_EQ(reports[1]["reason"], "bad peer\nqueue: 3");
}

// The exception's pairs are applied after the build keys, which is why "patched" replaces "1.4.2"
// in the first report. The second exception has no pairs, yet "screen" is still there because the
// reporter's keys outlast a report.
TEST_F(LoggerReports, DataPairsBecomeKeysInOrderAndStayForLaterReports)
{
    Logger::ReportException("Packet failure",
                            DataException("bad tick").With("APK Build", "patched").With("screen", "lobby"), "");
    config.serverVersion = "89";
    Logger::ReportException("Packet failure", std::runtime_error("later"), "");

    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0]["keys"],
              (nlohmann::json{{"APK Build", "patched"}, {"Server Build", "88"}, {"screen", "lobby"}}));
    // The build keys are set afresh for each report; other keys stay attached.
    EXPECT_EQ(reports[1]["keys"],
              (nlohmann::json{{"APK Build", "1.4.2"}, {"Server Build", "89"}, {"screen", "lobby"}}));
}

// The text comes from std::out_of_range and the pairs from ExceptionData, so a standard exception
// type can carry keys without deriving from DataException.
struct MixedInFailure : std::out_of_range, ExceptionData
{
    MixedInFailure() : std::out_of_range("slot 9") { data = {{"slot", "9"}}; }
};

TEST_F(LoggerReports, AnyExceptionMayCarryDataThroughTheMixIn)
{
    // make_exception_ptr stores the object with its full static type, which keeps the
    // ExceptionData base reachable when Logger examines it.
    Logger::ReportException("Swap Entity failure", std::make_exception_ptr(MixedInFailure()), "");
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["keys"]["slot"], "9");
    EXPECT_EQ(reports[0]["reason"], "slot 9\n");
}

TEST_F(LoggerReports, AFailureInsideTheReportEndsItQuietly)
{
    // A pair without a value: the pairs before it are kept, nothing is recorded.
    Logger::ReportException("Packet failure", DataException("x").With("a", "1").With("b", std::nullopt).With("c", "3"),
                            "");
    // The report stops at "b", after "a" was attached and before "c" was reached. The key check
    // further down relies on that leftover "a".
    EXPECT_TRUE(Reports().empty());

    Logger::ReportException("Packet failure", std::exception_ptr(), "");
    EXPECT_TRUE(Reports().empty());

    // Here a source exists but yields no configuration. The cast gives the lambda a pointer to
    // Config as its return type instead of nullptr_t.
    Logger::SetConfigSource([] { return static_cast<const Config*>(nullptr); });
    Logger::ReportException("Core.Instance.FixedManage", std::runtime_error("no config"), "");
    EXPECT_TRUE(Reports().empty());

    Logger::SetConfigSource([this] { return &config; });
    // An int is not a std::exception and has no text to take, so the reason falls back to a fixed
    // one. This report does get written, which shows that the earlier failures did not leave
    // Logger stuck.
    Logger::ReportException("TreatReceivedPacket", std::make_exception_ptr(42), "");
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["reason"], "Unknown exception\n");
    EXPECT_EQ(reports[0]["keys"], (nlohmann::json{{"APK Build", "1.4.2"}, {"Server Build", "88"}, {"a", "1"}}));

    Logger::SetCrashReporter(nullptr);
    Logger::ReportException("PushSendPacketData", std::runtime_error("nowhere"), "");
    EXPECT_EQ(Reports().size(), 1u);
}

TEST_F(LoggerReports, TwoThreadsMayReportAtOnce)
{
    // With 100 reports from each of two threads, 200 complete lines are expected. Writes that ran
    // into each other would break the count or make parse throw in Reports().
    constexpr int REPORTS = 100;
    const auto reportMany = [](const char* a_title)
    {
        for (int i = 0; i < REPORTS; ++i)
            Logger::ReportException(a_title, DataException("failure").With("thread", a_title), "");
    };
    std::thread network(reportMany, "EnetThread");
    reportMany("Core.Instance.Manage");
    // The join has to come before the file is read, or the second thread could still be writing.
    network.join();

    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 2u * REPORTS);
    for (const auto& report : reports)
        EXPECT_EQ(report["reason"], "failure\n");
}

TEST(Logger, LogCallsHaveNoEffect)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Logger::Log("hello", "General", "008000ff");
    // The typed empty view selects the overload that takes the colour as text; a bare {} there
    // could also stand for an EColorLog.
    Logger::Log({}, {}, std::string_view{});
    Logger::LogWarning("careful", "net", EColorLog::navy);
    Logger::LogError("bad", "ENetPeer", "#ff0000ff");
    Logger::LogInFile("packets", "m", "p", EColorLog::red);
    Logger::LogErrorInFile({}, {}, {}, std::string_view{});
    Logger::LogPacketInFile("packets", "stc_Pong", "{}");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(Logger, FormatLogIgnoresTheColour)
{
    EXPECT_EQ(Logger::FormatLog("started", "Core", "008000ff"), "CoreLogger (Core): started");
    EXPECT_EQ(Logger::FormatLog("started", "Core", EColorLog::yellow), "CoreLogger (Core): started");
}

// A block's number appears twice, as the element's id and as the argument of its copy button, and
// the two must agree for the button to find its text. Title and JSON are both escaped, so markup
// in either shows up as text.
TEST(Logger, PacketBlocksAreNumberedAndEscaped)
{
    // The only test that formats packets, so the counter starts at 0 even when all tests share one process.
    const std::string first = Logger::FormatPacketLog("stc_Pong", "{\"time\":1}");
    EXPECT_NE(first.find("<div class=\"Log\">"), std::string::npos) << first;
    EXPECT_NE(first.find("<h1>stc_Pong</h1>"), std::string::npos) << first;
    EXPECT_NE(first.find("<h2 class=\"Json\" id=\"0\">{&quot;time&quot;:1}</h2>"), std::string::npos) << first;
    EXPECT_NE(first.find("onclick=\"CopyToClipboard('0')\">Copy Json</button>"), std::string::npos) << first;
    EXPECT_NE(first.find("<h3>---("), std::string::npos) << first;
    EXPECT_NE(first.find("s)---</h3>"), std::string::npos) << first;

    const std::string second = Logger::FormatPacketLog("<script>alert(1)</script>", "</h2><img src=x onerror=y>");
    EXPECT_NE(second.find("id=\"1\""), std::string::npos) << second;
    EXPECT_EQ(second.find("<script>"), std::string::npos) << second;
    EXPECT_EQ(second.find("<img"), std::string::npos) << second;
    EXPECT_NE(second.find("<h1>&lt;script&gt;alert(1)&lt;/script&gt;</h1>"), std::string::npos) << second;
}

// Returns the whole file, or an empty string when it cannot be opened.
std::string ReadFile(const std::filesystem::path& a_path)
{
    std::ifstream file(a_path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Counts overlapping matches too, because the search resumes one character after the last hit:
// "aa" occurs twice in "aaa".
size_t Count(const std::string& a_text, std::string_view a_part)
{
    size_t count = 0;
    for (size_t at = a_text.find(a_part); at != std::string::npos; at = a_text.find(a_part, at + 1))
        ++count;
    return count;
}

// The file name joins the writer's name and the -PlayerPrefId value, here "packets" and "7" to
// packets-7.html. A second request returns the same stream, so the page head with its style and
// script is written once.
TEST(Logger, LogFilesAreOpenedOnceInTheDataFolder)
{
    engine::TempFolder folder;
    Logger::SetDataFolder(folder / "data");
    Logger::SetArguments({"morvale", "-PlayerPrefId", "7", "--size", "800x600"});

    std::ostream& writer = Logger::GetStreamWriter("packets");
    EXPECT_EQ(&Logger::GetStreamWriter("packets"), &writer);
    writer << "<p>one</p>\n";
    // The text is read through a separate stream while the writer is still open, so buffered
    // output has to reach the file first.
    writer.flush();

    const std::string text = ReadFile(folder / "data" / "packets-7.html");
    EXPECT_EQ(Count(text, "<style>"), 1u) << text;
    EXPECT_NE(text.find(".Json { display: none; }"), std::string::npos);
    EXPECT_NE(text.find("function CopyToClipboard(id)"), std::string::npos);
    EXPECT_NE(text.find("alert(\"Success !\")"), std::string::npos);
    EXPECT_TRUE(text.ends_with("<p>one</p>\n")) << text;
}

// The data folder lies three levels below the temporary root and the walk starts at that root, so
// a file that escaped by up to three levels would be listed with a path outside data.
TEST(Logger, APlayerPrefIdCannotLeadOutOfTheDataFolder)
{
    engine::TempFolder folder;
    const auto data = folder / "a" / "b" / "data";
    Logger::SetDataFolder(data);
    // The names differ from row to row, so a writer kept from an earlier row cannot be returned in
    // place of a new file.
    const std::pair<const char*, const char*> rows[] = {{"up", "../../x"}, {"root", "/etc/x"}, {"back", "..\\x"}};
    for (const auto& [name, id] : rows)
    {
        Logger::SetArguments({"morvale", "-PlayerPrefId", id});
        Logger::GetStreamWriter(name).flush();
    }
    Logger::SetArguments({"morvale", "-PlayerPrefId"});
    // The option has no value this time, which leaves the id empty. The name loses its slash but
    // keeps its dots, giving "..noid-.html", whereas the ids above lose their dots as well.
    Logger::GetStreamWriter("../noid").flush();

    std::vector<std::string> inside;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
        if (entry.is_regular_file())
            inside.push_back(std::filesystem::relative(entry.path(), data).string());
    // Directory iteration has no defined order, so the names are sorted before they are compared.
    std::sort(inside.begin(), inside.end());
    EXPECT_EQ(inside, (std::vector<std::string>{"..noid-.html", "back-x.html", "root-etcx.html", "up-x.html"}));
}

TEST(Logger, LogFilesNeedADataFolder)
{
    Logger::SetDataFolder({});
    EXPECT_THROW(Logger::GetStreamWriter("nowhere"), std::logic_error);
}

} // namespace

} // namespace morvale
