#pragma once

// The counts of the robustness runs: short in the normal suite, long in the runs labelled "long".

namespace morvale::robust
{

#ifdef MORVALE_LONG_RUNS
constexpr int LOSSY_CARDS_PLAYED = 6;
constexpr double LOSSY_FIGHT_SECONDS = 60;
#else
constexpr int LOSSY_CARDS_PLAYED = 2;
constexpr double LOSSY_FIGHT_SECONDS = 8;
#endif

} // namespace morvale::robust
