/*
 * Registers the four lobby classes with the engine, each under a string equal to its class name
 * and with its direct base as second type.
 */
#include "match/lobby/LobbyClasses.h"

#include "match/lobby/GameLobbyPanel.h"
#include "match/lobby/LobbyPlayerLine.h"
#include "match/lobby/LobbyTeamBox.h"

namespace morvale
{

void RegisterLobbyClasses()
{
    using engine::Register;
    Register<GameLobbyPanel, UIPanel>("GameLobbyPanel");
    Register<LobbyTeamBox, engine::Component>("LobbyTeamBox");
    Register<LobbyPlayerLine, engine::Component>("LobbyPlayerLine");
    Register<LobbyCard, GenericCard>("LobbyCard");
}

} // namespace morvale
