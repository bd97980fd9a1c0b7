#pragma once

#include "engine/base/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace morvale
{

/// One team of the current match, as the team register keeps it: made by TeamManager::SetTeam.
struct TeamInfo
{
    uint8_t teamId = 0;
    std::string teamName;
    /// The palette's colour of the team as the local player sees it.
    engine::Color teamColor{};
    /// Guids of the team's registered players, in the order they were added.
    std::vector<std::string> playersGuid;
    float score = 0;
};

} // namespace morvale
