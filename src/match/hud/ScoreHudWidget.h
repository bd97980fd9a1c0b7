#pragma once

#include "match/hud/HUDWidget.h"

#include "engine/base/Color.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <map>
#include <vector>

namespace engine
{
class Image;
class Label;
class RectTransform;
} // namespace engine

namespace morvale
{

/// Every team's score: relative (a share of the total, or of the leader) or absolute (against a maximum the server
/// gives). The rows are kept sorted, highest first; a concrete widget draws them.
class ScoreHudWidget : public HUDWidget
{
public:
    struct ScoreData
    {
        uint8_t teamId = 0;
        float score = 0;

        static void Describe(engine::Class<ScoreData>& a_class);
    };

    std::vector<ScoreData> scores;
    bool relativeScore = true;
    float maxScore = 0;

    /// Rows from the teams of the match, then a redraw.
    void UpdateScores();
    void SetScoreRelative(bool a_value, float a_maxScore);
    /// The unit is shared with the other views that show scores.
    void SetScoreUnit(int32_t a_unit);
    virtual void RefreshVisual() = 0;

    /// a_value over a_total, within 0..1; 0 when the total is 0 or either is not a number.
    static float Fraction(float a_value, float a_total);

    static void Describe(engine::Class<ScoreHudWidget>& a_class);
};

/// One arc of the score ring: a radially filled image turned to where the arc starts, and the separator line that
/// marks where it ends. The arc glides to its new place; the separator jumps there.
class Arc_ScoreHudWidget : public engine::Component
{
public:
    engine::Ref<engine::Image> valueImage;
    engine::Ref<engine::RectTransform> separator;

    /// Degrees, counter-clockwise; a_value is the arc's share of a full turn.
    void SetArc(float a_startRot, float a_endRot, float a_value);
    void SetColor(engine::Color a_color);
    float targetStartRot() const { return m_targetStartRot; }
    float targetValue() const { return m_targetValue; }

    void Update() override;

    static void Describe(engine::Class<Arc_ScoreHudWidget>& a_class);

private:
    float m_targetStartRot = 0;
    float m_targetValue = 0;
};

/// The ring of coloured arcs around the local team's score; arc k is team k's.
class ScoreCircleHudWidget : public ScoreHudWidget
{
public:
    engine::Ref<engine::RectTransform> arcsContainer;
    engine::Ref<engine::RectTransform> separatorsContainer;
    engine::Ref<Arc_ScoreHudWidget> arcTemplate;
    engine::Ref<engine::RectTransform> separatorTemplate;
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::Label> scoreText;
    std::map<uint8_t, engine::Ref<Arc_ScoreHudWidget>> arcs;

    EHudWidgetType type() const override { return EHudWidgetType::Score; }
    void RefreshVisual() override;

    static void Describe(engine::Class<ScoreCircleHudWidget>& a_class);

private:
    void UpdateArcCount(size_t a_count);
};

/// One bar of the stacked score bars.
class Line_ScoreHudWidget : public engine::Component
{
public:
    engine::Ref<engine::Image> valueImage;

    void SetScore(float a_value, engine::Color a_color);

    static void Describe(engine::Class<Line_ScoreHudWidget>& a_class);
};

/// The scores as a stack of coloured bars, highest first. Relative bars measure against the leader.
class ScoreLineHudWidget : public ScoreHudWidget
{
public:
    engine::Ref<engine::RectTransform> linesContainer;
    engine::Ref<Line_ScoreHudWidget> lineTemplate;
    std::vector<engine::Ref<Line_ScoreHudWidget>> lines;

    void RefreshVisual() override;

    static void Describe(engine::Class<ScoreLineHudWidget>& a_class);

private:
    void UpdateLineCount(size_t a_count);
};

} // namespace morvale
