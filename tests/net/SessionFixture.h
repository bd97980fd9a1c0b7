/*
 * Runs the session managers against a fake transport, so that a test plays the server by editing
 * records and reading back the calls made. The constructor empties the global Core, fills it with
 * new managers and builds a small scene with one pop-up panel, which the API client and the
 * supervisor share. A test then changes `link->records`, calls FixedStep and looks at the link's
 * lists or at the pop-up. Settings and secrets live in a folder of the test's own, so a second
 * StartPlayer acts as a restart of the program on the same data.
 */
#pragma once

#include "core/Core.h"
#include "core/CoreClasses.h"
#include "core/events/EventManager.h"
#include "core/overlays/PopUpPanel.h"
#include "core/platform/Prefs.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneClasses.h"
#include "engine/scene/World.h"
#include "engine/services/SecretStore.h"
#include "engine/services/Settings.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIClasses.h"
#include "match/CardManager.h"
#include "match/MatchClasses.h"
#include "match/PlayerManager.h"
#include "net/ApiManager.h"
#include "net/ServerManager.h"
#include "protocol/records/MessageInfo.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace morvale::test
{

/// The transport as the supervisor sees it: records that the test sets, and every call written down.
class FakeLink : public ServerLink
{
public:
    // RequestConnection fills this by position, so the members must stay in the order of its
    // parameters; two swapped uint32_t fields would still compile.
    struct Connection
    {
        EServerType server;
        std::string address;
        uint16_t port;
        uint32_t channels;
        uint32_t data;
        uint32_t timeToConnect;
    };

    // GetRecord answers from here, and a server without an entry has no record. RequestConnection
    // adds none: the test puts one in when the connection should exist.
    std::map<EServerType, Record> records;
    std::vector<Connection> connections;
    std::vector<EServerType> disconnections;
    int closeAllCount = 0;
    /// (server, opcode) of each message sent.
    std::vector<std::pair<EServerType, uint8_t>> sent;

    std::optional<Record> GetRecord(EServerType a_serverType) const override
    {
        const auto found = records.find(a_serverType);
        return found == records.end() ? std::nullopt : std::optional<Record>(found->second);
    }
    void RequestConnection(EServerType a_serverType, const std::string& a_url, uint16_t a_port, uint32_t a_channelCount,
                           uint32_t a_data, uint32_t a_timeToConnect) override
    {
        connections.push_back({a_serverType, a_url, a_port, a_channelCount, a_data, a_timeToConnect});
    }
    void RequestDisconnection(EServerType a_serverType, uint32_t) override
    {
        // The record goes at once, with no wait for the other side, so the next GetRecord finds
        // nothing. Asking again for the same server is still written down.
        disconnections.push_back(a_serverType);
        records.erase(a_serverType);
    }
    void CloseAllConnection() override
    {
        ++closeAllCount;
        records.clear();
    }
    void SendClientToServerInfo(EServerType a_serverType, const ClientToServerInfo& a_record, int32_t,
                                EEnetPacketFlag) override
    {
        sent.emplace_back(a_serverType, a_record.GetOpcode().opcodeData);
    }
};

/// A fresh Core with the session's managers on a stepped clock: a player whose settings and sealed password live in
/// a temporary data folder, the card manager, the web API client and the supervisor over a FakeLink, and a pop-up.
class SessionFixture : public ::testing::Test
{
protected:
    SessionFixture()
        : folder(std::filesystem::temp_directory_path() /
                 ("morvale-session-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        engine::RegisterSceneClasses();
        engine::RegisterUIClasses();
        RegisterCoreClasses();
        RegisterMatchClasses();
        // A run that was killed never reached the destructor, and its process id can come round
        // again.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Core& core = Core::Instance();
        core.Reset();
        StartPlayer();
        core.eventManager = std::make_unique<EventManager>();
        core.cardManager = std::make_unique<CardManager>();
        core.apiManager = std::make_unique<ApiManager>();
        core.serverManager = std::make_unique<ServerManager>(link);
        engine::Object& host = world.CreateObject("Root");
        popup = &host.Add<PopUpPanel>();
        engine::Object& box = world.CreateObject("Box", &host);
        box.SetActive(false);
        popup->popupContainer = &box;
        popup->title = &world.CreateObject("Title", &box).Add<engine::Label>();
        engine::Object& banner = world.CreateObject("Banner", &host);
        banner.SetActive(false);
        popup->networkErrorContainer = &banner;
        api().routineHost = popup;
        api().popupPanel = popup;
        servers().popupPanel = popup;
    }

    ~SessionFixture() override
    {
        // Core goes first because its managers hold raw pointers to the pop-up, which the world
        // owns and destroys further down.
        Core::Instance().Reset();
        Prefs::SetStore(nullptr);
        settings.reset();
        // The loop walks a copy of the root list, so Destroy is free to change the world's own.
        for (engine::Object* root : std::vector<engine::Object*>(world.Roots()))
            root->Destroy();
        world.FlushDestroyed();
        std::filesystem::remove_all(folder);
    }

    /// A player manager as a new process would make it, reading what the last one stored.
    void StartPlayer()
    {
        // emplace destroys the previous Settings, so Prefs must let go of it first.
        Prefs::SetStore(nullptr);
        settings.emplace(folder);
        Prefs::SetStore(&*settings);
        // The new manager is complete before the assignment destroys the old one, so on a restart
        // both exist for a moment.
        Core::Instance().playerManager = std::make_unique<PlayerManager>(
            std::make_unique<engine::SecretStore>(folder, "morvale-test", engine::ESecretBackend::File));
    }

    static ApiManager& api() { return *Core::Instance().apiManager; }
    static ServerManager& servers() { return *Core::Instance().serverManager; }
    static PlayerManager& player() { return *Core::Instance().playerManager; }
    static CardManager& cards() { return *Core::Instance().cardManager; }

    bool BannerShown() const { return popup->networkErrorContainer->ActiveSelf(); }
    // Empty when no pop-up is shown, but also when a shown one has an empty title.
    std::string PopupTitle() const { return popup->IsPopUpShown() ? popup->title->text : std::string(); }
    /// Closes the pop-up with an answer, as its buttons do.
    void AnswerPopup(PopUpPanel::EResponse a_response = PopUpPanel::EResponse::Close)
    {
        popup->PopupAction(a_response);
    }

    /// One fixed step of the supervisor.
    void FixedStep() { servers().FixedManage(); }

    std::filesystem::path folder;
    std::optional<engine::Settings> settings;
    std::shared_ptr<FakeLink> link = std::make_shared<FakeLink>();
    // The fixture's own code never advances this clock; a test that needs time to pass moves it
    // itself.
    engine::Clock clock{engine::Clock::EMode::Stepped};
    engine::World world;
    PopUpPanel* popup = nullptr;
};

} // namespace morvale::test
