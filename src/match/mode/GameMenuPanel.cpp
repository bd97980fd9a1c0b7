/*
 * Opens and closes the quit menu by switching menuObject, and on a yes hands over to
 * GameMode::LeaveToMainMenu; menuObject is used without a check, so the template has to set it.
 */
#include "match/mode/GameMenuPanel.h"

#include "engine/scene/Object.h"
#include "match/mode/GameMode.h"

namespace morvale
{

void GameMenuPanel::Describe(engine::Class<GameMenuPanel>& a_class)
{
    a_class.Field("menuObject", &GameMenuPanel::menuObject)
        .Operation("OnQuitChoiceButtonClicked", &GameMenuPanel::OnQuitChoiceButtonClicked)
        .Operation("DisplayMenuCanvas", &GameMenuPanel::DisplayMenuCanvas);
}

void GameMenuPanel::OnQuitChoiceButtonClicked(bool a_choice)
{
    if (a_choice)
        GameMode::LeaveToMainMenu();
    else
        menuObject->SetActive(false);
}

void GameMenuPanel::DisplayMenuCanvas(bool a_show)
{
    menuObject->SetActive(a_show);
}

} // namespace morvale
