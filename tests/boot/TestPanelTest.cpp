#include "debug/TestPanel.h"
#include "Backend.h"
#include "app/Client.h"
#include "boot/ClientLoop.h"
#include "core/Core.h"
#include "core/modes/AbstractMode.h"
#include "core/modes/ModeManager.h"
#include "core/platform/Prefs.h"
#include "core/ui/UIManager.h"
#include "debug/IAPManager.h"
#include "engine/Engine.h"
#include "engine/content/Resources.h"
#include "engine/platform/Input.h"
#include "engine/scene/Object.h"
#include "engine/services/Http.h"
#include "engine/ui/RectTransform.h"
#include "match/PlayerManager.h"
#include "net/AccountManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

namespace morvale::testing
{
namespace
{

namespace fs = std::filesystem;

/// The client booted in its test mode, as `--start-mode TestMode` starts it, over the stand-in web API.
class TestPanelTest : public ::testing::Test
{
protected:
    static constexpr double FRAME = 1.0 / 60;

    TestPanelTest()
    {
        // Set before the client is created, so that video starts without a visible window.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // The process id keeps test processes running at the same time apart; the removal clears
        // what an earlier process with the same id left.
        m_folder = fs::temp_directory_path() / ("morvale-testpanel-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        backend::Backend::Options options;
        options.contentDir = engine::Resources::DefaultPath().parent_path();
        options.stateDir = m_folder / "backend";
        m_backend = std::make_unique<backend::Backend>(std::move(options));
        m_backend->Start();

        CommandLine line = test::BackendLine(*m_backend, m_folder / "client");
        line.startMode = "TestMode";
        m_client = std::make_unique<Client>(line, Client::Options{true, true});
    }

    ~TestPanelTest() override
    {
        // The client goes before the backend it talks to, and the folder last, once neither uses
        // it.
        m_client.reset();
        m_backend.reset();
        fs::remove_all(m_folder);
    }

    bool RunUntil(const std::function<bool()>& a_done) { return test::RunUntil(*m_client, a_done); }

    static TestPanel* Panel()
    {
        UIManager* ui = Core::Instance().uiManager.get();
        return ui ? ui->GetPanel<TestPanel>(TestPanel::PANEL_NAME) : nullptr;
    }

    // Press and release get a frame each, so the client handles them as two separate events. A
    // failed assertion leaves only this function, not the test that called it.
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

    fs::path m_folder;
    std::unique_ptr<backend::Backend> m_backend;
    std::unique_ptr<Client> m_client;
};

TEST_F(TestPanelTest, TheBuyButtonMakesAFreePurchaseThatChangesNothingInTheGame)
{
    // Each pointer is tested before it is followed, because the managers, the mode and the panel
    // appear at different frames of start-up.
    ASSERT_TRUE(RunUntil(
        []
        {
            const ModeManager* modes = Core::Instance().modeManager.get();
            return Core::Instance().started() && modes && modes->CurrentMode() &&
                   modes->CurrentMode()->ModeName() == "TestMode" && Panel() && Panel()->isDisplay();
        }));
    IAPManager& purchases = *Core::Instance().iapManager;
    ASSERT_EQ(purchases.isInitialized, IAPManager::EInitialisationState::success);
    ASSERT_NE(Core::Instance().accountManager, nullptr);
    EXPECT_FALSE(Core::Instance().accountManager->IsConnected()) << "nothing signs in by itself";

    const auto& store = dynamic_cast<const engine::LocalStore&>(purchases.GetStore());
    const PlayerManager& player = *Core::Instance().playerManager;
    // Copied before the first purchase; player is a reference, so the comparisons at the end read
    // the values after both purchases.
    const uint16_t coins[] = {player.tchotcho, player.thune, player.mojo};

    engine::Object* buy = Panel()->GetObject().Find("Box/Buy");
    ASSERT_NE(buy, nullptr);
    Tap(*buy);
    ASSERT_TRUE(RunUntil([&] { return store.CompletedPurchases() == 1; }));
    EXPECT_NE(purchases.LastReceipt().find("\"ProductID\":\"100_dev_coins\""), std::string::npos)
        << purchases.LastReceipt();
    EXPECT_EQ(store.PendingPurchase(), nullptr) << "consumed at once";

    // The count must go from 1 to 2: a first purchase left pending would not count as a second
    // one.
    Tap(*buy);
    ASSERT_TRUE(RunUntil([&] { return store.CompletedPurchases() == 2; })) << "a consumable is bought again";
    EXPECT_EQ(player.tchotcho, coins[0]);
    EXPECT_EQ(player.thune, coins[1]);
    EXPECT_EQ(player.mojo, coins[2]);
}

} // namespace
} // namespace morvale::testing
