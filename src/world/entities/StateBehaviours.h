#pragma once

#include "engine/anim/AnimatorController.h"

#include <string>

namespace morvale
{

/// Sets the attack clip's play factor from its duration and the attack speed when its state starts.
class AttackAnim : public engine::StateBehaviour
{
public:
    float transitionTime = 0.1f;
    bool isAttackIdleStop = false;

    void OnStateEnter(engine::Animator& a_animator, const engine::StateInfo& a_state) override;
    /// Seconds since start-up when an attack state was last entered.
    float LastTime() const { return m_lastTime; }

    static void Describe(engine::Class<AttackAnim>& a_class);

private:
    float m_lastTime = 0;
};

/// Draws a random variant number into an integer parameter when its state starts.
class RandomAnim : public engine::StateBehaviour
{
public:
    std::string paramName;
    int32_t nbID = 2;

    void OnStateEnter(engine::Animator& a_animator, const engine::StateInfo& a_state) override;

    static void Describe(engine::Class<RandomAnim>& a_class);
};

/// Steps an integer parameter through 0..nbID-1 each time its state starts.
class SequenceAnim : public engine::StateBehaviour
{
public:
    std::string paramName;
    int32_t nbID = 2;
    int32_t currentID = 0;

    void OnStateEnter(engine::Animator& a_animator, const engine::StateInfo& a_state) override;

    static void Describe(engine::Class<SequenceAnim>& a_class);
};

/// Keeps the bool "SubState" true while its sub-state machine runs.
class SubStateAnim : public engine::StateBehaviour
{
public:
    void OnStateMachineEnter(engine::Animator& a_animator, const std::string& a_machine) override;
    void OnStateMachineExit(engine::Animator& a_animator, const std::string& a_machine) override;
};

} // namespace morvale
