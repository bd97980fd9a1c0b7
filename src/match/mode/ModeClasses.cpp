/*
 * Binds five names to the match mode's classes, each registered together with the base it is
 * handled as: mode, state or UI panel. StartGameState passes two of these strings, "GameState" and
 * "EndGameState", to ChangeState, so a rename concerns both places.
 */
#include "match/mode/ModeClasses.h"

#include "match/hud/HUDPanel.h"
#include "match/lobby/GameLobbyPanel.h"
#include "match/mode/EndGameState.h"
#include "match/mode/GameMenuPanel.h"
#include "match/mode/GameMode.h"
#include "match/mode/GameState.h"
#include "match/mode/StartGameState.h"
#include "match/results/EndGamePanel.h"
#include "world/camera/CameraManager.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityManager.h"
#include "world/terrain/TerrainManager.h"

namespace morvale
{

void RegisterModeClasses()
{
    using engine::Register;
    Register<GameMode, AbstractMode>("GameMode");
    Register<StartGameState, AbstractState>("StartGameState");
    Register<GameState, AbstractState>("GameState");
    Register<EndGameState, AbstractState>("EndGameState");
    Register<GameMenuPanel, UIPanel>("GameMenuPanel");
}

} // namespace morvale
