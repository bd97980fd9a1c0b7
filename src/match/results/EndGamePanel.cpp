/*
 * Fills the results screen from a match summary. SetStats sorts the player rows into team boxes,
 * each of which makes one player box per guid, and then walks the ranks to order, title and size
 * the teams. Boxes are copies of templates, found again through maps keyed by team id and player
 * guid. Names and scores of teams, like levels and avatars of players, come from the team manager,
 * so they depend on what it still holds. SetEndingMatchInfo fills the heading separately.
 */
#include "match/results/EndGamePanel.h"

#include "core/Core.h"
#include "core/loc/LocalizationManager.h"
#include "core/util/TempStorage.h"
#include "core/util/Tools.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "match/PlayerManager.h"
#include "match/teams/TeamManager.h"

#include <fmt/format.h>

namespace morvale
{

namespace
{

constexpr int WIDTH_AXIS = 0;
constexpr uint64_t MILLISECONDS_PER_SECOND = 1000;

void SetText(const engine::Ref<engine::Label>& a_label, std::string a_text)
{
    // A label that is not set is skipped, so callers need not check theirs.
    if (engine::Label* label = a_label.Get())
        label->SetText(std::move(a_text));
}

/// A copy of a template's object under the template's own parent, active.
template <class T>
T& CopyTemplate(const engine::Ref<T>& a_template)
{
    const engine::Object& source = a_template->GetObject();
    // A template at the root of the scene has no parent, and its copy is then made without one.
    engine::Transform* parent = source.GetTransform().Parent();
    engine::Object& copy = engine::World::Get().Copy(source, parent ? &parent->GetObject() : nullptr);
    copy.SetActive(true);
    return *copy.Get<T>();
}

} // namespace

// ---- EndGamePlayerContainer ----

void EndGamePlayerContainer::Describe(engine::Class<EndGamePlayerContainer>& a_class)
{
    a_class.Field("playerNameText", &EndGamePlayerContainer::playerNameText)
        .Field("playerLevelText", &EndGamePlayerContainer::playerLevelText)
        .Field("statsText", &EndGamePlayerContainer::statsText)
        .Field("selfImage", &EndGamePlayerContainer::selfImage)
        .Field("playerFrame", &EndGamePlayerContainer::playerFrame)
        .Field("playerFrameBackground", &EndGamePlayerContainer::playerFrameBackground)
        .Field("playerPortrait", &EndGamePlayerContainer::playerPortrait);
}

// Works in two parts: nickname, statistics and the local player's mark need only the row, so they
// are filled before the lookup result matters; avatar and level need the registered player.
void EndGamePlayerContainer::SetInfo(const stc_MatchSummary::PlayerStats& a_row)
{
    Core& core = Core::Instance();
    const std::shared_ptr<PlayerInfo> player = core.teamManager->GetPlayerByGuid(a_row.playerGuid);
    SetText(playerNameText, a_row.nickname);
    SetText(statsText, fmt::format("{0} Spawned units\n{1} Killed units\n{2} Buildings destroyed",
                                   a_row.spawnedUnitsCount, a_row.killedUnitsCount, a_row.killedBuildingsCount));
    if (engine::Object* self = selfImage.Get())
        self->SetActive(a_row.playerGuid == core.playerManager->playerGuid());
    if (!player)
        return;
    // Art may be null when the avatar bundle was not loaded; the template's pictures then stay.
    if (const std::shared_ptr<AvatarFrame>& frame = player->avatarFrame())
    {
        if (engine::Image* image = playerFrame.Get())
            image->sprite = frame->frame;
        if (engine::Image* image = playerFrameBackground.Get())
            image->sprite = frame->background;
    }
    if (const std::shared_ptr<AvatarPortrait>& portrait = player->avatarPortrait())
        if (engine::Image* image = playerPortrait.Get())
            image->sprite = portrait->portrait;
    SetText(playerLevelText, std::to_string(player->level()));
}

// ---- EndGameTeamContainer ----

void EndGameTeamContainer::Describe(engine::Class<EndGameTeamContainer>& a_class)
{
    a_class.Field("teamTitle", &EndGameTeamContainer::teamTitle)
        .Field("containerRtrsf", &EndGameTeamContainer::containerRtrsf)
        .Field("playerContainerTemplate", &EndGameTeamContainer::playerContainerTemplate);
}

void EndGameTeamContainer::SetPlayerInfo(const stc_MatchSummary::PlayerStats& a_row)
{
    if (a_row.playerGuid.empty())
        return;
    // The lookup inserts an empty reference for a new guid, which the test below turns into a
    // fresh copy; a known guid keeps its box.
    engine::Ref<EndGamePlayerContainer>& box = m_playerContainers[a_row.playerGuid];
    if (!box)
        box = &CopyTemplate(playerContainerTemplate);
    box->SetInfo(a_row);
}

// Uses find rather than the index operator, so asking for an unknown guid adds no entry that would
// count as a player and widen the box.
EndGamePlayerContainer* EndGameTeamContainer::GetPlayerContainer(const std::string& a_guid) const
{
    const auto found = m_playerContainers.find(a_guid);
    return found == m_playerContainers.end() ? nullptr : found->second.Get();
}

void EndGameTeamContainer::SetTeamInfo(uint8_t a_teamId, int32_t a_rank)
{
    const std::shared_ptr<TeamInfo> team = Core::Instance().teamManager->GetTeamInfoById(a_teamId);
    if (!team)
    {
        // A team the register does not know has neither name nor score: its rank and number stand alone.
        SetText(teamTitle, fmt::format("(#{0}) Team {1}", a_rank, a_teamId));
        return;
    }
    const std::string unit = Core::Instance().tempStorage->GetScoreUnitStr();
    // The score is written with up to seven significant digits and no trailing zeros: 12.50 reads
    // 12.5.
    SetText(teamTitle, fmt::format("(#{0}) {1}    ({2:.7g} {3})", a_rank, team->teamName, team->score, unit));
}

float EndGameTeamContainer::WidthFor(size_t a_playerCount)
{
    // Whole pairs: a lone last player shares the width of the pair before.
    const size_t wholePairs = a_playerCount / 2;
    // Converted to float before one is subtracted: with 0 or 1 player the count is 0, and an
    // unsigned 0 - 1 would wrap to a huge number. Here it gives 400 - 330 = 70, which max lifts to
    // 400. Five players make 2 pairs, hence 400 + 330 = 730.
    const auto pairs = static_cast<float>(wholePairs);
    return std::max(MIN_WIDTH, MIN_WIDTH + PAIR_WIDTH * (pairs - 1));
}

void EndGameTeamContainer::UpdateTeamContainerWidth()
{
    if (engine::RectTransform* rect = containerRtrsf.Get())
        rect->SetSize(WIDTH_AXIS, WidthFor(m_playerContainers.size()));
}

// ---- EndGamePanel ----

void EndGamePanel::Describe(engine::Class<EndGamePanel>& a_class)
{
    a_class.Field("resultTitleText", &EndGamePanel::resultTitleText)
        .Field("xpText", &EndGamePanel::xpText)
        .Field("tchotchoText", &EndGamePanel::tchotchoText)
        .Field("scoreText", &EndGamePanel::scoreText)
        .Field("timeText", &EndGamePanel::timeText)
        .Field("teamContainerTemplate", &EndGamePanel::teamContainerTemplate);
}

EndGameTeamContainer* EndGamePanel::GetTeamContainer(uint8_t a_teamId) const
{
    const auto found = m_teamContainers.find(a_teamId);
    return found == m_teamContainers.end() ? nullptr : found->second.Get();
}

void EndGamePanel::SetStats(const stc_MatchSummary& a_summary)
{
    for (auto& [team, box] : m_teamContainers)
        if (EndGameTeamContainer* container = box.Get())
            container->GetObject().Destroy();
    // Emptied along with the boxes, so that teams of the former summary are no longer counted or
    // found.
    m_teamContainers.clear();

    for (const stc_MatchSummary::PlayerStats& row : a_summary.playerStatsArray)
    {
        // The team's box is made before the row's guid is checked, so a team whose rows all lack a
        // guid still gets a box, without players.
        engine::Ref<EndGameTeamContainer>& box = m_teamContainers[row.team];
        if (!box)
            box = &CopyTemplate(teamContainerTemplate);
        box->SetPlayerInfo(row);
    }

    // The position in teamRanks is the rank. With ranks 2, 5, 1 and no row for team 5, team 2 is
    // titled #1 and team 1 is titled #3: a team without a box is skipped but keeps its place.
    for (size_t index = 0; index < a_summary.teamRanks.size(); ++index)
    {
        const uint8_t team = a_summary.teamRanks[index];
        EndGameTeamContainer* box = GetTeamContainer(team);
        if (!box)
            continue;
        box->GetTransform().SetSiblingIndex(index);
        box->SetTeamInfo(team, static_cast<int32_t>(index + 1));
        // Comes after the loop over the rows, since the width depends on the final number of
        // player boxes.
        box->UpdateTeamContainerWidth();
    }
}

void EndGamePanel::SetEndingMatchInfo(uint8_t a_rank, int16_t a_tchotcho, uint16_t a_xp, int16_t a_teamScore,
                                      uint32_t a_matchDuration)
{
    const LocalizationManager& loc = LocalizationManager::Instance();
    // Only rank 1 is a victory; every other value, 0 included, reads as a defeat.
    SetText(resultTitleText, loc.GetLoc(a_rank == 1 ? "Match_Victory" : "Match_Defeat"));
    SetText(xpText, fmt::format("+{} XP", a_xp));
    // The sign is always written: 12 gives "+12" and -5 gives "-5".
    SetText(tchotchoText, fmt::format("{:+} tchotcho", a_tchotcho));
    SetText(scoreText, fmt::format("Team score: {}", a_teamScore));
    // The 64-bit constant makes the product 64-bit too; in 32 bits it would overflow from
    // 4,294,968 seconds on. 125 seconds become 125,000 milliseconds.
    SetText(timeText, "Duration: " + Tools::UInt64ToTime(a_matchDuration * MILLISECONDS_PER_SECOND, ETimeFormat::MMSS));
}

} // namespace morvale
