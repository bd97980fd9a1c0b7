#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace engine
{
class Image;
class Label;
} // namespace engine

namespace morvale
{

/// The loading screen: a progress bar made of start-up, scene and panel shares (and the downloads while the first
/// mode is not yet entered), a random tip, and a download bar.
class LoadingPanel : public engine::Component
{
public:
    engine::Ref<engine::Image> loadingBar;
    engine::Ref<engine::Label> tooltipText;
    std::vector<std::string> tooltips;
    engine::Ref<engine::Label> downloadText;
    engine::Ref<engine::Object> downloadObject;

    /// Whether the bar counts the start-up work and the downloads; false once the first mode has registered.
    bool loadingWithDownload = true;
    float coreLoadingProgress = 0;
    float sceneLoadingProgress = 0;
    float panelLoadingProgress = 0;

    bool isLoading() const { return m_isLoading; }

    void Display();
    void Hide();
    void RandomTooltip();
    void SetLoadingProgress(float a_progress);
    void DisplayDownloadBar(bool a_display);
    void SetDownloadText(const std::string& a_text);
    /// Does nothing: the bar's download share is read from the asset loader.
    void SetDownloadProgress(float) {}

    /// The fill the bar shows now.
    float ComputeProgress() const;

    void Update() override;

    static void Describe(engine::Class<LoadingPanel>& a_class);

private:
    bool m_isLoading = false;
};

} // namespace morvale
