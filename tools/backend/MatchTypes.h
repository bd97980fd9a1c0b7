#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace backend
{

/// A kind of match the home server offers, for creation and for matchmaking. `MatchEntry::matchType` holds its
/// `gametype`, by which the game server finds the map.
struct MatchType
{
    std::string gametype;
    std::string map;
    /// Shown in the creation form, and the name of a match created without a title of its own.
    std::string title;
    uint8_t playersPerTeam;
    /// What a matchmaking request may name along with the game type.
    std::vector<std::string> matchmakingOptions;
};

/// In the order the creation form lists them: a creation request names a type by its position here.
const std::vector<MatchType>& MatchTypes();
const MatchType* FindMatchType(const std::string& a_gametype);

} // namespace backend
