#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace morvale
{

class AbstractMode;

/// Base of every state: one state of its mode is current at a time, and shows its panels while it is.
class AbstractState : public engine::Component
{
public:
    /// Class names of the panels displayed while this state is current.
    std::vector<std::string> panelsToDisplayAtStart;

    virtual void Enter();
    virtual void Manage() {}
    virtual void FixedManage() {}
    virtual void Exit();
    virtual void ApplicationPause(bool) {}
    virtual void OnModeEnter() {}
    virtual void RegisterEvents() {}
    virtual void UnregisterEvents() {}

    /// The class name.
    const std::string& StateName() const;
    AbstractMode* CurrentMode() const;

    static void Describe(engine::Class<AbstractState>& a_class)
    {
        a_class.Field("panelsToDisplayAtStart", &AbstractState::panelsToDisplayAtStart);
    }
};

} // namespace morvale
