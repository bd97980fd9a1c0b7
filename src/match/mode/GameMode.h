#pragma once

#include "core/modes/AbstractMode.h"
#include "protocol/records/enums/TransportEnums.h"

#include <cstdint>
#include <memory>
#include <string>

namespace morvale
{

struct EventArgs;
class EntityManager;
class GifData;
class TerrainManager;

/// The match's state on the game server; one byte on the wire.
enum class EMatchState : uint8_t
{
    Finished = 0,
    InProgress = 1,
    Lobby = 2,
    Starting = 3,
    Waiting = 4,
};

/// Bits of the match data's game type. Stored; nothing in the client reads them.
enum class EGameTypeFlags : uint16_t
{
    ClassicScorePanel = 1,
    NoScorePanel = 2,
    InfernalMachineScorePanel = 4,
    DraggableCameraEnabled = 8,
};

/// Bits of the server's options for the local player.
enum class EPlayerOption : uint8_t
{
    DebugSteeringInfo = 1,
    DebugPathfindingInfo = 2,
    SpawnRestricted = 4,
    Spectator = 8,
    Lost = 16,
};

/// The mode of one match, in the scene "GameMode": connects the game server, synchronises the clock once it has
/// authenticated the client, guards the match guid, turns the player's options into spectator mode and defeat, and
/// tears the match down on exit. Its states are the lobby, the fight and the results.
class GameMode : public AbstractMode
{
public:
    engine::Ref<EntityManager> entityManager;
    engine::Ref<TerrainManager> terrainManager;
    /// Server milliseconds that came with the last match-state update.
    uint64_t endGameTime = 0;
    EMatchState matchState = EMatchState::Waiting;
    bool isSpectator = false;

    static constexpr const char* MODE_NAME = "GameMode";
    static constexpr const char* START_MODE = "StartMode";
    static constexpr const char* MAIN_MENU_STATE = "MainMenuTabState";

    /// The running match mode, or none outside a match.
    static GameMode* Current();
    /// Back to the main menu of the start mode: how every way out of a match ends.
    static void LeaveToMainMenu();

    void Enter() override;
    void Manage() override;
    void FixedManage() override;
    void Exit() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

    void SetGameTypeFlags(uint16_t a_flags) { m_gameTypeFlags = a_flags; }
    uint16_t GameTypeFlags() const { return m_gameTypeFlags; }
    /// False when the guid differs from the match's: the match was restarted and the mode is being left.
    bool SetMatchGuid(const std::string& a_guid);
    const std::string& MatchGuid() const { return m_matchGuid; }
    void MatchUpdate(EMatchState a_state, uint64_t a_time);
    void SetSpectatorMode(bool a_value);

    static void Describe(engine::Class<GameMode>& a_class);

private:
    void OnPlayerOptionReceive(EventArgs& a_args);
    void OnUpdateHandsPacketReceived();
    void OnFinishSyncAction();
    void OnServerAuth(EServerType a_serverType);
    void OnTutoGif(std::shared_ptr<GifData> a_gif);

    uint16_t m_gameTypeFlags = 0;
    std::string m_matchGuid;
};

} // namespace morvale
