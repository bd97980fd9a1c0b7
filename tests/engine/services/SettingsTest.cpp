/*
 * Saves settings to temporary folders and reloads them with a new Settings object, then tries
 * broken files, a write that fails and a folder that cannot be made. ReadText and WriteText go
 * past the class to the raw files, to plant bad content and to see what is left on disk. Settings
 * writes on Save and, for unsaved changes, in its destructor, so the lifetime of each object
 * decides when the file changes.
 */
#include "engine/services/Settings.h"

#include "engine/services/TempFolder.h"

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>

namespace engine
{

namespace
{

std::string ReadText(const std::filesystem::path& a_path)
{
    std::ifstream file(a_path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteText(const std::filesystem::path& a_path, std::string_view a_text)
{
    std::ofstream(a_path, std::ios::binary) << a_text;
}

TEST(Settings, ValuesKeepTheirTypesAcrossASaveAndAReload)
{
    TempFolder folder;
    {
        Settings settings(folder.Path());
        settings.SetInt("volume", -7);
        // 1.1 has no exact binary form, so the plain equality after the reload holds only if the
        // file keeps enough digits.
        settings.SetFloat("zoom", 1.1f);
        settings.SetString("name", "Å \"quoted\"\n");
        settings.SetString("gone", "x");
        settings.DeleteKey("gone");
        EXPECT_TRUE(settings.HasUnsavedChanges());
        settings.Save();
        EXPECT_FALSE(settings.HasUnsavedChanges());
    }

    Settings settings(folder.Path());
    EXPECT_EQ(settings.GetInt("volume"), -7);
    EXPECT_EQ(settings.GetFloat("zoom"), 1.1f);
    EXPECT_EQ(settings.GetString("name"), "Å \"quoted\"\n");
    EXPECT_FALSE(settings.HasKey("gone"));
    EXPECT_FALSE(settings.SetAsidePath());

    // A key of another type reads as the default; only an int widens to a float.
    EXPECT_EQ(settings.GetInt("zoom", 3), 3);
    EXPECT_EQ(settings.GetInt("name", 4), 4);
    EXPECT_EQ(settings.GetString("volume", "none"), "none");
    EXPECT_EQ(settings.GetFloat("volume"), -7.0f);
    EXPECT_EQ(settings.GetInt("missing", 9), 9);
    // JSON has no way to write NaN, so it is refused when set and not at a later save.
    EXPECT_THROW(settings.SetFloat("zoom", NAN), std::invalid_argument);
}

TEST(Settings, TheDestructorSavesWhatIsLeftUnsaved)
{
    TempFolder folder;
    // The temporary is destroyed at the end of the statement, so the file is written before the
    // next line opens the folder.
    Settings(folder.Path()).SetInt("level", 3);
    EXPECT_EQ(Settings(folder.Path()).GetInt("level"), 3);
}

TEST(Settings, AnUnreadableFileIsSetAsideAndTheStoreStartsEmpty)
{
    // In turn: JSON cut short, valid JSON that is not an object, an object with a value of a type
    // the store does not hold, and bytes that are not UTF-8.
    for (const std::string_view content : {"{\"volume\": 3", "[1, 2]", "{\"volume\": [1]}", "\xff\xfe"})
    {
        TempFolder folder;
        WriteText(folder / "settings.json", content);
        Settings settings(folder.Path());
        EXPECT_FALSE(settings.HasKey("volume")) << content;
        ASSERT_TRUE(settings.SetAsidePath()) << content;
        EXPECT_EQ(settings.SetAsidePath()->parent_path(), folder.Path());
        EXPECT_TRUE(settings.SetAsidePath()->filename().string().starts_with("settings.json.broken-"));
        EXPECT_EQ(ReadText(*settings.SetAsidePath()), content);
        EXPECT_FALSE(std::filesystem::exists(folder / "settings.json"));

        // The next save starts a new file and leaves the broken one alone.
        settings.SetInt("volume", 5);
        settings.Save();
        EXPECT_EQ(ReadText(*settings.SetAsidePath()), content);
        EXPECT_EQ(Settings(folder.Path()).GetInt("volume"), 5);
    }
}

TEST(Settings, TwoBrokenFilesInOneSecondAreBothKept)
{
    TempFolder folder;
    WriteText(folder / "settings.json", "first");
    const auto first = *Settings(folder.Path()).SetAsidePath();
    WriteText(folder / "settings.json", "second");
    const auto second = *Settings(folder.Path()).SetAsidePath();
    EXPECT_NE(first, second);
    EXPECT_EQ(ReadText(first), "first");
    EXPECT_EQ(ReadText(second), "second");
}

TEST(Settings, AFailedSaveReportsThePathAndKeepsTheOldFile)
{
    TempFolder folder;
    Settings settings(folder.Path());
    settings.SetString("name", "old");
    settings.Save();
    const std::string saved = ReadText(settings.Path());

    // A file size limit makes the write fail as a full disk would, even for root.
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    // Going past the limit raises SIGXFSZ, which ends the process by default; ignored, it lets the
    // write return an error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    // Only the soft limit is lowered, so it can be raised again without privileges. Eight bytes
    // more than the old file is far too little for a name of 4096 characters.
    small.rlim_cur = saved.size() + 8;
    setrlimit(RLIMIT_FSIZE, &small);
    settings.SetString("name", std::string(4096, 'n'));
    std::string message;
    try
    {
        settings.Save();
    }
    catch (const std::runtime_error& a_error)
    {
        message = a_error.what();
    }
    // Restored before the checks, because the limit holds for the whole process, test output to a
    // file included.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_NE(message.find(settings.Path().string()), std::string::npos) << message;
    EXPECT_NE(message.find("too large"), std::string::npos) << message;
    EXPECT_TRUE(settings.HasUnsavedChanges());
    EXPECT_EQ(ReadText(settings.Path()), saved);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << "a temporary file is left";

    // Once there is room again, the same store saves.
    settings.Save();
    EXPECT_EQ(Settings(folder.Path()).GetString("name"), std::string(4096, 'n'));
}

TEST(Settings, AFolderThatCannotBeMadeIsAnError)
{
    TempFolder folder;
    // A regular file in the place of the parent folder stops even root, which a folder without
    // write permission would not.
    WriteText(folder / "file", "");
    EXPECT_THROW(Settings(folder / "file" / "data"), std::runtime_error);
}

} // namespace

} // namespace engine
