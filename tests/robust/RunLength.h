#pragma once

// The counts of the robustness runs: short in the normal suite, long in the runs labelled "long".

namespace morvale::robust
{

#ifdef MORVALE_LONG_RUNS
constexpr int LOSSY_CARDS_PLAYED = 6;
constexpr double LOSSY_FIGHT_SECONDS = 60;
constexpr int PAUSE_ROUNDS = 100;
constexpr int KILL_ROUNDS = 40;
constexpr int MATCHES_IN_A_ROW = 50;
#else
constexpr int LOSSY_CARDS_PLAYED = 2;
constexpr double LOSSY_FIGHT_SECONDS = 8;
constexpr int PAUSE_ROUNDS = 4;
constexpr int KILL_ROUNDS = 6;
constexpr int MATCHES_IN_A_ROW = 4;
#endif

} // namespace morvale::robust
