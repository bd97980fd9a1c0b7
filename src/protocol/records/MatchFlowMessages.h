#pragma once

#include "protocol/records/MessageInfo.h"

#include <array>
#include <string>
#include <vector>

// What the game server sends to drive a match, apart from its entities: the match state, results and scores; the
// HUD's widgets, timers and messages; income, card cooldowns and the answers to spawn requests; camera cues and the
// map's server area and action areas. Instants are milliseconds on the server's clock.
namespace morvale
{

struct stc_MatchStateUpdate : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 4;
    static constexpr const char* NAME = "stc_MatchStateUpdate";

    /// An `EMatchState`.
    uint8_t state{};
    /// The server time that goes with the state.
    uint64_t time{};

    void Fields(auto& a_wire) { a_wire(state, time); }
};

struct stc_OptionUpdate : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 82;
    static constexpr const char* NAME = "stc_OptionUpdate";

    /// The local player's `EPlayerOption` bits.
    uint8_t options{};

    void Fields(auto& a_wire) { a_wire(options); }
};

struct stc_MatchSummary : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 225;
    static constexpr const char* NAME = "stc_MatchSummary";

    /// One player's results.
    struct PlayerStats
    {
        std::string playerGuid;
        std::string nickname;
        uint32_t spawnedUnitsCount{};
        uint32_t killedUnitsCount{};
        uint32_t killedBuildingsCount{};
        /// Team id.
        uint8_t team{};

        void Fields(auto& a_wire)
        {
            a_wire(Str8(playerGuid), Str8(nickname), spawnedUnitsCount, killedUnitsCount, killedBuildingsCount, team);
        }
    };

    uint64_t matchDuration{};
    std::vector<PlayerStats> playerStatsArray;
    /// One byte per team.
    std::vector<uint8_t> teamRanks;

    void Fields(auto& a_wire) { a_wire(matchDuration, Arr8(playerStatsArray), Arr8(teamRanks)); }
};

/// The local player's results.
struct stc_EndingMatchInfo : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 130;
    static constexpr const char* NAME = "stc_EndingMatchInfo";

    uint16_t xp{};
    int16_t tchotcho{};
    uint8_t rank{};
    int16_t teamScore{};
    uint16_t matchDuration{};

    void Fields(auto& a_wire) { a_wire(xp, tchotcho, rank, teamScore, matchDuration); }
};

struct stc_MatchScoreUpdate : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 76;
    static constexpr const char* NAME = "stc_MatchScoreUpdate";

    uint64_t endTime{};
    /// Always two scores, sent without a count.
    std::array<uint16_t, 2> scores{};

    void Fields(auto& a_wire) { a_wire(endTime, Fixed<2>(scores)); }
};

struct stc_UpdateTeamScore : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 200;
    static constexpr const char* NAME = "stc_UpdateTeamScore";

    struct TeamScore
    {
        /// Team id.
        uint8_t teamIndex{};
        float newScore{};

        void Fields(auto& a_wire) { a_wire(teamIndex, newScore); }
    };

    std::vector<TeamScore> newTeamScores;

    void Fields(auto& a_wire) { a_wire(Arr8(newTeamScores)); }
};

struct stc_UpdateScoreWidgetFormat : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 42;
    static constexpr const char* NAME = "stc_UpdateScoreWidgetFormat";

    /// An `EScoreUnit`, 8 bits wide here.
    uint8_t scoreUnit{};
    bool isRelative{};
    float maxScore{};

    void Fields(auto& a_wire) { a_wire(scoreUnit, isRelative, maxScore); }
};

struct stc_UpdateEnabledWidgets : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 192;
    static constexpr const char* NAME = "stc_UpdateEnabledWidgets";

    /// `EHudWidgetType` values to show and to hide.
    std::vector<uint8_t> enabledWidgets;
    std::vector<uint8_t> disabledWidgets;

    void Fields(auto& a_wire) { a_wire(Arr8(enabledWidgets), Arr8(disabledWidgets)); }
};

struct stc_WaveFollowingUpdate : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 204;
    static constexpr const char* NAME = "stc_WaveFollowingUpdate";

    struct UnitTypeInfo
    {
        /// An `EArchetype`.
        uint8_t archetype{};
        uint8_t unitCount{};

        void Fields(auto& a_wire) { a_wire(archetype, unitCount); }
    };

    /// The next wave.
    std::vector<UnitTypeInfo> unitTypes;
    /// When it comes.
    uint64_t nextWaveTime{};

    void Fields(auto& a_wire) { a_wire(Arr8(unitTypes), nextWaveTime); }
};

struct stc_CreateTimer : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 115;
    static constexpr const char* NAME = "stc_CreateTimer";

    /// 1 makes a counting timer.
    uint8_t isCounting{};
    uint32_t duration{};
    uint8_t slotId{};
    uint8_t styleId{};

    void Fields(auto& a_wire) { a_wire(isCounting, duration, slotId, styleId); }
};

struct stc_DeleteTimer : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 25;
    static constexpr const char* NAME = "stc_DeleteTimer";

    uint8_t slotId{};

    void Fields(auto& a_wire) { a_wire(slotId); }
};

struct stc_StartTimer : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 96;
    static constexpr const char* NAME = "stc_StartTimer";

    uint8_t slotId{};
    /// When the timer reads zero.
    uint64_t zeroTime{};

    void Fields(auto& a_wire) { a_wire(slotId, zeroTime); }
};

struct stc_PauseTimer : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 92;
    static constexpr const char* NAME = "stc_PauseTimer";

    uint8_t slotId{};
    /// When the timer stopped.
    uint64_t pauseTime{};

    void Fields(auto& a_wire) { a_wire(slotId, pauseTime); }
};

struct stc_DisplayGameMessage : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 234;
    static constexpr const char* NAME = "stc_DisplayGameMessage";

    /// One placeholder of the format text: type 0 a localisation key, 1 a team id, 2 the number itself.
    struct Parameter
    {
        uint8_t type{};
        uint16_t id{};

        void Fields(auto& a_wire) { a_wire(type, id); }
    };

    /// Localisation key of the format text.
    uint16_t messageId{};
    std::vector<Parameter> parameters;

    void Fields(auto& a_wire) { a_wire(messageId, Arr8(parameters)); }
};

struct stc_SetIncome : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 170;
    static constexpr const char* NAME = "stc_SetIncome";

    /// Whole cost points.
    uint8_t newValue{};
    uint64_t serverTime{};

    void Fields(auto& a_wire) { a_wire(newValue, serverTime); }
};

struct stc_UpdateIncomeRecoveryFactor : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 219;
    static constexpr const char* NAME = "stc_UpdateIncomeRecoveryFactor";

    /// Refill rate in thousandths: 1000 is times one.
    uint16_t factor{};
    /// Whole cost points as of `serverTime`.
    uint8_t income{};
    uint64_t serverTime{};

    void Fields(auto& a_wire) { a_wire(factor, income, serverTime); }
};

struct stc_UpdateCooldownRecoveryFactor : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 166;
    static constexpr const char* NAME = "stc_UpdateCooldownRecoveryFactor";

    float factor{};
    uint64_t serverTime{};

    void Fields(auto& a_wire) { a_wire(factor, serverTime); }
};

struct stc_EnableCardCooldown : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 34;
    static constexpr const char* NAME = "stc_EnableCardCooldown";

    /// 1 turns card cooldowns on, anything else off.
    uint8_t enable{};

    void Fields(auto& a_wire) { a_wire(enable); }
};

struct stc_CardSpawnSuccess : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 15;
    static constexpr const char* NAME = "stc_CardSpawnSuccess";

    /// The wrapping number of the spawn request answered.
    uint8_t requestId{};
    std::vector<uint32_t> entitiesId;

    void Fields(auto& a_wire) { a_wire(requestId, Arr32(entitiesId)); }
};

struct stc_CardSpawnReject : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 5;
    static constexpr const char* NAME = "stc_CardSpawnReject";

    uint8_t requestId{};
    /// An `EErrorID`.
    uint8_t errorId{};

    void Fields(auto& a_wire) { a_wire(requestId, errorId); }
};

struct stc_ShakeCamera : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 80;
    static constexpr const char* NAME = "stc_ShakeCamera";

    /// (duration, force) shakes the whole view; (duration, force, x, y) shakes from that point.
    std::vector<float> values;

    void Fields(auto& a_wire) { a_wire(Arr8(values)); }
};

struct stc_RelocateCamera : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 138;
    static constexpr const char* NAME = "stc_RelocateCamera";

    glm::vec2 position{};
    uint8_t zoomLevel{};

    void Fields(auto& a_wire) { a_wire(position, zoomLevel); }
};

struct stc_PlayCameraAnim : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 242;
    static constexpr const char* NAME = "stc_PlayCameraAnim";

    uint8_t cameraAnimIndex{};

    void Fields(auto& a_wire) { a_wire(cameraAnimIndex); }
};

struct stc_UpdateCameraAnimations : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 99;
    static constexpr const char* NAME = "stc_UpdateCameraAnimations";

    std::vector<uint8_t> cameraAnims;

    void Fields(auto& a_wire) { a_wire(Arr8(cameraAnims)); }
};

/// The server's current area, a rectangle from (x, y).
struct stc_UpdateArea : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 236;
    static constexpr const char* NAME = "stc_UpdateArea";

    float x{};
    float y{};
    float width{};
    float height{};

    void Fields(auto& a_wire) { a_wire(x, y, width, height); }
};

struct stc_UpdateEnabledActionAreas : ServerToClientInfo
{
    static constexpr uint8_t OPCODE = 156;
    static constexpr const char* NAME = "stc_UpdateEnabledActionAreas";

    /// Action area ids that become usable and that stop being usable.
    std::vector<uint32_t> enabledActionAreaEntityIds;
    std::vector<uint32_t> disabledActionAreaEntityIds;

    void Fields(auto& a_wire) { a_wire(Arr8(enabledActionAreaEntityIds), Arr8(disabledActionAreaEntityIds)); }
};

} // namespace morvale
