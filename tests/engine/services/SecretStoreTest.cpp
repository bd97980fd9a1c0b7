/*
 * Stores and loads secrets in temporary folders, mostly with the file backend, and checks both
 * what comes back and what lies on disk. FileStore fixes the backend, so the tests that use it
 * alone do not depend on a session bus; the last two let SecretStore choose for itself. A new
 * store on the same folder stands for the next run of the program. An absent secret is reported as
 * nullopt and unreadable data as SecretStoreError, and callers rely on the difference.
 */
#include "engine/services/SecretStore.h"

#include "engine/services/TempFolder.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>

namespace engine
{

namespace
{

constexpr const char* APPLICATION = "test.engine";

unsigned ModeOf(const std::filesystem::path& a_path)
{
    struct stat status
    {
    };
    EXPECT_EQ(stat(a_path.c_str(), &status), 0) << a_path;
    // The mask drops the file type and keeps the permission bits along with setuid, setgid and
    // sticky, so a comparison with 0600 notices any extra bit.
    return status.st_mode & 07777;
}

SecretStore FileStore(const TempFolder& a_folder)
{
    return SecretStore(a_folder.Path(), APPLICATION, ESecretBackend::File);
}

TEST(SecretStore, SecretsComeBackFromAFileOnlyTheOwnerCanRead)
{
    TempFolder folder;
    {
        SecretStore store = FileStore(folder);
        EXPECT_EQ(store.Load("password"), std::nullopt);
        store.Store("password", "hunter2 é");
        store.Store("token", "t");
        store.Store("password", "changed");
        EXPECT_EQ(store.Backend(), ESecretBackend::File);
    }

    // A new store on the same folder, as in the next run.
    SecretStore store = FileStore(folder);
    EXPECT_EQ(store.Load("password"), "changed");
    EXPECT_EQ(store.Load("token"), "t");
    EXPECT_EQ(store.Load("other"), std::nullopt);
    store.Erase("token");
    store.Erase("never stored");
    EXPECT_EQ(store.Load("token"), std::nullopt);
    EXPECT_EQ(store.Load("password"), "changed");

    for (const char* name : {"secrets.key", "secrets.sealed"})
        EXPECT_EQ(ModeOf(folder / name), 0600u) << name;
    std::ifstream sealed(folder / "secrets.sealed", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(sealed), {}};
    EXPECT_EQ(bytes.find("changed"), std::string::npos) << "the secret is in the clear";
}

TEST(SecretStore, AnotherDataFolderIsAnotherPlayer)
{
    TempFolder first;
    TempFolder second;
    FileStore(first).Store("password", "one");
    EXPECT_EQ(FileStore(second).Load("password"), std::nullopt);
}

TEST(SecretStore, ASecretThatCannotBeOpenedIsAnErrorNotAnAbsence)
{
    const struct
    {
        const char* fault;
        void (*damage)(const TempFolder&);
    } cases[] = {
        {"sealed file flipped",
         [](const TempFolder& a_folder)
         {
             // Its bits turned over, so that the byte differs whatever the sealing made of it.
             std::fstream file(a_folder / "secrets.sealed", std::ios::in | std::ios::out | std::ios::binary);
             file.seekg(30);
             const char byte = static_cast<char>(file.get());
             // get() has moved past the byte, so the stream is set back to overwrite the same one;
             // a seek is also required between reading and writing a file stream.
             file.seekp(30);
             file.put(static_cast<char>(~byte));
         }},
        {"sealed file cut",
         [](const TempFolder& a_folder) { std::filesystem::resize_file(a_folder / "secrets.sealed", 10); }},
        {"key file missing", [](const TempFolder& a_folder) { std::filesystem::remove(a_folder / "secrets.key"); }},
        {"key file cut",
         [](const TempFolder& a_folder) { std::filesystem::resize_file(a_folder / "secrets.key", 31); }},
        {"key of another install",
         [](const TempFolder& a_folder)
         {
             // A key that is well formed but made for another folder: its length gives nothing
             // away, so only opening the sealed file can show that it does not fit.
             TempFolder other;
             FileStore(other).Store("x", "y");
             std::filesystem::copy_file(other / "secrets.key", a_folder / "secrets.key",
                                        std::filesystem::copy_options::overwrite_existing);
         }},
    };
    for (const auto& row : cases)
    {
        TempFolder folder;
        FileStore(folder).Store("password", "secret");
        row.damage(folder);
        SecretStore store = FileStore(folder);
        EXPECT_THROW(store.Load("password"), SecretStoreError) << row.fault;
        // "other" was never stored, yet nullopt would be a guess while the file cannot be read.
        EXPECT_THROW(store.Load("other"), SecretStoreError) << row.fault;
        // Nor may a new secret replace the ones that cannot be read.
        EXPECT_THROW(store.Store("password", "new"), SecretStoreError) << row.fault;
        EXPECT_THROW(store.Erase("password"), SecretStoreError) << row.fault;
    }
}

TEST(SecretStore, AutoKeepsToTheBackendThatHoldsTheSecrets)
{
    TempFolder folder;
    FileStore(folder).Store("password", "p");
    // Even with a session bus about, a folder whose secrets are in a file keeps reading the file.
    SecretStore store(folder.Path(), APPLICATION);
    EXPECT_EQ(store.Backend(), ESecretBackend::File);
    EXPECT_EQ(store.Load("password"), "p");

    // An unknown backend name stops the constructor instead of letting it pick one, which might
    // hide secrets kept elsewhere.
    std::ofstream(folder / "secrets.backend") << "something else";
    EXPECT_THROW(SecretStore(folder.Path(), APPLICATION), SecretStoreError);
}

TEST(SecretStore, WithoutASessionBusAutoUsesTheFile)
{
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied, because the text getenv points to may not outlive unsetenv.
    const std::string saved = bus ? bus : "";
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    TempFolder folder;
    SecretStore store(folder.Path(), APPLICATION);
    // Put back before the check, so later tests in this process see the environment as it was.
    // Testing the pointer and not the text also restores a variable that was set but empty.
    if (bus)
        setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
    EXPECT_EQ(store.Backend(), ESecretBackend::File);
}

} // namespace

} // namespace engine
