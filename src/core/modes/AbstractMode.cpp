/*
 * Runs the lower level of the state machine, a mode and the states it switches between. A mode
 * hands itself to the mode manager in Start, and the manager calls Enter back once the mode's
 * panels are loaded. Enter picks the first state and goes through ChangeState, as later switches
 * do, while Manage, FixedManage and ApplicationPause pass to the current state if there is one.
 */
#include "core/modes/AbstractMode.h"

#include "core/Core.h"
#include "core/log/Logger.h"
#include "core/modes/ModeManager.h"
#include "core/ui/UIManager.h"

namespace morvale
{

namespace
{
constexpr const char* LOG_COLOR = "008000ff";
}

const std::string& AbstractMode::ModeName() const
{
    return GetClass().name;
}

void AbstractMode::Start()
{
    if (ModeManager* modes = Core::Instance().modeManager.get())
        modes->RegisterMode(*this);
}

void AbstractMode::Enter()
{
    Logger::Log("Enter mode: " + ModeName(), "Core", LOG_COLOR);
    RegisterEvents();
    // Forgetting the old state makes ChangeState treat this as a first entry, so it exits nothing
    // and calls OnModeEnter.
    m_currentState = nullptr;
    ModeManager& modes = *Core::Instance().modeManager;
    if (!modes.targetStateOnModeChange.empty())
        ChangeState(modes.targetStateOnModeChange);
    else if (AbstractState* start = startState.Get())
        ChangeState(start->StateName());
    else
        ChangeState("");
    // Cleared only after ChangeState, which takes this string by reference; a request thus serves
    // one entry.
    modes.targetStateOnModeChange.clear();
}

void AbstractMode::Manage()
{
    if (AbstractState* state = m_currentState.Get())
        state->Manage();
}

void AbstractMode::FixedManage()
{
    if (AbstractState* state = m_currentState.Get())
        state->FixedManage();
}

void AbstractMode::Exit()
{
    if (AbstractState* state = m_currentState.Get())
        state->Exit();
    UnregisterEvents();
    Logger::Log("Exit mode: " + ModeName(), "Core", LOG_COLOR);
}

void AbstractMode::ApplicationPause(bool a_pause)
{
    if (AbstractState* state = m_currentState.Get())
        state->ApplicationPause(a_pause);
}

// The current state exits before the name is looked up, so an unknown name leaves the mode with no
// state. The next successful change then counts as a first entry and calls OnModeEnter again.
// Naming the current state exits and re-enters it.
void AbstractMode::ChangeState(const std::string& a_stateName)
{
    const bool hadNoState = !m_currentState;
    if (AbstractState* current = m_currentState.Get())
    {
        current->Exit();
        m_currentState = nullptr;
    }
    AbstractState* found = nullptr;
    for (const auto& state : statesRef)
        if (state && state->StateName() == a_stateName)
        {
            found = state.Get();
            break;
        }
    if (!found)
    {
        Logger::LogError("No State Found !", "General", "ff0000ff");
        return;
    }
    // Set before Enter, so code run from there already sees the new state as current.
    m_currentState = found;
    found->Enter();
    if (hadNoState)
        found->OnModeEnter();
}

const std::string& AbstractState::StateName() const
{
    return GetClass().name;
}

AbstractMode* AbstractState::CurrentMode() const
{
    const ModeManager* modes = Core::Instance().modeManager.get();
    return modes ? modes->CurrentMode() : nullptr;
}

void AbstractState::Enter()
{
    Logger::Log("Enter State: " + StateName(), "Core", LOG_COLOR);
    RegisterEvents();
    for (const std::string& panel : panelsToDisplayAtStart)
        Core::Instance().uiManager->DisplayPanel(panel);
}

void AbstractState::Exit()
{
    for (const std::string& panel : panelsToDisplayAtStart)
        Core::Instance().uiManager->HidePanel(panel);
    UnregisterEvents();
    Logger::Log("Exit State: " + StateName(), "Core", LOG_COLOR);
}

} // namespace morvale
