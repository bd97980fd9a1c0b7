/*
 * Builds, drives and tears down the game's managers. Init takes the root, shows the loading panel
 * and starts the version check; a 200 answer starts the asset loader, whose event leads through
 * Enter to EnterRoutine, which builds and enters the managers one step a frame. m_started turns
 * true at the end of that, and until then the per-frame calls and Exit return at once. Scene
 * components are held as references that can read as null, so they are fetched again when needed.
 */
#include "core/Core.h"

#include "core/Config.h"
#include "core/Root.h"
#include "core/assets/AssetLoader.h"
#include "core/assets/AssetRepository.h"
#include "core/audio/AudioManager.h"
#include "core/colors/ColorManager.h"
#include "core/events/EventManager.h"
#include "core/loc/LocalizationManager.h"
#include "core/log/Logger.h"
#include "core/modes/ModeManager.h"
#include "core/overlays/LoadingPanel.h"
#include "core/overlays/MessageManager.h"
#include "core/overlays/PopUpPanel.h"
#include "core/platform/Prefs.h"
#include "core/ui/UIManager.h"
#include "core/util/DeviceUtils.h"
#include "core/util/TempStorage.h"
#include "debug/DebugManager.h"
#include "debug/IAPManager.h"
#include "engine/Engine.h"
#include "engine/content/Resources.h"
#include "engine/services/Http.h"
#include "engine/services/SecretStore.h"
#include "match/CardManager.h"
#include "match/PlayerManager.h"
#include "match/hud/HUDWidgetManager.h"
#include "match/input/InputManager.h"
#include "match/teams/TeamManager.h"
#include "net/AccountManager.h"
#include "net/ApiManager.h"
#include "net/EncryptionManager.h"
#include "net/NetworkManager.h"
#include "net/ServerManager.h"
#include "protocol/PacketManager.h"
#include "world/camera/CinematicManager.h"
#include "world/combat/EntityColliderStore.h"
#include "world/terrain/TerrainManager.h"

namespace morvale
{

namespace
{
constexpr int HTTP_OK = 200;
}

// Defined here because the unique_ptr members need the complete manager types, which the header
// only forward-declares.
Core::Core() = default;
Core::~Core() = default;

Core& Core::Instance()
{
    static Core instance;
    return instance;
}

// Also works on a registry where nothing was built, as when a Client starts: networkManager is
// tested, and resetting an empty pointer does nothing. launch is not touched; the Client
// destructor clears it.
void Core::Reset()
{
    // The network thread ends before anything it reaches goes.
    if (networkManager)
        networkManager->Exit();
    networkManager.reset();
    packetManager.reset();
    encryptionManager.reset();
    cinematicManager.reset();
    terrainManager = nullptr;
    tempStorage.reset();
    iapManager.reset();
    accountManager.reset();
    eventManager.reset();
    debugManager.reset();
    hudWidgetManager.reset();
    uiManager.reset();
    // networkManager's sessionListener points at this object, so the network manager has to be
    // gone by now.
    serverManager.reset();
    apiManager.reset();
    playerManager.reset();
    modeManager.reset();
    messageManager.reset();
    cardManager.reset();
    teamManager.reset();
    assetLoader.reset();
    assetRepository = nullptr;
    audioManager = nullptr;
    colorManager = nullptr;
    inputManager = nullptr;
    entityColliderStore = nullptr;
    entityManager = nullptr;
    OnApplicationPauseAction.Clear();
    m_root = nullptr;
    m_loadingPanel = nullptr;
    m_popupPanel = nullptr;
    // From here Manage, FixedManage and Exit return before they reach the pointers emptied above.
    m_started = false;
    m_paused = false;
}

LoadingPanel* Core::loadingPanel() const
{
    return m_loadingPanel.Get();
}

PopUpPanel* Core::popupPanel() const
{
    return m_popupPanel.Get();
}

Root* Core::GetRoot() const
{
    return m_root.Get();
}

Config* Core::config() const
{
    const Root* root = m_root.Get();
    return root ? root->config.get() : nullptr;
}

// The command line wins, then the root's configuration; with neither, the result is an empty
// string.
std::string Core::ApiBaseUrl() const
{
    if (launch.apiUrl)
        return *launch.apiUrl;
    const Config* configuration = config();
    return configuration ? configuration->apiUrl : std::string{};
}

std::string Core::ContentBaseUrl() const
{
    if (launch.contentUrl)
        return *launch.contentUrl;
    const Config* configuration = config();
    return configuration ? configuration->contentUrl : std::string{};
}

void Core::Init(Root& a_root)
{
    const engine::Int2 screen = engine::Engine::Get().GetRenderer().ScreenSize();
    DeviceUtils::UpdateCache(screen.x, screen.y);
    // Frame calls stay idle from here until EnterRoutine has run to its end.
    m_started = false;
    m_paused = false;
    m_root = &a_root;

    // Reads the saved language number, or 0 when none is stored. Prefs needs its store by now,
    // which the Client sets before it loads the start scene.
    LocalizationManager::Instance().LoadLanguage("Loc", static_cast<ELanguage>(Prefs::GetInt("Language", 0)));

    m_loadingPanel = a_root.loadingPanel;
    if (LoadingPanel* loading = m_loadingPanel.Get())
        loading->Display();
    m_popupPanel = a_root.popupPanel;
    a_root.StartRoutine(CheckVersionRoutine());
}

// First link of the start-up chain: posts the bundle version and decides whether loading goes on.
// Each path that does not reach the asset loader leaves the managers unbuilt and m_started false.
engine::Routine Core::CheckVersionRoutine()
{
    // Declared outside the try, so that a throw while preparing or sending leaves it null and the
    // test below handles the failure.
    std::shared_ptr<engine::HttpRequest> request;
    try
    {
        const Config* configuration = config();
        engine::HttpRequestOptions options;
        options.method = engine::EHttpMethod::Post;
        options.url = ApiBaseUrl() + "/version";
        // Without a configuration the version sent is 0.
        options.formFields = {{"version", std::to_string(configuration ? configuration->assetBundleVersion : 0)}};
        request = engine::Http::Get().Send(std::move(options));
    }
    catch (const std::exception& failure)
    {
        Logger::LogError(std::string("Version check impossible: ") + failure.what(), "Core", "ff0000ff");
    }
    if (!request)
    {
        if (PopUpPanel* popup = popupPanel())
            popup->DisplayNetworkError(true);
        co_return;
    }
    co_await engine::Wait(request);

    // Only 200 lets start-up go on; any other code shows the update request instead.
    if (request->ResponseCode() == HTTP_OK)
    {
        assetLoader = std::make_unique<AssetLoader>();
        // Added before the loader's routine starts, so its result cannot be raised while nobody
        // listens.
        assetLoader->OnAllBundleLoaded.Add(this, &Core::OnAssetBundlesLoaded);
        if (Root* root = GetRoot())
            root->StartRoutine(assetLoader->InitAssetLoader());
    }
    else if (PopUpPanel* popup = popupPanel())
        popup->DisplayUpdateRequested();
    request.reset();
}

// Called by the asset loader's event. Success goes on to Enter; on failure no manager step runs,
// so the frame calls remain idle.
void Core::OnAssetBundlesLoaded(bool a_fail)
{
    if (!a_fail)
    {
        Enter();
        return;
    }
    Logger::LogError("AssetBundle loading failed !", "General", "ff0000ff");
    // The player is told rather than left before a loading screen that never ends.
    if (PopUpPanel* popup = popupPanel())
        popup->DisplayPopUp("Network error", "Please verify your network connection and try again !", 700, 400);
}

void Core::Enter()
{
    Logger::Log("Core Enter", "Core", "008000ff");
    if (Root* root = GetRoot())
        root->StartRoutine(EnterRoutine());
}

engine::Routine Core::EnterRoutine()
{
    int counter = 0;
    // Capturing counter by reference holds across the waits, because the local lives in the
    // coroutine's frame. The bar goes from 1/34 after the first step to 34/34, which is 1, after
    // the last.
    const auto progress = [this, &counter]
    {
        ++counter;
        if (LoadingPanel* loading = loadingPanel())
            loading->coreLoadingProgress = static_cast<float>(counter) / ENTER_STEP_COUNT;
    };
    if (LoadingPanel* loading = loadingPanel())
        loading->coreLoadingProgress = 0;

    // Enter starts this routine only when there is a root, so the pointer is not tested here.
    Root& root = *GetRoot();
    // One step a frame, so the loading bar can move between them. Steps 0 to 21 create managers or
    // fetch them from the root, and steps 22 to 33 call Init or Enter, so a manager being entered
    // can already reach the others through Core. A step added at the end also needs
    // ENTER_STEP_COUNT raised, or the loop stops before it.
    for (int step = 0; step < ENTER_STEP_COUNT; ++step)
    {
        switch (step)
        {
        case 0:
            tempStorage = std::make_unique<TempStorage>();
            break;
        case 1:
            iapManager = std::make_unique<IAPManager>();
            break;
        case 2:
            accountManager = std::make_unique<AccountManager>();
            break;
        case 3:
            eventManager = std::make_unique<EventManager>();
            break;
        case 4:
            debugManager = std::make_unique<DebugManager>();
            break;
        case 5:
            // Taken from the root's own object, which keeps owning it; Core holds a reference.
            inputManager = root.GetObject().Get<InputManager>();
            break;
        case 6:
            hudWidgetManager = std::make_unique<HUDWidgetManager>();
            break;
        case 7:
            uiManager = std::make_unique<UIManager>();
            break;
        case 8:
            playerManager = std::make_unique<PlayerManager>();
            break;
        case 9:
            modeManager = std::make_unique<ModeManager>();
            break;
        case 10:
            apiManager = std::make_unique<ApiManager>();
            break;
        case 11:
            networkManager = std::make_unique<NetworkManager>();
            break;
        case 12:
            serverManager = std::make_unique<ServerManager>();
            // Needs the network manager from step 11, so these two steps cannot change places.
            networkManager->sessionListener = serverManager.get();
            break;
        case 13:
            packetManager = std::make_unique<PacketManager>();
            break;
        case 14:
            messageManager = std::make_unique<MessageManager>();
            break;
        case 15:
            encryptionManager = std::make_unique<EncryptionManager>();
            break;
        case 16:
            cinematicManager = std::make_unique<CinematicManager>();
            break;
        case 17:
            teamManager = std::make_unique<TeamManager>();
            break;
        case 18:
            audioManager = root.audioManager;
            break;
        case 19:
            colorManager = root.colorManager;
            break;
        case 20:
            cardManager = std::make_unique<CardManager>();
            break;
        case 21:
            entityColliderStore = root.entityColliderStore;
            break;
        case 22:
            apiManager->Init();
            break;
        case 23:
            cardManager->Init();
            break;
        case 24:
            if (ColorManager* colors = colorManager.Get())
                colors->Init();
            break;
        case 25:
            if (AudioManager* audio = audioManager.Get())
                audio->Init();
            break;
        case 26:
            // Core itself only ever clears this reference, so the step does nothing when no one
            // else has set it.
            if (AssetRepository* repository = assetRepository.Get())
                repository->Enter();
            break;
        case 27:
            networkManager->Enter();
            break;
        case 28:
            debugManager->Enter();
            break;
        case 29:
            playerManager->Enter();
            break;
        case 30:
            encryptionManager->Enter();
            break;
        case 31:
            cinematicManager->Enter();
            break;
        case 32:
            if (EntityColliderStore* colliders = entityColliderStore.Get())
                colliders->Init();
            break;
        case 33:
            // Comes last, once the Init and Enter calls of the other managers have been made.
            modeManager->Enter();
            break;
        default:
            // The managers of the network, the match and the tools take their steps here as they are built.
            break;
        }
        progress();
        co_await engine::NextFrame();
    }
    // Set after the last step's wait, so no manager gets a frame call while start-up is still
    // running.
    m_started = true;
}

void Core::Manage()
{
    // m_started means that every creation step has run, which is why debugManager, playerManager
    // and modeManager are used below without a test.
    if (!m_started)
        return;
    debugManager->Manage();
    playerManager->Manage();
    modeManager->Manage();
    if (networkManager)
        networkManager->Manage();
    if (cinematicManager)
        cinematicManager->Manage();
}

void Core::FixedManage()
{
    if (!m_started)
        return;
    // The audio manager belongs to the scene and may be gone while Core is still started, so it is
    // tested although the owned managers below are not.
    if (AudioManager* audio = audioManager.Get())
        audio->FixedManage();
    playerManager->FixedManage();
    modeManager->FixedManage();
    serverManager->FixedManage();
}

// Ends the managers' work without freeing them: m_started stays true, and Reset does the release.
// Reset calls networkManager's Exit again, so that method has to accept a second call.
void Core::Exit()
{
    if (!m_started)
        return;
    if (cinematicManager)
        cinematicManager->StopCinematic();
    playerManager->Exit();
    modeManager->Exit();
    if (networkManager)
        networkManager->Exit();
    if (encryptionManager)
        encryptionManager->Exit();
}

void Core::ApplicationPause(bool a_pause)
{
    // Recorded even before start-up has finished, so paused() is right from the start, but
    // handlers and managers are told only once m_started is true.
    m_paused = a_pause;
    if (!m_started)
        return;
    Logger::Log("Core ApplicationPause request", "General", "008000ff");
    if (a_pause)
    {
        if (OnApplicationPauseAction.HasHandlers())
            OnApplicationPauseAction.Raise(true);
        modeManager->ApplicationPause(true);
        serverManager->ApplicationPause(true);
        networkManager->ApplicationPause(true);
    }
    else
    {
        // Resuming runs in the reverse order of pausing: the network comes back first and the
        // event's handlers hear of it last, so the modes resume after the connection and server
        // managers they sit above.
        networkManager->ApplicationPause(false);
        serverManager->ApplicationPause(false);
        modeManager->ApplicationPause(false);
        if (OnApplicationPauseAction.HasHandlers())
            OnApplicationPauseAction.Raise(false);
    }
    Logger::Log("Core ApplicationPause done", "General", "008000ff");
}

} // namespace morvale
