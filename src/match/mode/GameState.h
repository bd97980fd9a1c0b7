#pragma once

#include "core/modes/AbstractState.h"
#include "engine/scene/Ref.h"
#include "protocol/records/enums/TransportEnums.h"

#include <memory>

namespace engine
{
struct PointerEventData;
}

namespace morvale
{

struct EventArgs;
class CameraManager;
class Entity;
class HUDPanel;
class PeerStruct;

/// The fight: taps on interactive entities open the HUD's attack pop-up, pinches zoom or open and close the strategic
/// map, the visibility cell follows the camera, and a pause lets go of every entity, which the resume asks for again.
class GameState : public AbstractState
{
public:
    /// The strategic map's tap goes to this zoom level.
    static constexpr int STRAT_MAP_TAP_ZOOM = 1;
    /// Asks the server for everything in view again.
    static constexpr uint16_t FULL_VISIBILITY = 0xFFFF;

    /// Set in the scene.
    engine::Ref<CameraManager> cameraMgr;

    void Enter() override;
    void Manage() override;
    void ApplicationPause(bool a_pause) override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

    void SetSpectatorMode(bool a_spectator);
    void DisplayStratMap(bool a_show);
    bool IsStratMapDisplayed() const { return m_displayMapStrat; }
    Entity* ClickedEntity() const { return m_clickedEntity.Get(); }

    void OnMapStratButton();
    void OnEntityClickedValidate();
    void OnEntityClickedCancel();
    void OnPlayerOptionReceive(EventArgs& a_args);
    void OnSpectatorModeChange(EventArgs& a_args);
    void OnPointerUp(engine::PointerEventData& a_event);
    void OnDrag(engine::PointerEventData& a_event);
    void OnPinch(float a_value);
    void OnServerAuth(EServerType a_serverType);
    void OnServerDisconnected(EServerType a_serverType);

    static void Describe(engine::Class<GameState>& a_class);

private:
    void SelectEntity(Entity& a_entity);
    void ShowHudParts(bool a_show);
    void RequestFullVisibility();
    /// Releases every entity and drops the calls still waiting for their tick, for a view the server sends again.
    void ReleaseMap();

    engine::Ref<HUDPanel> m_hudPanel;
    bool m_displayMapStrat = false;
    engine::Ref<Entity> m_clickedEntity;
    /// A resume asked for the whole view while the game server had not taken the client back yet.
    bool m_fullVisibilityWanted = false;
    /// The game server's connection the fight has been told of; a new one authenticated means it was made again.
    std::weak_ptr<PeerStruct> m_fightConnection;
};

} // namespace morvale
