#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

#include <memory>
#include <string>

namespace morvale
{

class AbstractMode;
class AbstractState;

/// The upper level of the client's state machine: changes mode by loading the scene named after it, and forwards
/// the frame, fixed step and pause to the current mode.
class ModeManager
{
public:
    /// State to enter instead of the mode's start state at the next mode entry; cleared after each entry.
    std::string targetStateOnModeChange;

    AbstractMode* CurrentMode() const;
    AbstractState* CurrentState() const;

    /// False, and nothing happens, while a change is already running.
    bool ChangeMode(const std::string& a_modeName);
    void RegisterMode(AbstractMode& a_mode);
    bool IsChanging() const { return m_changeModeCorout != nullptr; }

    void Enter();
    void Manage();
    void FixedManage();
    void Exit();
    void ApplicationPause(bool a_pause);

private:
    engine::Routine ChangeModeRoutine(std::string a_modeName);

    engine::Ref<AbstractMode> m_currentMode;
    std::shared_ptr<engine::Routine::State> m_changeModeCorout;
};

} // namespace morvale
