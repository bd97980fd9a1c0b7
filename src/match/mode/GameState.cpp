#include "match/mode/GameState.h"

#include "core/Core.h"
#include "core/events/EventArgs.h"
#include "core/events/EventManager.h"
#include "core/ui/UIManager.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/components/Collider2D.h"
#include "engine/physics/components/Physics2D.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvents.h"
#include "match/PlayerManager.h"
#include "match/cards/GameCard.h"
#include "match/hud/HUDPanel.h"
#include "match/input/InputManager.h"
#include "match/mode/GameMode.h"
#include "net/NetworkManager.h"
#include "net/ServerManager.h"
#include "protocol/PacketManager.h"
#include "protocol/records/ClientMessages.h"
#include "world/camera/CameraManager.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityManager.h"
#include "world/entities/EntityTypes.h"
#include "world/terrain/TerrainManager.h"

namespace morvale
{

namespace
{

constexpr uint8_t ATTACK_ACTION = 0;

GameMode& Mode()
{
    GameMode* mode = GameMode::Current();
    if (!mode)
        throw std::logic_error("The fight runs outside the match mode");
    return *mode;
}

bool IsInteractive(const Entity& a_entity)
{
    return (a_entity.flags & static_cast<uint8_t>(EEntityMask::Interactive)) != 0;
}

Entity* EntityOf(engine::Collider2D& a_collider)
{
    engine::Object& object = a_collider.GetObject();
    if (Entity* entity = object.Get<Entity>())
        return entity;
    return object.GetInParent<Entity>();
}

} // namespace

void GameState::Describe(engine::Class<GameState>& a_class)
{
    a_class.Field("cameraMgr", &GameState::cameraMgr);
}

void GameState::Enter()
{
    AbstractState::Enter();
    UIManager& ui = *Core::Instance().uiManager;
    m_hudPanel = ui.IsLoaded("HUDPanel") ? ui.GetPanel<HUDPanel>("HUDPanel") : nullptr;
    DisplayStratMap(false);
    SetSpectatorMode(Mode().isSpectator);
    m_fightConnection = Core::Instance().networkManager->GetPeerStruct(EServerType::Game);
}

void GameState::RegisterEvents()
{
    Core& core = Core::Instance();
    EventManager& events = *core.eventManager;
    events.RegisterEvent("OnMapStratButton", this, &GameState::OnMapStratButton);
    events.RegisterEvent("OnEntityClickedValidate", this, &GameState::OnEntityClickedValidate);
    events.RegisterEvent("OnPlayerOptionReceive", this, &GameState::OnPlayerOptionReceive);
    events.RegisterEvent("OnSpectatorModeChange", this, &GameState::OnSpectatorModeChange);
    if (InputManager* input = core.inputManager.Get())
    {
        input->OnPointerUpAction.Add(this, &GameState::OnPointerUp);
        input->OnDragAction.Add(this, &GameState::OnDrag);
        input->OnBeginPinchAction.Add(this, &GameState::OnPinch);
    }
    core.serverManager->OnServerAuthSuccessAction.Add(this, &GameState::OnServerAuth);
    core.serverManager->OnServerDisconnectedAction.Add(this, &GameState::OnServerDisconnected);
}

void GameState::UnregisterEvents()
{
    Core& core = Core::Instance();
    EventManager& events = *core.eventManager;
    events.UnregisterEvent("OnMapStratButton", this, &GameState::OnMapStratButton);
    events.UnregisterEvent("OnEntityClickedValidate", this, &GameState::OnEntityClickedValidate);
    events.UnregisterEvent("OnPlayerOptionReceive", this, &GameState::OnPlayerOptionReceive);
    events.UnregisterEvent("OnSpectatorModeChange", this, &GameState::OnSpectatorModeChange);
    if (InputManager* input = core.inputManager.Get())
    {
        input->OnPointerUpAction.Remove(this, &GameState::OnPointerUp);
        input->OnDragAction.Remove(this, &GameState::OnDrag);
        input->OnBeginPinchAction.Remove(this, &GameState::OnPinch);
    }
    core.serverManager->OnServerAuthSuccessAction.Remove(this, &GameState::OnServerAuth);
    core.serverManager->OnServerDisconnectedAction.Remove(this, &GameState::OnServerDisconnected);
    m_fullVisibilityWanted = false;
    AbstractState::UnregisterEvents();
}

void GameState::Manage()
{
    // The strategic map shows everything: no visibility updates while it is open.
    if (m_displayMapStrat)
        return;
    if (TerrainManager* terrain = Mode().terrainManager.Get())
        terrain->ManageVisibilityGrid(false);
}

void GameState::ApplicationPause(bool a_pause)
{
    if (a_pause)
    {
        ReleaseMap();
        return;
    }
    // The pause closed every connection: a request sent now would be dropped, and the map would stay empty. It goes
    // once the game server has authenticated the client again.
    m_fullVisibilityWanted = true;
}

void GameState::ReleaseMap()
{
    if (EntityManager* entities = Mode().entityManager.Get())
        entities->ReleaseAllEntity();
    // What is still queued for its tick acts on the entities just released: a creation run now would bring back a
    // unit that may have fallen meanwhile, and whose deletion the client would then never hear of. The whole view is
    // asked for instead.
    Core::Instance().packetManager->DropDelayedActions();
}

void GameState::OnServerDisconnected(EServerType a_serverType)
{
    if (a_serverType != EServerType::Game)
        return;
    // A connection lost takes with it what fell or was hit while it was dying, and the view the server sends again
    // lists only what exists: the map is let go of as in a pause, and asked for whole once the client is back.
    ReleaseMap();
    m_fullVisibilityWanted = true;
}

void GameState::OnServerAuth(EServerType a_serverType)
{
    if (a_serverType != EServerType::Game)
        return;
    // An authentication sent again while the first answer was on its way is answered again on the same connection.
    const std::shared_ptr<PeerStruct> connection = Core::Instance().networkManager->GetPeerStruct(EServerType::Game);
    if (connection && connection == m_fightConnection.lock())
        return;
    m_fightConnection = connection;
    // The fight's connection was lost and is made again, after a pause or a time-out. The answers to the cards still
    // waiting went, if anywhere, to the connection that died: those cards come back to the hand, and the whole view
    // shows whatever the server did spawn.
    if (PlayerManager* player = Core::Instance().playerManager.get())
        player->AbortWaitingRequests();
    if (m_fullVisibilityWanted)
        RequestFullVisibility();
}

void GameState::RequestFullVisibility()
{
    m_fullVisibilityWanted = false;
    cts_UpdateVisibility message;
    message.centerTile = FULL_VISIBILITY;
    Core::Instance().packetManager->SendClientToServerInfo(EServerType::Game, message, 0, EEnetPacketFlag::Reliable);
}

void GameState::SetSpectatorMode(bool a_spectator)
{
    if (HUDPanel* hud = m_hudPanel.Get())
        hud->ChooseCanvas(!a_spectator, a_spectator);
}

void GameState::OnSpectatorModeChange(EventArgs& a_args)
{
    SetSpectatorMode(a_args.boolArg);
}

void GameState::ShowHudParts(bool a_show)
{
    if (HUDPanel* hud = m_hudPanel.Get())
        hud->DisplayParts(a_show, a_show, a_show, a_show);
}

void GameState::OnPlayerOptionReceive(EventArgs& a_args)
{
    const bool spectator = (a_args.intArg & static_cast<int32_t>(EPlayerOption::Spectator)) != 0;
    ShowHudParts(!spectator && !m_displayMapStrat);
}

void GameState::DisplayStratMap(bool a_show)
{
    m_displayMapStrat = a_show;
    if (TerrainManager* terrain = Mode().terrainManager.Get())
        terrain->DisplayUsableActionAreas(ESpawnFlag::None);
    if (CameraManager* camera = cameraMgr.Get())
        camera->DisplayStratMap(a_show);
    if (HUDPanel* hud = m_hudPanel.Get())
        hud->UnselectAllCards();
    ShowHudParts(!a_show && !Mode().isSpectator);
}

void GameState::OnMapStratButton()
{
    DisplayStratMap(!m_displayMapStrat);
    // Opening the map stops any travel of the camera where it stands.
    if (m_displayMapStrat)
        if (CameraManager* camera = cameraMgr.Get())
            camera->SetTarget(camera->PrecisePosition());
}

void GameState::OnPointerUp(engine::PointerEventData& a_event)
{
    if (GameCard::AnyCardSelected() || a_event.dragging)
        return;
    CameraManager& camera = *cameraMgr;
    if (m_displayMapStrat)
    {
        const engine::Vec2 point = camera.stratMapCamera->ScreenToWorld(a_event.position);
        camera.SetTarget(engine::Vec3{point.x, point.y, camera.PrecisePosition().z});
        camera.ForceZoomLevel(STRAT_MAP_TAP_ZOOM);
        DisplayStratMap(false);
        return;
    }
    const engine::Vec2 point = camera.mainCamera->ScreenToWorld(a_event.position);
    for (engine::Collider2D* collider : engine::Physics2D::Get().OverlapPointAll(point))
    {
        Entity* entity = EntityOf(*collider);
        if (entity && IsInteractive(*entity))
        {
            SelectEntity(*entity);
            break;
        }
    }
    camera.StopInertia();
}

void GameState::SelectEntity(Entity& a_entity)
{
    HUDPanel* hud = m_hudPanel.Get();
    if (!hud || !hud->attackPopup)
        return;
    // One selection at a time: the former one no longer closes the pop-up when it goes.
    if (Entity* former = m_clickedEntity.Get())
        former->OnReleaseAction.Remove(this, &GameState::OnEntityClickedCancel);
    engine::Object& popup = *hud->attackPopup;
    popup.SetActive(true);
    const engine::Vec2 screen = cameraMgr->mainCamera->WorldToScreen(a_entity.GetTransform().WorldPosition());
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&popup.GetTransform()))
        rect->MovePivotTo(screen);
    m_clickedEntity = &a_entity;
    a_entity.OnReleaseAction.Add(this, &GameState::OnEntityClickedCancel);
}

void GameState::OnEntityClickedValidate()
{
    Entity* entity = m_clickedEntity.Get();
    if (!entity)
        return;
    cts_ClickEntity message;
    message.entityId = entity->Id;
    message.actionId = ATTACK_ACTION;
    Core::Instance().packetManager->SendClientToServerInfo(EServerType::Game, message, 0, EEnetPacketFlag::Reliable);
    if (HUDPanel* hud = m_hudPanel.Get(); hud && hud->attackPopup)
        hud->attackPopup->SetActive(false);
    entity->OnReleaseAction.Remove(this, &GameState::OnEntityClickedCancel);
}

void GameState::OnEntityClickedCancel()
{
    if (HUDPanel* hud = m_hudPanel.Get(); hud && hud->attackPopup)
        hud->attackPopup->SetActive(false);
    if (Entity* entity = m_clickedEntity.Get())
        entity->OnReleaseAction.Remove(this, &GameState::OnEntityClickedCancel);
    m_clickedEntity = nullptr;
}

void GameState::OnDrag(engine::PointerEventData&)
{
    if (HUDPanel* hud = m_hudPanel.Get(); hud && hud->attackPopup && hud->attackPopup->ActiveSelf())
        hud->attackPopup->SetActive(false);
}

void GameState::OnPinch(float a_value)
{
    CameraManager& camera = *cameraMgr;
    if (GameCard::GetCardSelected())
    {
        camera.OnPinch(a_value);
        return;
    }
    if (m_displayMapStrat)
    {
        // Fingers apart close the map; the camera does not zoom meanwhile.
        if (a_value > 0)
            DisplayStratMap(false);
        return;
    }
    const int farthest = static_cast<int>(camera.zoomSizes.size()) - 1;
    if (a_value < 0 && camera.ZoomLevel() >= farthest)
    {
        DisplayStratMap(true);
        return;
    }
    camera.OnPinch(a_value);
}

} // namespace morvale
