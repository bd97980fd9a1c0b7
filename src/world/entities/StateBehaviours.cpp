/*
 * Feeds animator parameters from hooks that run when a state or sub-state machine is entered or
 * left. The results go back into the same animator as floats, integers or bools, so its own graph
 * can react to them. What must last between entries, such as the sequence position or the last
 * attack time, lives in the behaviour object.
 */
#include "world/entities/StateBehaviours.h"

#include "engine/anim/Animator.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "world/entities/WorldRandom.h"

namespace morvale
{

void AttackAnim::OnStateEnter(engine::Animator& a_animator, const engine::StateInfo& a_state)
{
    const float duration = a_animator.GetFloat("AttackDuration");
    // A short attack plays faster, a long one slower by its own length.
    const float factor = duration < 1 ? 1 / duration : duration;
    // Computed on entry only, so both inputs must be set before the state starts: duration 0.5 and
    // speed 1.5 give 2 * 1.5 = 3.
    a_animator.SetFloat("AttackFactor", factor * a_animator.GetFloat("AttackSpeed"));
    if (a_state.name == "Idle")
        isAttackIdleStop = false;
    else
        m_lastTime = static_cast<float>(engine::Clock::Get().RealTime());
}

void AttackAnim::Describe(engine::Class<AttackAnim>& a_class)
{
    a_class.Field("transitionTime", &AttackAnim::transitionTime)
        .Field("isAttackIdleStop", &AttackAnim::isAttackIdleStop);
}

void RandomAnim::OnStateEnter(engine::Animator& a_animator, const engine::StateInfo&)
{
    a_animator.SetInteger(paramName, WorldRandom().Range(0, nbID));
}

void RandomAnim::Describe(engine::Class<RandomAnim>& a_class)
{
    a_class.Field("paramName", &RandomAnim::paramName).Field("nbID", &RandomAnim::nbID);
}

void SequenceAnim::OnStateEnter(engine::Animator& a_animator, const engine::StateInfo&)
{
    // Advances before writing: with nbID 2 and currentID 0 the first entry writes 1, the next 0.
    // An nbID of 1 or less keeps writing 0.
    currentID = currentID + 1 < nbID ? currentID + 1 : 0;
    a_animator.SetInteger(paramName, currentID);
}

void SequenceAnim::Describe(engine::Class<SequenceAnim>& a_class)
{
    a_class.Field("paramName", &SequenceAnim::paramName)
        .Field("nbID", &SequenceAnim::nbID)
        .Field("currentID", &SequenceAnim::currentID);
}

void SubStateAnim::OnStateMachineEnter(engine::Animator& a_animator, const std::string&)
{
    a_animator.SetBool("SubState", true);
}

void SubStateAnim::OnStateMachineExit(engine::Animator& a_animator, const std::string&)
{
    a_animator.SetBool("SubState", false);
}

} // namespace morvale
