/*
 * Shows a team's title and spreads its players over lines, adding copies of the template when
 * there are too few. UpdateTeam can run again at any time: it reuses the lines, and hides those it
 * has no player for.
 */
#include "match/lobby/LobbyTeamBox.h"

#include "core/Core.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "match/lobby/LobbyPlayerLine.h"
#include "match/teams/TeamInfo.h"
#include "match/teams/TeamManager.h"

namespace morvale
{

void LobbyTeamBox::Describe(engine::Class<LobbyTeamBox>& a_class)
{
    a_class.Field("teamTitle", &LobbyTeamBox::teamTitle)
        .Field("lineTemplate", &LobbyTeamBox::lineTemplate)
        .Field("lineContainerTrsf", &LobbyTeamBox::lineContainerTrsf)
        .Field("selfPlayerLine", &LobbyTeamBox::selfPlayerLine)
        .Field("lines", &LobbyTeamBox::lines);
}

void LobbyTeamBox::UpdateTeam(const TeamInfo& a_teamInfo)
{
    if (engine::Label* title = teamTitle.Get())
        title->SetText(a_teamInfo.teamName);

    const size_t playerCount = a_teamInfo.playersGuid.size();
    const size_t selfLine = selfPlayerLine ? 1 : 0;
    // The loop below takes one player per turn and makes lines.size() turns, so there must be at
    // least as many lines as players.
    while (lines.size() < playerCount + selfLine)
    {
        // A new line keeps the template's shown or hidden state.
        engine::Object& copy = engine::World::Get().Copy(lineTemplate->GetObject(), &lineContainerTrsf->GetObject());
        copy.GetTransform().SetLocalScale({1, 1, 1});
        lines.emplace_back(copy.Get<LobbyPlayerLine>());
    }

    const TeamManager& teams = *Core::Instance().teamManager;
    size_t line = 0;
    for (size_t player = 0; player < lines.size(); ++player)
    {
        const std::shared_ptr<PlayerInfo> info =
            player < playerCount ? teams.GetPlayerByGuid(a_teamInfo.playersGuid[player]) : nullptr;
        if (info && info->isMe() && selfPlayerLine)
        {
            selfPlayerLine->SetPlayerInfo(info);
            continue;
        }
        LobbyPlayerLine& target = *lines[line++];
        // A guid with no known player also gives null and hides its line.
        target.GetObject().SetActive(info != nullptr);
        if (info)
            target.SetPlayerInfo(info);
    }
}

} // namespace morvale
