#pragma once

#include "engine/anim/Curve.h"
#include "engine/base/Math.h"
#include "engine/scene/Ref.h"
#include "world/entities/Entity.h"

#include <string>

namespace engine
{
class Transform;
}

namespace morvale
{

/// A short-lived effect that releases itself when its duration runs out. A reused instance starts again from its
/// template's duration, whatever a caller set on its last use.
class TimeoutEntity : public Entity
{
public:
    float duration = 1; ///< seconds
    bool randomStartRotation = true;
    bool screenOriented = false;
    float timeLeft = 0; ///< seconds

    void Awake() override;
    void Init(uint32_t a_id, const std::string& a_hashId, Entity* a_parent, uint8_t a_teamId, EOwnership a_ownership,
              bool a_releaseWithParent, uint8_t a_flags) override;
    void Manage() override;

    static void Describe(engine::Class<TimeoutEntity>& a_class);

private:
    float m_templateDuration = 1;
    bool m_templateRead = false;
};

/// Orients an effect spawned by an animation event and drifts it along its anchor's up direction as its time runs out.
/// Added at run time; it removes itself when the effect is released.
class EntityFX : public engine::Component
{
public:
    bool relative = false;
    float angleOffset = 0; ///< degrees
    engine::Vec2 posOffset{};
    float moveDist = 0;
    engine::Ref<engine::Transform> trsfSrc;
    engine::Ref<TimeoutEntity> entityRef;

    void ProcessParams();
    void Move();
    void Remove();
    void Update() override { Move(); }

    engine::Vec2 MoveFrom() const { return m_moveFrom; }
    engine::Vec2 MoveTo() const { return m_moveTo; }

    static void Describe(engine::Class<EntityFX>& a_class);

private:
    engine::Vec2 m_moveFrom{};
    engine::Vec2 m_moveTo{};
};

/// An entity that brings a visual child from a starting offset to its own origin while it spins and scales, then
/// may spawn another entity where it ends.
class RelativeMovingFX : public Entity
{
public:
    engine::Vec3 relativeStartPos{};
    engine::Curve posCurve;
    float rotationSpeed = 0; ///< degrees per second
    float startRotation = 0; ///< degrees
    engine::Vec3 minScale{1, 1, 1};
    engine::Vec3 maxScale{1, 1, 1};
    engine::Curve scaleCurve;
    float moveDuration = 1; ///< seconds
    std::string spawnOnRelease;
    engine::Ref<engine::Transform> objectGo;

    void Init(uint32_t a_id, const std::string& a_hashId, Entity* a_parent, uint8_t a_teamId, EOwnership a_ownership,
              bool a_releaseWithParent, uint8_t a_flags) override;
    void Manage() override;
    void ResetProjectile();
    float TimeLeft() const { return m_timeLeft; }

    static void Describe(engine::Class<RelativeMovingFX>& a_class);

private:
    float m_timeLeft = 0;
};

} // namespace morvale
