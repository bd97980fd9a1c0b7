/*
 * Registers the results panel as a UI panel and its team and player boxes as plain components, by
 * name.
 */
#include "match/results/ResultsClasses.h"

#include "match/results/EndGamePanel.h"

namespace morvale
{

void RegisterResultsClasses()
{
    using engine::Register;
    Register<EndGamePanel, UIPanel>("EndGamePanel");
    Register<EndGameTeamContainer, engine::Component>("EndGameTeamContainer");
    Register<EndGamePlayerContainer, engine::Component>("EndGamePlayerContainer");
}

} // namespace morvale
