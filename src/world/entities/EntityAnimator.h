#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/entities/EntityTypes.h"

#include <optional>
#include <string>
#include <vector>

namespace engine
{
class Animator;
class Transform;
} // namespace engine

namespace morvale
{

class MeshAnimator;

/// The animation adapter of an entity: turns the server's animation ids and speeds into pictures. The base keeps the
/// id and the speeds and shows nothing; the mesh and controller adapters act.
class EntityAnimator : public engine::Component
{
public:
    EEntityAnimationId curTriggerId = EEntityAnimationId::Idle;
    float walkSpeed = 1;
    float attackSpeed = 1;

    virtual void Init() {}
    virtual void TriggerAnimation(EEntityAnimationId a_id) { curTriggerId = a_id; }
    virtual void ResetAnimator() {}
    virtual void Manage() {}
    virtual void SetAttackSpeed(float a_speed) { attackSpeed = a_speed; }
    virtual void SetWalkSpeed(float a_speed) { walkSpeed = a_speed; }
    /// Asks for what Manage will read beyond this component (see Entity::PrefetchParts).
    virtual void PrefetchPlayer() const {}

    static void Describe(engine::Class<EntityAnimator>& a_class);
};

/// Drives a baked-mesh animator: an animation id is the state of the same number; Walk plays at the walk speed, every
/// other id at the attack speed.
class EntityMeshAnimator : public EntityAnimator
{
public:
    engine::Ref<MeshAnimator> mAnimator;

    void Init() override;
    void TriggerAnimation(EEntityAnimationId a_id) override;
    void ResetAnimator() override;
    void Manage() override;
    void PrefetchPlayer() const override;
    void SetAttackSpeed(float a_speed) override;
    void SetWalkSpeed(float a_speed) override;

    static void Describe(engine::Class<EntityMeshAnimator>& a_class);

private:
    void UpdateSpeed();
};

/// Drives an engine animation controller through named triggers and the speed parameters, and puts the model's
/// transforms back as they were at its first initialisation when the entity is released.
class EntityControllerAnimator : public EntityAnimator
{
public:
    /// One transform of the model and its local placement when recorded.
    struct AnimatorInitialTrsf
    {
        engine::Ref<engine::Transform> trsf;
        engine::Vec3 initPos{};
        engine::Vec3 initRot{}; ///< Euler degrees
        engine::Vec3 initSca{1, 1, 1};

        explicit AnimatorInitialTrsf(engine::Transform& a_transform);
        /// False when the transform no longer exists.
        bool ResetTrsf() const;
    };

    engine::Ref<engine::Animator> entityAnimator;
    std::vector<std::string> triggers{"Attack", "Walk", "Skill", "Idle"};

    void Init() override;
    void TriggerAnimation(EEntityAnimationId a_id) override;
    void ResetAnimator() override;
    void SetAttackSpeed(float a_speed) override;
    void SetWalkSpeed(float a_speed) override;

    bool HasInitialTransforms() const { return m_initialTrsfData.has_value(); }
    size_t InitialTransformCount() const { return m_initialTrsfData ? m_initialTrsfData->size() : 0; }

    static void Describe(engine::Class<EntityControllerAnimator>& a_class);

private:
    /// Whether the controller can take parameters.
    bool ControllerReady() const;
    void ClearTriggers();

    std::optional<std::vector<AnimatorInitialTrsf>> m_initialTrsfData;
};

} // namespace morvale
