#pragma once

#include "core/ui/UIPanel.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <vector>

namespace engine
{
struct Sprite;
}

namespace morvale
{

class HUDWidget;
class ScoreCircleHudWidget;
class ScoreLineHudWidget;
class WaveHudWidget;

/// The panel that carries the optional HUD widgets along the top of the match screen. It hands its widgets to the
/// widget manager while it is loaded; the server then shows, hides and feeds them by kind.
class HUDWidgetPanel : public UIPanel
{
public:
    /// Registered in this order when the panel loads: the first widget of a kind wins.
    std::vector<engine::Ref<HUDWidget>> hudWidgets;
    engine::Ref<ScoreCircleHudWidget> circleScore;
    engine::Ref<ScoreLineHudWidget> lineScore;
    engine::Ref<WaveHudWidget> waveWidget;
    std::vector<std::shared_ptr<engine::Sprite>> waveSprites;

    void OnLoad() override;
    void OnUnload() override;
    void OnDisplay() override;
    void OnHide() override;

    /// Raised whenever a widget is shown or hidden. Each widget keeps a slot of its own, so nothing moves.
    void UpdateHudWidgetLayout();

    static void Describe(engine::Class<HUDWidgetPanel>& a_class);
};

} // namespace morvale
