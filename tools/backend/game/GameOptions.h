#pragma once

#include <cstdint>

namespace backend
{

/// The game server's durations and switches. Milliseconds of the server clock throughout; tests shorten them.
struct GameOptions
{
    /// The lobby runs this long once every seat that a client took is connected; a match whose seats are all
    /// connected clients skips it.
    uint32_t lobbyMs = 3000;
    /// From Starting to InProgress.
    uint32_t startingMs = 3000;
    /// How long the fight lasts before the time runs out.
    uint32_t matchMs = 240000;
    /// One server tick; the match data announces it, and every simulation step and movement message is one tick.
    uint16_t tickMs = 50;
    /// Whole cost points each player holds when the fight starts.
    uint8_t startIncome = 5;
    /// An empty seat is played by the computer; off, it stays empty.
    bool computerPlayer = true;
    /// How often the computer player considers playing a card.
    uint32_t computerThinkMs = 2500;
    /// Between two reinforcement waves, which each base sends for free.
    uint32_t waveMs = 45000;
    /// A placed unit stands still, with its countdown shown, this long before it fights.
    uint32_t spawnDelayMs = 1000;
};

} // namespace backend
