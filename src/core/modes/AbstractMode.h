#pragma once

#include "core/modes/AbstractState.h"
#include "engine/scene/Ref.h"

#include <string>
#include <vector>

namespace morvale
{

/// Base of every mode: a whole screen world living in the scene of the same name. It registers itself with the mode
/// manager when it starts, loads its panels and switches between its states by class name.
class AbstractMode : public engine::Component
{
public:
    std::vector<std::string> panelsToLoad;
    std::vector<engine::Ref<AbstractState>> statesRef;
    engine::Ref<AbstractState> startState;

    AbstractState* CurrentState() const { return m_currentState.Get(); }

    virtual void Enter();
    virtual void Manage();
    virtual void FixedManage();
    virtual void Exit();
    virtual void ApplicationPause(bool a_pause);
    virtual void RegisterEvents() {}
    virtual void UnregisterEvents() {}
    virtual void ChangeState(const std::string& a_stateName);

    /// The class name.
    const std::string& ModeName() const;

    void Start() override;

    static void Describe(engine::Class<AbstractMode>& a_class)
    {
        a_class.Field("panelsToLoad", &AbstractMode::panelsToLoad)
            .Field("statesRef", &AbstractMode::statesRef)
            .Field("startState", &AbstractMode::startState);
    }

protected:
    engine::Ref<AbstractState> m_currentState;
};

} // namespace morvale
