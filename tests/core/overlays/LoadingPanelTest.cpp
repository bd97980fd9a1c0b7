/*
 * Checks how the loading screen turns progress values into a bar, when it shows the download text,
 * and how Display and Hide reset it. The panel reads the asset loader through Core on each frame,
 * so the tests write plain values to the loader and the panel, run a frame and look at the
 * resulting objects.
 */
#include "core/CoreFixture.h"

#include "core/assets/AssetLoader.h"
#include "core/overlays/LoadingPanel.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <cmath>

namespace morvale::test
{
namespace
{

class LoadingPanelTest : public CoreFixture
{
protected:
    // root is declared before loading and so is initialised first, which the lookup of the panel
    // component depends on.
    LoadingPanelTest() : root(BuildTemplate("Core/LoadingScreen")), loading(*root.Get<LoadingPanel>()) { Frame(); }

    float Fill() { return root.Find("Bar/Fill")->Get<engine::Image>()->fillAmount; }

    engine::Object& root;
    LoadingPanel& loading;
};

TEST_F(LoadingPanelTest, TheBarAddsItsSharesOnceTheLoaderExists)
{
    struct Case
    {
        const char* what;
        bool withDownload;
        float core, scene;
        int32_t downloadId;
        float downloadProgress;
        int32_t downloadTotal;
        float expected;
    };
    const Case cases[] = {
        {"bundle 2 of 4 half done", true, 0, 0, 2, 0.5f, 4, 0.15625f},
        {"no bundle listed: no download share", true, 1, 0, 0, 0, 0, 0.25f},
        {"all done but the panel share", true, 1, 1, 4, 0, 4, 0.75f},
        {"a mode change's scene load", false, 1, 0.9f, 3, 0.5f, 4, 0.45f},
    };
    loading.Display();
    Frame();
    EXPECT_EQ(Fill(), 0) << "without the asset loader the bar is left alone";

    Core::Instance().assetLoader = std::make_unique<AssetLoader>();
    AssetLoader& loader = *Core::Instance().assetLoader;
    for (const Case& row : cases)
    {
        loading.loadingWithDownload = row.withDownload;
        loading.coreLoadingProgress = row.core;
        loading.sceneLoadingProgress = row.scene;
        loader.downloadId = row.downloadId;
        loader.downloadProgress = row.downloadProgress;
        loader.downloadTotal = row.downloadTotal;
        Frame();
        // A total of 0 would turn the bundle fraction into 0 / 0, which is NaN in floating point,
        // so the panel has to skip the division.
        EXPECT_FALSE(std::isnan(Fill())) << row.what;
        EXPECT_NEAR(Fill(), row.expected, 1e-6f) << row.what;
    }
}

// The object is active when the loader both asks for the display and is not done. Its text stays
// the same even while it is hidden.
TEST_F(LoadingPanelTest, TheDownloadBarShowsWhileTheLoaderDownloadsAndAsksForIt)
{
    loading.Display();
    Core::Instance().assetLoader = std::make_unique<AssetLoader>();
    AssetLoader& loader = *Core::Instance().assetLoader;
    struct Case
    {
        bool done, display, shown;
    };
    for (const Case& row : {Case{false, true, true}, Case{true, true, false}, Case{false, false, false}})
    {
        loader.downloadDone = row.done;
        loader.displayDownload = row.display;
        Frame();
        EXPECT_EQ(root.Find("Download")->ActiveSelf(), row.shown) << row.done << row.display;
        EXPECT_EQ(root.Find("Download/Text")->Get<engine::Label>()->text, "Downloading content...");
    }
}

TEST_F(LoadingPanelTest, DisplayWhileLoadingChangesNothingAndAfterHideStartsAfresh)
{
    loading.Display();
    EXPECT_TRUE(loading.isLoading());
    engine::Label& tip = *root.Find("Tip/Text")->Get<engine::Label>();
    EXPECT_NE(std::find(loading.tooltips.begin(), loading.tooltips.end(), tip.text), loading.tooltips.end());
    EXPECT_GE(loading.tooltips.size(), 12u);

    // "marker" is not one of the tips, so it survives if Display leaves the tip alone and
    // disappears if a new one is picked, whichever tip that is.
    tip.SetText("marker");
    loading.coreLoadingProgress = 0.5f;
    loading.sceneLoadingProgress = 0.25f;
    loading.Display();
    EXPECT_EQ(tip.text, "marker");
    EXPECT_EQ(loading.coreLoadingProgress, 0.5f);
    EXPECT_EQ(loading.sceneLoadingProgress, 0.25f);

    // Hiding ends the loading state, and that is what lets the next Display reset both progress
    // values and choose a tip.
    loading.Hide();
    EXPECT_FALSE(root.ActiveSelf());
    EXPECT_FALSE(loading.isLoading());
    loading.Display();
    EXPECT_TRUE(root.ActiveSelf());
    EXPECT_EQ(loading.coreLoadingProgress, 0);
    EXPECT_EQ(loading.sceneLoadingProgress, 0);
    EXPECT_NE(tip.text, "marker");
}

} // namespace
} // namespace morvale::test
