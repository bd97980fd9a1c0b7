/*
 * Passes an entity's animation ids and speeds on to the player that shows them, either a
 * MeshAnimator or an engine::Animator with a controller. Both adapters store the id or speed first
 * and forward it only when their player exists, so a missing player leaves the fields correct and
 * shows nothing. The controller adapter also records the model's local transforms at its first
 * Init, and ResetAnimator writes them back. ResetAnimator therefore counts on Init having run.
 */
#include "world/entities/EntityAnimator.h"

#include "core/log/Logger.h"
#include "engine/anim/Animator.h"
#include "engine/base/Prefetch.h"
#include "engine/scene/Object.h"
#include "world/entities/MeshAnimator.h"

namespace morvale
{

void EntityAnimator::Describe(engine::Class<EntityAnimator>& a_class)
{
    a_class.Field("walkSpeed", &EntityAnimator::walkSpeed).Field("attackSpeed", &EntityAnimator::attackSpeed);
}

void EntityMeshAnimator::Init()
{
    if (MeshAnimator* animator = mAnimator.Get())
        animator->Init();
}

void EntityMeshAnimator::TriggerAnimation(EEntityAnimationId a_id)
{
    // Stored before UpdateSpeed runs, because UpdateSpeed picks the speed by this id.
    curTriggerId = a_id;
    if (MeshAnimator* animator = mAnimator.Get())
        animator->ChangeState(static_cast<EMeshAnimatorState>(a_id));
    UpdateSpeed();
}

void EntityMeshAnimator::ResetAnimator()
{
    if (MeshAnimator* animator = mAnimator.Get())
        animator->ResetMeshAnimator();
}

void EntityMeshAnimator::Manage()
{
    if (MeshAnimator* animator = mAnimator.Get())
        animator->ManageAnimator();
}

void EntityMeshAnimator::PrefetchPlayer() const
{
    if (const MeshAnimator* animator = mAnimator.Get())
        engine::Prefetch(animator, animator->HotBytes());
}

void EntityMeshAnimator::SetAttackSpeed(float a_speed)
{
    attackSpeed = a_speed;
    UpdateSpeed();
}

void EntityMeshAnimator::SetWalkSpeed(float a_speed)
{
    walkSpeed = a_speed;
    UpdateSpeed();
}

// The mesh player has a single speed, so it is chosen again whenever the id or either speed
// changes. Ids numbered above TransitionOutAttack leave the player at the speed it was last given.
void EntityMeshAnimator::UpdateSpeed()
{
    MeshAnimator* animator = mAnimator.Get();
    if (!animator)
        return;
    if (curTriggerId == EEntityAnimationId::Walk)
        animator->SetAnimSpeed(walkSpeed);
    else if (static_cast<uint8_t>(curTriggerId) <= static_cast<uint8_t>(EEntityAnimationId::TransitionOutAttack))
        animator->SetAnimSpeed(attackSpeed);
}

void EntityMeshAnimator::Describe(engine::Class<EntityMeshAnimator>& a_class)
{
    a_class.Field("mAnimator", &EntityMeshAnimator::mAnimator);
}

EntityControllerAnimator::AnimatorInitialTrsf::AnimatorInitialTrsf(engine::Transform& a_transform)
    : trsf(&a_transform), initPos(a_transform.LocalPosition()), initRot(a_transform.LocalEuler()),
      initSca(a_transform.LocalScale())
{
}

// Writes nothing when the transform is gone; the false result lets ResetAnimator drop the record.
bool EntityControllerAnimator::AnimatorInitialTrsf::ResetTrsf() const
{
    engine::Transform* transform = trsf.Get();
    if (!transform)
        return false;
    transform->SetLocalPosition(initPos);
    transform->SetLocalEuler(initRot);
    transform->SetLocalScale(initSca);
    return true;
}

bool EntityControllerAnimator::ControllerReady() const
{
    const engine::Animator* animator = entityAnimator.Get();
    return animator && animator->controller;
}

// Dereferences entityAnimator unchecked, so callers test ControllerReady first.
void EntityControllerAnimator::ClearTriggers()
{
    for (const std::string& trigger : triggers)
        entityAnimator->ResetTrigger(trigger);
}

void EntityControllerAnimator::Init()
{
    // Recorded once per instance: later Inits of a pooled entity keep the first record, so a pose
    // left by an animation can't become the reference pose.
    if (!m_initialTrsfData)
    {
        std::vector<engine::Transform*> transforms;
        GetObject().GetAllInChildren(transforms);
        m_initialTrsfData.emplace();
        m_initialTrsfData->reserve(transforms.size());
        for (engine::Transform* transform : transforms)
            m_initialTrsfData->emplace_back(*transform);
    }
    if (ControllerReady())
        ClearTriggers();
}

void EntityControllerAnimator::TriggerAnimation(EEntityAnimationId a_id)
{
    curTriggerId = a_id;
    if (!ControllerReady())
        return;
    // Cleared first, so that a listed trigger set earlier and not yet consumed does not compete
    // with the new one.
    ClearTriggers();
    engine::Animator& animator = *entityAnimator;
    switch (a_id)
    {
    case EEntityAnimationId::Attack:
        animator.SetTrigger("Attack");
        break;
    case EEntityAnimationId::Walk:
        animator.SetTrigger("Walk");
        break;
    case EEntityAnimationId::Idle:
        animator.SetTrigger("Idle");
        break;
    case EEntityAnimationId::Generic01:
    case EEntityAnimationId::Generic02:
    case EEntityAnimationId::Generic03:
        animator.SetTrigger("Skill");
        // SkillID counts from Generic01, which gives 0; the three generic ids share one trigger
        // and differ only by this number.
        animator.SetInteger("SkillID", static_cast<int>(a_id) - static_cast<int>(EEntityAnimationId::Generic01));
        break;
    case EEntityAnimationId::TransitionInAttack:
        animator.SetTrigger("TransitionInAttack");
        break;
    case EEntityAnimationId::TransitionOutAttack:
        animator.SetTrigger("TransitionOutAttack");
        break;
    }
}

void EntityControllerAnimator::ResetAnimator()
{
    // Rebinding stops the controller's playback; it starts again from its default state.
    if (engine::Animator* animator = entityAnimator.Get())
        animator->Rebind();
    if (m_initialTrsfData)
    {
        auto& records = *m_initialTrsfData;
        // Goes from the last record to the first so that an erase moves only records already
        // visited: of five records, erasing index 3 moves index 4 down, and the loop goes on with
        // index 2.
        for (size_t i = records.size(); i-- > 0;)
            if (!records[i].ResetTrsf())
            {
                Logger::LogWarning("Animator was edited (missing a transform) !", "General", "ff7500ff");
                records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
            }
    }
    else
        Logger::LogWarning("m_initialTrsfData not initialized", "General", "ff7500ff");
    // Named with the class, so an override in a derived class is bypassed. Each call resets both
    // the stored speed and the controller's parameter.
    EntityControllerAnimator::SetWalkSpeed(1);
    EntityControllerAnimator::SetAttackSpeed(1);
}

void EntityControllerAnimator::SetAttackSpeed(float a_speed)
{
    attackSpeed = a_speed;
    if (ControllerReady())
        entityAnimator->SetFloat("AttackSpeed", a_speed);
}

void EntityControllerAnimator::SetWalkSpeed(float a_speed)
{
    walkSpeed = a_speed;
    if (ControllerReady())
        entityAnimator->SetFloat("WalkSpeed", a_speed);
}

void EntityControllerAnimator::Describe(engine::Class<EntityControllerAnimator>& a_class)
{
    a_class.Field("entityAnimator", &EntityControllerAnimator::entityAnimator)
        .Field("triggers", &EntityControllerAnimator::triggers);
}

} // namespace morvale
