/*
 * Connects the engine's callbacks to the Core singleton. Awake prepares engine settings and stored
 * defaults, hands Core what it needs and then calls its Init; from then on Update and FixedUpdate
 * drive Core, while the quit and pause events are passed on to it until OnDestroy unsubscribes.
 * Two small components set a single engine-side value each when they wake.
 */
#include "core/Root.h"

#include "core/Config.h"
#include "core/Core.h"
#include "core/assets/AssetRepository.h"
#include "core/audio/AudioManager.h"
#include "core/colors/ColorManager.h"
#include "core/log/Logger.h"
#include "core/overlays/LoadingPanel.h"
#include "core/overlays/PopUpPanel.h"
#include "core/platform/Prefs.h"
#include "engine/Engine.h"
#include "engine/scene/Object.h"
#include "engine/ui/UISystem.h"
#include "world/combat/EntityColliderStore.h"

#include <cmath>

namespace morvale
{

void Root::Describe(engine::Class<Root>& a_class)
{
    a_class.Field("startMode", &Root::startMode)
        .Field("panelsTrsf", &Root::panelsTrsf)
        .Field("config", &Root::config)
        .Field("loadingPanel", &Root::loadingPanel)
        .Field("popupPanel", &Root::popupPanel)
        .Field("audioManager", &Root::audioManager)
        .Field("colorManager", &Root::colorManager)
        .Field("entityColliderStore", &Root::entityColliderStore)
        .Field("url", &Root::url)
        .Field("port", &Root::port);
}

void Root::CheckDefaultSettings()
{
    struct Default
    {
        const char* key;
        bool isFloat;
        float value;
    };
    // The flag picks the type a setting is stored with: a missing "SoundToggle" is written as the
    // integer 1, a missing music volume as the float 1.0. A stored 0 counts as present and stays
    // 0.
    static constexpr Default DEFAULTS[] = {
        {"ClickSpawnToggle", false, 1},
        {"SoundToggle", false, 1},
        {"DeviceAccountAutoConnexion", false, 0},
        {"AudioManagerVolumeGeneral", true, 1.0f},
        {"AudioManagerVolumeMusic", true, 1.0f},
        {"AudioManagerVolumeSoundFX", true, 1.0f},
        {"Language", false, 0},
        {"ColorPalette", false, 0},
    };
    for (const Default& entry : DEFAULTS)
    {
        if (Prefs::HasKey(entry.key))
            continue;
        if (entry.isFloat)
            Prefs::SetFloat(entry.key, entry.value);
        else
            Prefs::SetInt(entry.key, static_cast<int>(entry.value));
    }
}

float Root::ScaledDragThreshold(float a_threshold, float a_dpi)
{
    // A threshold of 10 at 320 dpi gives 20. At 120 dpi it gives 7.5, cut to 7, and the maximum
    // below brings it back to 10, so a low or zero density never shrinks the threshold.
    const float scaled = std::trunc(a_threshold * a_dpi / REFERENCE_DPI);
    return std::max(a_threshold, scaled);
}

void Root::Awake()
{
    engine::Engine& engine = engine::Engine::Get();
    engine.targetFrameRate = TARGET_FRAME_RATE;
    engine.GetRenderer().SetScreenSleep(false);
    engine::UISystem& ui = engine::UISystem::Get();
    // Reads and overwrites the same engine value, so the scaling belongs in start-up, where it
    // runs once.
    ui.dragThreshold = ScaledDragThreshold(ui.dragThreshold, engine.GetRenderer().Dpi());
    CheckDefaultSettings();

    Core& core = Core::Instance();
    // Looked up among the child objects, since it is not one of the described fields. This and the
    // start mode are set before Init so that Core finds them when it starts.
    core.assetRepository = GetObject().GetInChildren<AssetRepository>();
    if (core.launch.startMode)
        startMode = *core.launch.startMode;

    engine.OnApplicationQuit.Add(this, &Root::OnQuit);
    engine.OnApplicationPause.Add(this, &Root::OnPause);
    core.Init(*this);
}

void Root::Update()
{
    try
    {
        Core::Instance().Manage();
    }
    catch (...)
    {
        Logger::ReportException("Core.Instance.Manage", std::current_exception(), "");
    }
}

void Root::FixedUpdate()
{
    try
    {
        Core::Instance().FixedManage();
    }
    catch (...)
    {
        Logger::ReportException("Core.Instance.FixedManage", std::current_exception(), "");
    }
}

void Root::OnQuit()
{
    Core::Instance().Exit();
}

void Root::OnPause(bool a_pause)
{
    Core::Instance().ApplicationPause(a_pause);
}

void Root::OnDestroy()
{
    // The engine can already be gone when the scene is torn down, and then there is nothing to
    // unsubscribe from. Otherwise the handlers bound to this object must go before it does.
    if (engine::Engine::Exists())
    {
        engine::Engine::Get().OnApplicationQuit.RemoveAll(this);
        engine::Engine::Get().OnApplicationPause.RemoveAll(this);
    }
}

void KeepAcrossScenes::Awake()
{
    engine::Object* object = &GetObject();
    // The flag goes on the topmost ancestor, not on the object that carries the component, unless
    // that object has no parent.
    while (object->Parent())
        object = object->Parent();
    object->keepAcrossScenes = true;
}

void CoreInputModule::Awake()
{
    engine::Engine::Get().inputEntryName = "CoreInputModule";
}

} // namespace morvale
