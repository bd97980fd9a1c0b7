/*
 * Applies the server's HUD, game message, economy, camera and map messages to the client's
 * managers as they are handled; none is queued for a tick through Delay. BindHudHandlers registers
 * the handlers, and Bind wraps each one in the guard that reports exceptions. The handlers keep no
 * state of their own and look their target up again on every call, since widgets and managers can
 * come and go between messages. An absent widget makes a message do nothing, while a manager
 * fetched through Need throws and so ends the handler with a reported failure.
 */
#include "core/Core.h"
#include "core/loc/LocalizationManager.h"
#include "core/log/Logger.h"
#include "core/modes/AbstractState.h"
#include "core/modes/ModeManager.h"
#include "core/overlays/MessageManager.h"
#include "handlers/HandlerGroups.h"
#include "match/PlayerManager.h"
#include "match/hud/HUDWidgetManager.h"
#include "match/hud/ScoreHudWidget.h"
#include "match/hud/TimerHudWidget.h"
#include "match/hud/WaveHudWidget.h"
#include "match/teams/TeamManager.h"
#include "protocol/records/MatchFlowMessages.h"
#include "world/camera/CameraManager.h"
#include "world/terrain/TerrainManager.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// The HUD's widgets, the in-match messages, the player's economy, and the camera and map cues of the game server.
namespace morvale
{

namespace
{

// Shared by the server's game messages and the income announcement, so a change here affects both.
constexpr float GAME_MESSAGE_SECONDS = 3.0f;
/// A shake from a point is felt fully within this distance of the camera, and not at all beyond the second.
constexpr float SHAKE_RANGE_MIN = 15;
constexpr float SHAKE_RANGE_MAX = 25;

/// The registered widget of that kind, or none: a message for a widget the HUD lacks is ignored.
template <class T>
T* Widget(EHudWidgetType a_type)
{
    return HUDWidgetManager::Instance().GetWidget<T>(a_type);
}

/// The text that one parameter of a game message puts in its placeholder.
std::string GameMessageParameter(const stc_DisplayGameMessage::Parameter& a_parameter)
{
    // The type decides how the id is read: 0 as a localization id, 1 as a team id, 2 as the number
    // itself. An id of 42 with type 2 gives "42".
    switch (a_parameter.type)
    {
    case 0:
        return LocalizationManager::Instance().GetLoc(static_cast<uint32_t>(a_parameter.id));
    case 1:
    {
        const TeamManager* teams = Core::Instance().teamManager.get();
        const auto team =
            teams != nullptr ? teams->GetTeamInfoById(static_cast<uint8_t>(a_parameter.id & 0xFF)) : nullptr;
        return team != nullptr ? team->teamName : "???";
    }
    case 2:
        return std::to_string(a_parameter.id);
    // An unknown type still yields an empty string, so the parameters after it keep their
    // placeholder numbers.
    default:
        return {};
    }
}

} // namespace

void PacketManager::stc_CreateTimer_Action(const stc_CreateTimer& a_message, _ENetPeer*)
{
    // Init runs before the widget is displayed, so the timer never appears with the settings of an
    // earlier one. Only the value 1 selects counting.
    if (TimerHudWidget* timer = Widget<TimerHudWidget>(EHudWidgetType::Timer))
    {
        timer->Init(a_message.isCounting == 1, a_message.styleId);
        HUDWidgetManager::Instance().DisplayWidget(EHudWidgetType::Timer, true);
    }
}

void PacketManager::stc_DeleteTimer_Action(const stc_DeleteTimer&, _ENetPeer*)
{
    // Only hides the widget. It is not unregistered here, so a later stc_CreateTimer can set it up
    // and show it again.
    HUDWidgetManager::Instance().DisplayWidget(EHudWidgetType::Timer, false);
}

void PacketManager::stc_StartTimer_Action(const stc_StartTimer& a_message, _ENetPeer*)
{
    if (TimerHudWidget* timer = Widget<TimerHudWidget>(EHudWidgetType::Timer))
    {
        timer->StartTimer(a_message.zeroTime);
    }
}

void PacketManager::stc_PauseTimer_Action(const stc_PauseTimer& a_message, _ENetPeer*)
{
    if (TimerHudWidget* timer = Widget<TimerHudWidget>(EHudWidgetType::Timer))
    {
        timer->PauseTimer(a_message.pauseTime);
    }
}

void PacketManager::stc_UpdateEnabledWidgets_Action(const stc_UpdateEnabledWidgets& a_message, _ENetPeer*)
{
    // The disabled list is applied first, so a widget named in both lists ends up shown. Widgets
    // in neither list keep their current state.
    HUDWidgetManager& widgets = HUDWidgetManager::Instance();
    for (const uint8_t type : a_message.disabledWidgets)
    {
        widgets.DisplayWidget(static_cast<EHudWidgetType>(type), false);
    }
    for (const uint8_t type : a_message.enabledWidgets)
    {
        widgets.DisplayWidget(static_cast<EHudWidgetType>(type), true);
    }
}

void PacketManager::stc_UpdateScoreWidgetFormat_Action(const stc_UpdateScoreWidgetFormat& a_message, _ENetPeer*)
{
    // Replaces the unit and the relative display that stc_MatchData_Action applied when the match
    // was set up.
    if (ScoreHudWidget* score = Widget<ScoreHudWidget>(EHudWidgetType::Score))
    {
        score->SetScoreUnit(a_message.scoreUnit);
        score->SetScoreRelative(a_message.isRelative, a_message.maxScore);
    }
}

void PacketManager::stc_UpdateTeamScore_Action(const stc_UpdateTeamScore& a_message, _ENetPeer*)
{
    // The scores are stored in the team manager before the widget is refreshed, because
    // UpdateScores is given no values. They are stored even when the HUD has no score widget.
    TeamManager& teams = Need(Core::Instance().teamManager, "team manager");
    for (const stc_UpdateTeamScore::TeamScore& entry : a_message.newTeamScores)
    {
        teams.SetTeamScore(entry.teamIndex, entry.newScore);
    }
    if (ScoreHudWidget* score = Widget<ScoreHudWidget>(EHudWidgetType::Score))
    {
        // Called once after the loop, so the widget is refreshed with the new scores of all the
        // listed teams in place.
        score->UpdateScores();
    }
}

// The score widget follows the team scores; this older summary is not shown.
void PacketManager::stc_MatchScoreUpdate_Action(const stc_MatchScoreUpdate&, _ENetPeer*) {}

void PacketManager::stc_WaveFollowingUpdate_Action(const stc_WaveFollowingUpdate& a_message, _ENetPeer*)
{
    WaveHudWidget* wave = Widget<WaveHudWidget>(EHudWidgetType::NextWave);
    if (wave == nullptr)
    {
        return;
    }
    // The timer starts even when the list of units is empty; the item count is then 0 and the loop
    // sets nothing.
    wave->StartTimer(a_message.nextWaveTime);
    // The count is set before the items, so each index below lies within it: three unit types give
    // a count of 3 and items 0 to 2.
    wave->SetWaveItemCount(static_cast<int>(a_message.unitTypes.size()));
    for (size_t i = 0; i < a_message.unitTypes.size(); ++i)
    {
        const stc_WaveFollowingUpdate::UnitTypeInfo& entry = a_message.unitTypes[i];
        wave->SetWaveItem(static_cast<int>(i), static_cast<EArchetype>(entry.archetype), entry.unitCount);
    }
}

void PacketManager::stc_DisplayGameMessage_Action(const stc_DisplayGameMessage& a_message, _ENetPeer*)
{
    // A message that cannot be composed is only cosmetic: it is dropped without a report.
    try
    {
        // This step and those after it can throw. The catch below keeps the exception from
        // reaching the guard that Bind adds and leaves one log line with the message id.
        const std::string format = LocalizationManager::Instance().GetLoc(static_cast<uint32_t>(a_message.messageId));
        // The number of parameters is known only at run time, hence a dynamic store. It keeps its
        // own copies of the strings, so the temporaries pushed in the loop may die.
        fmt::dynamic_format_arg_store<fmt::format_context> arguments;
        for (const stc_DisplayGameMessage::Parameter& parameter : a_message.parameters)
        {
            // Every argument is a string, numbers included, so a localized format must not use
            // numeric specifiers such as {0:d}. Order matters: with "{0} leads by {1}", a team
            // named Red and the number 3 give "Red leads by 3".
            arguments.push_back(GameMessageParameter(parameter));
        }
        // Throws when the format is malformed or refers to a placeholder beyond the parameters
        // received; surplus parameters are ignored.
        const std::string text = fmt::vformat(format, arguments);
        Need(Core::Instance().messageManager, "message manager").DisplayGameMessage(text, GAME_MESSAGE_SECONDS);
    }
    catch (...)
    {
        Logger::Log(fmt::format("Fail to display game message #{0}", a_message.messageId), "General", "ff7500ff");
    }
}

void PacketManager::stc_EnableCardCooldown_Action(const stc_EnableCardCooldown& a_message, _ENetPeer*)
{
    // Only the value 1 enables the cooldown; any other value disables it.
    Need(Core::Instance().playerManager, "player manager").EnableCardCooldown(a_message.enable == 1);
}

void PacketManager::stc_SetIncome_Action(const stc_SetIncome& a_message, _ENetPeer*)
{
    // The player manager takes income in thousandths of the message's unit: a newValue of 7 is
    // passed as 7000. The server time goes with it, as the moment the value belongs to.
    Need(Core::Instance().playerManager, "player manager")
        .SetIncome(static_cast<int32_t>(a_message.newValue) * 1000, a_message.serverTime);
}

void PacketManager::stc_UpdateCooldownRecoveryFactor_Action(const stc_UpdateCooldownRecoveryFactor& a_message,
                                                            _ENetPeer*)
{
    // The factor is passed on as received, unlike the income factor below, which is divided by
    // 1000 first.
    Need(Core::Instance().playerManager, "player manager").SetCooldownFactor(a_message.factor, a_message.serverTime);
}

void PacketManager::stc_UpdateIncomeRecoveryFactor_Action(const stc_UpdateIncomeRecoveryFactor& a_message, _ENetPeer*)
{
    PlayerManager& player = Need(Core::Instance().playerManager, "player manager");
    // 1000 is the normal speed.
    const float factor = static_cast<float>(a_message.factor) / 1000.0f;
    // The new speed is set before the income, so the amount and its server time are handed over
    // with that speed already in place. A received factor of 1500 becomes 1.5.
    player.SetIncomeFactor(factor);
    player.SetIncome(static_cast<int32_t>(a_message.income) * 1000, a_message.serverTime);

    const ModeManager* modes = Core::Instance().modeManager.get();
    // The factor and the income apply in any state, but the announcement is made only in
    // "GameState". A missing mode manager or state just suppresses it.
    const AbstractState* state = modes != nullptr ? modes->CurrentState() : nullptr;
    if (state != nullptr && state->StateName() == "GameState")
    {
        Need(Core::Instance().messageManager, "message manager")
            .DisplayGameMessage(fmt::format("Income x{} !!", factor), GAME_MESSAGE_SECONDS);
    }
}

void PacketManager::stc_PlayCameraAnim_Action(const stc_PlayCameraAnim& a_message, _ENetPeer*)
{
    if (CameraManager* camera = CameraManager::Instance())
    {
        camera->PlayCameraAnimation(a_message.cameraAnimIndex);
    }
}

void PacketManager::stc_ShakeCamera_Action(const stc_ShakeCamera& a_message, _ENetPeer*)
{
    CameraManager* camera = CameraManager::Instance();
    if (camera == nullptr)
    {
        return;
    }
    const std::vector<float>& values = a_message.values;
    // The number of values selects the form: four carry a point of origin, two do not, and any
    // other count is ignored.
    if (values.size() == 4)
    {
        // The first two values are passed in swapped order: {0.5, 2, 10, 4} shakes with 2 and 0.5
        // from the point (10, 4).
        camera->ShakeCameraFrom(values[1], values[0], {values[2], values[3]}, SHAKE_RANGE_MIN, SHAKE_RANGE_MAX);
    }
    else if (values.size() == 2)
    {
        camera->ShakeCamera(values[1], values[0]);
    }
}

void PacketManager::stc_RelocateCamera_Action(const stc_RelocateCamera& a_message, _ENetPeer*)
{
    CameraManager& camera = *Core::Instance().terrainManager->cameraMgr;
    // Only x and y come from the message; z is fixed.
    camera.SetTarget(engine::Vec3(a_message.position.x, a_message.position.y, -10));
    // Only keeps the current level within the camera's zoom sizes.
    camera.SetZoomLevel(a_message.zoomLevel);
}

void PacketManager::stc_UpdateArea_Action(const stc_UpdateArea& a_message, _ENetPeer*)
{
    if (TerrainManager* terrain = Core::Instance().terrainManager.Get())
    {
        // Each message replaces the whole area; nothing of the previous one is merged in.
        terrain->curServerArea = engine::Box::FromSize({a_message.x, a_message.y}, {a_message.width, a_message.height});
    }
}

// The map carries its camera animations; the server's list of them is not needed.
void PacketManager::stc_UpdateCameraAnimations_Action(const stc_UpdateCameraAnimations&, _ENetPeer*) {}

void PacketManager::stc_UpdateEnabledActionAreas_Action(const stc_UpdateEnabledActionAreas& a_message, _ENetPeer*)
{
    TerrainManager& terrain = *Core::Instance().terrainManager;
    // Disabled ids come first, so an area listed in both ends up usable. Areas in neither list are
    // left as they are.
    for (const uint32_t id : a_message.disabledActionAreaEntityIds)
    {
        terrain.SetActionAreaUsability(id, false);
    }
    for (const uint32_t id : a_message.enabledActionAreaEntityIds)
    {
        terrain.SetActionAreaUsability(id, true);
    }
    // The display is updated once, after both lists, so it reflects the final usability and not a
    // state in between.
    terrain.UpdateActionAreasDisplay();
}

void BindHudHandlers(PacketManager& a_packets)
{
    // Bind deduces the record type from the method's signature and takes the opcode from it, so a
    // new handler needs just one line here. The two handlers with empty bodies are bound as well,
    // which gives their opcodes an action.
    Bind(a_packets, &PacketManager::stc_CreateTimer_Action);
    Bind(a_packets, &PacketManager::stc_DeleteTimer_Action);
    Bind(a_packets, &PacketManager::stc_StartTimer_Action);
    Bind(a_packets, &PacketManager::stc_PauseTimer_Action);
    Bind(a_packets, &PacketManager::stc_UpdateEnabledWidgets_Action);
    Bind(a_packets, &PacketManager::stc_UpdateScoreWidgetFormat_Action);
    Bind(a_packets, &PacketManager::stc_UpdateTeamScore_Action);
    Bind(a_packets, &PacketManager::stc_MatchScoreUpdate_Action);
    Bind(a_packets, &PacketManager::stc_WaveFollowingUpdate_Action);
    Bind(a_packets, &PacketManager::stc_DisplayGameMessage_Action);
    Bind(a_packets, &PacketManager::stc_EnableCardCooldown_Action);
    Bind(a_packets, &PacketManager::stc_SetIncome_Action);
    Bind(a_packets, &PacketManager::stc_UpdateCooldownRecoveryFactor_Action);
    Bind(a_packets, &PacketManager::stc_UpdateIncomeRecoveryFactor_Action);
    Bind(a_packets, &PacketManager::stc_PlayCameraAnim_Action);
    Bind(a_packets, &PacketManager::stc_ShakeCamera_Action);
    Bind(a_packets, &PacketManager::stc_RelocateCamera_Action);
    Bind(a_packets, &PacketManager::stc_UpdateArea_Action);
    Bind(a_packets, &PacketManager::stc_UpdateCameraAnimations_Action);
    Bind(a_packets, &PacketManager::stc_UpdateEnabledActionAreas_Action);
}

} // namespace morvale
