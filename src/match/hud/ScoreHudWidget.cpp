/*
 * Draws the teams' scores as a ring of arcs or as a stack of bars. UpdateScores copies the teams
 * into rows, sorts them and calls the virtual RefreshVisual; the setters for mode and unit end in
 * the same call. Each drawing first matches its number of arcs or bars to the number of rows, then
 * hands out shares computed by Fraction. Bars change at once, while arcs only receive targets that
 * their own Update approaches frame by frame. Arcs are looked up by team id, bars by rank.
 */
#include "match/hud/ScoreHudWidget.h"

#include "core/Core.h"
#include "core/util/TempStorage.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "match/PlayerManager.h"
#include "match/teams/TeamManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace morvale
{

namespace
{

/// Share of the way that an arc moves toward its target each frame.
constexpr float ARC_GLIDE = 0.2f;

// Without a team manager the shared unknown-team colour is used, so drawing can go on.
engine::Color TeamColor(uint8_t a_teamId)
{
    const TeamManager* teams = Core::Instance().teamManager.get();
    return teams != nullptr ? teams->GetTeamColor(a_teamId) : TeamManager::UNKNOWN_TEAM_COLOR;
}

std::string ScoreUnitText()
{
    const TempStorage* storage = Core::Instance().tempStorage.get();
    return storage != nullptr ? storage->GetScoreUnitStr() : std::string();
}

} // namespace

void ScoreHudWidget::ScoreData::Describe(engine::Class<ScoreData>& a_class)
{
    a_class.Field("teamId", &ScoreData::teamId).Field("score", &ScoreData::score);
}

float ScoreHudWidget::Fraction(float a_value, float a_total)
{
    // A leader or a maximum of 0 is normal before anyone has scored, and dividing by it would give
    // infinity or not-a-number.
    if (a_total == 0)
    {
        return 0;
    }
    const float fraction = a_value / a_total;
    // Clamping leaves not-a-number as it is, so that case is caught first. A score of 150 against
    // 120 gives 1, and a negative share gives 0.
    return std::isnan(fraction) ? 0 : std::clamp(fraction, 0.0f, 1.0f);
}

void ScoreHudWidget::UpdateScores()
{
    std::vector<std::shared_ptr<TeamInfo>> teams;
    if (const TeamManager* manager = Core::Instance().teamManager.get())
    {
        teams = manager->GetAllTeams();
    }
    // The row count must match before the loop below writes by index; the old contents don't
    // matter, as every row is overwritten.
    if (teams.size() != scores.size())
    {
        scores.assign(teams.size(), ScoreData{});
    }
    for (size_t i = 0; i < teams.size(); ++i)
    {
        scores[i] = {teams[i]->teamId, teams[i]->score};
    }
    // Stable, so teams with equal scores keep the team manager's order and don't trade places from
    // one update to the next. ScoreLineHudWidget relies on the highest score being in front.
    std::stable_sort(scores.begin(), scores.end(),
                     [](const ScoreData& a_first, const ScoreData& a_second)
                     { return a_first.score > a_second.score; });
    RefreshVisual();
}

void ScoreHudWidget::SetScoreRelative(bool a_value, float a_maxScore)
{
    // Both values are set before the redraw so it never mixes an old maximum with a new mode. In
    // relative mode ScoreLineHudWidget replaces maxScore with the leader's score.
    relativeScore = a_value;
    maxScore = a_maxScore;
    RefreshVisual();
}

void ScoreHudWidget::SetScoreUnit(int32_t a_unit)
{
    if (TempStorage* storage = Core::Instance().tempStorage.get())
    {
        // The unit is kept in the shared storage, not in the widget, and ScoreUnitText reads it
        // back on the redraw. Only this widget is redrawn here.
        storage->scoreUnit = static_cast<EScoreUnit>(a_unit);
    }
    RefreshVisual();
}

void ScoreHudWidget::Describe(engine::Class<ScoreHudWidget>& a_class)
{
    a_class.Field("scores", &ScoreHudWidget::scores)
        .Field("relativeScore", &ScoreHudWidget::relativeScore)
        .Field("maxScore", &ScoreHudWidget::maxScore)
        .Operation("UpdateScores", &ScoreHudWidget::UpdateScores)
        .Operation("RefreshVisual", &ScoreHudWidget::RefreshVisual);
}

void Arc_ScoreHudWidget::SetArc(float a_startRot, float a_endRot, float a_value)
{
    // The image itself isn't touched: Update moves it toward these two targets. The separator has
    // no target and turns right away.
    m_targetStartRot = a_startRot;
    m_targetValue = a_value;
    if (separator)
    {
        separator->SetLocalEuler({0, 0, a_endRot});
    }
}

void Arc_ScoreHudWidget::SetColor(engine::Color a_color)
{
    if (valueImage)
    {
        valueImage->color = a_color;
    }
}

void Arc_ScoreHudWidget::Update()
{
    if (!valueImage)
    {
        return;
    }
    engine::Transform& transform = valueImage->GetObject().GetTransform();
    // The x and y angles glide toward 0 along with z, since the target vector holds only the start
    // angle.
    const engine::Vec3 euler = transform.LocalEuler();
    // Angles move as plain numbers, without wrapping round: an arc going from 350 to 10 sweeps back the long way.
    transform.SetLocalEuler(euler + (engine::Vec3(0, 0, m_targetStartRot) - euler) * ARC_GLIDE);
    // Each frame covers a fifth of what is left: from 0 toward 1 the fill reads 0.2, then 0.36,
    // then 0.488. It slows down as it nears the target.
    valueImage->fillAmount += (m_targetValue - valueImage->fillAmount) * ARC_GLIDE;
}

void Arc_ScoreHudWidget::Describe(engine::Class<Arc_ScoreHudWidget>& a_class)
{
    a_class.Field("valueImage", &Arc_ScoreHudWidget::valueImage).Field("separator", &Arc_ScoreHudWidget::separator);
}

// Keeps the keys of arcs running from 0 to a_count - 1, so that a key can serve as a team id.
// Growing needs both templates and both containers to be set.
void ScoreCircleHudWidget::UpdateArcCount(size_t a_count)
{
    while (arcs.size() < a_count)
    {
        // With keys running from 0, the current size is the next free key: three arcs hold 0, 1
        // and 2, so the new one gets 3.
        const auto key = static_cast<uint8_t>(arcs.size());
        engine::World& world = engine::World::Get();
        engine::Object& arcObject = world.Copy(arcTemplate->GetObject(), &arcsContainer->GetObject());
        engine::Object& separatorObject = world.Copy(separatorTemplate->GetObject(), &separatorsContainer->GetObject());
        Arc_ScoreHudWidget* arc = arcObject.Get<Arc_ScoreHudWidget>();
        if (arc == nullptr)
        {
            // Both copies go before the throw, so a wrong template leaves no stray objects, and
            // the map hasn't been changed yet.
            arcObject.Destroy();
            separatorObject.Destroy();
            throw std::logic_error("The score arc template has no Arc_ScoreHudWidget");
        }
        // The arc keeps the reference to its separator, which SetArc turns and the shrinking loop
        // below destroys.
        arc->separator = separatorObject.Get<engine::RectTransform>();
        arcObject.SetActive(true);
        separatorObject.SetActive(true);
        // The colour is set once, at creation, from the key taken as a team id; RefreshVisual
        // doesn't set it again.
        arc->SetColor(TeamColor(key));
        arcs[key] = arc;
    }
    while (arcs.size() > a_count)
    {
        // Removing from the top keeps the keys without gaps: of four arcs, key 3 goes first.
        const auto last = arcs.find(static_cast<uint8_t>(arcs.size() - 1));
        if (last == arcs.end())
        {
            // Keys always run from 0: the highest one goes.
            arcs.erase(std::prev(arcs.end()));
            continue;
        }
        // The arc's object may already be gone; its map entry is erased all the same, or the loop
        // would not end.
        if (Arc_ScoreHudWidget* arc = last->second.Get())
        {
            if (arc->separator)
            {
                // The separator sits under its own container, so destroying the arc's object would
                // not take it along.
                arc->separator->GetObject().Destroy();
            }
            arc->GetObject().Destroy();
        }
        arcs.erase(last);
    }
}

void ScoreCircleHudWidget::RefreshVisual()
{
    const size_t count = scores.size();
    // Runs before any lookup, so that new teams already have an arc to receive their share.
    UpdateArcCount(count);
    const auto arcOf = [this](uint8_t a_teamId) -> Arc_ScoreHudWidget*
    {
        const auto found = arcs.find(a_teamId);
        return found != arcs.end() ? found->second.Get() : nullptr;
    };

    if (relativeScore)
    {
        float sum = 0;
        for (const ScoreData& row : scores)
        {
            sum += row.score;
        }
        // With no points at all the divisor becomes 1, and scores of 0 give every arc an empty
        // share.
        if (sum == 0)
        {
            sum = 1;
        }
        float start = 0;
        for (size_t j = 0; j < count; ++j)
        {
            // Shares follow each other round the ring: scores 60, 30 and 10 give 0.6, 0.3 and 0.1,
            // with arcs from 0 to 216, 216 to 324 and 324 to 360 degrees.
            const float value = Fraction(scores[j].score, sum);
            const float end = start + value * 360;
            // A team id beyond the arcs (ids not numbered from 0) has no arc: its share stays blank in the ring.
            if (Arc_ScoreHudWidget* arc = arcOf(scores[j].teamId))
            {
                arc->SetArc(start, end, value);
                // Back to front: the leader, then the others from the lowest score up.
                arc->GetObject().GetTransform().SetSiblingIndex(count - j);
            }
            start = end;
        }
    }
    else
    {
        // In absolute mode each team has an equal slot, whatever its score. With no rows the loop
        // below doesn't run, so the width is not used.
        const float width = 360.0f / static_cast<float>(count);
        float start = 0;
        for (size_t i = 0; i < count && i < arcs.size(); ++i)
        {
            // The share is scaled to the slot: with four teams, 50 out of 100 gives 0.5 / 4 =
            // 0.125 of a turn, which is 45 of the slot's 90 degrees.
            const float value = Fraction(scores[i].score, maxScore) / static_cast<float>(count);
            const float end = start + width;
            if (Arc_ScoreHudWidget* arc = arcOf(scores[i].teamId))
            {
                arc->SetArc(start, end, value);
            }
            start = end;
        }
    }

    const PlayerManager* player = Core::Instance().playerManager.get();
    // Without a player manager, team 0 stands in as the local team for both the background colour
    // and the score.
    const uint8_t localTeam = player != nullptr ? player->teamId : 0;
    if (backgroundImage)
    {
        backgroundImage->color = TeamColor(localTeam);
    }
    if (scoreText)
    {
        // Before the local team is registered its score reads 0.
        float localScore = 0;
        if (const TeamManager* teams = Core::Instance().teamManager.get())
        {
            if (const auto team = teams->GetTeamInfoById(localTeam))
            {
                localScore = team->score;
            }
        }
        // The unit goes on a second line in smaller type, through the label's size tag.
        scoreText->SetText(fmt::format("{}\n<size=10>{}</size>", localScore, ScoreUnitText()));
    }
}

void ScoreCircleHudWidget::Describe(engine::Class<ScoreCircleHudWidget>& a_class)
{
    a_class.Field("arcsContainer", &ScoreCircleHudWidget::arcsContainer)
        .Field("separatorsContainer", &ScoreCircleHudWidget::separatorsContainer)
        .Field("arcTemplate", &ScoreCircleHudWidget::arcTemplate)
        .Field("separatorTemplate", &ScoreCircleHudWidget::separatorTemplate)
        .Field("backgroundImage", &ScoreCircleHudWidget::backgroundImage)
        .Field("scoreText", &ScoreCircleHudWidget::scoreText);
}

void Line_ScoreHudWidget::SetScore(float a_value, engine::Color a_color)
{
    // The fill is set directly, with no glide as in the arcs.
    if (valueImage)
    {
        valueImage->fillAmount = a_value;
        valueImage->color = a_color;
    }
}

void Line_ScoreHudWidget::Describe(engine::Class<Line_ScoreHudWidget>& a_class)
{
    a_class.Field("valueImage", &Line_ScoreHudWidget::valueImage);
}

void ScoreLineHudWidget::UpdateLineCount(size_t a_count)
{
    // Dead references go first, so that the size counts only living bars and the loops and
    // RefreshVisual can use each entry without a check.
    std::erase_if(lines, [](const engine::Ref<Line_ScoreHudWidget>& a_line) { return !a_line; });
    while (lines.size() < a_count)
    {
        engine::Object& copy = engine::World::Get().Copy(lineTemplate->GetObject(), &linesContainer->GetObject());
        Line_ScoreHudWidget* line = copy.Get<Line_ScoreHudWidget>();
        if (line == nullptr)
        {
            // The copy is destroyed before the throw, so no bar without its component stays in the
            // container.
            copy.Destroy();
            throw std::logic_error("The score bar template has no Line_ScoreHudWidget");
        }
        copy.SetActive(true);
        lines.emplace_back(line);
    }
    while (lines.size() > a_count)
    {
        lines.back()->GetObject().Destroy();
        lines.pop_back();
    }
}

void ScoreLineHudWidget::RefreshVisual()
{
    UpdateLineCount(scores.size());
    // The front row is the leader because UpdateScores sorts the rows; an empty list has no front
    // to read. With a leader at 80, a team at 20 fills 0.25 of its bar.
    if (relativeScore && !scores.empty())
    {
        maxScore = scores.front().score;
    }
    for (size_t i = 0; i < scores.size(); ++i)
    {
        // Bar i shows rank i, not team i, so its colour is set again on each redraw as teams
        // overtake one another.
        lines[i]->SetScore(Fraction(scores[i].score, maxScore), TeamColor(scores[i].teamId));
    }
}

void ScoreLineHudWidget::Describe(engine::Class<ScoreLineHudWidget>& a_class)
{
    a_class.Field("linesContainer", &ScoreLineHudWidget::linesContainer)
        .Field("lineTemplate", &ScoreLineHudWidget::lineTemplate)
        .Field("lines", &ScoreLineHudWidget::lines);
}

} // namespace morvale
