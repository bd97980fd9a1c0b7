/*
 * Ties the world's entity classes and enumerations to the text names under which the engine's
 * class registry knows them. Enumerations come first, then the classes, each with its base type
 * where it has one. Within this function a base stands above the classes derived from it, as
 * Entity does above Unit. The function only fills the registry and keeps no state of its own.
 */
#include "world/entities/EntitiesClasses.h"

#include "engine/scene/Class.h"
#include "world/entities/EffectEvents.h"
#include "world/entities/Effects.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityAnimator.h"
#include "world/entities/EntityManager.h"
#include "world/entities/LinkFxData.h"
#include "world/entities/MeshAnimator.h"
#include "world/entities/StateBehaviours.h"
#include "world/entities/Unit.h"

namespace morvale
{

void RegisterEntitiesClasses()
{
    using engine::Component;
    using engine::Register;
    using engine::RegisterEnum;

    // Each pair ties a text to an enumerator, so a new enumerator needs its own pair here to have
    // a name. The texts are independent of the numeric values.
    RegisterEnum<EEntityType>({{"Default", EEntityType::Default},
                               {"Unit", EEntityType::Unit},
                               {"Ghost", EEntityType::Ghost},
                               {"Building", EEntityType::Building},
                               {"TargetArrow", EEntityType::TargetArrow}});
    RegisterEnum<EHealthBarType>({{"None", EHealthBarType::None},
                                  {"Building", EHealthBarType::Building},
                                  {"BigUnit", EHealthBarType::BigUnit},
                                  {"SmallUnit", EHealthBarType::SmallUnit},
                                  {"Peon", EHealthBarType::Peon}});
    RegisterEnum<EMeshAnimatorState>({{"None", EMeshAnimatorState::None},
                                      {"Attack", EMeshAnimatorState::Attack},
                                      {"Walk", EMeshAnimatorState::Walk},
                                      {"Idle", EMeshAnimatorState::Idle},
                                      {"Generic01", EMeshAnimatorState::Generic01},
                                      {"Generic02", EMeshAnimatorState::Generic02},
                                      {"Generic03", EMeshAnimatorState::Generic03},
                                      {"TransitionInAttack", EMeshAnimatorState::TransitionInAttack},
                                      {"TransitionOutAttack", EMeshAnimatorState::TransitionOutAttack},
                                      {"Pop", EMeshAnimatorState::Pop},
                                      {"IdleAttack", EMeshAnimatorState::IdleAttack},
                                      {"IdleSkill", EMeshAnimatorState::IdleSkill}});
    // PlayType is nested in AdditionalSoundInfo, hence the qualified names; the texts stay short.
    RegisterEnum<AdditionalSoundInfo::PlayType>({{"Normal", AdditionalSoundInfo::PlayType::Normal},
                                                 {"Once", AdditionalSoundInfo::PlayType::Once},
                                                 {"Loop", AdditionalSoundInfo::PlayType::Loop}});

    // The second type argument names the direct base. The Describe functions of derived classes
    // such as TimeoutEntity list only their own fields, so naming the wrong base would lose the
    // link to Entity's fields.
    Register<Entity, Component>("Entity");
    Register<Unit, Entity>("Unit");
    Register<TimeoutEntity, Entity>("TimeoutEntity");
    Register<RelativeMovingFX, Entity>("RelativeMovingFX");
    Register<Spell, Component>("Spell");
    Register<EntityManager, Component>("EntityManager");
    Register<VisualDebug, Component>("VisualDebug");
    Register<EntityFX, Component>("EntityFX");
    // AddFXInfo and AdditionalSoundInfo get no entry of their own: AddFX and AddSound hold them by
    // value in their vectors.
    Register<AddFX, Component>("AddFX");
    Register<AddSound, Component>("AddSound");
    Register<EntityAnimator, Component>("EntityAnimator");
    // Both concrete animators go through EntityAnimator, the type that Entity uses to drive its
    // animation.
    Register<EntityMeshAnimator, EntityAnimator>("EntityMeshAnimator");
    Register<EntityControllerAnimator, EntityAnimator>("EntityControllerAnimator");
    Register<MeshAnimator, Component>("MeshAnimator");
    // These three are registered without a base, unlike the components around them.
    Register<LinkFxData>("LinkFxData");
    Register<MeshAnimationClip>("MeshAnimationClip");
    Register<MeshAnimatorController>("MeshAnimatorController");
    // State behaviours derive from the engine's StateBehaviour rather than from Component.
    Register<AttackAnim, engine::StateBehaviour>("AttackAnim");
    Register<RandomAnim, engine::StateBehaviour>("RandomAnim");
    Register<SequenceAnim, engine::StateBehaviour>("SequenceAnim");
    Register<SubStateAnim, engine::StateBehaviour>("SubStateAnim");
}

} // namespace morvale
