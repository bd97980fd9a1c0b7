#pragma once

#include "core/ui/UIPanel.h"

namespace morvale
{

/// The in-match quit menu: a corner button opens the menu, which asks whether to leave the match.
class GameMenuPanel : public UIPanel
{
public:
    /// The menu shown and hidden; set in the template.
    engine::Ref<engine::Object> menuObject;

    /// True leaves the match for the main menu; false closes the menu.
    void OnQuitChoiceButtonClicked(bool a_choice);
    void DisplayMenuCanvas(bool a_show);

    static void Describe(engine::Class<GameMenuPanel>& a_class);
};

} // namespace morvale
