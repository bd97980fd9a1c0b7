/*
 * Simulates one duel from lobby to results and keeps its clients in step with it. Tick runs fixed
 * steps; RunStep moves the state on, lets the computer, the waves and the entities act, then
 * flushes. Changes to entities are collected in m_batch and sent by Flush in an order that
 * introduces an id before other messages name it and deletes it last. A seat receives broadcasts
 * only once SendWholeState has marked it informed, since that sends it everything so far. Hit is
 * where damage, kills, scores and the end by a fallen base come together.
 */
#include "Match.h"

#include "DebugAnswers.h"

#include "protocol/records/ClientMessages.h"
#include "protocol/records/EntityMessages.h"
#include "protocol/records/HomeMessages.h"
#include "protocol/records/MatchFlowMessages.h"
#include "protocol/records/MatchSetupMessages.h"
#include "protocol/records/OpcodeTable.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

namespace backend
{

namespace
{

constexpr const char* SKIRMISH = "Skirmish";
constexpr const char* COMPUTER_GUID = "computer-";
constexpr const char* COMPUTER_NAME = "Computer";
constexpr const char* PROJECTILE = "Projectile_Bullet_01";
constexpr const char* DYNAMITE_PROJECTILE = "Projectile_Dynamite_01";
constexpr const char* EXPLOSION = "FX_Explosion_01";
constexpr const char* WAVE_CARD = "Card_Farmer";
constexpr const char* WAVE_VARIANT = "Base";

// Income, in thousandths: one cost point per 2000 ms, up to ten points.
constexpr int32_t ONE_POINT = 1000;
constexpr int32_t INCOME_MAX = 10000;
constexpr uint64_t MS_PER_THOUSANDTH = 2;

// `EOwnership`, `EEntityAnimationId`, `EDamageType`, `EAuraVisualFlags`, `EEntityMask` and `EHudWidgetType` of the
// client.
constexpr uint8_t ALLY = 0;
constexpr uint8_t ENEMY = 1;
constexpr uint8_t PLAYER = 2;
constexpr uint8_t ANIM_ATTACK = 0;
constexpr uint8_t ANIM_WALK = 1;
constexpr uint8_t ANIM_IDLE = 2;
constexpr uint16_t DAMAGE_HEAL = 2;
constexpr uint16_t DAMAGE_HIT = 4;
constexpr uint16_t DAMAGE_PISTOL = 8;
constexpr uint16_t DAMAGE_AOE = 16;
constexpr uint16_t DAMAGE_RIFLE = 128;
constexpr uint16_t AURA_HASTE = 1;
constexpr uint8_t MASK_ATTACK_OBJECTIVE = 1;
constexpr uint8_t MASK_DEFENSE_OBJECTIVE = 2;
constexpr uint8_t MASK_INTERACTIVE = 4;
constexpr uint8_t TIMER_SLOT = 0;
constexpr uint8_t SCORE_POINTS = 0;
// `EGameTypeFlags`: the classic score panel, and a camera the player may drag.
constexpr uint16_t GAME_TYPE_FLAGS = 1 | 8;
// `EPingEmojiType` goes up to Attack.
constexpr uint8_t LAST_PING_TYPE = 2;
constexpr uint16_t RESEND_VISIBILITY = 0xFFFF;

// Collider ids of the match data: none, a unit, a building.
constexpr uint16_t COLLIDER_NONE = 0;
constexpr uint16_t COLLIDER_UNIT = 1;
constexpr uint16_t COLLIDER_BUILDING = 2;
constexpr float UNIT_RADIUS = 0.4f;
constexpr float BUILDING_RADIUS = 1.5f;

// The range is counted from outline to outline, as StepEntities measures its gap, not between
// centres.
struct BuildingStats
{
    float health, damage, range;
};
constexpr BuildingStats BASE_STATS{3000, 50, 6};
constexpr BuildingStats TOWER_STATS{1500, 40, 7};
constexpr uint64_t ATTACK_INTERVAL_MS = 1000;
// A unit whose reaction range reaches this far shoots; the others fight hand to hand.
constexpr float RANGED_FROM = 4;
constexpr float MELEE_REACH = 0.6f;
constexpr float PROJECTILE_SPEED = 18;
constexpr uint16_t SHORTEST_FLIGHT_MS = 100;
// Spells: the catalogue gives their area; damage and healing grow with the cost.
constexpr float DYNAMITE_DAMAGE_PER_POINT = 90;
constexpr float HEAL_PER_POINT = 100;
constexpr float DEFAULT_SPELL_RADIUS = 2.5f;
constexpr uint64_t SPELL_LIFETIME_MS = 1000;
constexpr uint64_t HASTE_MS = 4000;
constexpr float HASTE_FACTOR = 1.5f;
constexpr float KILL_SCORE = 1;
constexpr float BUILDING_SCORE = 5;
// Camera cue when a base is hit: seconds, force, and not more often than this.
constexpr float SHAKE_SECONDS = 0.3f;
constexpr float SHAKE_FORCE = 0.4f;
constexpr uint64_t SHAKE_EVERY_MS = 1500;
constexpr uint8_t WAVE_SIZE = 2;
// The computer places its units this far in front of its base, within its deploy zone.
constexpr float COMPUTER_SPREAD_Y = 12;
// A placement within this of a building's centre sits on the building.
constexpr float BUILDING_CLEARANCE = 1.5f;
// A formation's figures lie within this of its destination.
constexpr float FORMATION_REACH = 4;
// Bounds both the positions taken from a request and the figures one card places.
constexpr size_t FORMATION_MAX = 255;
constexpr float PLACEMENT_TOLERANCE = 0.5f;

// The result lies between -180 and 180, with 0 along +x and 90 along +y. Two equal positions give
// a zero vector, for which atan2 returns 0.
float DegreesOf(glm::vec2 a_direction)
{
    return std::atan2(a_direction.y, a_direction.x) * 180.0f / std::numbers::pi_v<float>;
}

// Clamps before the cast, because converting a float outside the target's range is undefined. The
// fraction is cut: 2960.7 becomes 2960.
uint16_t Clamp16(float a_value)
{
    return static_cast<uint16_t>(std::clamp(a_value, 0.0f, 65535.0f));
}

/// The guid's text as the client reads the match data's 16 bytes: pairs of hexadecimal digits in order.
std::array<uint8_t, 16> GuidBytes(const std::string& a_guid)
{
    std::array<uint8_t, 16> bytes{};
    std::string digits;
    for (char c : a_guid)
        if (std::isxdigit(static_cast<unsigned char>(c)))
            digits += c;
    // Dashes and braces were skipped above, so a usual guid leaves exactly 32 digits, and a text
    // starting "3f2a" gives the bytes 0x3f and 0x2a first.
    if (digits.size() == 2 * bytes.size())
    {
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<uint8_t>(std::stoi(digits.substr(2 * i, 2), nullptr, 16));
        return bytes;
    }
    // Not a guid: a stable stand-in made from its characters.
    for (size_t i = 0; i < a_guid.size(); ++i)
        bytes[i % bytes.size()] = static_cast<uint8_t>(bytes[i % bytes.size()] * 31 + a_guid[i]);
    return bytes;
}

/// Every entity template a match names, in visual-id order.
std::vector<std::string> VisualNames()
{
    // A name's place in this list is its visual id. SendWholeState sends the list in the same
    // order, so it must not change during a match.
    std::vector<std::string> names = {"Building_Base_01", "Building_Tower_01", PROJECTILE, DYNAMITE_PROJECTILE,
                                      EXPLOSION};
    for (const CatalogueCard& card : Catalogue())
        for (const CatalogueVariant& variant : card.variants)
            if (std::find(names.begin(), names.end(), variant.entityTemplate) == names.end())
                names.push_back(variant.entityTemplate);
    return names;
}

// Throws for a name outside the list. Catalogue templates are all in it, because VisualNames walks
// every variant; a new fixed template has to be added to the names there.
uint16_t VisualOf(const std::vector<std::string>& a_names, const std::string& a_name)
{
    const auto found = std::find(a_names.begin(), a_names.end(), a_name);
    if (found == a_names.end())
        throw std::out_of_range("No visual " + a_name);
    return static_cast<uint16_t>(found - a_names.begin());
}

// The place in the returned list is the collider id, so the order has to follow COLLIDER_NONE,
// COLLIDER_UNIT and COLLIDER_BUILDING.
std::vector<morvale::stc_MatchData::ColliderData> Colliders()
{
    using Data = morvale::stc_MatchData::ColliderData;
    Data none;
    Data unit;
    unit.shapes.push_back({{0, 0}, {UNIT_RADIUS}});
    Data building;
    building.shapes.push_back({{0, 0}, {0, 2 * BUILDING_RADIUS, 2 * BUILDING_RADIUS}});
    return {none, unit, building};
}

} // namespace

// The random generator is seeded from m_guid, so m_guid has to be declared ahead of m_random in
// the class. The same guid then gives the computer the same series of random numbers as long as
// std::hash gives the same value.
Match::Match(std::string a_guid, uint8_t a_playersPerTeam, GameOptions a_options, Sender a_sender, uint64_t a_now)
    : m_guid(std::move(a_guid)), m_options(a_options), m_sender(std::move(a_sender)), m_visuals(VisualNames()),
      m_random(static_cast<uint32_t>(std::hash<std::string>{}(m_guid)))
{
    // A tick of 0 would divide by zero below and in TickOf, and Tick would loop without advancing.
    if (m_options.tickMs == 0)
        m_options.tickMs = 1;
    const uint8_t perTeam = std::max<uint8_t>(a_playersPerTeam, 1);
    // Seats are laid out team by team: with two per team, 0 and 1 belong to team 0, and 2 and 3 to
    // team 1. The list does not grow after this, so the seat index stored in an entity stays
    // valid.
    for (uint8_t team = 0; team < 2; ++team)
        for (uint8_t i = 0; i < perTeam; ++i)
        {
            Seat seat;
            seat.team = team;
            // The size before the push is this seat's own index, which makes the computer guids
            // distinct within the match: "computer-0", "computer-1".
            seat.player.guid = COMPUTER_GUID + std::to_string(m_seats.size());
            seat.player.nickname = COMPUTER_NAME;
            seat.player.hand = DefaultHand();
            m_seats.push_back(std::move(seat));
        }
    for (uint8_t team = 0; team < 2; ++team)
        for (const duel::Building& building : duel::BuildingsOf(team))
        {
            const uint32_t id = AddBuilding(building, team);
            if (building.base)
                m_bases[team] = id;
        }
    // Nothing is queued at the start; clients get the buildings from SendWholeState, as part of
    // the entities that exist.
    m_batch = {};
    // The first multiple of the tick strictly after now: with 50 ms, both 1000 and 1049 give 1050.
    // Keeping steps on multiples makes the tick number of a step exact.
    m_nextStep = (a_now / m_options.tickMs + 1) * m_options.tickMs;
}

uint32_t Match::AddBuilding(const duel::Building& a_building, uint8_t a_team)
{
    const BuildingStats& stats = a_building.base ? BASE_STATS : TOWER_STATS;
    Entity entity;
    entity.id = m_nextId++;
    entity.kind = a_building.base ? EKind::Base : EKind::Tower;
    entity.team = a_team;
    entity.visualId = VisualOf(m_visuals, a_building.templateName);
    entity.colliderId = COLLIDER_BUILDING;
    entity.position = a_building.position;
    entity.health = entity.healthMax = stats.health;
    entity.damage = stats.damage;
    entity.range = stats.range;
    entity.ranged = true;
    entity.flags = MASK_INTERACTIVE | (a_building.base ? MASK_DEFENSE_OBJECTIVE : MASK_ATTACK_OBJECTIVE);
    entity.animation = ANIM_IDLE;
    m_entities[entity.id] = entity;
    return entity.id;
}

// Calling it again for a seated player changes nothing and returns true, even when another team is
// given. It returns false when the team has no free seat left.
bool Match::TakeSeat(const Player& a_player, uint8_t a_team)
{
    for (const Seat& seat : m_seats)
        if (seat.taken && seat.player.guid == a_player.guid)
            return true;
    for (Seat& seat : m_seats)
        if (seat.team == a_team && !seat.taken)
        {
            // A client who takes the computer's place keeps what the computer had built and earned.
            morvale::stc_UpdateConnectedPlayers replaced;
            // Takes the computer's guid off the clients' lists before SendPlayers announces the
            // player who replaces it.
            replaced.disconnectedPlayers.push_back({seat.player.guid});
            SendAll(morvale::WritePacket(replaced));
            seat.player = a_player;
            seat.taken = true;
            SendPlayers();
            return true;
        }
    return false;
}

// Overwrites whatever connection the seat had. If a client returns on connection 8 before
// connection 7 is reported dead, the later Disconnect(7) matches no seat and leaves the new
// connection alone.
void Match::Connect(const std::string& a_guid, uint32_t a_connection, uint64_t a_now)
{
    for (Seat& seat : m_seats)
    {
        if (!seat.taken || seat.player.guid != a_guid)
            continue;
        seat.connection = a_connection;
        seat.informed = false;
        // A client coming back does not say again that its clock is synchronised, and the word it sent may have been
        // lost with the connection that died; one that had not synchronised yet says so later and is sent it again.
        if (seat.everInformed || seat.everConnected)
            SendWholeState(seat, a_now);
        // Set after the test above, so a first connection waits for the client's
        // cts_TimeSyncFinished, while a second one is sent the state at once.
        seat.everConnected = true;
        return;
    }
}

// The seat stays taken, so the computer does not play for an absent player. Clearing informed
// stops the broadcasts to it and, in the lobby, holds the start back until the player returns.
void Match::Disconnect(uint32_t a_connection)
{
    for (Seat& seat : m_seats)
        if (seat.connection == a_connection)
        {
            seat.connection = 0;
            seat.informed = false;
            // The lobby lists who is there; once the fight has begun a player who drops keeps a place on the board.
            if (m_state == EState::Lobby)
            {
                morvale::stc_UpdateConnectedPlayers left;
                left.disconnectedPlayers.push_back({seat.player.guid});
                SendAll(morvale::WritePacket(left));
            }
        }
}

bool Match::HasConnection(uint32_t a_connection) const
{
    return SeatOfConnection(a_connection) >= 0;
}

std::vector<uint32_t> Match::StandingUnits(uint8_t a_team) const
{
    std::vector<uint32_t> ids;
    for (const auto& [id, entity] : m_entities)
        if (entity.kind == EKind::Unit && entity.team == a_team && entity.health > 0)
            ids.push_back(id);
    return ids;
}

// Connection 0 means that nobody is connected; the test for it keeps an empty seat from being
// taken for the sender.
int Match::SeatOfConnection(uint32_t a_connection) const
{
    for (size_t i = 0; i < m_seats.size(); ++i)
        if (m_seats[i].connection == a_connection && a_connection != 0)
            return static_cast<int>(i);
    return -1;
}

// Packets from a connection without a seat are dropped. The cases that need fields read the packet
// before changing anything, so one that cannot be read leaves the match as it was when the
// exception reaches GameService::OnMessage.
void Match::Receive(uint32_t a_connection, const std::vector<uint8_t>& a_packet, uint64_t a_now)
{
    const int index = SeatOfConnection(a_connection);
    if (index < 0 || a_packet.empty())
        return;
    Seat& seat = m_seats[static_cast<size_t>(index)];
    switch (a_packet[0])
    {
    case morvale::cts_TimeSyncFinished::OPCODE:
        SendWholeState(seat, a_now);
        break;
    case morvale::cts_SpawnCard::OPCODE:
    {
        const auto request = morvale::ReadPacket<morvale::cts_SpawnCard>(a_packet);
        std::vector<uint32_t> ids;
        // On success ids lists the new entities in the order they were made; on refusal nothing
        // was spent or placed.
        const auto refused = TrySpawn(static_cast<size_t>(index), request.cardSlotId, request.positions,
                                      request.spawnDestination, a_now, ids);
        if (refused)
        {
            morvale::stc_CardSpawnReject answer;
            answer.requestId = request.requestId;
            answer.errorId = static_cast<uint8_t>(*refused);
            SendTo(seat, morvale::WritePacket(answer));
        }
        else
        {
            // The answer goes out ahead of the flush, so the client knows which ids are its own
            // request's before it is told to create them.
            morvale::stc_CardSpawnSuccess answer;
            answer.requestId = request.requestId;
            answer.entitiesId = ids;
            SendTo(seat, morvale::WritePacket(answer));
            // The new entities go out at once, before the next step's messages name them.
            Flush(a_now, false);
        }
        break;
    }
    case morvale::cts_PingMapRequest::OPCODE:
    {
        const auto request = morvale::ReadPacket<morvale::cts_PingMapRequest>(a_packet);
        if (request.type > LAST_PING_TYPE)
            break;
        morvale::stc_PingMap ping;
        ping.posittion = request.position;
        ping.type = request.type;
        SendTeam(seat.team, morvale::WritePacket(ping));
        break;
    }
    case morvale::cts_ClickEntity::OPCODE:
    {
        // An attack order: the player's units go for that enemy first.
        const auto request = morvale::ReadPacket<morvale::cts_ClickEntity>(a_packet);
        const Entity* target = Find(request.entityId);
        // A click on a teammate's entity, or on an id that is gone, cancels the order, and the
        // units return to the nearest enemy.
        seat.focusOrder = target != nullptr && target->team != seat.team ? target->id : 0;
        break;
    }
    case morvale::cts_UpdateVisibility::OPCODE:
    {
        // The client released every entity while it was in the background, and wants them again.
        const auto request = morvale::ReadPacket<morvale::cts_UpdateVisibility>(a_packet);
        if (request.centerTile == RESEND_VISIBILITY && seat.informed)
        {
            std::vector<uint32_t> ids;
            for (const auto& [id, entity] : m_entities)
                ids.push_back(id);
            SendEntities(seat, ids, a_now);
        }
        break;
    }
    case morvale::cts_SelectVariant::OPCODE:
    {
        const auto request = morvale::ReadPacket<morvale::cts_SelectVariant>(a_packet);
        // Hands are open to change only in the lobby; the index comes from the client and is
        // checked before it is used on the hand.
        if (m_state != EState::Lobby || request.cardIndex >= seat.player.hand.size())
            break;
        HandSlot& slot = seat.player.hand[request.cardIndex];
        if (FindVariant(slot.card, request.variantName) == nullptr)
            break;
        slot.variant = request.variantName;
        morvale::stc_UpdatePlayerHand hand;
        hand.playerGuid = seat.player.guid;
        for (const HandSlot& card : seat.player.hand)
            hand.cards.push_back({card.card, card.variant});
        // The whole hand goes to every informed seat, the sender's included, unlike the answer to
        // cts_SelectHand below.
        SendAll(morvale::WritePacket(hand));
        break;
    }
    case morvale::cts_SelectHand::OPCODE:
    {
        // The lobby's next hand: the server deals the stored hand the player chose, and the others are told. The
        // player's own client switched already, and an echo would write the new cards over the hand it left.
        const auto request = morvale::ReadPacket<morvale::cts_SelectHand>(a_packet);
        if (m_state != EState::Lobby || !chooseHand)
            break;
        std::optional<std::vector<HandSlot>> chosen =
            chooseHand(seat.player.guid, request.mode, request.activeHandIndex);
        // No value means the choice was not accepted; the seat keeps its present hand and nobody
        // is told anything.
        if (!chosen)
            break;
        seat.player.hand = std::move(*chosen);
        morvale::stc_UpdatePlayerHand hand;
        hand.playerGuid = seat.player.guid;
        for (const HandSlot& card : seat.player.hand)
            hand.cards.push_back({card.card, card.variant});
        const std::vector<uint8_t> packet = morvale::WritePacket(hand);
        for (const Seat& other : m_seats)
            if (&other != &seat && other.informed)
                SendTo(other, packet);
        break;
    }
    default:
        // The last resort for opcodes not handled above. Its result is ignored, so a packet that
        // is no debug request either is dropped silently.
        MatchDebug(*this).Receive(index, a_packet, a_now);
        break;
    }
}

// Catches up in whole steps, and each runs with its own time rather than a_now, so the fight does
// not depend on how often Tick is called. With 50 ms ticks and the next step at 1000, a call at
// 1120 runs 1000, 1050 and 1100 and leaves 1150 for later. A finished match takes no more steps.
void Match::Tick(uint64_t a_now)
{
    while (m_nextStep <= a_now && m_state != EState::Finished)
    {
        RunStep(m_nextStep);
        m_nextStep += m_options.tickMs;
    }
}

uint8_t Match::TickOf(uint64_t a_time) const
{
    // The client widens the byte back to the real tick nearest its own, which its clock reads as time / tick.
    return static_cast<uint8_t>((a_time / m_options.tickMs) & 0xFF);
}

// ---- States ----

void Match::RunStep(uint64_t a_time)
{
    // Comes first, so the step that begins the fight already plays it, and a step that finds the
    // time run out moves nobody.
    AdvanceState(a_time);
    if (m_state == EState::InProgress)
    {
        for (Seat& seat : m_seats)
            if (!seat.taken && m_options.computerPlayer)
                StepComputer(seat, a_time);
        StepWaves(a_time);
        StepEntities(a_time);
        MatchDebug(*this).Stream(a_time);
    }
    // Runs in the other states too, and after all the acting, so that a step's changes leave
    // together under one tick number.
    Flush(a_time, true);
}

// Only moves the deadline. The next step at or after it ends the fight in AdvanceState, under the
// same win rule as a fight that ran its full time.
void Match::TimeUp(uint64_t a_now)
{
    if (m_state == EState::InProgress)
        m_stateEnds = a_now;
}

void Match::AdvanceState(uint64_t a_time)
{
    if (m_state == EState::Lobby)
    {
        // A taken seat counts as present only once it is informed, that is, once it has the whole
        // state; a connection alone is not enough.
        bool anyHuman = false;
        bool allHumansHere = true;
        bool allSeatsHuman = true;
        for (const Seat& seat : m_seats)
        {
            anyHuman = anyHuman || seat.taken;
            allSeatsHuman = allSeatsHuman && seat.taken;
            if (seat.taken && !seat.informed)
                allHumansHere = false;
        }
        if (!anyHuman || !allHumansHere)
            return;
        // The countdown is set once and not restarted. If a player drops during it, the return
        // above holds the lobby, and when the player is back the old deadline applies, which may
        // already have passed.
        if (!m_lobbyCounting)
        {
            m_lobbyCounting = true;
            m_stateEnds = a_time + (allSeatsHuman ? 0 : m_options.lobbyMs);
        }
        if (a_time < m_stateEnds)
            return;
        m_state = EState::Starting;
        m_stateEnds = a_time + m_options.startingMs;
        SendAll(MatchStatePacket());
        return;
    }
    if (m_state == EState::Starting && a_time >= m_stateEnds)
    {
        BeginFight(a_time);
        return;
    }
    if (m_state == EState::InProgress && a_time >= m_stateEnds)
    {
        // Time is up: the larger base health wins, then the larger score; equal in both is a draw.
        const Entity* left = Find(m_bases[0]);
        const Entity* right = Find(m_bases[1]);
        // A missing base counts as 0 health.
        const float leftHealth = left ? left->health : 0;
        const float rightHealth = right ? right->health : 0;
        // -1 stands for no winner so far. With both bases at 2400 and scores of 7 and 5, the
        // health test gives -1 and the score then picks team 0.
        int winner = leftHealth > rightHealth ? 0 : rightHealth > leftHealth ? 1 : -1;
        if (winner < 0 && m_scores[0] != m_scores[1])
            winner = m_scores[0] > m_scores[1] ? 0 : 1;
        EndMatch(a_time, winner);
    }
}

// The deadline and the first wave's time are set before anything is sent, because the state packet
// carries the one and SendFightStart carries both.
void Match::BeginFight(uint64_t a_time)
{
    m_state = EState::InProgress;
    m_fightStart = a_time;
    m_stateEnds = a_time + m_options.matchMs;
    m_nextWave = a_time + m_options.waveMs;
    for (Seat& seat : m_seats)
    {
        // Clients that are still away need nothing here: SendWholeState sends them the fight's
        // start when they come back.
        SetIncome(seat, m_options.startIncome * ONE_POINT, a_time);
        seat.cardReadyAt.clear();
        seat.nextComputerMove = a_time + m_options.computerThinkMs;
    }
    SendAll(MatchStatePacket());
    for (const Seat& seat : m_seats)
        if (seat.informed)
            SendFightStart(seat, a_time);
    if (onStarted)
        onStarted();
}

// Reached from AdvanceState when the time is up and from Hit when a base falls. a_winner is a
// team, or -1 for a draw.
void Match::EndMatch(uint64_t a_time, int a_winner)
{
    // Set before anything else, so the packet below reports the finished state and the loop in
    // StepEntities stops at its next entity.
    m_state = EState::Finished;
    // From here on m_stateEnds holds the moment the match ended, which SendResults uses for the
    // duration.
    m_stateEnds = a_time;
    m_winner = a_winner;
    // The last hits, deletions and scores leave before the state packet, so the clients see the
    // decisive blow before the end.
    Flush(a_time, false);
    SendAll(MatchStatePacket());
    for (const Seat& seat : m_seats)
        if (seat.informed)
            SendResults(seat);
    // Called last, when the results are out.
    if (onFinished)
        onFinished();
}

// Works only from stored values, so a client that comes back after the end can be sent the same
// results again.
void Match::SendResults(const Seat& a_seat)
{
    morvale::stc_MatchSummary summary;
    summary.matchDuration = m_stateEnds - m_fightStart;
    for (const Seat& seat : m_seats)
        summary.playerStatsArray.push_back(
            {seat.player.guid, seat.player.nickname, seat.spawned, seat.killedUnits, seat.killedBuildings, seat.team});
    // Best first; a draw ranks the teams in their order.
    summary.teamRanks = m_winner == 1 ? std::vector<uint8_t>{1, 0} : std::vector<uint8_t>{0, 1};
    SendTo(a_seat, morvale::WritePacket(summary));

    constexpr uint16_t WIN_XP = 100;
    constexpr uint16_t LOSS_XP = 40;
    constexpr int16_t WIN_REWARD = 20;
    constexpr int16_t LOSS_REWARD = 5;
    // In a draw m_winner is -1 and equals no team, so both sides get the smaller amounts, though
    // info.rank below is 1 for both.
    const bool won = m_winner == a_seat.team;
    morvale::stc_EndingMatchInfo info;
    info.xp = won ? WIN_XP : LOSS_XP;
    info.tchotcho = won ? WIN_REWARD : LOSS_REWARD;
    info.rank = m_winner < 0 ? 1 : won ? 1 : 2;
    info.teamScore = static_cast<int16_t>(m_scores[a_seat.team]);
    // Milliseconds become whole seconds, capped to the field: a full fight of 240000 ms is sent as
    // 240.
    info.matchDuration = static_cast<uint16_t>(std::min<uint64_t>(summary.matchDuration / 1000, UINT16_MAX));
    SendTo(a_seat, morvale::WritePacket(info));
}

// ---- Income ----

int32_t Match::IncomeOf(const Seat& a_seat, uint64_t a_time) const
{
    // The balance is not stepped but worked out from the last stored amount and its time. An
    // a_time before that counts as no time passed, since the unsigned subtraction would wrap.
    const uint64_t elapsed = a_time > a_seat.incomeTime ? a_time - a_seat.incomeTime : 0;
    // Capped before it is narrowed to 32 bits. From 5000 stored, 3000 ms later the refill is 1500,
    // so the player holds 6500, or six whole points and a half.
    const uint64_t refill = std::min<uint64_t>(elapsed / MS_PER_THOUSANDTH, INCOME_MAX);
    return std::clamp<int32_t>(a_seat.incomeAt + static_cast<int32_t>(refill), 0, INCOME_MAX);
}

// The amount must be the balance at exactly a_time, because IncomeOf adds the refill from that
// moment on.
void Match::SetIncome(Seat& a_seat, int32_t a_thousandths, uint64_t a_time)
{
    a_seat.incomeAt = a_thousandths;
    a_seat.incomeTime = a_time;
}

// ---- Spawning ----

std::optional<Match::EReject> Match::TrySpawn(size_t a_seat, uint8_t a_slot, std::vector<glm::vec2> a_positions,
                                              glm::vec2 a_destination, uint64_t a_time, std::vector<uint32_t>& a_ids)
{
    // All the tests come before the first change, so a refused request costs nothing and starts no
    // cooldown. Clients and the computer player both come through here and are held to the same
    // rules.
    Seat& seat = m_seats[a_seat];
    if (m_state != EState::InProgress)
        return EReject::MatchNotStarted;
    if (a_slot >= seat.player.hand.size())
        return EReject::InvalidCardID;
    const HandSlot& slot = seat.player.hand[a_slot];
    const CatalogueVariant* variant = FindVariant(slot.card, slot.variant);
    if (variant == nullptr)
        return EReject::InvalidCardID;
    // The cooldown belongs to the slot in the hand, not to the card, and is over at the very
    // millisecond stored.
    if (const auto ready = seat.cardReadyAt.find(a_slot); ready != seat.cardReadyAt.end() && a_time < ready->second)
        return EReject::CardNotAvailableYet;
    const int32_t cost = variant->incomeCost * ONE_POINT;
    const int32_t income = IncomeOf(seat, a_time);
    if (income < cost)
        return EReject::NotEnoughIncome;

    // Limits how many positions of one request are tested below; those beyond are dropped.
    if (a_positions.size() > FORMATION_MAX)
        a_positions.resize(FORMATION_MAX);
    if (variant->spell)
    {
        if (!duel::SpellZone().Contains(a_destination, PLACEMENT_TOLERANCE))
            return EReject::OutsideSpawnZone;
    }
    else
    {
        // A request without positions places its figures at the destination. This also keeps the
        // list from being empty, which back() relies on further down.
        if (a_positions.empty())
            a_positions.push_back(a_destination);
        // For team 0 this zone runs from x = -39 to -9 and from y = -24 to 24; with the tolerance,
        // x = -8.6 is still accepted.
        const duel::Rect zone = duel::DeployZoneOf(seat.team);
        for (const glm::vec2& position : a_positions)
        {
            if (!std::isfinite(position.x) || !std::isfinite(position.y) ||
                !zone.Contains(position, PLACEMENT_TOLERANCE) ||
                glm::length(position - a_destination) > FORMATION_REACH + variant->ghostRadius)
                return EReject::OutsideSpawnZone;
            for (const auto& [id, entity] : m_entities)
                if ((entity.kind == EKind::Base || entity.kind == EKind::Tower) &&
                    glm::length(entity.position - position) < BUILDING_CLEARANCE)
                    return EReject::InsideObstacle;
        }
    }

    // Writes back the exact balance less the cost, part points included: 6500 less a cost of 3
    // points leaves 3500.
    SetIncome(seat, income - cost, a_time);
    seat.cardReadyAt[a_slot] = a_time + variant->cooldownMs;
    if (variant->spell)
    {
        // The spell takes effect inside this call and may even bring down a base, so the price is
        // settled before it. Spells are not counted in seat.spawned.
        a_ids.push_back(CastSpell(*variant, seat.team, static_cast<int>(a_seat), a_destination, a_time));
        return std::nullopt;
    }
    // The catalogue decides how many figures appear, not the request. With a ghostCount of 3 and
    // two positions, the third figure stands on the second position; surplus positions are unused,
    // though they were tested.
    const size_t figures = std::clamp<size_t>(static_cast<size_t>(std::max(variant->ghostCount, 1)), 1, FORMATION_MAX);
    for (size_t i = 0; i < figures; ++i)
    {
        const glm::vec2 position = i < a_positions.size() ? a_positions[i] : a_positions.back();
        a_ids.push_back(Spawn(*variant, seat.team, static_cast<int>(a_seat), position, a_time));
    }
    seat.spawned += static_cast<uint32_t>(figures);
    return std::nullopt;
}

// Places a unit without any test or cost; TrySpawn has done both for cards, and the waves are
// free. A seat of -1 marks a unit that belongs to no player.
uint32_t Match::Spawn(const CatalogueVariant& a_variant, uint8_t a_team, int a_seat, glm::vec2 a_position,
                      uint64_t a_time)
{
    Entity unit;
    unit.id = m_nextId++;
    unit.kind = EKind::Unit;
    unit.team = a_team;
    unit.seat = a_seat;
    unit.visualId = VisualOf(m_visuals, a_variant.entityTemplate);
    unit.colliderId = COLLIDER_UNIT;
    unit.position = a_position;
    // Units first face the enemy's side: team 0 stands on the left and looks along +x.
    unit.rotation = a_team == 0 ? 0 : 180;
    // At least 1, because an entity without health is passed over as dead by StepEntities and
    // NearestEnemy.
    unit.health = unit.healthMax = static_cast<float>(std::max(a_variant.healthPoints, 1));
    unit.damage = static_cast<float>(a_variant.damage);
    unit.speed = a_variant.movementSpeed;
    // From a reaction range of 4 the unit shoots, and that range is its reach. Below 4 the
    // catalogue's value is replaced by the melee reach.
    unit.ranged = a_variant.reactionRange >= RANGED_FROM;
    unit.range = unit.ranged ? a_variant.reactionRange : MELEE_REACH;
    unit.spawnTime = a_time;
    // Until then StepEntities skips the unit, but enemies can already target and hurt it.
    unit.activeAt = a_time + m_options.spawnDelayMs;
    unit.animation = ANIM_IDLE;
    m_entities[unit.id] = unit;
    m_batch.created.push_back(unit.id);
    return unit.id;
}

// The effect is dealt once, right here; the entity that stays on the field for SPELL_LIFETIME_MS
// only lets the clients show it. It heals its own team or damages the other, buildings included.
uint32_t Match::CastSpell(const CatalogueVariant& a_variant, uint8_t a_team, int a_seat, glm::vec2 a_position,
                          uint64_t a_time)
{
    Entity spell;
    spell.id = m_nextId++;
    spell.kind = EKind::Spell;
    spell.team = a_team;
    spell.seat = a_seat;
    spell.visualId = VisualOf(m_visuals, a_variant.entityTemplate);
    spell.colliderId = COLLIDER_NONE;
    spell.position = a_position;
    spell.health = spell.healthMax = 1;
    spell.spawnTime = a_time;
    spell.releaseAt = a_time + SPELL_LIFETIME_MS;
    m_entities[spell.id] = spell;
    m_batch.created.push_back(spell.id);
    const uint32_t spellId = spell.id;

    const float radius = a_variant.spellRadius > 0 ? a_variant.spellRadius : DEFAULT_SPELL_RADIUS;
    // The template's name decides the kind: a variant whose name does not contain "Heal" deals
    // damage.
    const bool heals = a_variant.entityTemplate.find("Heal") != std::string::npos;
    const float points = static_cast<float>(std::max<uint8_t>(a_variant.incomeCost, 1));
    // The catalogue's amount counts if there is one, otherwise the cost does: 4 points give 4 *
    // 100 = 400 healing or 4 * 90 = 360 damage.
    const float amount = a_variant.damage > 0 ? static_cast<float>(a_variant.damage)
                                              : points * (heals ? HEAL_PER_POINT : DYNAMITE_DAMAGE_PER_POINT);
    // Collected first, because Hit below erases the fallen from m_entities, which must not happen
    // while looping over it.
    std::vector<uint32_t> touched;
    for (auto& [id, entity] : m_entities)
        if (entity.kind != EKind::Spell && glm::length(entity.position - a_position) <= radius &&
            (heals ? entity.team == a_team : entity.team != a_team))
            touched.push_back(id);
    for (uint32_t id : touched)
    {
        Entity* entity = Find(id);
        if (entity == nullptr)
            continue;
        if (heals)
        {
            entity->health = std::min(entity->healthMax, entity->health + amount);
            m_batch.health.emplace_back(id, Clamp16(entity->health), DAMAGE_HEAL, 0.0f);
            if (entity->kind == EKind::Unit)
            {
                // A healed unit also runs faster for a while.
                if (entity->hasteUntil <= a_time)
                {
                    // Announced only when no haste is running; a second heal just moves the end
                    // further out.
                    m_batch.auras.emplace_back(id, AURA_HASTE);
                    m_batch.speeds.emplace_back(id, 1.0f, HASTE_FACTOR);
                }
                entity->hasteUntil = a_time + HASTE_MS;
            }
        }
        else
        {
            // No attacker is named, so a kill by a spell raises the team's score but no player's
            // own kill count.
            Hit(*entity, nullptr, amount, DAMAGE_HIT | DAMAGE_AOE, DegreesOf(entity->position - a_position), a_time);
        }
    }
    return spellId;
}

// ---- The fight ----

Match::Entity* Match::Find(uint32_t a_id)
{
    // The pointer must not be used after a Hit on that entity, which may erase it.
    const auto found = m_entities.find(a_id);
    return found == m_entities.end() ? nullptr : &found->second;
}

// Measures between centres, and the limit itself is excluded. Of two at the same distance, the one
// met first is kept. Units still in their spawn delay count as enemies too.
Match::Entity* Match::NearestEnemy(const Entity& a_from, float a_within)
{
    Entity* nearest = nullptr;
    float best = a_within;
    for (auto& [id, entity] : m_entities)
    {
        if (entity.team == a_from.team || entity.kind == EKind::Spell || entity.health <= 0)
            continue;
        const float distance = glm::length(entity.position - a_from.position);
        if (distance < best)
        {
            best = distance;
            nearest = &entity;
        }
    }
    return nearest;
}

// One step of the fight: spells and hastes that have run out end first, then each entity aims and
// attacks or walks, and last the projectiles due by now strike.
void Match::StepEntities(uint64_t a_time)
{
    const float seconds = static_cast<float>(m_options.tickMs) / 1000.0f;
    // Noted here and erased after the loop, since erasing would invalidate the iteration.
    std::vector<uint32_t> expired;
    for (auto& [id, entity] : m_entities)
    {
        if (entity.kind == EKind::Spell)
        {
            if (a_time >= entity.releaseAt)
                expired.push_back(id);
            continue;
        }
        // Zero marks no haste, so the end is announced once. The client is given normal speeds
        // again, and the walking below tests the same time.
        if (entity.hasteUntil != 0 && a_time >= entity.hasteUntil)
        {
            entity.hasteUntil = 0;
            m_batch.auras.emplace_back(id, 0);
            m_batch.speeds.emplace_back(id, 1.0f, 1.0f);
        }
    }
    for (uint32_t id : expired)
    {
        m_entities.erase(id);
        m_batch.deleted.push_back(id);
    }

    // Ids are taken first: a fight may remove entities from the map.
    std::vector<uint32_t> ids;
    for (const auto& [id, entity] : m_entities)
        ids.push_back(id);
    for (uint32_t id : ids)
    {
        // A fallen base has ended the match.
        if (m_state != EState::InProgress)
            return;
        // Looked up afresh, as an entity earlier in the list may have killed this one in the same
        // step.
        Entity* self = Find(id);
        if (self == nullptr || self->kind == EKind::Spell || self->health <= 0 || a_time < self->activeAt)
            continue;
        const bool building = self->kind != EKind::Unit;
        Entity* target = nullptr;
        // A player's order overrides the nearest enemy at any distance. Units of a wave have seat
        // -1 and follow no order.
        if (self->seat >= 0)
            if (const uint32_t order = m_seats[static_cast<size_t>(self->seat)].focusOrder)
                target = Find(order);
        // A building searches only as far as it can hit, since it cannot walk: a tower finds units
        // with centres less than 7.4 away, whose gap of at most 6.6 is within its range of 7.
        // Units search the whole map.
        if (target == nullptr)
            target = NearestEnemy(*self, building ? self->range + UNIT_RADIUS : INFINITY);
        if (target == nullptr)
        {
            if (self->moving)
            {
                self->moving = false;
                m_batch.stopped.push_back(id);
            }
            continue;
        }
        // Only a change of target is announced, not the same one again at each step.
        if (self->focus != target->id)
        {
            self->focus = target->id;
            m_batch.focus.emplace_back(id, target->id);
        }
        const float targetRadius = target->kind == EKind::Unit ? UNIT_RADIUS : BUILDING_RADIUS;
        const glm::vec2 toTarget = target->position - self->position;
        // The distance between the outlines. A unit 2.4 from a tower's centre has a gap of 2.4 -
        // 1.5 - 0.4 = 0.5, within the melee reach of 0.6.
        const float gap = glm::length(toTarget) - targetRadius - UNIT_RADIUS;
        if (gap <= self->range)
        {
            if (self->moving)
            {
                self->moving = false;
                m_batch.stopped.push_back(id);
            }
            // Between two attacks it just stands in reach. Attack may kill the target and erase
            // it, so nothing after this touches it.
            if (a_time >= self->nextAttack)
                Attack(*self, *target, a_time);
            continue;
        }
        if (building)
            continue;
        const float speed = self->speed * (self->hasteUntil > a_time ? HASTE_FACTOR : 1.0f);
        // Ends the walk exactly in reach instead of overshooting. At speed 2 and 50 ms a step is
        // 0.1, or 0.15 with haste, but with only 0.04 left to go it is 0.04.
        const float step = std::min(speed * seconds, gap - self->range);
        // The length is not zero here: the gap is larger than the range, so the centres lie
        // further apart than both radii.
        const glm::vec2 direction = toTarget / glm::length(toTarget);
        self->position += direction * std::max(step, 0.0f);
        self->rotation = DegreesOf(direction);
        if (!self->moving)
        {
            self->moving = true;
            m_batch.animations.emplace_back(id, ANIM_WALK);
        }
    }

    // Projectiles that land now.
    std::vector<Landing> landing;
    std::erase_if(m_landings,
                  [&](const Landing& a_landing)
                  {
                      if (a_landing.time > a_time)
                          return false;
                      landing.push_back(a_landing);
                      return true;
                  });
    // If the target is gone by now, the shot is lost. If only the attacker is gone, the damage
    // still counts, but no player is credited with the kill.
    for (const Landing& hit : landing)
        if (Entity* target = Find(hit.target))
            Hit(*target, Find(hit.attacker), hit.damage, hit.type, hit.angle, a_time);
}

// A melee blow lands at once, while a shot is announced now and its damage waits in m_landings.
// After the melee branch a_target may refer to an erased entity.
void Match::Attack(Entity& a_attacker, Entity& a_target, uint64_t a_time)
{
    a_attacker.nextAttack = a_time + ATTACK_INTERVAL_MS;
    a_attacker.rotation = DegreesOf(a_target.position - a_attacker.position);
    m_batch.animations.emplace_back(a_attacker.id, ANIM_ATTACK);
    // The angle the hit comes from, seen from the target.
    const float angle = DegreesOf(a_attacker.position - a_target.position);
    if (!a_attacker.ranged)
    {
        Hit(a_target, &a_attacker, a_attacker.damage, DAMAGE_HIT, angle, a_time);
        return;
    }
    const float distance = glm::length(a_target.position - a_attacker.position);
    // A distance of 6.3 at speed 18 takes 350 ms; one of 0.9 would take 50 and is raised to 100,
    // so a shot does not land in the step that fires it unless a tick is that long.
    const uint16_t flight = std::max(SHORTEST_FLIGHT_MS, Clamp16(distance / PROJECTILE_SPEED * 1000));
    morvale::stc_LaunchProjectileOnTarget launch;
    launch.tickIndex = TickOf(a_time);
    launch.visualId = VisualOf(m_visuals, PROJECTILE);
    launch.duration = flight;
    launch.startPosition = a_attacker.position;
    launch.targetEntity = a_target.id;
    launch.fallbackPosition = a_target.position;
    m_batch.packets.push_back(morvale::WritePacket(launch));
    // Units reaching from 4 up to just under 5 count as pistols; the rest of the shooters,
    // buildings among them, count as rifles.
    const uint16_t kind =
        a_attacker.kind == EKind::Unit && a_attacker.range < RANGED_FROM + 1 ? DAMAGE_PISTOL : DAMAGE_RIFLE;
    // The damage is fixed when the shot is fired and stays the same whatever happens to the
    // attacker during the flight.
    m_landings.push_back(
        {a_time + flight, a_target.id, a_attacker.id, a_attacker.damage, uint16_t(DAMAGE_HIT | kind), angle});
}

// The one way to lose health. When it kills, it erases the target, so callers must drop their
// references to it, and when that was a base, it ends the match.
void Match::Hit(Entity& a_target, const Entity* a_attacker, float a_damage, uint16_t a_type, float a_angle,
                uint64_t a_time)
{
    // Something already down is not killed or scored twice.
    if (a_target.health <= 0)
        return;
    a_target.health = std::max(0.0f, a_target.health - a_damage);
    m_batch.health.emplace_back(a_target.id, Clamp16(a_target.health), a_type, a_angle);
    // One timer serves both bases, so a hit on either keeps the camera still for the next 1500 ms.
    if (a_target.kind == EKind::Base && a_time >= m_lastBaseShake + SHAKE_EVERY_MS)
    {
        m_lastBaseShake = a_time;
        morvale::stc_ShakeCamera shake;
        shake.values = {SHAKE_SECONDS, SHAKE_FORCE, a_target.position.x, a_target.position.y};
        m_batch.packets.push_back(morvale::WritePacket(shake));
    }
    if (a_target.health > 0)
        return;

    // The point goes to the team opposite the fallen one, whoever dealt the blow, so kills by
    // waves and spells count as well.
    const uint8_t scorer = a_target.team == 0 ? 1 : 0;
    const bool building = a_target.kind != EKind::Unit;
    m_scores[scorer] += building ? BUILDING_SCORE : KILL_SCORE;
    if (a_attacker != nullptr && a_attacker->seat >= 0)
    {
        Seat& killer = m_seats[static_cast<size_t>(a_attacker->seat)];
        (building ? killer.killedBuildings : killer.killedUnits) += 1;
    }
    for (Seat& seat : m_seats)
        if (seat.focusOrder == a_target.id)
            seat.focusOrder = 0;
    // Copied because a_target refers into m_entities and is gone after the erase.
    const uint32_t id = a_target.id;
    const EKind kind = a_target.kind;
    const uint8_t team = a_target.team;
    m_entities.erase(id);
    m_batch.deleted.push_back(id);
    m_batch.packets.push_back(ScorePacket());
    // Last, because EndMatch flushes the batch, and the deletion and the score must already be in
    // it.
    if (kind == EKind::Base)
        EndMatch(a_time, team == 0 ? 1 : 0);
}

// ---- The computer player and the waves ----

void Match::StepComputer(Seat& a_seat, uint64_t a_time)
{
    if (a_time < a_seat.nextComputerMove)
        return;
    // Set before a card is looked for, so a turn with nothing to play also waits the full
    // interval.
    a_seat.nextComputerMove = a_time + m_options.computerThinkMs;
    const int32_t income = IncomeOf(a_seat, a_time);
    std::vector<uint8_t> playable;
    for (size_t slot = 0; slot < a_seat.player.hand.size(); ++slot)
    {
        const HandSlot& card = a_seat.player.hand[slot];
        const CatalogueVariant* variant = FindVariant(card.card, card.variant);
        const auto ready = a_seat.cardReadyAt.find(static_cast<uint8_t>(slot));
        // The same cost and cooldown tests as in TrySpawn, so a turn is not spent on a card that
        // would be refused for them.
        if (variant != nullptr && variant->incomeCost * ONE_POINT <= income &&
            (ready == a_seat.cardReadyAt.end() || ready->second <= a_time))
            playable.push_back(static_cast<uint8_t>(slot));
    }
    if (playable.empty())
        return;
    const uint8_t slot = playable[std::uniform_int_distribution<size_t>(0, playable.size() - 1)(m_random)];
    const CatalogueVariant* variant = FindVariant(a_seat.player.hand[slot].card, a_seat.player.hand[slot].variant);
    glm::vec2 destination;
    if (variant->spell)
    {
        // A spell goes where the enemy stands nearest its base, or at the enemy base.
        const Entity* base = Find(m_bases[a_seat.team]);
        const Entity* target = base ? NearestEnemy(*base, INFINITY) : nullptr;
        destination = target ? target->position : glm::vec2{};
    }
    else
    {
        const duel::Rect zone = duel::DeployZoneOf(a_seat.team);
        std::uniform_real_distribution<float> spreadY(-COMPUTER_SPREAD_Y, COMPUTER_SPREAD_Y);
        // The middle of its zone, x = -24 or 24, at a random height of up to 12 either way.
        destination = {zone.center.x, spreadY(m_random)};
    }
    std::vector<glm::vec2> positions;
    positions.reserve(static_cast<size_t>(std::max(variant->ghostCount, 0)));
    // Lines the figures up 0.8 apart: three of them stand at y, y + 0.8 and y + 1.6.
    for (int32_t i = 0; i < variant->ghostCount; ++i)
        positions.push_back(destination + glm::vec2{0, 0.8f * static_cast<float>(i)});
    std::vector<uint32_t> ids;
    // The index comes from the seat's address, so a_seat must be an element of m_seats and not a
    // copy. A refusal is ignored; the computer tries again at its next turn.
    TrySpawn(static_cast<size_t>(&a_seat - m_seats.data()), slot, positions, destination, a_time, ids);
}

void Match::StepWaves(uint64_t a_time)
{
    if (a_time < m_nextWave)
        return;
    m_nextWave = a_time + m_options.waveMs;
    if (const CatalogueVariant* farmer = FindVariant(WAVE_CARD, WAVE_VARIANT))
        for (uint8_t team = 0; team < 2; ++team)
            if (const Entity* base = Find(m_bases[team]))
            {
                // Clears the building, which reaches 1.5 from its centre. For team 0's base at x =
                // -32 the two units appear at x = -29.5, with y = -0.5 and 0.5.
                const float forward = team == 0 ? 2.5f : -2.5f;
                for (uint8_t i = 0; i < WAVE_SIZE; ++i)
                    Spawn(*farmer, team, -1, base->position + glm::vec2{forward, i - 0.5f}, a_time);
            }
    morvale::stc_WaveFollowingUpdate wave;
    if (const CatalogueVariant* farmer = FindVariant(WAVE_CARD, WAVE_VARIANT))
        wave.unitTypes.push_back({static_cast<uint8_t>(farmer->archetype), WAVE_SIZE});
    wave.nextWaveTime = m_nextWave;
    m_batch.packets.push_back(morvale::WritePacket(wave));
}

// ---- Sending ----

void Match::SendTo(const Seat& a_seat, const std::vector<uint8_t>& a_packet, bool a_reliable)
{
    // Packets for a seat without a connection are dropped and not kept; SendWholeState makes up
    // for them later. Whether the seat is informed is for the caller to check.
    if (a_seat.connection != 0)
        m_sender(a_seat.connection, a_packet, a_reliable);
}

void Match::SendAll(const std::vector<uint8_t>& a_packet, bool a_reliable)
{
    for (const Seat& seat : m_seats)
        if (seat.informed)
            SendTo(seat, a_packet, a_reliable);
}

void Match::SendTeam(uint8_t a_team, const std::vector<uint8_t>& a_packet)
{
    for (const Seat& seat : m_seats)
        if (seat.informed && seat.team == a_team)
            SendTo(seat, a_packet);
}

// The answer differs from viewer to viewer, which is why entities are packed per seat. It compares
// addresses, so a_viewer must be the element of m_seats itself.
uint8_t Match::OwnershipFor(const Seat& a_viewer, const Entity& a_entity) const
{
    if (a_entity.team != a_viewer.team)
        return ENEMY;
    if (a_entity.seat >= 0 && &m_seats[static_cast<size_t>(a_entity.seat)] == &a_viewer)
        return PLAYER;
    return ALLY;
}

// Serves new entities as well as a full resend. Ids that are gone are skipped, such as a unit that
// was created and fell before the flush.
void Match::SendEntities(const Seat& a_seat, const std::vector<uint32_t>& a_ids, uint64_t a_time)
{
    morvale::stc_CreateEntities create;
    create.tickIndex = TickOf(a_time);
    for (uint32_t id : a_ids)
    {
        const auto found = m_entities.find(id);
        if (found == m_entities.end())
            continue;
        const Entity& entity = found->second;
        morvale::stc_CreateEntities::EntityData data;
        data.id = entity.id;
        data.flags = entity.flags;
        data.spawnTime = entity.spawnTime;
        // 0 tells that the unit is already active, so a resend does not show a countdown that is
        // over.
        data.activationTime = entity.activeAt > a_time ? entity.activeAt : 0;
        data.health = Clamp16(entity.health);
        data.healthMax = Clamp16(entity.healthMax);
        data.ownership = OwnershipFor(a_seat, entity);
        data.teamId = entity.team;
        data.position = entity.position;
        data.rotation = entity.rotation;
        data.size = 1;
        data.visualId = entity.visualId;
        data.colliderId = entity.colliderId;
        data.currentAnimation = entity.moving ? ANIM_WALK : ANIM_IDLE;
        data.attackAnimSpeed = 1;
        data.walkAnimSpeed = entity.hasteUntil > a_time ? HASTE_FACTOR : 1;
        create.entities.push_back(data);
    }
    if (create.entities.empty())
        return;
    SendTo(a_seat, morvale::WritePacket(create));
    // Sent after the creation, since it names entities the client must know first.
    morvale::stc_EntitiesAuraVisualUpdate auras;
    auras.tickIndex = create.tickIndex;
    for (uint32_t id : a_ids)
        if (const auto found = m_entities.find(id); found != m_entities.end() && found->second.hasteUntil > a_time)
            auras.visuals.push_back({id, AURA_HASTE});
    if (!auras.visuals.empty())
        SendTo(a_seat, morvale::WritePacket(auras));
}

// Sends the batch to the informed seats in a fixed order: creations first, deletions last, the
// rest between. Changing the order could name an entity that a client does not have yet or has
// already dropped.
void Match::Flush(uint64_t a_time, bool a_movements)
{
    // The batch is emptied before anything is sent, so its changes go out once.
    Batch batch = std::move(m_batch);
    m_batch = {};
    const uint8_t tick = TickOf(a_time);
    for (const Seat& seat : m_seats)
        if (seat.informed)
            SendEntities(seat, batch.created, a_time);

    if (!batch.animations.empty())
    {
        morvale::stc_EntitiesAnimation message;
        message.tickIndex = tick;
        for (const auto& [id, anim] : batch.animations)
            message.animations.push_back({id, anim});
        SendAll(morvale::WritePacket(message));
    }
    if (!batch.focus.empty())
        for (const auto& [id, focus] : batch.focus)
        {
            morvale::stc_EntityFocus message;
            message.tickIndex = tick;
            message.entityId = id;
            message.focusId = focus;
            SendAll(morvale::WritePacket(message));
        }
    for (const std::vector<uint8_t>& packet : batch.packets)
        SendAll(packet);
    if (!batch.health.empty())
    {
        morvale::stc_HealthUpdate message;
        message.tickIndex = tick;
        for (const auto& [id, health, type, angle] : batch.health)
            message.health.push_back({id, health, type, angle});
        SendAll(morvale::WritePacket(message));
    }
    if (!batch.auras.empty())
    {
        morvale::stc_EntitiesAuraVisualUpdate message;
        message.tickIndex = tick;
        for (const auto& [id, flags] : batch.auras)
            message.visuals.push_back({id, flags});
        SendAll(morvale::WritePacket(message));
    }
    if (!batch.speeds.empty())
    {
        morvale::stc_EntitiesSpeedUpdate message;
        message.tickIndex = tick;
        for (const auto& [id, attack, walk] : batch.speeds)
            message.entities.push_back({id, attack, walk});
        SendAll(morvale::WritePacket(message));
    }

    morvale::stc_EntitiesMovement moves;
    moves.tickIndex = tick;
    morvale::stc_EntitiesMovementEnd ends;
    ends.tickIndex = tick;
    morvale::stc_EntitiesAnimation idle;
    idle.tickIndex = tick;
    // Read from the entities themselves, not from the batch. The flushes outside the normal step
    // pass false and leave the walking to the step's own message.
    for (const auto& [id, entity] : m_entities)
        if (entity.moving && a_movements)
            moves.movements.push_back({id, entity.position, entity.rotation});
    for (uint32_t id : batch.stopped)
        if (const Entity* entity = Find(id))
        {
            ends.movements.push_back({id, entity->position, entity->rotation});
            idle.animations.push_back({id, ANIM_IDLE});
        }
    // Positions change every step; a lost one is made good by the next.
    if (!moves.movements.empty())
        SendAll(morvale::WritePacket(moves), false);
    // Reliable, unlike the movements: after the last position no later message would put a lost
    // one right.
    if (!ends.movements.empty())
    {
        SendAll(morvale::WritePacket(ends));
        SendAll(morvale::WritePacket(idle));
    }
    if (!batch.deleted.empty())
    {
        morvale::stc_DeleteEntities message;
        message.tickIndex = tick;
        message.ids = batch.deleted;
        SendAll(morvale::WritePacket(message));
    }
}

std::vector<uint8_t> Match::MatchStatePacket() const
{
    morvale::stc_MatchStateUpdate update;
    update.state = static_cast<uint8_t>(m_state);
    update.time = m_stateEnds;
    return morvale::WritePacket(update);
}

std::vector<uint8_t> Match::ScorePacket() const
{
    morvale::stc_UpdateTeamScore scores;
    for (uint8_t team = 0; team < 2; ++team)
        scores.newTeamScores.push_back({team, m_scores[team]});
    return morvale::WritePacket(scores);
}

void Match::SendPlayers()
{
    morvale::stc_UpdateConnectedPlayers players;
    // In the lobby a client counts once it is there; the computer is always there.
    for (const Seat& seat : m_seats)
        if (seat.taken ? seat.informed || m_state != EState::Lobby : m_options.computerPlayer)
            players.connectedPlayers.push_back(
                {seat.player.guid, seat.player.nickname, seat.player.frame, seat.player.portrait, "", 1, seat.team});
    // Sent before the hands, which name players by guid. The hands of all seats follow, the
    // computer's included.
    SendAll(morvale::WritePacket(players));
    for (const Seat& seat : m_seats)
    {
        morvale::stc_UpdatePlayerHand hand;
        hand.playerGuid = seat.player.guid;
        for (const HandSlot& card : seat.player.hand)
            hand.cards.push_back({card.card, card.variant});
        SendAll(morvale::WritePacket(hand));
    }
}

// Brings a client up to date whatever the match's state. The seat is marked informed before the
// sending because SendPlayers reaches only informed seats and, in the lobby, lists a player only
// when informed. The match data goes first, as the entities refer to its visual and collider
// lists.
void Match::SendWholeState(Seat& a_seat, uint64_t a_time)
{
    // Whatever the seat's client had of this match is sent again from the start.
    a_seat.informed = true;
    a_seat.everInformed = true;

    morvale::stc_MatchData data;
    data.guid = GuidBytes(m_guid);
    data.tickDuration = m_options.tickMs;
    data.mapWidth = static_cast<uint32_t>(2 * duel::HALF_WIDTH);
    data.mapHeight = static_cast<uint32_t>(2 * duel::HALF_HEIGHT);
    data.cameraAreas.push_back(duel::CameraAreaOf(a_seat.team));
    constexpr uint16_t VISIBILITY_TILE = 5;
    data.visibilityTileSize = VISIBILITY_TILE;
    // With tiles of 5 units the map has 80 / 5 = 16 across and 50 / 5 = 10 down, counted from the
    // lower left corner set below.
    data.visibilityGridWidth = static_cast<uint16_t>(2 * duel::HALF_WIDTH / VISIBILITY_TILE);
    data.visibilityGridHeight = static_cast<uint16_t>(2 * duel::HALF_HEIGHT / VISIBILITY_TILE);
    data.visibilityGridOffset = {-duel::HALF_WIDTH, -duel::HALF_HEIGHT};
    data.gamemode = SKIRMISH;
    data.mapPrefabName = duel::MAP_TEMPLATE;
    data.teams = {{"Team 1"}, {"Team 2"}};
    data.actionAreas = duel::ActionAreasOf(a_seat.team);
    data.gameTypeFlags = GAME_TYPE_FLAGS;
    data.teamId = a_seat.team;
    data.widgetsInitOptions.waves = true;
    data.widgetsInitOptions.score = true;
    data.widgetsInitOptions.scoreUnit = SCORE_POINTS;
    // Same order as m_visuals, so an entity's visualId is the index into what the client receives
    // here.
    for (const std::string& name : m_visuals)
        data.visualIds.push_back({name});
    data.colliderDataList = Colliders();
    data.mapLabel = duel::MAP_LABEL;
    SendTo(a_seat, morvale::WritePacket(data));

    morvale::stc_UpdateHands hands;
    morvale::stc_UpdateHands::HandsByMode mode;
    mode.mode = SKIRMISH;
    mode.hands.emplace_back();
    for (const HandSlot& card : a_seat.player.hand)
        mode.hands.back().cards.push_back({card.card, card.variant});
    hands.handsByMode.push_back(mode);
    SendTo(a_seat, morvale::WritePacket(hands));

    // The newcomer is news to everyone: the whole list goes to all.
    SendPlayers();
    SendTo(a_seat, MatchStatePacket());

    std::vector<uint32_t> ids;
    for (const auto& [id, entity] : m_entities)
        ids.push_back(id);
    SendEntities(a_seat, ids, a_time);
    // Before the fight there is nothing to send; BeginFight does it for the informed seats when
    // the time comes.
    if (m_state == EState::InProgress)
        SendFightStart(a_seat, a_time);
    SendTo(a_seat, ScorePacket());
    // A client that was away when the match ended is told its state, and would wait on it for ever without the
    // results that take it out of the fight.
    if (m_state == EState::Finished)
        SendResults(a_seat);
}

void Match::SendFightStart(const Seat& a_seat, uint64_t a_time)
{
    // Income restarts from the whole points held, at the instant the last one was reached.
    const int32_t income = IncomeOf(a_seat, a_time);
    const int32_t whole = income / ONE_POINT;
    morvale::stc_SetIncome setIncome;
    setIncome.newValue = static_cast<uint8_t>(whole);
    // With 6500 held at 10000, six points are sent with the time 10000 - 500 * 2 = 9000, when the
    // sixth was reached, so the client's own refill carries on without losing the half. A full
    // balance has no refill under way and takes the present time.
    setIncome.serverTime = whole * ONE_POINT == income || income >= INCOME_MAX
                               ? a_time
                               : a_time - static_cast<uint64_t>(income - whole * ONE_POINT) * MS_PER_THOUSANDTH;
    if (setIncome.serverTime == 0)
        setIncome.serverTime = 1;
    SendTo(a_seat, morvale::WritePacket(setIncome));

    morvale::stc_UpdateEnabledActionAreas areas;
    for (const auto& area : duel::ActionAreasOf(a_seat.team))
        areas.enabledActionAreaEntityIds.push_back(area.actionAreaId);
    SendTo(a_seat, morvale::WritePacket(areas));

    // The timer has to exist before stc_StartTimer names its slot. The duration is the whole
    // fight's, while zeroTime is the actual end, so a client that joins late sees the time really
    // left.
    morvale::stc_CreateTimer timer;
    timer.isCounting = 0;
    timer.duration = m_options.matchMs;
    timer.slotId = TIMER_SLOT;
    SendTo(a_seat, morvale::WritePacket(timer));
    morvale::stc_StartTimer start;
    start.slotId = TIMER_SLOT;
    start.zeroTime = m_stateEnds;
    SendTo(a_seat, morvale::WritePacket(start));

    morvale::stc_WaveFollowingUpdate wave;
    if (const CatalogueVariant* farmer = FindVariant(WAVE_CARD, WAVE_VARIANT))
        wave.unitTypes.push_back({static_cast<uint8_t>(farmer->archetype), WAVE_SIZE});
    wave.nextWaveTime = m_nextWave;
    SendTo(a_seat, morvale::WritePacket(wave));
}

} // namespace backend
