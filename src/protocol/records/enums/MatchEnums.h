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

/// The score widget's unit: 16 bits wide in `stc_MatchData::WidgetsInit`, 8 in `stc_UpdateScoreWidgetFormat`.
enum class EScoreUnit : uint16_t
{
    Points = 0,
    Meters = 1,
    Nutro = 2,
    Buildings = 3,
    Objectives = 4,
    Waves = 5,
    Kills = 6,
    Time = 7,
};

/// The bytes of `stc_UpdateEnabledWidgets`.
enum class EHudWidgetType : uint8_t
{
    None = 0,
    QuickDefenseView = 1,
    QuickAttackView = 2,
    Score = 3,
    NextWave = 4,
    Timer = 5,
};

/// `stc_WaveFollowingUpdate::UnitTypeInfo::archetype`, and a card's archetype.
enum class EArchetype : uint8_t
{
    Tank = 0,
    SingleDamage = 1,
    MultiDamage = 2,
    Control = 3,
    Support = 4,
    Summoner = 5,
    Aerial = 6,
    Swarm = 7,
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
