// The booted client in its main menu, over the real stand-in web API and a home server whose menu service is played
// by the test: the service records what the client sends, and sends what the test gives it, over the sealed
// connection.
#pragma once

#include "Backend.h"
#include "BackendState.h"
#include "SessionListener.h"
#include "app/Client.h"
#include "boot/ClientLoop.h"
#include "core/Core.h"
#include "core/modes/ModeManager.h"
#include "core/ui/UIManager.h"
#include "engine/Engine.h"
#include "engine/content/Resources.h"
#include "engine/platform/Input.h"
#include "engine/scene/Object.h"
#include "engine/services/Http.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "menus/mainmenu/MainMenuTabState.h"
#include "net/ServerManager.h"
#include "net/native/DatagramSeal.h"
#include "protocol/PacketManager.h"
#include "protocol/records/OpcodeTable.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <thread>

namespace morvale::testing
{

namespace fs = std::filesystem;

/// The home server's menus as the test plays them.
class RecordingMenuService : public backend::SessionService
{
public:
    void Attach(backend::SessionSender& a_sender) override { m_sender = &a_sender; }
    void OnAuthenticated(uint32_t a_connection, const std::string&, const std::string&) override
    {
        const std::lock_guard lock(m_mutex);
        m_connection = a_connection;
    }
    void OnMessage(uint32_t, const std::vector<uint8_t>& a_packet) override
    {
        const std::lock_guard lock(m_mutex);
        m_received.push_back(a_packet);
    }
    void OnDisconnected(uint32_t) override {}
    void Tick(uint64_t) override
    {
        const std::lock_guard lock(m_mutex);
        if (m_connection == 0)
            return;
        for (const std::vector<uint8_t>& packet : m_outgoing)
            m_sender->Send(m_connection, packet, 0, true);
        m_outgoing.clear();
    }

    template <class T>
    void Send(const T& a_record)
    {
        const std::lock_guard lock(m_mutex);
        m_outgoing.push_back(WritePacket(a_record));
    }
    /// The messages of that kind received so far, read back.
    template <class T>
    std::vector<T> Received() const
    {
        const std::lock_guard lock(m_mutex);
        std::vector<T> found;
        for (const std::vector<uint8_t>& packet : m_received)
            if (!packet.empty() && packet[0] == T::OPCODE)
                found.push_back(ReadPacket<T>(packet));
        return found;
    }
    bool Connected() const
    {
        const std::lock_guard lock(m_mutex);
        return m_connection != 0;
    }

private:
    mutable std::mutex m_mutex;
    backend::SessionSender* m_sender = nullptr;
    uint32_t m_connection = 0;
    std::vector<std::vector<uint8_t>> m_received;
    std::vector<std::vector<uint8_t>> m_outgoing;
};

/// A record with its fields set by a_set: the records are not aggregates.
template <class T, class F>
T Record(F a_set)
{
    T record;
    a_set(record);
    return record;
}

class MainMenuFixture : public ::testing::Test
{
protected:
    static constexpr double FRAME = 1.0 / 60;

    MainMenuFixture()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        m_folder = fs::temp_directory_path() / ("morvale-mainmenu-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "backend");
        backend::Backend::Options options;
        options.contentDir = engine::Resources::DefaultPath().parent_path();
        options.stateDir = m_folder / "backend";
        m_backend = std::make_unique<backend::Backend>(std::move(options));
        m_backend->Start();
        m_home = std::make_unique<backend::SessionListener>(backend::SessionListener::EKind::Home, m_backend->State(),
                                                            m_seals, std::chrono::steady_clock::now());
        m_home->SetService(&service);
        m_home->Start();
    }

    ~MainMenuFixture() override
    {
        m_client.reset();
        m_home.reset();
        m_backend.reset();
        fs::remove_all(m_folder);
    }

    /// Boots, sends the login to the test's home server, and runs until the main menu is current and connected.
    void Boot()
    {
        CommandLine line = test::BackendLine(*m_backend, m_folder / "client");
        m_client = std::make_unique<Client>(line, Client::Options{true, true});
        ASSERT_TRUE(RunUntil([] { return Core::Instance().serverManager != nullptr; }));
        Core::Instance().serverManager->SetHomeAddress("127.0.0.1", m_home->Port());
        ASSERT_TRUE(RunUntil([this] { return MainMenu() != nullptr && service.Connected(); }));
    }

    bool RunUntil(const std::function<bool()>& a_done, std::chrono::seconds a_limit = std::chrono::seconds(60))
    {
        return test::RunUntil(*m_client, a_done, {.frame = FRAME, .limit = a_limit});
    }

    /// Steps a_seconds of game time in frames, as fast as they run.
    void Run(double a_seconds)
    {
        for (double done = 0; done < a_seconds - 1e-9; done += FRAME)
            m_client->Step(FRAME);
    }

    /// Runs frames for a little real time without letting much game time pass, so that what was sent can arrive.
    void Settle()
    {
        for (int i = 0; i < 15; ++i)
        {
            m_client->Step(0.001);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    /// Waits for the a_count-th message of that kind.
    template <class T>
    std::vector<T> AwaitReceived(size_t a_count)
    {
        EXPECT_TRUE(RunUntil([&] { return service.Received<T>().size() >= a_count; }, std::chrono::seconds(5)))
            << T::NAME;
        return service.Received<T>();
    }

    /// Sends a record from the home server and runs until the client has handled it.
    template <class T>
    void Deliver(const T& a_record, const std::function<bool()>& a_handled)
    {
        service.Send(a_record);
        EXPECT_TRUE(RunUntil(a_handled, std::chrono::seconds(5))) << T::NAME;
    }

    static MainMenuTabState* MainMenu()
    {
        const ModeManager* modes = Core::Instance().modeManager.get();
        return modes ? dynamic_cast<MainMenuTabState*>(modes->CurrentState()) : nullptr;
    }

    template <class T>
    static T& Panel(const std::string& a_name)
    {
        T* panel = Core::Instance().uiManager->GetPanel<T>(a_name);
        if (!panel)
            throw std::runtime_error("no panel " + a_name);
        return *panel;
    }

    static engine::Object& Find(const engine::Component& a_owner, const std::string& a_path)
    {
        engine::Object* found = a_owner.GetObject().Find(a_path);
        if (!found)
            throw std::runtime_error("no object " + a_path);
        return *found;
    }

    static std::string Text(const engine::Component& a_owner, const std::string& a_path)
    {
        return Find(a_owner, a_path).Get<engine::Label>()->text;
    }

    void Tap(const engine::Object& a_object)
    {
        ASSERT_TRUE(a_object.ActiveInHierarchy()) << a_object.name;
        const engine::Vec2 at = dynamic_cast<const engine::RectTransform&>(a_object.GetTransform()).WorldBox().Center();
        engine::Input& input = m_client->GetEngine().GetInput();
        input.Inject(engine::PointerEvent{0, engine::EPointerPhase::Down, at});
        m_client->Step(FRAME);
        input.Inject(engine::PointerEvent{0, engine::EPointerPhase::Up, at});
        m_client->Step(FRAME);
    }

    void Type(const std::string& a_text)
    {
        m_client->GetEngine().GetInput().Inject(engine::TextEvent{a_text});
        m_client->Step(FRAME);
    }

    /// Everything the crash reporter wrote in the client's data folder.
    std::string CrashReports() const
    {
        std::string all;
        for (const auto& entry : fs::recursive_directory_iterator(m_folder / "client"))
            if (entry.is_regular_file() && entry.path().extension() != ".zip" &&
                entry.path().string().find("bundles") == std::string::npos)
            {
                std::ifstream file(entry.path(), std::ios::binary);
                all.append(std::istreambuf_iterator<char>(file), {});
            }
        return all;
    }

    RecordingMenuService service;
    fs::path m_folder;
    morvale::SealCounters m_seals;
    std::unique_ptr<backend::Backend> m_backend;
    std::unique_ptr<backend::SessionListener> m_home;
    std::unique_ptr<Client> m_client;
};

} // namespace morvale::testing
