#pragma once

#include "core/ui/UIPanel.h"
#include "engine/base/Color.h"
#include "engine/scene/Ref.h"

#include <memory>

namespace engine
{
class Label;
class Object;
} // namespace engine

namespace morvale
{

class PeerStruct;
enum class EConnectionStatus : int32_t;

/// The in-match developer panel: frame rate, round trip and the game server's status, the switches of the debug
/// drawings, the one-off requests for the server's colliders and grid, the match reset and the way back to the main
/// menu. Its controls are bound to its operations in its template.
class DebugPanel : public UIPanel
{
public:
    /// Shown while debug mode is on.
    engine::Ref<engine::Object> debugInfo;
    engine::Ref<engine::Label> debugTextFPS;
    engine::Ref<engine::Label> debugTextServerStatus;
    engine::Ref<engine::Label> debugTextServerPing;
    // Kept with the template; no range circle is drawn.
    engine::Color fireRangeColor{};
    engine::Color reactionRangeColor{};
    engine::Color viewRangeColor{};

    void OnDisplay() override;
    void OnHide() override;

    void SwitchDrawColliders();
    void SwitchDebugMode();
    void SwitchDrawRangeCircles(bool a_value);
    void SwitchDrawRaycasts(bool a_value);
    void SwitchDrawSteeringForces(bool a_value);
    /// Shows or hides the HUD's waypoint toggle.
    void SwitchWaypoint(bool a_value);
    void SwitchPathfindingPaths(bool a_value);
    void SwitchEntityIds(bool a_value);
    void OnClickButtonReset();
    void OnClickColliderRequest();
    void OnClickPathfindingTilesRequest();
    void OnClickButtonMainMenu();

    /// The labels' colour for a connection status.
    static engine::Color StatusColor(EConnectionStatus a_status);
    /// Each connection event of the game server recolours the ping and status labels and names the status.
    void UpdateServerStatus(std::shared_ptr<PeerStruct> a_peer);

    static void Describe(engine::Class<DebugPanel>& a_class);
};

} // namespace morvale
