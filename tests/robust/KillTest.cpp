// The client binary killed outright, at seeded random moments of its start-up and of its first login (when it writes
// its defaults, then the new account's guid and password). Whatever moment the kill hits, what is on disk must read
// back as a whole earlier state: the settings and the secrets open without being set aside or failing, a guid never
// stands without its password, and the next start logs in with the account already stored instead of a new one.
#include "Backend.h"
#include "RunLength.h"
#include "engine/content/Resources.h"
#include "engine/services/SecretStore.h"
#include "engine/services/Settings.h"
#include "match/PlayerManager.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

extern char** environ;

namespace morvale::robust
{
namespace
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;

uint64_t Seed()
{
    const char* given = std::getenv("MORVALE_SEED");
    return given ? std::strtoull(given, nullptr, 10) : 20240612;
}

/// The client binary as a child process, with its output in a file of the data folder's parent.
class ChildClient
{
public:
    ChildClient(const std::string& a_url, const fs::path& a_dataDir, const fs::path& a_output)
    {
        const fs::path binary = fs::read_symlink("/proc/self/exe").parent_path() / "morvale";
        std::vector<std::string> arguments{binary.string(), "--api",           a_url, "--content", a_url,
                                           "--data-dir",    a_dataDir.string()};
        // No window on screen, and the sealed file for the password rather than a desktop keyring.
        std::vector<std::string> environment{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "GALLIUM_NOOP=1"};
        for (char** entry = environ; *entry; ++entry)
        {
            const std::string_view text(*entry);
            if (!text.starts_with("DBUS_SESSION_BUS_ADDRESS=") && !text.starts_with("SDL_") &&
                !text.starts_with("DISPLAY="))
                environment.emplace_back(text);
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, a_output.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        const int error = posix_spawn(&m_pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (error != 0)
            throw std::runtime_error("Cannot start " + binary.string() + ": " + std::strerror(error));
    }
    ChildClient(const ChildClient&) = delete;
    ChildClient& operator=(const ChildClient&) = delete;
    ~ChildClient()
    {
        if (m_pid > 0)
            Stop(SIGKILL);
    }

    /// Sends a_signal and waits for the end; returns the wait status.
    int Stop(int a_signal)
    {
        ::kill(m_pid, a_signal);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        return status;
    }

    bool Running()
    {
        int status = 0;
        return ::waitpid(m_pid, &status, WNOHANG) == 0;
    }

private:
    pid_t m_pid = -1;
};

/// What the data folder holds, read as the client reads it. Opening must neither throw nor set a file aside.
struct Stored
{
    std::string guid;
    std::string password;
    int settingsKeys = 0;

    static Stored Read(const fs::path& a_folder)
    {
        Stored stored;
        {
            engine::Settings settings(a_folder);
            EXPECT_FALSE(settings.SetAsidePath()) << "the settings were torn: " << *settings.SetAsidePath();
            stored.guid = settings.GetString(PlayerManager::GUID_KEY);
            stored.settingsKeys = settings.HasKey("Language") + settings.HasKey("ColorPalette");
        }
        try
        {
            engine::SecretStore secrets(a_folder, "morvale", engine::ESecretBackend::File);
            stored.password = secrets.Load(PlayerManager::PASSWORD_KEY).value_or("");
        }
        catch (const engine::SecretStoreError& a_error)
        {
            ADD_FAILURE() << "the secrets were torn: " << a_error.what();
        }
        return stored;
    }
};

class KillTest : public ::testing::Test
{
protected:
    KillTest()
    {
        m_folder = fs::temp_directory_path() / ("morvale-kill-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "backend");
        backend::Backend::Options options;
        options.contentDir = engine::Resources::DefaultPath().parent_path();
        options.stateDir = m_folder / "backend";
        m_backend = std::make_unique<backend::Backend>(std::move(options));
        m_backend->Start();
    }
    ~KillTest() override
    {
        m_backend.reset();
        if (!std::getenv("KEEPDIR"))
            fs::remove_all(m_folder);
    }

    std::unique_ptr<ChildClient> Start(const fs::path& a_dataDir)
    {
        return std::make_unique<ChildClient>(m_backend->BaseUrl(), a_dataDir, m_folder / "client-output.txt");
    }

    /// Waits until the home server has seen one more authentication than a_before, the sign of a login.
    bool AwaitLogin(int a_before, ChildClient& a_child, std::chrono::seconds a_limit = 60s)
    {
        const auto deadline = std::chrono::steady_clock::now() + a_limit;
        while (std::chrono::steady_clock::now() < deadline && a_child.Running())
        {
            if (m_backend->HomeAuthenticationCount() > a_before)
                return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    std::string Output() const
    {
        std::ifstream file(m_folder / "client-output.txt");
        return {std::istreambuf_iterator<char>(file), {}};
    }

    fs::path m_folder;
    std::unique_ptr<backend::Backend> m_backend;
};

TEST_F(KillTest, AClientKilledDuringStartUpAndItsFirstSavesKeepsWholeFilesAndItsAccount)
{
    const uint64_t seed = Seed();
    SCOPED_TRACE(fmt::format("MORVALE_SEED={}", seed));
    std::mt19937_64 random(seed);

    // How long an undisturbed first start takes to log in: the kills fall anywhere in that span and a bit beyond.
    const auto begun = std::chrono::steady_clock::now();
    {
        const fs::path folder = m_folder / "measure";
        auto child = Start(folder);
        ASSERT_TRUE(AwaitLogin(0, *child)) << Output();
        EXPECT_EQ(WEXITSTATUS(child->Stop(SIGTERM)), 0) << "a quit ends the client cleanly";
    }
    const auto span = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begun);
    std::cout << "first start to login: " << span.count() << " ms\n";
    std::uniform_int_distribution<int64_t> delay(0, span.count() * 5 / 4);

    int killedWithAccount = 0;
    for (int round = 0; round < KILL_ROUNDS; ++round)
    {
        const fs::path folder = m_folder / fmt::format("client-{}", round);
        const int64_t killAfterMs = delay(random);
        SCOPED_TRACE(fmt::format("round {}, killed after {} ms", round, killAfterMs));
        {
            auto child = Start(folder);
            std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs));
            child->Stop(SIGKILL);
        }
        const Stored afterKill = Stored::Read(folder);
        if (!afterKill.guid.empty())
        {
            ++killedWithAccount;
            EXPECT_FALSE(afterKill.password.empty()) << "a stored guid without its password is a lost account";
        }

        // The next start goes on from what was stored: the same account, or a new one if none was stored yet.
        const int logins = m_backend->HomeAuthenticationCount();
        auto child = Start(folder);
        ASSERT_TRUE(AwaitLogin(logins, *child)) << Output();
        const int status = child->Stop(SIGTERM);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        const Stored afterRestart = Stored::Read(folder);
        ASSERT_FALSE(afterRestart.guid.empty());
        EXPECT_FALSE(afterRestart.password.empty());
        EXPECT_EQ(afterRestart.settingsKeys, 2) << "the defaults are all there";
        if (!afterKill.guid.empty())
        {
            EXPECT_EQ(afterRestart.guid, afterKill.guid) << "the stored account was kept";
        }
        EXPECT_FALSE(fs::exists(folder / "crash-reports.jsonl")) << Output();
    }
    std::cout << killedWithAccount << " of " << KILL_ROUNDS << " kills fell after the account was stored\n";
}

} // namespace
} // namespace morvale::robust
