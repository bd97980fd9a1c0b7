/*
 * Carries the record types of each direction as template arguments of an empty type, so a list can
 * be passed as a value while its whole content stays in its type. ForEachMessage deduces the types
 * from such a value and calls the visitor once for each, which lets a visitor instantiate code for
 * a record without having an object of it. A record left out of its list is unknown to the opcode
 * table: its packets read as null, and a client record cannot be written. Order within a list
 * makes no difference to that table, which sorts by opcode.
 */
#pragma once

#include "protocol/records/ClientMessages.h"
#include "protocol/records/DebugMessages.h"
#include "protocol/records/EntityMessages.h"
#include "protocol/records/HomeMessages.h"
#include "protocol/records/MatchFlowMessages.h"
#include "protocol/records/MatchSetupMessages.h"
#include "protocol/records/SessionMessages.h"

// Every message record of each direction, once. The opcode table is built from these lists, and code that binds
// something to each message by its type (a handler, a sample) walks them with `ForEachMessage`.
namespace morvale
{

// Has no data members, so `ServerMessages{}` is a mere tag from which the compiler deduces T. The
// visitor takes no arguments, so its type parameter cannot be deduced and has to be given
// explicitly; a lambda written `[&]<class T>() { ... }` fits. The visits run left to right, and an
// empty list makes none.
template <class... T>
struct MessageList
{
    // Known at compile time. A type named twice counts twice, so this matches the number of
    // distinct opcodes only while the list has no repeats and no two records share one.
    static constexpr std::size_t COUNT = sizeof...(T);
};

/// Calls `a_visit.template operator()<T>()` for each record type T of the list, in list order.
template <class... T, class F>
void ForEachMessage(MessageList<T...>, F&& a_visit)
{
    (a_visit.template operator()<T>(), ...);
}

using ServerMessages = MessageList<
    // Session.
    stc_AuthFailure, stc_AuthSuccess, stc_FatalError, stc_Version, stc_TimeSyncResp, stc_Pong,
    // Home server.
    stc_MatchList, stc_MatchTypeList, stc_MatchCreateSuccess, stc_MatchCreateFailure, stc_MatchJoinSuccess,
    stc_MatchJoinFailure, stc_MatchmakingResponse, stc_MatchmakingUpdate, stc_MatchmakingFailure,
    stc_MatchmakingOptionList, stc_UpdatePlayerData, stc_UpdateCardCollection, stc_UpdateHands, stc_GetClanInfoSuccess,
    stc_GetClansSuccess, stc_CreateClanSuccess, stc_JoinClanSuccess, stc_ExcludeFromClanSuccess,
    stc_ChangeClanRoleSuccess, stc_ClanRequestFailure,
    // Match set-up and flow.
    stc_MatchData, stc_UpdateConnectedPlayers, stc_UpdatePlayerHand, stc_MatchStateUpdate, stc_OptionUpdate,
    stc_MatchSummary, stc_EndingMatchInfo, stc_MatchScoreUpdate, stc_UpdateTeamScore, stc_UpdateScoreWidgetFormat,
    stc_UpdateEnabledWidgets, stc_WaveFollowingUpdate, stc_CreateTimer, stc_DeleteTimer, stc_StartTimer, stc_PauseTimer,
    stc_DisplayGameMessage, stc_SetIncome, stc_UpdateIncomeRecoveryFactor, stc_UpdateCooldownRecoveryFactor,
    stc_EnableCardCooldown, stc_CardSpawnSuccess, stc_CardSpawnReject, stc_ShakeCamera, stc_RelocateCamera,
    stc_PlayCameraAnim, stc_UpdateCameraAnimations, stc_UpdateArea, stc_UpdateEnabledActionAreas,
    // Entities and combat.
    stc_CreateEntities, stc_DeleteEntities, stc_SwapVisual, stc_EntitiesAnimation, stc_EntitiesSpeedUpdate,
    stc_EntitiesAuraVisualUpdate, stc_EntitiesMovement, stc_EntitiesMovementEnd, stc_EntitiesUpdateOwnership,
    stc_EntityFlagUpdate, stc_EntityFocus, stc_SetRallyPoint, stc_HealthUpdate, stc_DeferredDamageUpdate,
    stc_LaunchProjectile, stc_LaunchProjectileOnTarget, stc_PlayFX, stc_PlayFXFor, stc_PlayFeedback, stc_PingMap,
    // Debug.
    stc_CommandAnswer, stc_DisplayDebugMessage, stc_DebugDrawCollidersResponse, stc_DebugDrawPathfindingGridResponse,
    stc_DebugPathfindingUpdate, stc_DebugSteeringUpdate, stc_DebugServerTime, stc_DebugAssociateSpawnerWithPlayer>;

using ClientMessages =
    MessageList<cts_DebugDrawPathfindingGrid, cts_SelectVariant, cts_PlayerOption, cts_ReloadCard, cts_UpdatePlayerInfo,
                cts_JoinClan, cts_SpawnCard, cts_UpdateHand, cts_CreateClan, cts_Wipe, cts_UpdateClanInfo,
                cts_QueryMatchList, cts_AuthWithConnectToken, cts_PingMapRequest, cts_Command, cts_MatchmakingRequest,
                cts_ExcludeFromClan, cts_ClickEntity, cts_GetClans, cts_MatchCreateRequest,
                cts_QueryMatchmakingOptionList, cts_GetClanInfo, cts_ForceTeam, cts_TimeSyncFinished,
                cts_QueryMatchTypeList, cts_MatchJoinRequest, cts_ChangeClanRole, cts_Ping, cts_UpdateVisibility,
                cts_DebugDrawColliders, cts_SelectHand, cts_TimeSyncReq, cts_AuthWithSession, cts_CancelMatchmaking>;

} // namespace morvale
