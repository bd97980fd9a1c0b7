#pragma once

#include "core/modes/AbstractState.h"
#include "engine/scene/Ref.h"

namespace morvale
{

class EndGamePanel;

/// After the match: the results, with a way back to watching the map or on to the main menu.
class EndGameState : public AbstractState
{
public:
    void Enter() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

    void GoToSpectator();
    void OnContinueClicked();

    static void Describe(engine::Class<EndGameState>&) {}

private:
    engine::Ref<EndGamePanel> m_endGamePanel;
};

} // namespace morvale
