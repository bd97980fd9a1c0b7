#pragma once

#include <cstdint>

// Values that the match messages carry as plain bytes or bit sets.
namespace morvale
{

/// `stc_MatchStateUpdate::state`.
enum class EMatchState : uint8_t
{
    Finished = 0,
    InProgress = 1,
    Lobby = 2,
    Starting = 3,
    Waiting = 4,
};

/// Bits of `stc_OptionUpdate::options`.
enum class EPlayerOption : uint8_t
{
    None = 0,
    DebugSteeringInfo = 1,
    DebugPathfindingInfo = 2,
    SpawnRestricted = 4,
    Spectator = 8,
    Lost = 16,
};

/// Bits of `stc_MatchData::gameTypeFlags`.
enum class EGameTypeFlags : uint16_t
{
    None = 0,
    ClassicScorePanel = 1,
    NoScorePanel = 2,
    InfernalMachineScorePanel = 4,
    DraggableCameraEnabled = 8,
};

/// A map ping's kind: `stc_PingMap::type` and `cts_PingMapRequest::type`.
enum class EPingEmojiType : uint8_t
{
    Defense = 0,
    Ping = 1,
    Attack = 2,
};

/// Why a spawn request was refused: `stc_CardSpawnReject::errorId`.
enum class EErrorID : uint8_t
{
    CardNotAvailableYet = 0,
    InsideObstacle = 1,
    InvalidCardID = 2,
    MatchNotStarted = 3,
    NotEnoughIncome = 4,
    OutsideSpawnZone = 5,
    OutsideUsageRange = 6,
    PopMax = 7,
};

} // namespace morvale
