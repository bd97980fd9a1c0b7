/*
 * Runs a match from connection to teardown. Enter prepares entities, terrain and income and asks
 * for the game server; once that server has authenticated the client, OnServerAuth starts the
 * clock synchronisation, and OnFinishSyncAction reports its end and lifts the loading screen.
 * Server options then switch spectator mode or open the results, while SetMatchGuid watches for a
 * restarted match. Exit drops what belongs to the match, so that the next one starts with no guid,
 * teams or server time from this one.
 */
#include "match/mode/GameMode.h"

#include "core/Core.h"
#include "core/audio/AudioManager.h"
#include "core/events/EventArgs.h"
#include "core/events/EventManager.h"
#include "core/log/Logger.h"
#include "core/modes/ModeManager.h"
#include "core/overlays/LoadingPanel.h"
#include "core/overlays/PopUpPanel.h"
#include "core/ui/UIManager.h"
#include "core/widgets/GifViewer.h"
#include "debug/DebugManager.h"
#include "match/PlayerManager.h"
#include "match/hud/HUDPanel.h"
#include "match/hud/HUDWidgetManager.h"
#include "match/lobby/GameLobbyPanel.h"
#include "match/teams/TeamManager.h"
#include "net/NetworkManager.h"
#include "net/ServerManager.h"
#include "protocol/PacketManager.h"
#include "protocol/records/ClientMessages.h"
#include "world/combat/EntityColliderStore.h"
#include "world/entities/EntityManager.h"
#include "world/terrain/TerrainManager.h"

namespace morvale
{

namespace
{

// The income gauge a match starts from: 10 thousandths at server time 1 ms, at normal speed.
constexpr int32_t START_INCOME = 10;
constexpr uint64_t START_INCOME_TIME = 1;
constexpr float START_INCOME_FACTOR = 1;

constexpr int RESTART_POPUP_WIDTH = 500;
constexpr int RESTART_POPUP_HEIGHT = 200;

constexpr const char* END_GAME_STATE = "EndGameState";

bool HasOption(uint8_t a_options, EPlayerOption a_option)
{
    return (a_options & static_cast<uint8_t>(a_option)) != 0;
}

} // namespace

void GameMode::Describe(engine::Class<GameMode>& a_class)
{
    a_class.Field("entityManager", &GameMode::entityManager).Field("terrainManager", &GameMode::terrainManager);
}

GameMode* GameMode::Current()
{
    const ModeManager* modes = Core::Instance().modeManager.get();
    // The cast gives null when the running mode is of another class, so callers can use this to
    // ask whether a match is on.
    return modes ? dynamic_cast<GameMode*>(modes->CurrentMode()) : nullptr;
}

void GameMode::LeaveToMainMenu()
{
    ModeManager& modes = *Core::Instance().modeManager;
    // Set before ChangeMode, so that the target is already in place when the start mode takes
    // over.
    modes.targetStateOnModeChange = MAIN_MENU_STATE;
    modes.ChangeMode(START_MODE);
}

void GameMode::Enter()
{
    Core& core = Core::Instance();
    entityManager->Init();
    TerrainManager& terrain = *terrainManager;
    terrain.Enter();
    // Exit removes this handler again, before it leaves the terrain.
    terrain.OnTutoGif.Add(this, &GameMode::OnTutoGif);

    AbstractMode::Enter();
    // Fires OnSpectatorModeChange only if isSpectator was still true.
    SetSpectatorMode(false);
    // Only a request: the work goes on in OnServerAuth when the server has accepted the client.
    core.serverManager->RequestConnection(EServerType::Game);

    PlayerManager& player = *core.playerManager;
    // Assigned even when the HUD is not loaded, so that the reference is then empty and does not
    // keep an earlier panel.
    player.hudPanelRef =
        core.uiManager->IsLoaded("HUDPanel") ? core.uiManager->GetPanel<HUDPanel>("HUDPanel") : nullptr;

    if (DebugManager* debug = core.debugManager.get())
    {
        debug->DebugPanelRef(core.uiManager->IsLoaded(DebugManager::PANEL_NAME)
                                 ? core.uiManager->GetPanel(DebugManager::PANEL_NAME)
                                 : nullptr);
        debug->isDebugModeEnable(false);
        debug->ResetPing();
    }

    player.SetIncome(START_INCOME, START_INCOME_TIME);
    player.SetIncomeFactor(START_INCOME_FACTOR);
}

void GameMode::RegisterEvents()
{
    Core& core = Core::Instance();
    core.eventManager->RegisterEvent("OnPlayerOptionReceive", this, &GameMode::OnPlayerOptionReceive);
    core.eventManager->RegisterEvent("UpdateHandsPacketReceived", this, &GameMode::OnUpdateHandsPacketReceived);
    core.networkManager->OnFinishSyncAction().Add(this, &GameMode::OnFinishSyncAction);
    core.serverManager->OnServerAuthSuccessAction.Add(this, &GameMode::OnServerAuth);
}

void GameMode::UnregisterEvents()
{
    // Mirrors RegisterEvents: a handler added there needs its removal here, or it could still be
    // called after the match.
    Core& core = Core::Instance();
    core.eventManager->UnregisterEvent("OnPlayerOptionReceive", this, &GameMode::OnPlayerOptionReceive);
    core.eventManager->UnregisterEvent("UpdateHandsPacketReceived", this, &GameMode::OnUpdateHandsPacketReceived);
    core.networkManager->OnFinishSyncAction().Remove(this, &GameMode::OnFinishSyncAction);
    core.serverManager->OnServerAuthSuccessAction.Remove(this, &GameMode::OnServerAuth);
    AbstractMode::UnregisterEvents();
}

void GameMode::Manage()
{
    AbstractMode::Manage();
    // An empty reference only skips its own part of the update.
    if (EntityManager* entities = entityManager.Get())
        entities->Manage();
    if (TerrainManager* terrain = terrainManager.Get())
        terrain->Manage();
}

void GameMode::FixedManage()
{
    AbstractMode::FixedManage();
}

void GameMode::Exit()
{
    Core& core = Core::Instance();
    if (AudioManager* audio = core.audioManager.Get())
        audio->StopType(EAudioType::SoundFX);
    // SetMatchGuid takes the first guid it gets as the match's own; if this one stayed, the guid
    // of a next match would look like a restart.
    m_matchGuid.clear();
    // Held and waiting requests belong to this match: their ghosts go and their cards come back.
    core.playerManager->DropSpawnRequests();
    core.teamManager->ClearAll();
    if (LoadingPanel* loading = core.loadingPanel())
        loading->Display();
    // OnServerAuth starts a synchronisation only while the server time is not initialised, so the
    // clock is reset here for the next match.
    core.networkManager->ResetServerTime();
    core.serverManager->RequestDisconnection(EServerType::Game);
    if (EntityColliderStore* colliders = core.entityColliderStore.Get())
        colliders->DestroyPool();
    HUDWidgetManager::Instance().UnregisterAllWidget();
    if (TerrainManager* terrain = terrainManager.Get())
    {
        terrain->OnTutoGif.Remove(this, &GameMode::OnTutoGif);
        terrain->Exit();
    }
    AbstractMode::Exit();
}

bool GameMode::SetMatchGuid(const std::string& a_guid)
{
    // The first guid is recorded and later ones are compared with it: after "a", another "a"
    // returns true, while "b" leaves the match and returns false. The recorded guid is not
    // replaced by "b"; Exit clears it.
    if (m_matchGuid.empty())
    {
        m_matchGuid = a_guid;
        return true;
    }
    if (a_guid == m_matchGuid)
        return true;

    // Another guid: the game server has restarted the match, and this one cannot go on.
    Core& core = Core::Instance();
    // The loading screen goes up before the mode changes, and the message follows once the change
    // has been asked for.
    if (LoadingPanel* loading = core.loadingPanel())
        loading->Display();
    LeaveToMainMenu();
    if (PopUpPanel* popup = core.popupPanel())
        popup->DisplayPopUp("Erreur !", "Connexion au Game interrompue. \n(Reason: Match restarted !)",
                            RESTART_POPUP_WIDTH, RESTART_POPUP_HEIGHT);
    return false;
}

void GameMode::MatchUpdate(EMatchState a_state, uint64_t a_time)
{
    EventArgs args(static_cast<int32_t>(a_state));
    // The event goes out before the two fields change: a handler called here finds the new state
    // in its arguments, and still the previous one in matchState.
    Core::Instance().eventManager->FireEvent("MatchUpdate", &args);
    endGameTime = a_time;
    matchState = a_state;
}

void GameMode::SetSpectatorMode(bool a_value)
{
    // The server's options may repeat the same spectator bit; listeners hear only of real changes.
    if (a_value == isSpectator)
        return;
    // Set before the event, so that handlers reading isSpectator see the new value.
    isSpectator = a_value;
    EventArgs args(a_value);
    Core::Instance().eventManager->FireEvent("OnSpectatorModeChange", &args);
}

void GameMode::OnPlayerOptionReceive(EventArgs& a_args)
{
    // The options are the low byte of the argument. For example 24 is 8 + 16, Spectator and Lost:
    // spectator mode goes on first, then the results open. A value without bit 8 turns spectator
    // mode off.
    const auto options = static_cast<uint8_t>(a_args.intArg & 0xFF);
    SetSpectatorMode(HasOption(options, EPlayerOption::Spectator));
    if (HasOption(options, EPlayerOption::Lost))
        ChangeState(END_GAME_STATE);
}

void GameMode::OnUpdateHandsPacketReceived()
{
    // The hands may come before the HUD is there (or in a match without one): the HUD reads them when it sets up.
    if (HUDPanel* hud = Core::Instance().playerManager->hudPanelRef.Get())
        hud->UpdateCards();
}

void GameMode::OnFinishSyncAction()
{
    Core& core = Core::Instance();
    // Tells the server that the clock is ready, then uncovers the match; the loading screen stays
    // up until this point.
    core.packetManager->SendClientToServerInfo(EServerType::Game, cts_TimeSyncFinished{}, 0, EEnetPacketFlag::Reliable);
    if (LoadingPanel* loading = core.loadingPanel())
        loading->Hide();
}

void GameMode::OnServerAuth(EServerType a_serverType)
{
    NetworkManager& network = *Core::Instance().networkManager;
    // Other servers authenticate through the same event and are ignored. If the clock is already
    // set, a further authentication does not start the synchronisation again.
    if (a_serverType == EServerType::Game && !network.serverTimeInitialized())
        network.StartSyncServer(EServerType::Game);
}

// The signature of the terrain's event.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void GameMode::OnTutoGif(std::shared_ptr<GifData> a_gif)
{
    UIManager& ui = *Core::Instance().uiManager;
    // With no lobby panel loaded the GIF is dropped; nothing here keeps it for later.
    if (ui.IsLoaded("GameLobbyPanel"))
        if (GameLobbyPanel* lobby = ui.GetPanel<GameLobbyPanel>("GameLobbyPanel"))
            lobby->SetTutoGif(a_gif);
}

} // namespace morvale
