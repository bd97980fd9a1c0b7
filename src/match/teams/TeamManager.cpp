/*
 * Keeps the match's teams and players in two linked registers: a list of teams and a map of
 * players by guid, joined by the guid lists inside the teams. Teams have to be set before their
 * players, because AddPlayer drops a player whose team id is unknown. Adding and removing a player
 * update both sides, so a team's guid list stays in step with the map. Lookups hand out shared
 * pointers to the registered objects, not copies.
 */
#include "match/teams/TeamManager.h"

#include "core/Core.h"
#include "core/colors/ColorManager.h"
#include "core/log/Logger.h"

#include <algorithm>

namespace morvale
{

namespace
{

constexpr const char* LOG_CATEGORY = "General";

void RemoveGuid(TeamInfo& a_team, const std::string& a_guid)
{
    std::erase(a_team.playersGuid, a_guid);
}

} // namespace

// Silent lookup, for callers to whom an absent team is an ordinary case; GetTeamInfoById wraps it
// and logs the miss.
std::shared_ptr<TeamInfo> TeamManager::FindTeam(uint8_t a_teamId) const
{
    const auto found = std::ranges::find(m_teams, a_teamId, &TeamInfo::teamId);
    return found == m_teams.end() ? nullptr : *found;
}

void TeamManager::SetTeam(uint8_t a_teamId, const std::string& a_teamName)
{
    std::shared_ptr<TeamInfo> team = FindTeam(a_teamId);
    if (!team)
    {
        team = std::make_shared<TeamInfo>();
        team->teamId = a_teamId;
        m_teams.push_back(team);
    }
    team->teamName = a_teamName;
    const ColorManager* colors = Core::Instance().colorManager.Get();
    team->teamColor = colors ? colors->GetColor(a_teamId, EOwnership::None) : ColorManager::FALLBACK_COLOR;
}

void TeamManager::SetTeamScore(uint8_t a_teamId, float a_score)
{
    if (const std::shared_ptr<TeamInfo> team = GetTeamInfoById(a_teamId))
        team->score = a_score;
}

void TeamManager::AddPlayer(std::shared_ptr<PlayerInfo> a_player)
{
    if (!a_player)
        return;
    const std::shared_ptr<TeamInfo> team = GetTeamInfoById(a_player->teamId());
    if (!team)
        return;
    // Copied up front because a_player is moved into the map below, while the guid is still needed
    // for the team's list.
    const std::string guid = a_player->guid();
    // Has to run before the map entry is overwritten, since only the previous record knows the old
    // team.
    if (const auto previous = m_players.find(guid); previous != m_players.end() && previous->second)
        if (previous->second->teamId() != a_player->teamId())
            if (const std::shared_ptr<TeamInfo> oldTeam = FindTeam(previous->second->teamId()))
                RemoveGuid(*oldTeam, guid);
    m_players[guid] = std::move(a_player);
    if (std::ranges::find(team->playersGuid, guid) == team->playersGuid.end())
        team->playersGuid.push_back(guid);
}

void TeamManager::RemovePlayerByGuid(const std::string& a_guid)
{
    const std::shared_ptr<PlayerInfo> player = GetPlayerByGuid(a_guid);
    if (!player)
        return;
    // Listeners run while the player is still in the map and in the team's list, so they can still
    // look both up.
    player->OnDisconnected.Raise();
    if (const std::shared_ptr<TeamInfo> team = FindTeam(player->teamId()))
        RemoveGuid(*team, a_guid);
    m_players.erase(a_guid);
}

std::shared_ptr<PlayerInfo> TeamManager::GetPlayerByGuid(const std::string& a_guid) const
{
    const auto found = m_players.find(a_guid);
    if (found != m_players.end())
        return found->second;
    Logger::Log("No Player found with Guid " + a_guid, LOG_CATEGORY, EColorLog::grey);
    return nullptr;
}

std::shared_ptr<TeamInfo> TeamManager::GetTeamInfoById(uint8_t a_teamId) const
{
    std::shared_ptr<TeamInfo> team = FindTeam(a_teamId);
    if (!team)
        Logger::Log("No Team found with Id #" + std::to_string(a_teamId), LOG_CATEGORY, EColorLog::grey);
    return team;
}

engine::Color TeamManager::GetTeamColor(uint8_t a_teamId) const
{
    const std::shared_ptr<TeamInfo> team = GetTeamInfoById(a_teamId);
    return team ? team->teamColor : UNKNOWN_TEAM_COLOR;
}

// The list is a copy, but its elements are the registered teams themselves: a later score change
// shows through it.
std::vector<std::shared_ptr<TeamInfo>> TeamManager::GetAllTeams() const
{
    return m_teams;
}

// Raises no OnDisconnected; only RemovePlayerByGuid does.
void TeamManager::ClearAll()
{
    m_teams.clear();
    m_players.clear();
}

} // namespace morvale
