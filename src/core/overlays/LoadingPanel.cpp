/*
 * Shows the loading screen and works out how full its bar is. Display zeroes the shares and picks
 * a tip, other code such as the mode manager's scene load then writes the public progress fields,
 * and Update turns them into the bar's fill. The asset loader supplies the download share and
 * decides whether the download bar shows.
 */
#include "core/overlays/LoadingPanel.h"

#include "core/Core.h"
#include "core/assets/AssetLoader.h"
#include "engine/Engine.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace morvale
{

void LoadingPanel::Describe(engine::Class<LoadingPanel>& a_class)
{
    a_class.Field("loadingBar", &LoadingPanel::loadingBar)
        .Field("tooltipText", &LoadingPanel::tooltipText)
        .Field("tooltips", &LoadingPanel::tooltips)
        .Field("downloadText", &LoadingPanel::downloadText)
        .Field("downloadObject", &LoadingPanel::downloadObject)
        .Field("loadingWithDownload", &LoadingPanel::loadingWithDownload);
}

void LoadingPanel::Display()
{
    // A second call while the screen is up must not reset the progress already made or change the
    // tip.
    if (m_isLoading)
        return;
    coreLoadingProgress = 0;
    sceneLoadingProgress = 0;
    panelLoadingProgress = 0;
    m_isLoading = true;
    RandomTooltip();
    GetObject().SetActive(true);
}

void LoadingPanel::Hide()
{
    GetObject().SetActive(false);
    m_isLoading = false;
}

void LoadingPanel::RandomTooltip()
{
    if (tooltips.empty() || !tooltipText)
        return;
    // The engine's source when it runs, so that a seeded run shows the same tips; a source of its own otherwise.
    static engine::Random s_fallback;
    engine::Random& random = engine::Engine::Exists() ? engine::Engine::Get().GetRandom() : s_fallback;
    const int index = random.Range(0, static_cast<int>(tooltips.size()));
    tooltipText->SetText(tooltips[static_cast<size_t>(index)]);
}

void LoadingPanel::SetLoadingProgress(float a_progress)
{
    if (engine::Image* bar = loadingBar.Get())
        bar->fillAmount = engine::Clamp01(a_progress);
}

void LoadingPanel::DisplayDownloadBar(bool a_display)
{
    if (engine::Object* bar = downloadObject.Get())
        bar->SetActive(a_display);
}

void LoadingPanel::SetDownloadText(const std::string& a_text)
{
    if (engine::Label* label = downloadText.Get())
        label->SetText(a_text);
}

float LoadingPanel::ComputeProgress() const
{
    // Once the first mode has registered only two shares count, half each: scene 1 and panels 0.5
    // fill the bar to 0.75.
    if (!loadingWithDownload)
        return 0.5f * (sceneLoadingProgress + panelLoadingProgress);
    const AssetLoader* loader = Core::Instance().assetLoader.get();
    float download = 0;
    // With no bundle listed the download has no share, rather than 0 / 0.
    if (loader && loader->downloadTotal > 0)
        download = (static_cast<float>(loader->downloadId) + loader->downloadProgress) /
                   static_cast<float>(loader->downloadTotal);
    return 0.25f * (coreLoadingProgress + sceneLoadingProgress + panelLoadingProgress + download);
}

void LoadingPanel::Update()
{
    const AssetLoader* loader = Core::Instance().assetLoader.get();
    // Without a loader the bar and the download text keep what they last showed.
    if (!loader)
        return;
    DisplayDownloadBar(!loader->downloadDone && loader->displayDownload);
    SetDownloadText("Downloading content...");
    SetLoadingProgress(ComputeProgress());
}

} // namespace morvale
