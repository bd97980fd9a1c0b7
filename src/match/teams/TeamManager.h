#pragma once

#include "engine/base/Color.h"
#include "match/teams/PlayerInfo.h"
#include "match/teams/TeamInfo.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace morvale
{

/// The teams and players of the current match: teams by one-byte id in the order they were first registered, players
/// by guid. Filled from the match data and the connected-player updates, emptied when the match is left. Every
/// registered player's team is registered and lists the player's guid. Owned by Core; main thread only.
class TeamManager
{
public:
    /// Creates the team, or renames and recolours it keeping its players and score. The colour is read from the
    /// colour manager against the local team of that moment.
    void SetTeam(uint8_t a_teamId, const std::string& a_teamName);
    /// An unknown id changes nothing.
    void SetTeamScore(uint8_t a_teamId, float a_score);
    /// Dropped when the player's team is not registered. A guid already registered is replaced, and leaves its old
    /// team's list when it comes back in another team.
    void AddPlayer(std::shared_ptr<PlayerInfo> a_player);
    /// Raises the player's OnDisconnected first; an unknown guid changes nothing.
    void RemovePlayerByGuid(const std::string& a_guid);

    std::shared_ptr<PlayerInfo> GetPlayerByGuid(const std::string& a_guid) const;
    std::shared_ptr<TeamInfo> GetTeamInfoById(uint8_t a_teamId) const;
    /// Magenta for an id of no team.
    engine::Color GetTeamColor(uint8_t a_teamId) const;
    /// A new list, in registration order.
    std::vector<std::shared_ptr<TeamInfo>> GetAllTeams() const;
    const std::map<std::string, std::shared_ptr<PlayerInfo>>& players() const { return m_players; }

    void ClearAll();

    static constexpr engine::Color UNKNOWN_TEAM_COLOR = engine::colors::MAGENTA;

private:
    std::shared_ptr<TeamInfo> FindTeam(uint8_t a_teamId) const;

    /// At most 256 teams: a list keeps the registration order and is quick enough to search.
    std::vector<std::shared_ptr<TeamInfo>> m_teams;
    std::map<std::string, std::shared_ptr<PlayerInfo>> m_players;
};

} // namespace morvale
