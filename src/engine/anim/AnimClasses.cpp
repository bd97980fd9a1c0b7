/*
 * Makes the animation types known to the engine by name: the enumerations, the two assets, the
 * state behaviour base and the two components.
 */
#include "engine/anim/AnimClasses.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"

namespace engine
{

void RegisterAnimClasses()
{
    // The texts are the spellings by which the values are known, so changing one breaks content
    // that uses it. A new enumerator needs its own pair here.
    RegisterEnum<EWrap>({{"Clamp", EWrap::Clamp}, {"Loop", EWrap::Loop}, {"PingPong", EWrap::PingPong}});
    RegisterEnum<ECurveMode>(
        {{"Linear", ECurveMode::Linear}, {"Constant", ECurveMode::Constant}, {"Smooth", ECurveMode::Smooth}});
    RegisterEnum<EClipWrap>({{"Once", EClipWrap::Once},
                             {"Loop", EClipWrap::Loop},
                             {"PingPong", EClipWrap::PingPong},
                             {"ClampForever", EClipWrap::ClampForever}});
    RegisterEnum<EParameterType>({{"Float", EParameterType::Float},
                                  {"Int", EParameterType::Int},
                                  {"Bool", EParameterType::Bool},
                                  {"Trigger", EParameterType::Trigger}});
    RegisterEnum<EConditionMode>({{"If", EConditionMode::If},
                                  {"IfNot", EConditionMode::IfNot},
                                  {"Greater", EConditionMode::Greater},
                                  {"Less", EConditionMode::Less},
                                  {"Equals", EConditionMode::Equals},
                                  {"NotEquals", EConditionMode::NotEquals}});

    Register<AnimationClip>("AnimationClip");
    Register<AnimatorController>("AnimatorController");
    Register<StateBehaviour>("StateBehaviour");
    // These two name Component as their base, unlike the three above. ClipTrack::Kind finds
    // classes by such names and refuses those that are not components.
    Register<Animation, Component>("Animation");
    Register<Animator, Component>("Animator");
}

} // namespace engine
