/*
 * Flies a shot from its start to an end point by server time, and can leave an impact entity when
 * the time is up. SetParameters starts the flight; each Manage then refreshes the end point from a
 * living target, turns the elapsed time into a fraction and hands it to UpdateTransform. The
 * target's release drops the reference while m_endPos remains, so losing the target does not end
 * the flight.
 */
#include "world/combat/Projectile.h"

#include "engine/Engine.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/platform/Random.h"
#include "engine/scene/Transform.h"
#include "world/combat/ServerTime.h"
#include "world/entities/EntityManager.h"

#include <algorithm>
#include <cmath>

namespace morvale
{

namespace
{

constexpr float DEGREES_PER_RADIAN = 57.29578f;
constexpr uint8_t NO_TEAM = 255;

// The engine's seedable source when it runs, so that a seeded game lands its impacts alike.
float RandomAngle()
{
    static engine::Random fallback;
    engine::Random& random = engine::Engine::Exists() ? engine::Engine::Get().GetRandom() : fallback;
    return random.Range(0.0f, 360.0f);
}

// Limits the curve to 0..1: a curve that rises to 1.2 holds the shot at its end rather than past
// it.
float Blend(const engine::Curve& a_curve, float a_fraction)
{
    return std::clamp(a_curve.Evaluate(a_fraction), 0.0f, 1.0f);
}

} // namespace

void Projectile::Describe(engine::Class<Projectile>& a_class)
{
    a_class.Field("posCurve", &Projectile::posCurve)
        .Field("rotCurve", &Projectile::rotCurve)
        .Field("scaleCurve", &Projectile::scaleCurve)
        .Field("startRotation", &Projectile::startRotation)
        .Field("endRotation", &Projectile::endRotation)
        .Field("minScale", &Projectile::minScale)
        .Field("maxScale", &Projectile::maxScale)
        .Field("pointToTarget", &Projectile::pointToTarget)
        .Field("lRenderer", &Projectile::lRenderer)
        .Field("spawnOnRelease", &Projectile::spawnOnRelease);
}

void Projectile::SetParameters(engine::Vec3 a_start, engine::Vec3 a_end, Entity* a_target, uint64_t, int32_t a_duration)
{
    m_startPos = a_start;
    GetTransform().SetWorldPosition(a_start);
    // A second launch must first leave the old target's release list.
    ForgetTarget();
    if (a_target != nullptr)
    {
        m_targetEntity = a_target;
        a_target->OnReleaseAction.Add(this, &Projectile::OnTargetRelease);
        m_endPos = a_target->GetTransform().WorldPosition();
    }
    else
        m_endPos = a_end;
    m_startTime = ServerTime();
    m_duration = static_cast<float>(a_duration);
    UpdateTransform(0);
}

void Projectile::UpdateTransform(float a_fraction)
{
    engine::Transform& node = GetTransform();
    // Measured from the start to the present end, so a moving target shifts the whole path: at a
    // blend of 0.5, an end that moves from (10, 0) to (10, 4) takes the shot from (5, 0) to (5,
    // 2).
    const engine::Vec3 position = m_startPos + (m_endPos - m_startPos) * Blend(posCurve, a_fraction);
    node.SetWorldPosition(position);

    engine::Vec3 angles = startRotation + (endRotation - startRotation) * Blend(rotCurve, a_fraction);
    if (pointToTarget)
    {
        const engine::Vec3 toEnd = m_endPos - position;
        // Replaces the curve's z. An end point straight above gives 90 degrees; on the end point
        // itself there is no direction, and 0 is used.
        angles.z = toEnd.x == 0 && toEnd.y == 0 ? 0 : std::atan2(toEnd.y, toEnd.x) * DEGREES_PER_RADIAN;
    }
    node.SetLocalEuler(angles);
    // Applied again in world space, so that a parent's turn does not add to it.
    node.SetWorldAngle(angles.z);
    node.SetLocalScale(minScale + (maxScale - minScale) * Blend(scaleCurve, a_fraction));
}

void Projectile::Manage()
{
    Entity::Manage();
    if (m_targetEntity)
        m_endPos = m_targetEntity->GetTransform().WorldPosition();
    // A flight of no duration is over at once.
    const float fraction = m_duration > 0 ? ServerMillisecondsBetween(m_startTime, ServerTime()) / m_duration : 1.0f;
    // 250 ms into a flight of 1000 ms the fraction is 0.25.
    if (fraction < 1)
        UpdateTransform(fraction);
    else
    {
        EntityManager* manager = EntityManager::Current();
        if (!spawnOnRelease.empty() && manager != nullptr)
        {
            if (Entity* impact = manager->SpawnEntity(spawnOnRelease, static_cast<Entity*>(nullptr), 0, 0, 0, 0,
                                                      NO_TEAM, EOwnership::Player, false, 0))
            {
                // The impact takes the place set by the last UpdateTransform, with a random turn
                // about z.
                impact->GetTransform().SetWorldPosition(GetTransform().WorldPosition());
                impact->GetTransform().SetLocalEuler(engine::Vec3(0, 0, RandomAngle()));
            }
        }
        Release(true);
    }
    if (engine::LineRenderer* line = lRenderer.Get())
    {
        const engine::Vec3 position = GetTransform().WorldPosition();
        line->points.resize(2);
        line->points[0] = {position.x, position.y};
        line->points[1] = {m_endPos.x, m_endPos.y};
    }
}

void Projectile::OnTargetRelease()
{
    // m_endPos keeps the target's last position: the shot lands where it was.
    m_targetEntity = nullptr;
}

void Projectile::ForgetTarget()
{
    // Without this the target's later release would still call this projectile.
    if (Entity* target = m_targetEntity.Get())
        target->OnReleaseAction.Remove(this, &Projectile::OnTargetRelease);
    m_targetEntity = nullptr;
}

void Projectile::OnRelease(bool a_sendEvent)
{
    ForgetTarget();
    Entity::OnRelease(a_sendEvent);
}

} // namespace morvale
