#pragma once

#include "core/log/Logger.h"
#include "engine/scene/Event.h"
#include "protocol/DelayedActions.h"
#include "protocol/records/MessageInfo.h"
#include "protocol/records/enums/TransportEnums.h"
#include "protocol/records/wire/Endian.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string>

struct _ENetPeer;

namespace morvale
{

class Entity;
enum class EDamageType : uint32_t;
class PeerStruct;
struct stc_AuthFailure;
struct stc_AuthSuccess;
struct stc_FatalError;
struct stc_Pong;
struct stc_TimeSyncResp;
struct stc_Version;
struct stc_CardSpawnReject;
struct stc_CardSpawnSuccess;
struct stc_ChangeClanRoleSuccess;
struct stc_ClanRequestFailure;
struct stc_CommandAnswer;
struct stc_CreateClanSuccess;
struct stc_CreateEntities;
struct stc_CreateTimer;
struct stc_DebugAssociateSpawnerWithPlayer;
struct stc_DebugDrawCollidersResponse;
struct stc_DebugDrawPathfindingGridResponse;
struct stc_DebugPathfindingUpdate;
struct stc_DebugServerTime;
struct stc_DebugSteeringUpdate;
struct stc_DeferredDamageUpdate;
struct stc_DeleteEntities;
struct stc_DeleteTimer;
struct stc_DisplayDebugMessage;
struct stc_DisplayGameMessage;
struct stc_EnableCardCooldown;
struct stc_EndingMatchInfo;
struct stc_EntitiesAnimation;
struct stc_EntitiesAuraVisualUpdate;
struct stc_EntitiesMovement;
struct stc_EntitiesMovementEnd;
struct stc_EntitiesSpeedUpdate;
struct stc_EntitiesUpdateOwnership;
struct stc_EntityFlagUpdate;
struct stc_EntityFocus;
struct stc_ExcludeFromClanSuccess;
struct stc_GetClanInfoSuccess;
struct stc_GetClansSuccess;
struct stc_HealthUpdate;
struct stc_JoinClanSuccess;
struct stc_LaunchProjectile;
struct stc_LaunchProjectileOnTarget;
struct stc_MatchCreateFailure;
struct stc_MatchCreateSuccess;
struct stc_MatchData;
struct stc_MatchJoinFailure;
struct stc_MatchJoinSuccess;
struct stc_MatchList;
struct stc_MatchScoreUpdate;
struct stc_MatchStateUpdate;
struct stc_MatchSummary;
struct stc_MatchTypeList;
struct stc_MatchmakingFailure;
struct stc_MatchmakingOptionList;
struct stc_MatchmakingResponse;
struct stc_MatchmakingUpdate;
struct stc_OptionUpdate;
struct stc_PauseTimer;
struct stc_PingMap;
struct stc_PlayCameraAnim;
struct stc_PlayFX;
struct stc_PlayFXFor;
struct stc_PlayFeedback;
struct stc_RelocateCamera;
struct stc_SetIncome;
struct stc_SetRallyPoint;
struct stc_ShakeCamera;
struct stc_StartTimer;
struct stc_SwapVisual;
struct stc_UpdateArea;
struct stc_UpdateCameraAnimations;
struct stc_UpdateCardCollection;
struct stc_UpdateConnectedPlayers;
struct stc_UpdateCooldownRecoveryFactor;
struct stc_UpdateEnabledActionAreas;
struct stc_UpdateEnabledWidgets;
struct stc_UpdateHands;
struct stc_UpdateIncomeRecoveryFactor;
struct stc_UpdatePlayerData;
struct stc_UpdatePlayerHand;
struct stc_UpdateScoreWidgetFormat;
struct stc_UpdateTeamScore;
struct stc_WaveFollowingUpdate;

/// Turns received packets into message records and runs each one's handler as soon as it is read; turns client
/// records into packets for the network manager; and holds the calls delayed to a server tick.
///
/// Every server message has its handler, bound in `BindServerToClientActions`. The time-sync answer and the pong are
/// received on the network thread; every other packet, and the delayed calls, on the main thread. The network manager
/// holds its receive mutex around every `ReceivePacketData`, so two never overlap.
class PacketManager
{
public:
    /// The immediate handler of a server message: the record just read, and the peer it came from.
    using ServerToClientAction = std::function<void(const std::shared_ptr<ServerToClientInfo>&, _ENetPeer*)>;

    PacketManager();

    /// Reads one packet and runs its handler. False when nothing could be read: no bytes, no server message with that
    /// opcode, or a body that does not read; the record is then dropped and no handler runs.
    bool ReceivePacketData(std::span<const uint8_t> a_packetData, _ENetPeer* a_peer);
    /// Writes the record as a packet and queues it for that server. The one way the client sends a message.
    void SendClientToServerInfo(EServerType a_serverType, const ClientToServerInfo& a_clientToServerInfo,
                                int32_t a_channelId, EEnetPacketFlag a_flag);

    /// Queues a_action for the tick that a_tick stands for (see `DelayedActions`).
    void AddDelayedAction(uint8_t a_tick, DelayedActions::Action a_action,
                          std::shared_ptr<ServerToClientInfo> a_serverToClientInf, _ENetPeer* a_peer);
    /// Runs the delayed calls that are due; once per frame, after the frame's packets.
    void TreatDelayedActions();
    /// Drops the delayed calls still queued, for a world whose entities have all been released.
    void DropDelayedActions() { m_DelayedActions.Clear(); }
    const DelayedActions& Delayed() const { return m_DelayedActions; }

    /// Whether the server message of that opcode has a handler.
    bool HasServerToClientAction(uint8_t a_opcode) const;
    /// Replaces the handler of one server message; the place where handlers are bound is `BindServerToClientActions`.
    void SetServerToClientAction(uint8_t a_opcode, ServerToClientAction a_action);
    /// Wraps a handler of records of type T: checks the record's type, and reports a failure under "Packet failure"
    /// without letting it reach the dispatch.
    template <class T>
    static ServerToClientAction Guarded(std::function<void(const T&, _ENetPeer*)> a_handler);

    /// The byte-order reversals between the processor and the wire, for numbers that arrive as raw memory.
    static uint16_t GetGoodEndian(uint16_t a_number) { return morvale::GetGoodEndian(a_number); }
    static int16_t GetGoodEndian(int16_t a_number) { return morvale::GetGoodEndian(a_number); }
    static uint32_t GetGoodEndian(uint32_t a_number) { return morvale::GetGoodEndian(a_number); }
    static int32_t GetGoodEndian(int32_t a_number) { return morvale::GetGoodEndian(a_number); }
    static float GetGoodEndian(float a_number) { return morvale::GetGoodEndian(a_number); }
    static uint64_t GetGoodEndian(uint64_t a_number) { return morvale::GetGoodEndian(a_number); }
    static int64_t GetGoodEndian(int64_t a_number) { return morvale::GetGoodEndian(a_number); }

    /// Called on the network thread for every pong; the debug tools measure the ping with it.
    void SetPongListener(std::function<void()> a_listener);

    engine::Event<std::string, uint16_t> OnMatchJoinSuccess;
    engine::Event<uint8_t> OnMatchJoinFailure;
    engine::Event<std::shared_ptr<PeerStruct>> OnAuthSuccess;
    /// Raised with the version text each time a server reports it; the version panel shows it.
    engine::Event<std::string> OnServerVersion;

    // The session-level handlers.
    void stc_AuthFailure_Action(const stc_AuthFailure& a_message, _ENetPeer* a_peer);
    void stc_AuthSuccess_Action(const stc_AuthSuccess& a_message, _ENetPeer* a_peer);
    void stc_Version_Action(const stc_Version& a_message, _ENetPeer* a_peer);
    void stc_FatalError_Action(const stc_FatalError& a_message, _ENetPeer* a_peer);
    void stc_TimeSyncResp_Action(const stc_TimeSyncResp& a_message, _ENetPeer* a_peer);
    void stc_Pong_Action(const stc_Pong& a_message, _ENetPeer* a_peer);

    // The game's handlers, in src/handlers/, one file a group. A handler named `_DelayedAction` is the body of a
    // tick-synchronised message: its `_Action` only queues it for the message's tick.
    // The match set-up.
    void stc_MatchData_Action(const stc_MatchData& a_message, _ENetPeer* a_peer);
    // Entities, on their tick.
    void stc_CreateEntities_Action(const stc_CreateEntities& a_message, _ENetPeer* a_peer);
    void stc_CreateEntities_DelayedAction(const stc_CreateEntities& a_message, _ENetPeer* a_peer);
    void stc_DeleteEntities_Action(const stc_DeleteEntities& a_message, _ENetPeer* a_peer);
    void stc_DeleteEntities_DelayedAction(const stc_DeleteEntities& a_message, _ENetPeer* a_peer);
    void stc_EntitiesAnimation_Action(const stc_EntitiesAnimation& a_message, _ENetPeer* a_peer);
    void stc_EntitiesAnimation_DelayedAction(const stc_EntitiesAnimation& a_message, _ENetPeer* a_peer);
    void stc_EntitiesAuraVisualUpdate_Action(const stc_EntitiesAuraVisualUpdate& a_message, _ENetPeer* a_peer);
    void stc_EntitiesAuraVisualUpdate_DelayedAction(const stc_EntitiesAuraVisualUpdate& a_message, _ENetPeer* a_peer);
    void stc_EntitiesMovement_Action(const stc_EntitiesMovement& a_message, _ENetPeer* a_peer);
    void stc_EntitiesMovementEnd_Action(const stc_EntitiesMovementEnd& a_message, _ENetPeer* a_peer);
    void stc_EntitiesMovementEnd_DelayedAction(const stc_EntitiesMovementEnd& a_message, _ENetPeer* a_peer);
    void stc_EntitiesSpeedUpdate_Action(const stc_EntitiesSpeedUpdate& a_message, _ENetPeer* a_peer);
    void stc_EntitiesSpeedUpdate_DelayedAction(const stc_EntitiesSpeedUpdate& a_message, _ENetPeer* a_peer);
    void stc_EntitiesUpdateOwnership_Action(const stc_EntitiesUpdateOwnership& a_message, _ENetPeer* a_peer);
    void stc_EntitiesUpdateOwnership_DelayedAction(const stc_EntitiesUpdateOwnership& a_message, _ENetPeer* a_peer);
    void stc_EntityFlagUpdate_Action(const stc_EntityFlagUpdate& a_message, _ENetPeer* a_peer);
    void stc_EntityFlagUpdate_DelayedAction(const stc_EntityFlagUpdate& a_message, _ENetPeer* a_peer);
    void stc_EntityFocus_Action(const stc_EntityFocus& a_message, _ENetPeer* a_peer);
    void stc_EntityFocus_DelayedAction(const stc_EntityFocus& a_message, _ENetPeer* a_peer);
    void stc_SetRallyPoint_Action(const stc_SetRallyPoint& a_message, _ENetPeer* a_peer);
    void stc_SetRallyPoint_DelayedAction(const stc_SetRallyPoint& a_message, _ENetPeer* a_peer);
    void stc_SwapVisual_Action(const stc_SwapVisual& a_message, _ENetPeer* a_peer);
    void stc_SwapVisual_DelayedAction(const stc_SwapVisual& a_message, _ENetPeer* a_peer);
    // Combat feedback.
    void stc_DeferredDamageUpdate_Action(const stc_DeferredDamageUpdate& a_message, _ENetPeer* a_peer);
    void stc_HealthUpdate_Action(const stc_HealthUpdate& a_message, _ENetPeer* a_peer);
    void stc_HealthUpdate_DelayedAction(const stc_HealthUpdate& a_message, _ENetPeer* a_peer);
    void stc_LaunchProjectile_Action(const stc_LaunchProjectile& a_message, _ENetPeer* a_peer);
    void stc_LaunchProjectile_DelayedAction(const stc_LaunchProjectile& a_message, _ENetPeer* a_peer);
    void stc_LaunchProjectileOnTarget_Action(const stc_LaunchProjectileOnTarget& a_message, _ENetPeer* a_peer);
    void stc_LaunchProjectileOnTarget_DelayedAction(const stc_LaunchProjectileOnTarget& a_message, _ENetPeer* a_peer);
    void stc_PingMap_Action(const stc_PingMap& a_message, _ENetPeer* a_peer);
    void stc_PlayFX_Action(const stc_PlayFX& a_message, _ENetPeer* a_peer);
    void stc_PlayFX_DelayedAction(const stc_PlayFX& a_message, _ENetPeer* a_peer);
    void stc_PlayFXFor_Action(const stc_PlayFXFor& a_message, _ENetPeer* a_peer);
    void stc_PlayFeedback_Action(const stc_PlayFeedback& a_message, _ENetPeer* a_peer);
    void stc_PlayFeedback_DelayedAction(const stc_PlayFeedback& a_message, _ENetPeer* a_peer);
    /// The hit effect of one ranged damage kind, on the edge of the target's hit circle towards a_angle (degrees).
    void SpawnRangeDamage(EDamageType a_type, Entity& a_target, float a_angle);
    // Card play, the collection and the hands.
    void stc_CardSpawnReject_Action(const stc_CardSpawnReject& a_message, _ENetPeer* a_peer);
    void stc_CardSpawnSuccess_Action(const stc_CardSpawnSuccess& a_message, _ENetPeer* a_peer);
    void stc_UpdateCardCollection_Action(const stc_UpdateCardCollection& a_message, _ENetPeer* a_peer);
    void stc_UpdateHands_Action(const stc_UpdateHands& a_message, _ENetPeer* a_peer);
    void stc_UpdatePlayerHand_Action(const stc_UpdatePlayerHand& a_message, _ENetPeer* a_peer);
    // The HUD, the economy and the camera.
    void stc_CreateTimer_Action(const stc_CreateTimer& a_message, _ENetPeer* a_peer);
    void stc_DeleteTimer_Action(const stc_DeleteTimer& a_message, _ENetPeer* a_peer);
    void stc_StartTimer_Action(const stc_StartTimer& a_message, _ENetPeer* a_peer);
    void stc_PauseTimer_Action(const stc_PauseTimer& a_message, _ENetPeer* a_peer);
    void stc_DisplayGameMessage_Action(const stc_DisplayGameMessage& a_message, _ENetPeer* a_peer);
    void stc_EnableCardCooldown_Action(const stc_EnableCardCooldown& a_message, _ENetPeer* a_peer);
    void stc_MatchScoreUpdate_Action(const stc_MatchScoreUpdate& a_message, _ENetPeer* a_peer);
    void stc_PlayCameraAnim_Action(const stc_PlayCameraAnim& a_message, _ENetPeer* a_peer);
    void stc_RelocateCamera_Action(const stc_RelocateCamera& a_message, _ENetPeer* a_peer);
    void stc_SetIncome_Action(const stc_SetIncome& a_message, _ENetPeer* a_peer);
    void stc_ShakeCamera_Action(const stc_ShakeCamera& a_message, _ENetPeer* a_peer);
    void stc_UpdateArea_Action(const stc_UpdateArea& a_message, _ENetPeer* a_peer);
    void stc_UpdateCameraAnimations_Action(const stc_UpdateCameraAnimations& a_message, _ENetPeer* a_peer);
    void stc_UpdateCooldownRecoveryFactor_Action(const stc_UpdateCooldownRecoveryFactor& a_message, _ENetPeer* a_peer);
    void stc_UpdateEnabledActionAreas_Action(const stc_UpdateEnabledActionAreas& a_message, _ENetPeer* a_peer);
    void stc_UpdateEnabledWidgets_Action(const stc_UpdateEnabledWidgets& a_message, _ENetPeer* a_peer);
    void stc_UpdateIncomeRecoveryFactor_Action(const stc_UpdateIncomeRecoveryFactor& a_message, _ENetPeer* a_peer);
    void stc_UpdateScoreWidgetFormat_Action(const stc_UpdateScoreWidgetFormat& a_message, _ENetPeer* a_peer);
    void stc_UpdateTeamScore_Action(const stc_UpdateTeamScore& a_message, _ENetPeer* a_peer);
    void stc_WaveFollowingUpdate_Action(const stc_WaveFollowingUpdate& a_message, _ENetPeer* a_peer);
    // The match's flow and its results.
    void stc_EndingMatchInfo_Action(const stc_EndingMatchInfo& a_message, _ENetPeer* a_peer);
    void stc_MatchStateUpdate_Action(const stc_MatchStateUpdate& a_message, _ENetPeer* a_peer);
    void stc_MatchSummary_Action(const stc_MatchSummary& a_message, _ENetPeer* a_peer);
    void stc_OptionUpdate_Action(const stc_OptionUpdate& a_message, _ENetPeer* a_peer);
    void stc_UpdateConnectedPlayers_Action(const stc_UpdateConnectedPlayers& a_message, _ENetPeer* a_peer);
    // Match lists, creation, joining and matchmaking.
    void stc_MatchCreateFailure_Action(const stc_MatchCreateFailure& a_message, _ENetPeer* a_peer);
    void stc_MatchCreateSuccess_Action(const stc_MatchCreateSuccess& a_message, _ENetPeer* a_peer);
    void stc_MatchJoinFailure_Action(const stc_MatchJoinFailure& a_message, _ENetPeer* a_peer);
    void stc_MatchJoinSuccess_Action(const stc_MatchJoinSuccess& a_message, _ENetPeer* a_peer);
    void stc_MatchList_Action(const stc_MatchList& a_message, _ENetPeer* a_peer);
    void stc_MatchTypeList_Action(const stc_MatchTypeList& a_message, _ENetPeer* a_peer);
    void stc_MatchmakingFailure_Action(const stc_MatchmakingFailure& a_message, _ENetPeer* a_peer);
    void stc_MatchmakingOptionList_Action(const stc_MatchmakingOptionList& a_message, _ENetPeer* a_peer);
    void stc_MatchmakingResponse_Action(const stc_MatchmakingResponse& a_message, _ENetPeer* a_peer);
    void stc_MatchmakingUpdate_Action(const stc_MatchmakingUpdate& a_message, _ENetPeer* a_peer);
    // Clans and the player's data.
    void stc_ChangeClanRoleSuccess_Action(const stc_ChangeClanRoleSuccess& a_message, _ENetPeer* a_peer);
    void stc_ClanRequestFailure_Action(const stc_ClanRequestFailure& a_message, _ENetPeer* a_peer);
    void stc_CreateClanSuccess_Action(const stc_CreateClanSuccess& a_message, _ENetPeer* a_peer);
    void stc_ExcludeFromClanSuccess_Action(const stc_ExcludeFromClanSuccess& a_message, _ENetPeer* a_peer);
    void stc_GetClanInfoSuccess_Action(const stc_GetClanInfoSuccess& a_message, _ENetPeer* a_peer);
    void stc_GetClansSuccess_Action(const stc_GetClansSuccess& a_message, _ENetPeer* a_peer);
    void stc_JoinClanSuccess_Action(const stc_JoinClanSuccess& a_message, _ENetPeer* a_peer);
    void stc_UpdatePlayerData_Action(const stc_UpdatePlayerData& a_message, _ENetPeer* a_peer);
    // Debug answers.
    void stc_CommandAnswer_Action(const stc_CommandAnswer& a_message, _ENetPeer* a_peer);
    void stc_DebugAssociateSpawnerWithPlayer_Action(const stc_DebugAssociateSpawnerWithPlayer& a_message,
                                                    _ENetPeer* a_peer);
    void stc_DebugDrawCollidersResponse_Action(const stc_DebugDrawCollidersResponse& a_message, _ENetPeer* a_peer);
    void stc_DebugDrawPathfindingGridResponse_Action(const stc_DebugDrawPathfindingGridResponse& a_message,
                                                     _ENetPeer* a_peer);
    void stc_DebugPathfindingUpdate_Action(const stc_DebugPathfindingUpdate& a_message, _ENetPeer* a_peer);
    void stc_DebugServerTime_Action(const stc_DebugServerTime& a_message, _ENetPeer* a_peer);
    void stc_DebugSteeringUpdate_Action(const stc_DebugSteeringUpdate& a_message, _ENetPeer* a_peer);
    void stc_DisplayDebugMessage_Action(const stc_DisplayDebugMessage& a_message, _ENetPeer* a_peer);

private:
    std::array<ServerToClientAction, 256> m_serverToClientActions;
    DelayedActions m_DelayedActions;
    std::mutex m_pongMutex;
    std::function<void()> m_pongListener;
};

/// Binds the handler of every server message. Lives with the game's handlers, which link everything they act on.
void BindServerToClientActions(PacketManager& a_packets);

template <class T>
PacketManager::ServerToClientAction PacketManager::Guarded(std::function<void(const T&, _ENetPeer*)> a_handler)
{
    return [handler = std::move(a_handler)](const std::shared_ptr<ServerToClientInfo>& a_record, _ENetPeer* a_peer)
    {
        try
        {
            const T* record = dynamic_cast<const T*>(a_record.get());
            if (record == nullptr)
            {
                throw std::invalid_argument(std::string("record given to the handler of ") + T::NAME);
            }
            handler(*record, a_peer);
        }
        catch (...)
        {
            Logger::ReportException("Packet failure", std::current_exception(), "");
        }
    };
}

} // namespace morvale
