#pragma once

#include "Catalogue.h"
#include "DuelMap.h"
#include "GameOptions.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace backend
{

/// One match of the game server, from its lobby to its results, on the duel map. It keeps the seats (a client's or
/// the computer's), every entity, each player's income and card cooldowns, and steps the fight once per server tick:
/// units walk to the nearest enemy and fight it, towers and bases shoot what comes near, spells hit an area. What a
/// player sees goes out through the sender, addressed to the seat's connection; entities are sent to each player with
/// their ownership as that player sees them. Not thread-safe: the game listener's thread alone drives it.
class Match
{
public:
    /// `EMatchState` of the client.
    enum class EState : uint8_t
    {
        Finished = 0,
        InProgress = 1,
        Lobby = 2,
        Starting = 3,
    };

    /// `EErrorID` reasons of a refused spawn.
    enum class EReject : uint8_t
    {
        CardNotAvailableYet = 0,
        InsideObstacle = 1,
        InvalidCardID = 2,
        MatchNotStarted = 3,
        NotEnoughIncome = 4,
        OutsideSpawnZone = 5,
    };

    struct Player
    {
        std::string guid;
        std::string nickname;
        std::string portrait;
        std::string frame;
        std::vector<HandSlot> hand;
    };

    using Sender = std::function<void(uint32_t a_connection, const std::vector<uint8_t>& a_packet, bool a_reliable)>;

    /// a_playersPerTeam seats on each of teams 0 and 1, all empty until players take them.
    Match(std::string a_guid, uint8_t a_playersPerTeam, GameOptions a_options, Sender a_sender, uint64_t a_now);

    /// Seats a player on a team, in the place the computer held if need be; a player already seated keeps the seat.
    /// False when the team has no free place.
    bool TakeSeat(const Player& a_player, uint8_t a_team);
    /// The seated player's connection is (again) authenticated. A connection that has been sent the match once is sent
    /// it all again at once: the client keeps its clock across a reconnection and will not say it is synchronised.
    void Connect(const std::string& a_guid, uint32_t a_connection, uint64_t a_now);
    void Disconnect(uint32_t a_connection);
    /// A message of a connection of this match.
    void Receive(uint32_t a_connection, const std::vector<uint8_t>& a_packet, uint64_t a_now);
    /// Runs the steps that are due; called often.
    void Tick(uint64_t a_now);
    /// Ends a fight in progress at its next step, as if its time had run out.
    void TimeUp(uint64_t a_now);

    EState State() const { return m_state; }
    bool HasConnection(uint32_t a_connection) const;
    /// The ids of a team's units that still stand, in order.
    std::vector<uint32_t> StandingUnits(uint8_t a_team) const;
    const std::string& Guid() const { return m_guid; }

    /// Called once each, from `Tick`: when the fight begins, and when the results have gone out.
    std::function<void()> onStarted;
    std::function<void()> onFinished;
    /// Makes a stored hand a player's active one, by game mode and index, and answers it; none when refused.
    std::function<std::optional<std::vector<HandSlot>>(const std::string& a_guid, const std::string& a_mode,
                                                       uint8_t a_index)>
        chooseHand;

private:
    friend class MatchDebug;

    enum class EKind : uint8_t
    {
        Base,
        Tower,
        Unit,
        Spell,
    };

    struct Seat
    {
        Player player;
        uint8_t team = 0;
        bool taken = false;
        /// 0 when not connected.
        uint32_t connection = 0;
        /// The connection's client has been sent the match since it last connected.
        bool informed = false;
        bool everInformed = false;
        /// A connection of this seat has authenticated before.
        bool everConnected = false;
        // Income: thousandths at the checkpoint, and its server time.
        int32_t incomeAt = 0;
        uint64_t incomeTime = 0;
        std::map<uint8_t, uint64_t> cardReadyAt;
        uint64_t nextComputerMove = 0;
        uint32_t spawned = 0;
        uint32_t killedUnits = 0;
        uint32_t killedBuildings = 0;
        uint32_t focusOrder = 0;
        /// The debug streams its player asked for (`MatchDebug`).
        uint8_t debugStreams = 0;
    };

    struct Entity
    {
        uint32_t id = 0;
        EKind kind = EKind::Unit;
        uint8_t team = 0;
        /// The seat whose card made it; -1 for the buildings and the waves.
        int seat = -1;
        uint16_t visualId = 0;
        uint16_t colliderId = 0;
        glm::vec2 position{};
        float rotation = 0;
        float health = 0;
        float healthMax = 0;
        float speed = 0;
        float range = 0;
        float damage = 0;
        bool ranged = false;
        uint64_t spawnTime = 0;
        uint64_t activeAt = 0;
        uint64_t nextAttack = 0;
        uint64_t hasteUntil = 0;
        /// Spells and their effects leave the world then.
        uint64_t releaseAt = 0;
        uint32_t focus = 0;
        bool moving = false;
        uint8_t flags = 0;
        uint8_t animation = 0;
    };

    /// Damage that a projectile brings when it lands.
    struct Landing
    {
        uint64_t time = 0;
        uint32_t target = 0;
        uint32_t attacker = 0;
        float damage = 0;
        uint16_t type = 0;
        float angle = 0;
    };

    /// What one step changed, sent at its end stamped with the step's tick.
    struct Batch
    {
        std::vector<uint32_t> created;
        std::vector<uint32_t> deleted;
        std::vector<uint8_t> movedKinds;
        std::vector<std::pair<uint32_t, uint8_t>> animations;
        std::vector<std::tuple<uint32_t, uint16_t, uint16_t, float>> health;
        std::vector<std::pair<uint32_t, uint32_t>> focus;
        std::vector<std::pair<uint32_t, uint16_t>> auras;
        std::vector<std::tuple<uint32_t, float, float>> speeds;
        std::vector<uint32_t> stopped;
        std::vector<std::vector<uint8_t>> packets;
    };

    void RunStep(uint64_t a_time);
    void AdvanceState(uint64_t a_time);
    void BeginFight(uint64_t a_time);
    void EndMatch(uint64_t a_time, int a_winner);
    /// The summary and the seat's own rewards, which a seat is sent when the match ends or, if it was away then,
    /// when it comes back.
    void SendResults(const Seat& a_seat);
    void StepEntities(uint64_t a_time);
    void StepComputer(Seat& a_seat, uint64_t a_time);
    void StepWaves(uint64_t a_time);
    /// Sends the step's changes; the movements of every moving entity only at the end of a step.
    void Flush(uint64_t a_time, bool a_movements);

    std::optional<EReject> TrySpawn(size_t a_seat, uint8_t a_slot, std::vector<glm::vec2> a_positions,
                                    glm::vec2 a_destination, uint64_t a_time, std::vector<uint32_t>& a_ids);
    uint32_t Spawn(const CatalogueVariant& a_variant, uint8_t a_team, int a_seat, glm::vec2 a_position,
                   uint64_t a_time);
    uint32_t CastSpell(const CatalogueVariant& a_variant, uint8_t a_team, int a_seat, glm::vec2 a_position,
                       uint64_t a_time);
    void Hit(Entity& a_target, const Entity* a_attacker, float a_damage, uint16_t a_type, float a_angle,
             uint64_t a_time);
    void Attack(Entity& a_attacker, Entity& a_target, uint64_t a_time);
    Entity* NearestEnemy(const Entity& a_from, float a_within);
    Entity* Find(uint32_t a_id);
    uint32_t AddBuilding(const duel::Building& a_building, uint8_t a_team);

    int32_t IncomeOf(const Seat& a_seat, uint64_t a_time) const;
    void SetIncome(Seat& a_seat, int32_t a_thousandths, uint64_t a_time);
    uint8_t TickOf(uint64_t a_time) const;

    void SendAll(const std::vector<uint8_t>& a_packet, bool a_reliable = true);
    void SendTo(const Seat& a_seat, const std::vector<uint8_t>& a_packet, bool a_reliable = true);
    void SendTeam(uint8_t a_team, const std::vector<uint8_t>& a_packet);
    /// Everything a client needs to show the match as it stands.
    void SendWholeState(Seat& a_seat, uint64_t a_time);
    void SendFightStart(const Seat& a_seat, uint64_t a_time);
    void SendEntities(const Seat& a_seat, const std::vector<uint32_t>& a_ids, uint64_t a_time);
    void SendPlayers();
    std::vector<uint8_t> MatchStatePacket() const;
    std::vector<uint8_t> ScorePacket() const;
    uint8_t OwnershipFor(const Seat& a_viewer, const Entity& a_entity) const;
    int SeatOfConnection(uint32_t a_connection) const;

    std::string m_guid;
    GameOptions m_options;
    Sender m_sender;
    std::vector<Seat> m_seats;
    std::vector<std::string> m_visuals;
    std::map<uint32_t, Entity> m_entities;
    std::vector<Landing> m_landings;
    Batch m_batch;
    EState m_state = EState::Lobby;
    /// When the current state ends: the lobby's end once it counts down, the start, the end of the fight.
    uint64_t m_stateEnds = 0;
    bool m_lobbyCounting = false;
    uint64_t m_fightStart = 0;
    uint64_t m_nextStep = 0;
    uint64_t m_nextWave = 0;
    uint64_t m_lastBaseShake = 0;
    std::array<float, 2> m_scores{};
    /// The winning team once the match has ended; -1 for a draw.
    int m_winner = -1;
    std::array<uint32_t, 2> m_bases{};
    uint32_t m_nextId = 1;
    std::mt19937 m_random;
};

} // namespace backend
