#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine
{
class AssetDatabase;
class Resources;
} // namespace engine

namespace morvale
{

class AccountManager;
class AssetLoader;
class ApiManager;
class AssetRepository;
class AudioManager;
class CardManager;
class CinematicManager;
class DebugManager;
class ColorManager;
class EncryptionManager;
class EntityColliderStore;
class EntityManager;
class Config;
class EventManager;
class HUDWidgetManager;
class IAPManager;
class InputManager;
class LoadingPanel;
class MessageManager;
class ModeManager;
class PlayerManager;
class NetworkManager;
class PacketManager;
class PopUpPanel;
class Root;
class ServerManager;
class TeamManager;
class TempStorage;
class TerrainManager;
class UIManager;

/// What the command line overrides, and where the client keeps its files. Set by main() before the start scene.
struct LaunchOptions
{
    std::optional<std::string> apiUrl;
    std::optional<std::string> contentUrl;
    std::optional<std::string> startMode;
    std::filesystem::path dataDir;
    /// The asset database that downloaded bundles join, and the built-in resources.
    engine::AssetDatabase* database = nullptr;
    engine::Resources* resources = nullptr;
};

/// The process-wide registry of every manager. Managers created here are owned here for the life of the process;
/// the components taken from the root (audio, colours, asset repository, panels) stay owned by the scene and are
/// held by reference. Managers call each other through it, so this header only names them.
class Core
{
public:
    static Core& Instance();
    ~Core();

    // Owned managers; null until their start-up step has run.
    std::unique_ptr<TempStorage> tempStorage;
    /// The test product's purchases.
    std::unique_ptr<IAPManager> iapManager;
    /// The platform sign-in account; nothing in the game depends on it.
    std::unique_ptr<AccountManager> accountManager;
    std::unique_ptr<EventManager> eventManager;
    std::unique_ptr<DebugManager> debugManager;
    /// The HUD widgets that the match's panels registered, by kind.
    std::unique_ptr<HUDWidgetManager> hudWidgetManager;
    std::unique_ptr<UIManager> uiManager;
    std::unique_ptr<PlayerManager> playerManager;
    std::unique_ptr<ModeManager> modeManager;
    std::unique_ptr<ApiManager> apiManager;
    std::unique_ptr<ServerManager> serverManager;
    std::unique_ptr<MessageManager> messageManager;
    std::unique_ptr<CardManager> cardManager;
    std::unique_ptr<TeamManager> teamManager;
    std::unique_ptr<AssetLoader> assetLoader;
    std::unique_ptr<PacketManager> packetManager;
    std::unique_ptr<EncryptionManager> encryptionManager;
    std::unique_ptr<CinematicManager> cinematicManager;
    // Declared last, so that it goes first: its thread reaches the packet manager until it has ended.
    std::unique_ptr<NetworkManager> networkManager;

    // Components of the scene, held by reference.
    engine::Ref<AssetRepository> assetRepository;
    engine::Ref<AudioManager> audioManager;
    engine::Ref<ColorManager> colorManager;
    /// The root object's touch input; nothing in Core calls it.
    engine::Ref<InputManager> inputManager;
    engine::Ref<EntityColliderStore> entityColliderStore;
    /// The match scene's terrain while it is entered; reads as none once the scene is gone.
    engine::Ref<TerrainManager> terrainManager;
    /// The entity registry of the match or animator test scene, from its mode's entry; none once the scene is gone.
    engine::Ref<EntityManager> entityManager;

    LaunchOptions launch;

    LoadingPanel* loadingPanel() const;
    PopUpPanel* popupPanel() const;
    bool started() const { return m_started; }
    bool paused() const { return m_paused; }
    Root* GetRoot() const;
    /// The configuration data object of the root, or null before Init.
    Config* config() const;
    /// The web API's base address: the configuration's, unless the command line gave one.
    std::string ApiBaseUrl() const;
    std::string ContentBaseUrl() const;

    engine::Event<bool> OnApplicationPauseAction;

    void Init(Root& a_root);
    engine::Routine CheckVersionRoutine();
    void OnAssetBundlesLoaded(bool a_fail);
    void Enter();
    engine::Routine EnterRoutine();
    void Manage();
    void FixedManage();
    void Exit();
    void ApplicationPause(bool a_pause);

    /// Back to the state of a new process, for tests that boot the client more than once.
    void Reset();

    static constexpr int ENTER_STEP_COUNT = 34;

private:
    Core();

    engine::Ref<Root> m_root;
    engine::Ref<LoadingPanel> m_loadingPanel;
    engine::Ref<PopUpPanel> m_popupPanel;
    bool m_started = false;
    bool m_paused = false;
};

} // namespace morvale
