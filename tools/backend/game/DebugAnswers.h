#pragma once

#include "protocol/records/DebugMessages.h"

#include <cstdint>
#include <vector>

namespace backend
{

class Match;

/// The game server's answers to a client's debug tools, from the match as it stands: the outlines of its colliders,
/// a pathfinding grid of the map (buildings block their tiles, units make theirs dearer), each walking unit's path to
/// its target and its steering, the server time, a few text commands, and a reset that clears the field. A seat's
/// steering and path streams run while its player has them switched on. A view over one match, made where it is used.
class MatchDebug
{
public:
    /// `cts_PlayerOption` bits of the two streams.
    static constexpr uint8_t STEERING_STREAM = 1;
    static constexpr uint8_t PATH_STREAM = 2;
    /// Seconds the collider outlines stay on the client's screen.
    static constexpr float COLLIDERS_DRAW_TIME = 6;
    static constexpr float GRID_TILE = 2;
    static constexpr uint8_t FREE_WEIGHT = 1;
    static constexpr uint8_t UNIT_WEIGHT = 60;
    static constexpr uint8_t BLOCKED_WEIGHT = 255;
    /// Length of the front ray, and of the two side rays at RAY_ANGLE degrees off it.
    static constexpr float FRONT_RAY = 2;
    static constexpr float SIDE_RAY = 1.5f;
    static constexpr float RAY_ANGLE = 35;
    /// Paths go out once in this many steps: each one is drawn anew in a new colour.
    static constexpr uint32_t PATH_EVERY_STEPS = 20;

    explicit MatchDebug(Match& a_match) : m_match(a_match) {}

    /// Answers a debug request of the seat's player; false when the packet is none.
    bool Receive(int a_seat, const std::vector<uint8_t>& a_packet, uint64_t a_now);
    /// Once per step of the fight: the streams that seats have switched on.
    void Stream(uint64_t a_time);

    morvale::stc_DebugDrawCollidersResponse Colliders() const;
    morvale::stc_DebugDrawPathfindingGridResponse Grid() const;
    morvale::stc_DebugSteeringUpdate Steering() const;
    morvale::stc_DebugPathfindingUpdate Paths() const;

private:
    /// Takes every unit and spell off the field.
    void Wipe();
    void Command(int a_seat, const std::string& a_command, uint64_t a_now);

    Match& m_match;
};

} // namespace backend
