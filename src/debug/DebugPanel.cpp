/*
 * Passes the developer panel's clicks on to the debug manager, the event manager, the HUD or the
 * game server, and paints the server's connection status on its labels. The panel keeps no switch
 * state of its own: a handler reads the current flags from where they live and writes the changed
 * set back. The status handler is subscribed in OnDisplay and removed in OnHide, which also turns
 * the unit drawings off.
 */
#include "debug/DebugPanel.h"

#include "core/Core.h"
#include "core/events/EventManager.h"
#include "core/modes/ModeManager.h"
#include "core/ui/UIManager.h"
#include "debug/DebugManager.h"
#include "debug/ServerColliders.h"
#include "engine/scene/Class.h"
#include "engine/scene/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "match/hud/HUDPanel.h"
#include "net/NetworkManager.h"
#include "net/PeerStruct.h"
#include "protocol/PacketManager.h"
#include "protocol/records/ClientMessages.h"

namespace morvale
{

namespace
{

constexpr const char* MAIN_MENU_STATE = "MainMenuTabState";
constexpr const char* START_MODE = "StartMode";
constexpr const char* STATUS_PREFIX = "Server Status : ";

// Dereferenced without a null test, so a handler that goes through here needs Core's debug manager
// to be set. OnHide makes its own test instead.
DebugManager& Debug()
{
    return *Core::Instance().debugManager;
}

// Flagged reliable because these are one-off requests: nothing here would repeat one that got
// lost.
void SendToGame(const ClientToServerInfo& a_record)
{
    Core::Instance().packetManager->SendClientToServerInfo(EServerType::Game, a_record, 0, EEnetPacketFlag::Reliable);
}

} // namespace

void DebugPanel::OnDisplay()
{
    UIPanel::OnDisplay();
    // The handler is bound to this object, so OnHide has to remove the same pair of object and
    // method.
    if (NetworkManager* network = Core::Instance().networkManager.get())
        network->OnServerStatusChanged.Add(this, &DebugPanel::UpdateServerStatus);
}

void DebugPanel::OnHide()
{
    // Clears the three unit switches together, which also tells the server to stop streaming
    // steering. The pathfinding stream and the id labels are not part of this call.
    if (DebugManager* debug = Core::Instance().debugManager.get())
        debug->DrawDebug(false, false, false);
    if (NetworkManager* network = Core::Instance().networkManager.get())
        network->OnServerStatusChanged.Remove(this, &DebugPanel::UpdateServerStatus);
    UIPanel::OnHide();
}

void DebugPanel::SwitchDrawColliders()
{
    ServerColliders::display = !ServerColliders::display;
    // Fired after the flip, because the listeners read the flag when the event reaches them; the
    // other way round they could apply the old value.
    Core::Instance().eventManager->FireEvent(ServerColliders::UPDATE_EVENT);
}

void DebugPanel::SwitchDebugMode()
{
    Debug().isDebugModeEnable(!Debug().isDebugModeEnable());
}

void DebugPanel::SwitchDrawRangeCircles(bool a_value)
{
    // DrawDebug sets all three switches at once, so the two that did not change are handed back as
    // they are. With raycasts on and steering off, switching the circles on calls DrawDebug(true,
    // true, false).
    Debug().DrawDebug(a_value, Debug().drawRaycasts(), Debug().drawSteeringVectors());
}

void DebugPanel::SwitchDrawRaycasts(bool a_value)
{
    Debug().DrawDebug(Debug().drawRangeCircles(), a_value, Debug().drawSteeringVectors());
}

void DebugPanel::SwitchDrawSteeringForces(bool a_value)
{
    Debug().DrawDebug(Debug().drawRangeCircles(), Debug().drawRaycasts(), a_value);
}

void DebugPanel::SwitchWaypoint(bool a_value)
{
    HUDPanel* hud = Core::Instance().uiManager->GetPanel<HUDPanel>("HUDPanel");
    if (!hud)
        return;
    // Shows or hides the control itself; whether the toggle is ticked is not written here.
    if (engine::Toggle* toggle = hud->waypointToogle.Get())
        toggle->GetObject().SetActive(a_value);
}

void DebugPanel::SwitchPathfindingPaths(bool a_value)
{
    // The debug manager has no flag for this stream, so the value goes straight into the request
    // and cannot be read back later.
    Debug().RequestDebugInfo(a_value, DebugManager::PATHFINDING_OPTION);
}

void DebugPanel::SwitchEntityIds(bool a_value)
{
    Debug().DrawIds(a_value);
}

void DebugPanel::OnClickButtonReset()
{
    SendToGame(cts_Wipe{});
}

void DebugPanel::OnClickColliderRequest()
{
    SendToGame(cts_DebugDrawColliders{});
}

void DebugPanel::OnClickPathfindingTilesRequest()
{
    SendToGame(cts_DebugDrawPathfindingGrid{});
}

void DebugPanel::OnClickButtonMainMenu()
{
    Debug().isDebugModeEnable(false);
    ModeManager& modes = *Core::Instance().modeManager;
    // Set before the change is asked for, so that the target is in place however soon ChangeMode
    // acts.
    modes.targetStateOnModeChange = MAIN_MENU_STATE;
    modes.ChangeMode(START_MODE);
}

engine::Color DebugPanel::StatusColor(EConnectionStatus a_status)
{
    switch (a_status)
    {
    case EConnectionStatus::Connecting:
    case EConnectionStatus::Disconnecting:
        // About (1, 0.92, 0.016), a yellow shared by both transitions, so the colour alone does
        // not tell connecting from disconnecting.
        return {1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
    case EConnectionStatus::Connected:
        return engine::colors::GREEN;
    case EConnectionStatus::Disconnected:
        return engine::colors::RED;
    default:
        // A status outside the four cases above gets a colour that none of them uses.
        return engine::colors::MAGENTA;
    }
}

// The signature of the network manager's event.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void DebugPanel::UpdateServerStatus(std::shared_ptr<PeerStruct> a_peer)
{
    // Peers of other server types are dropped, so the labels speak of the game server alone.
    if (!a_peer || a_peer->serverType() != EServerType::Game)
        return;
    const EConnectionStatus status = a_peer->connectionStatus();
    const engine::Color color = StatusColor(status);
    // Each label is tested on its own, so a template that lacks one still gets the other updated.
    // The ping label only takes the colour; its text is not written here.
    if (engine::Label* label = debugTextServerStatus.Get())
        label->SetText(std::string(STATUS_PREFIX) + ConnectionStatusName(status));
    if (engine::Label* label = debugTextServerPing.Get())
        label->color = color;
    if (engine::Label* label = debugTextServerStatus.Get())
        label->color = color;
}

// The strings are the names that the template binds to. A method can be renamed freely as long as
// its string stays.
void DebugPanel::Describe(engine::Class<DebugPanel>& a_class)
{
    a_class.Field("debugInfo", &DebugPanel::debugInfo)
        .Field("debugTextFPS", &DebugPanel::debugTextFPS)
        .Field("debugTextServerStatus", &DebugPanel::debugTextServerStatus)
        .Field("debugTextServerPing", &DebugPanel::debugTextServerPing)
        .Field("fireRangeColor", &DebugPanel::fireRangeColor)
        .Field("reactionRangeColor", &DebugPanel::reactionRangeColor)
        .Field("viewRangeColor", &DebugPanel::viewRangeColor)
        .Operation("SwitchDrawColliders", &DebugPanel::SwitchDrawColliders)
        .Operation("SwitchDebugMode", &DebugPanel::SwitchDebugMode)
        .Operation("SwitchDrawRangeCircles", &DebugPanel::SwitchDrawRangeCircles)
        .Operation("SwitchDrawRaycasts", &DebugPanel::SwitchDrawRaycasts)
        .Operation("SwitchDrawSteeringForces", &DebugPanel::SwitchDrawSteeringForces)
        .Operation("SwitchWaypoint", &DebugPanel::SwitchWaypoint)
        .Operation("SwitchPathfindingPaths", &DebugPanel::SwitchPathfindingPaths)
        .Operation("SwitchEntityIds", &DebugPanel::SwitchEntityIds)
        .Operation("OnClickButtonReset", &DebugPanel::OnClickButtonReset)
        .Operation("OnClickColliderRequest", &DebugPanel::OnClickColliderRequest)
        .Operation("OnClickPathfindingTilesRequest", &DebugPanel::OnClickPathfindingTilesRequest)
        .Operation("OnClickButtonMainMenu", &DebugPanel::OnClickButtonMainMenu);
}

} // namespace morvale
