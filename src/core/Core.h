#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

#include <memory>

namespace morvale
{

class AccountManager;
class ApiManager;
class AssetLoader;
class AssetRepository;
class AudioManager;
class CardManager;
class CinematicManager;
class ColorManager;
class Config;
class DebugManager;
class EncryptionManager;
class EntityColliderStore;
class EntityManager;
class EventManager;
class HUDWidgetManager;
class IAPManager;
class InputManager;
class LoadingPanel;
class MessageManager;
class ModeManager;
class NetworkManager;
class PacketManager;
class PlayerManager;
class PopUpPanel;
class Root;
class ServerManager;
class TempStorage;
class TeamManager;
class TerrainManager;
class UIManager;

/// The process-wide registry of every manager. Managers created here are owned here for the life of the process;
/// the components taken from the root (audio, colours, collider store, asset repository, panels) stay owned by the
/// scene and are held by reference. Managers call each other through it, so this header only names them.
class Core
{
public:
    static Core& Instance();

    // Owned managers; null until their start-up step has run.
    std::unique_ptr<EventManager> eventManager;
    std::unique_ptr<DebugManager> debugManager;
    std::unique_ptr<MessageManager> messageManager;
    std::unique_ptr<ModeManager> modeManager;
    std::unique_ptr<ApiManager> apiManager;
    std::unique_ptr<NetworkManager> networkManager;
    std::unique_ptr<ServerManager> serverManager;
    std::unique_ptr<PacketManager> packetManager;
    std::unique_ptr<PlayerManager> playerManager;
    std::unique_ptr<UIManager> uiManager;
    std::unique_ptr<AssetLoader> assetLoader;
    std::unique_ptr<AccountManager> accountManager;
    std::unique_ptr<EncryptionManager> encryptionManager;
    std::unique_ptr<CinematicManager> cinematicManager;
    std::unique_ptr<TeamManager> teamManager;
    std::unique_ptr<CardManager> cardManager;
    std::unique_ptr<IAPManager> iapManager;
    std::unique_ptr<HUDWidgetManager> hudWidgetManager;
    std::unique_ptr<TempStorage> tempStorage;

    // Components of the scene, held by reference.
    engine::Ref<AssetRepository> assetRepository;
    engine::Ref<EntityManager> entityManager;
    engine::Ref<InputManager> inputManager;
    engine::Ref<TerrainManager> terrainManager;
    engine::Ref<AudioManager> audioManager;
    engine::Ref<ColorManager> colorManager;
    engine::Ref<EntityColliderStore> entityColliderStore;

    LoadingPanel* loadingPanel() const;
    PopUpPanel* popupPanel() const;
    bool started() const { return m_started; }
    bool paused() const { return m_paused; }
    Root* GetRoot() const;
    /// The configuration data object of the root, or null before Init.
    Config* config() const;

    engine::Event<bool> OnApplicationPauseAction;

    ~Core();

private:
    Core();

    engine::Ref<Root> m_root;
    engine::Ref<LoadingPanel> m_loadingPanel;
    engine::Ref<PopUpPanel> m_popupPanel;
    bool m_started = false;
    bool m_paused = false;

    friend class CoreAccess;
};

} // namespace morvale
