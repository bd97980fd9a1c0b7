#pragma once

#include "engine/anim/Curve.h"
#include "world/entities/Entity.h"

#include <string>

namespace engine
{
class LineRenderer;
}

namespace morvale
{

/// A shot that flies from a start point to a fixed end point, or to a target entity that it follows, over a duration
/// of server time. Its template's curves shape the flight: each maps the flight fraction 0..1 to a blend between the
/// start and end position, rotation and scale.
class Projectile : public Entity
{
public:
    engine::Curve posCurve;
    engine::Curve rotCurve;
    engine::Curve scaleCurve;
    /// Rotation angles in degrees.
    engine::Vec3 startRotation{};
    engine::Vec3 endRotation{};
    engine::Vec3 minScale{1, 1, 1};
    engine::Vec3 maxScale{1, 1, 1};
    /// Turns about z to face the end point.
    bool pointToTarget = false;
    /// Drawn from the projectile to its end point, when set.
    engine::Ref<engine::LineRenderer> lRenderer;
    /// Spawned where the flight ends; empty for nothing.
    std::string spawnOnRelease;

    /// Starts the flight now, in server time, for a_duration ms. The launch time is not read: the server sends the
    /// launch on the tick it happens, so the flight is timed from its arrival.
    void SetParameters(engine::Vec3 a_start, engine::Vec3 a_end, Entity* a_target, uint64_t a_launchTime,
                       int32_t a_duration);

    void Manage() override;
    void OnRelease(bool a_sendEvent) override;

    engine::Vec3 EndPosition() const { return m_endPos; }
    Entity* Target() const { return m_targetEntity.Get(); }

    static void Describe(engine::Class<Projectile>& a_class);

private:
    void UpdateTransform(float a_fraction);
    void OnTargetRelease();
    void ForgetTarget();

    engine::Vec3 m_startPos{};
    engine::Vec3 m_endPos{};
    engine::Ref<Entity> m_targetEntity;
    uint64_t m_startTime = 0;
    /// Milliseconds.
    float m_duration = 0;
};

} // namespace morvale
