#pragma once

#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <string>

namespace morvale
{

class AudioManager;
class ColorManager;
class Config;
class EntityColliderStore;
class LoadingPanel;
class PopUpPanel;

/// The one component of the start scene that receives the engine's calls and starts Core; every long-running job of
/// the client runs as a routine on it.
class Root : public engine::Component
{
public:
    /// Class name of the mode entered at the end of start-up.
    std::string startMode;
    /// Parent of every loaded panel.
    engine::Ref<engine::Transform> panelsTrsf;
    std::shared_ptr<Config> config;
    engine::Ref<LoadingPanel> loadingPanel;
    engine::Ref<PopUpPanel> popupPanel;
    engine::Ref<AudioManager> audioManager;
    engine::Ref<ColorManager> colorManager;
    engine::Ref<EntityColliderStore> entityColliderStore;
    /// Scene values that nothing reads.
    std::string url;
    uint16_t port = 0;

    static constexpr int TARGET_FRAME_RATE = 60;
    static constexpr float REFERENCE_DPI = 160;

    /// Writes the defaults of the settings that are missing; a present key keeps its value.
    static void CheckDefaultSettings();
    /// max(t, t x dpi / 160), truncated: the drag threshold for a screen of that density.
    static float ScaledDragThreshold(float a_threshold, float a_dpi);

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    static void Describe(engine::Class<Root>& a_class);

private:
    void OnQuit();
    void OnPause(bool a_pause);
};

/// Marks its object to be kept when a mode's scene is loaded alone.
class KeepAcrossScenes : public engine::Component
{
public:
    void Awake() override;
};

/// Wraps the engine's handing out of pointer events so that a failure there is reported as "CoreInputModule".
class CoreInputModule : public engine::Component
{
public:
    void Awake() override;
};

} // namespace morvale
