/*
 * Silences the match's sound effects when the results open and answers two events fired by name:
 * "GoToSpectator" returns to the fight's state, and "Continue" leaves the match for the main menu.
 */
#include "match/mode/EndGameState.h"

#include "core/Core.h"
#include "core/audio/AudioManager.h"
#include "core/events/EventManager.h"
#include "core/ui/UIManager.h"
#include "match/mode/GameMode.h"
#include "match/results/EndGamePanel.h"

namespace morvale
{

void EndGameState::Enter()
{
    AbstractState::Enter();
    Core& core = Core::Instance();
    // The reference stays empty when the results panel is not loaded.
    m_endGamePanel =
        core.uiManager->IsLoaded("EndGamePanel") ? core.uiManager->GetPanel<EndGamePanel>("EndGamePanel") : nullptr;
    if (AudioManager* audio = core.audioManager.Get())
        audio->StopType(EAudioType::SoundFX);
}

void EndGameState::RegisterEvents()
{
    EventManager& events = *Core::Instance().eventManager;
    events.RegisterEvent("GoToSpectator", this, &EndGameState::GoToSpectator);
    events.RegisterEvent("Continue", this, &EndGameState::OnContinueClicked);
}

void EndGameState::UnregisterEvents()
{
    EventManager& events = *Core::Instance().eventManager;
    // Each removal names the same event, object and method as its registration.
    events.UnregisterEvent("GoToSpectator", this, &EndGameState::GoToSpectator);
    events.UnregisterEvent("Continue", this, &EndGameState::OnContinueClicked);
    AbstractState::UnregisterEvents();
}

void EndGameState::GoToSpectator()
{
    // Only the state changes; the match mode itself goes on, and with it the match.
    CurrentMode()->ChangeState("GameState");
}

void EndGameState::OnContinueClicked()
{
    GameMode::LeaveToMainMenu();
}

} // namespace morvale
