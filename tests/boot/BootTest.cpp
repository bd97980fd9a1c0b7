/*
 * Runs the whole client in the test process against a backend on loopback, and steps it frame by
 * frame until a condition holds. A test starts the backend, if need be with an option that makes
 * it fail in one way, builds the client with Boot, and then reads the outcome from
 * Core::Instance() and from the backend's request counts. Core's state is read while the client is
 * alive, so the client stays in scope until the last check.
 */
#include "Backend.h"
#include "app/Client.h"
#include "boot/ClientLoop.h"
#include "core/Core.h"
#include "core/modes/AbstractMode.h"
#include "core/modes/ModeManager.h"
#include "core/overlays/LoadingPanel.h"
#include "core/overlays/PopUpPanel.h"
#include "engine/Engine.h"
#include "engine/content/Resources.h"
#include "engine/scene/Object.h"
#include "engine/services/BundleCache.h"
#include "engine/services/Http.h"
#include "engine/ui/Label.h"
#include "match/hud/HUDWidgetManager.h"
#include "match/input/InputManager.h"
#include "world/combat/EntityColliderStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

namespace morvale
{
namespace
{

namespace fs = std::filesystem;
using test::RunUntil;

fs::path PackedContent()
{
    return engine::Resources::DefaultPath().parent_path();
}

/// Boots the real client against the stand-in servers over loopback sockets, on a stepped clock.
class BootTest : public ::testing::Test
{
protected:
    BootTest()
    {
        // Set before any client exists, because SDL reads the variable when its video part starts;
        // the tests then need no display.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders. What an earlier run left under the same name is removed first.
        m_folder = fs::temp_directory_path() / ("morvale-boot-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }

    ~BootTest() override { fs::remove_all(m_folder); }

    void StartBackend(backend::Backend::Options a_options = {})
    {
        // The two folders are always set here, over whatever the caller passed; the other options
        // go through as given.
        a_options.contentDir = PackedContent();
        a_options.stateDir = m_folder / "backend";
        m_backend = std::make_unique<backend::Backend>(std::move(a_options));
        m_backend->Start();
    }

    // Without a_api the backend must have been started, as its address is used. The data folder is
    // the same for each call within a test, so a second client finds the bundle cache that the
    // first one left.
    std::unique_ptr<Client> Boot(std::string a_api = {})
    {
        CommandLine line;
        line.apiUrl = a_api.empty() ? m_backend->BaseUrl() : a_api;
        line.contentUrl = m_backend ? m_backend->BaseUrl() : line.apiUrl;
        line.dataDir = m_folder / "client";
        return std::make_unique<Client>(line, Client::Options{true, true});
    }

    // Polled from the first frames on, when the mode manager or the current mode may not exist
    // yet, so each is checked before it is used.
    static bool InStartMode()
    {
        const ModeManager* modes = Core::Instance().modeManager.get();
        return Core::Instance().started() && modes && modes->CurrentMode() &&
               modes->CurrentMode()->ModeName() == "StartMode";
    }

    // A reference that is not set counts as not shown.
    static bool Shown(const engine::Ref<engine::Object>& a_object) { return a_object && a_object->ActiveSelf(); }

    fs::path m_folder;
    std::unique_ptr<backend::Backend> m_backend;
};

TEST_F(BootTest, PassesTheVersionCheckDownloadsTheBundlesAndEntersStartMode)
{
    StartBackend();
    {
        const auto client = Boot();
        ASSERT_TRUE(RunUntil(*client, InStartMode));
        EXPECT_FALSE(client->StartSceneLoad().failed) << client->StartSceneLoad().error;
        EXPECT_EQ(m_backend->RequestCount("/version"), 1);
        EXPECT_GE(m_backend->RequestCount("/AssetBundles/"), 7) << "the manifest and the six bundles";
    }
    // Taken once the first client is gone, so the second start is measured from a settled count.
    const int bundleRequests = m_backend->RequestCount("/AssetBundles/");
    {
        const auto client = Boot();
        ASSERT_TRUE(RunUntil(*client, InStartMode));
        EXPECT_EQ(m_backend->RequestCount("/AssetBundles/"), bundleRequests + 1)
            << "a second start fetches the manifest only: the bundles come from the cache";
    }
}

TEST_F(BootTest, StartUpTakesOneStepAFrameAndStartsTheFrameAfterTheLastStep)
{
    StartBackend();
    const auto client = Boot();
    Core& core = Core::Instance();
    // Stops at the first frame in which step 0 has run, so that the next frame runs step 1.
    ASSERT_TRUE(RunUntil(*client, [&core] { return core.tempStorage != nullptr; })) << "step 0 ran";
    const LoadingPanel& loading = *core.loadingPanel();
    // Holds the value after step 0 already; the loop adds one for each later step.
    std::vector<float> progress{loading.coreLoadingProgress};
    // The limit of 100 ends the loop if start-up hangs, and the size check below then fails.
    while (!core.started() && progress.size() < 100)
    {
        client->Step(1.0 / 60);
        // The frame that sets started runs no step, so its progress is left out; otherwise there
        // would be 35 values.
        if (!core.started())
            progress.push_back(loading.coreLoadingProgress);
    }
    ASSERT_EQ(progress.size(), 34u) << "steps 0 to 33, one a frame, then started";
    // Progress counts finished steps: 1/34 after step 0, and 34/34, a full bar, after step 33.
    for (size_t i = 0; i < progress.size(); ++i)
        EXPECT_FLOAT_EQ(progress[i], static_cast<float>(i + 1) / 34) << "after step " << i;
    EXPECT_NE(core.inputManager.Get(), nullptr);
    EXPECT_NE(core.entityColliderStore.Get(), nullptr);
    EXPECT_NE(core.hudWidgetManager.get(), nullptr) << "the HUD widgets' registry, made at step 6";
}

TEST_F(BootTest, ARefusedVersionEndsOnTheUpdateRequiredScreen)
{
    StartBackend({.refuseEveryVersion = true});
    const auto client = Boot();
    ASSERT_TRUE(RunUntil(*client,
                         []
                         {
                             const PopUpPanel* popup = Core::Instance().popupPanel();
                             return popup && Shown(popup->updateRequestedContainer);
                         }));
    // One more second of frames, to show that start-up does not go on behind the screen.
    for (int i = 0; i < 60; ++i)
        client->Step(1.0 / 60);
    EXPECT_FALSE(Core::Instance().started()) << "start-up stops there";
    // The version check comes before any download, so a refused client has not even asked for the
    // manifest.
    EXPECT_EQ(m_backend->RequestCount("/AssetBundles/"), 0);
}

TEST_F(BootTest, AnUnreachableServerEndsOnTheUpdateRequiredScreen)
{
    // A port that was free a moment ago: nothing listens there.
    StartBackend();
    // The address is kept before the backend stops, so the client calls a port that was really in
    // use.
    const std::string address = m_backend->BaseUrl();
    m_backend->Stop();
    const auto client = Boot(address);
    // No answer to the version check must lead to the same screen as a refusal.
    ASSERT_TRUE(RunUntil(*client,
                         []
                         {
                             const PopUpPanel* popup = Core::Instance().popupPanel();
                             return popup && Shown(popup->updateRequestedContainer);
                         }));
    EXPECT_FALSE(Core::Instance().started());
}

TEST_F(BootTest, ADamagedBundleIsRefusedAndTheNetworkErrorPopUpIsShown)
{
    // One bundle out of the six is served damaged; the others arrive whole.
    StartBackend({.damagedBundle = "others"});
    const auto client = Boot();
    ASSERT_TRUE(RunUntil(*client,
                         []
                         {
                             const PopUpPanel* popup = Core::Instance().popupPanel();
                             return popup && popup->IsPopUpShown();
                         }));
    const PopUpPanel& popup = *Core::Instance().popupPanel();
    ASSERT_TRUE(popup.title);
    EXPECT_EQ(popup.title->text, "Network error");
    EXPECT_FALSE(Core::Instance().started());
    // The cache names each copy by its hash: a damaged copy would not match its own name.
    int cached = 0;
    // Each entry of the folder is hashed and counted, so a stray or half-written file would fail
    // the name check or the count.
    for (const auto& entry : fs::directory_iterator(m_folder / "client" / "bundle-cache"))
    {
        std::ifstream file(entry.path(), std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // The hash is worked out afresh from the bytes on disk and does not rely on what the
        // client reported.
        EXPECT_EQ(engine::HashHex(bytes) + ".bundle", entry.path().filename().string());
        ++cached;
    }
    EXPECT_EQ(cached, 5) << "the five sound bundles are kept, the damaged one is not";
}

} // namespace
} // namespace morvale
