/*
 * Drives the panel manager held by the global Core instance through showing, hiding and unloading,
 * and checks both its answers and the state of the scene objects behind the panels. The fixture
 * installs fresh managers, builds panels from JSON and registers them by hand. Where an object is
 * destroyed, a frame has to run before the manager is asked about it.
 */
#include "core/ui/UIManager.h"
#include "core/CoreFixture.h"
#include "core/overlays/MessagePanel.h"
#include "core/ui/UIPanel.h"
#include "match/PlayerManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace morvale
{
namespace
{

class UIManagerTest : public test::CoreFixture
{
protected:
    UIManagerTest()
    {
        // Both managers are replaced for each test, so registered panels and the isAdmin flag do
        // not leak from one test into the next.
        Core::Instance().uiManager = std::make_unique<UIManager>();
        Core::Instance().playerManager = std::make_unique<PlayerManager>();
    }

    /// A hidden panel with one administrator object, registered under its object's name.
    UIPanel& AddPanel(const std::string& a_name)
    {
        // The name is pasted into the JSON unescaped, so it must hold no quotes or backslashes.
        // Panel and Admin both start inactive; whatever is active later was switched on by the
        // panel.
        engine::Object& object = Build(R"({"name": ")" + a_name + R"(", "active": false, "components": [
            {"class": "Transform"}, {"class": "UIPanel", "adminObjs": ["Admin"]}],
            "children": [{"name": "Admin", "active": false}]})");
        UIPanel& panel = *object.Get<UIPanel>();
        Ui().RegisterPanel(panel);
        return panel;
    }

    static UIManager& Ui() { return *Core::Instance().uiManager; }
};

TEST_F(UIManagerTest, EveryDisplayRequestIsListedButOnlyTheFirstShowsThePanel)
{
    UIPanel& panel = AddPanel("Board");
    EXPECT_EQ(Ui().DisplayPanel("Board"), &panel);
    Ui().DisplayPanel("Board");
    EXPECT_TRUE(panel.isDisplay());
    EXPECT_TRUE(panel.GetObject().ActiveSelf());
    EXPECT_EQ(Ui().GetDisplayedPanels().size(), 2u);

    // Two requests are listed, so the first hide leaves one entry yet already hides the panel. The
    // second empties the list, and the third finds nothing to remove.
    Ui().HidePanel("Board");
    EXPECT_FALSE(panel.isDisplay());
    EXPECT_FALSE(panel.GetObject().ActiveSelf()) << "without an animator the object goes inactive at once";
    EXPECT_EQ(Ui().GetDisplayedPanels().size(), 1u);
    Ui().HidePanel("Board");
    Ui().HidePanel("Board");
    EXPECT_TRUE(Ui().GetDisplayedPanels().empty());

    EXPECT_EQ(Ui().DisplayPanel("Nowhere"), nullptr);
    EXPECT_EQ(Ui().GetPanel("Nowhere"), nullptr);
    EXPECT_EQ(Ui().GetPanel<UIPanel>("Board"), &panel);
    EXPECT_THROW(Ui().GetPanel<MessagePanel>("Board"), std::logic_error) << "a panel of another class is a failure";
}

TEST_F(UIManagerTest, APanelShowsItsAdministratorObjectsOnlyToAnAdministrator)
{
    UIPanel& panel = AddPanel("Board");
    engine::Object& admin = *panel.GetObject().Find("Admin");
    Ui().DisplayPanel(&panel);
    EXPECT_FALSE(admin.ActiveSelf());

    // Hidden first, because a further request for a shown panel is only listed and would not show
    // it afresh as an administrator's.
    Ui().HidePanel(&panel);
    Core::Instance().playerManager->isAdmin = true;
    Ui().DisplayPanel(&panel);
    EXPECT_TRUE(admin.ActiveSelf());

    admin.Destroy();
    Frame();
    Ui().DisplayAdminObjs(false);
    EXPECT_TRUE(panel.isDisplay()) << "a missing entry of the list is skipped";
}

TEST_F(UIManagerTest, UnloadingForAModeKeepsTheListedAndPermanentPanelsAndForgetsDestroyedOnes)
{
    UIPanel& kept = AddPanel("Kept");
    UIPanel& permanent = AddPanel("Permanent");
    permanent.isPermanent = true;
    UIPanel& dropped = AddPanel("Dropped");
    UIPanel& gone = AddPanel("Gone");
    // Being on display does not save a panel: Dropped is neither named nor permanent, and is
    // forgotten.
    Ui().DisplayPanel(&dropped);
    gone.GetObject().Destroy();
    Frame();

    Ui().UnloadAllPanelsExcept({"Kept"});
    EXPECT_EQ(Ui().GetPanel("Kept"), &kept);
    EXPECT_EQ(Ui().GetPanel("Permanent"), &permanent);
    EXPECT_EQ(Ui().GetPanel("Dropped"), nullptr);
    EXPECT_EQ(Ui().GetPanel("Gone"), nullptr);

    Ui().UnloadPanel("Permanent");
    EXPECT_EQ(Ui().GetPanel("Permanent"), &permanent) << "a permanent panel is never unloaded";
}

} // namespace
} // namespace morvale
