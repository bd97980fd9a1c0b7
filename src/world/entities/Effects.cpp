/*
 * Runs timed visual effects whose state is advanced once a frame. TimeoutEntity counts timeLeft
 * down and releases itself at zero. EntityFX sits beside such an effect and reads its timeLeft and
 * duration to place it on a straight line, so the countdown also drives the drift. ProcessParams
 * has to run before Move has useful end points, and trsfSrc and entityRef must be set before that.
 * RelativeMovingFX keeps its own countdown and feeds the elapsed share to two curves.
 */
#include "world/entities/Effects.h"

#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "engine/scene/Object.h"
#include "world/entities/EntityManager.h"
#include "world/entities/WorldRandom.h"

#include <cmath>

namespace morvale
{

namespace
{
constexpr float RADIANS_PER_DEGREE = 0.017453292f;

/// The world direction of a transform's y axis.
engine::Vec2 WorldUp(const engine::Transform& a_transform)
{
    // Turning (0, 1) by the angle gives (-sin, cos): 0 degrees yields (0, 1) and 90 degrees yields
    // (-1, 0).
    const float angle = a_transform.WorldAngle() * RADIANS_PER_DEGREE;
    return {-std::sin(angle), std::cos(angle)};
}
} // namespace

void TimeoutEntity::Awake()
{
    // Only the first call reads the template's value; by a later call, duration may hold what a
    // caller set.
    if (!m_templateRead)
    {
        m_templateDuration = duration;
        m_templateRead = true;
    }
}

void TimeoutEntity::Init(uint32_t a_id, const std::string& a_hashId, Entity* a_parent, uint8_t a_teamId,
                         EOwnership a_ownership, bool a_releaseWithParent, uint8_t a_flags)
{
    // Covers an Init that comes before Awake has run; a repeated call changes nothing. With a
    // template duration of 2, a use that was set to 5 starts again at 2 here.
    Awake();
    duration = m_templateDuration;
    Entity::Init(a_id, a_hashId, a_parent, a_teamId, a_ownership, a_releaseWithParent, a_flags);
    timeLeft = duration;
}

void TimeoutEntity::Manage()
{
    timeLeft -= engine::Clock::Get().DeltaTime();
    if (timeLeft <= 0)
        Release(true);
    Entity::Manage();
}

void TimeoutEntity::Describe(engine::Class<TimeoutEntity>& a_class)
{
    a_class.Field("duration", &TimeoutEntity::duration)
        .Field("randomStartRotation", &TimeoutEntity::randomStartRotation)
        .Field("screenOriented", &TimeoutEntity::screenOriented);
}

void EntityFX::ProcessParams()
{
    engine::Transform& transform = GetTransform();
    const engine::Transform& source = *trsfSrc;
    // The random start wins over screenOriented when both are set; the anchor's angle counts only
    // when neither is.
    if (entityRef->randomStartRotation)
        transform.SetWorldAngle(WorldRandom().Range(0.0f, 360.0f));
    else if (entityRef->screenOriented)
        transform.SetWorldAngle(0);
    else
        transform.SetWorldAngle(source.WorldAngle());
    // The offset goes on top of the angle chosen above, so it has to come after it.
    transform.SetLocalAngle(transform.LocalEuler().z + angleOffset);

    const engine::Vec2 up = WorldUp(source);
    if (relative)
        m_moveFrom = posOffset;
    else
        m_moveFrom = engine::Vec2(source.WorldPosition()) + posOffset;
    // The end points are fixed here once, so an anchor that turns later does not bend the path.
    m_moveTo = m_moveFrom + up * moveDist;
    Move();
}

void EntityFX::Move()
{
    TimeoutEntity* effect = entityRef.Get();
    // A zero duration has no fraction to divide out, so the effect stays where it is.
    if (!effect || effect->duration == 0)
        return;
    // The fraction falls from 1 to 0. With duration 2, timeLeft 0.5 and a path from (0, 0) to (0,
    // 4), it is 0.25 and the point is (0, 3).
    const float fraction = engine::Clamp01(effect->timeLeft / effect->duration);
    const engine::Vec2 point = m_moveTo + (m_moveFrom - m_moveTo) * fraction;
    if (relative)
        GetTransform().SetLocalPosition(engine::Vec3(point, 0));
    else
        GetTransform().SetWorldPosition(engine::Vec3(point, 0));
}

void EntityFX::Remove()
{
    // Unhooks first, so the effect's release action keeps no handler on a destroyed component.
    if (TimeoutEntity* effect = entityRef.Get())
        effect->OnReleaseAction.Remove(this, &EntityFX::Remove);
    Destroy();
}

void EntityFX::Describe(engine::Class<EntityFX>& a_class)
{
    a_class.Field("relative", &EntityFX::relative)
        .Field("angleOffset", &EntityFX::angleOffset)
        .Field("posOffset", &EntityFX::posOffset)
        .Field("moveDist", &EntityFX::moveDist)
        .Field("trsfSrc", &EntityFX::trsfSrc)
        .Field("entityRef", &EntityFX::entityRef);
}

void RelativeMovingFX::Init(uint32_t a_id, const std::string& a_hashId, Entity* a_parent, uint8_t a_teamId,
                            EOwnership a_ownership, bool a_releaseWithParent, uint8_t a_flags)
{
    Entity::Init(a_id, a_hashId, a_parent, a_teamId, a_ownership, a_releaseWithParent, a_flags);
    // Must follow Entity::Init, which sets the angle to 0 and the scale to 1 and would undo the
    // start values.
    ResetProjectile();
}

void RelativeMovingFX::ResetProjectile()
{
    m_timeLeft = moveDuration;
    if (engine::Transform* visual = objectGo.Get())
        visual->SetLocalPosition(relativeStartPos);
    GetTransform().SetWorldAngle(startRotation);
    GetTransform().SetLocalScale(minScale);
}

void RelativeMovingFX::Manage()
{
    const float frame = engine::Clock::Get().DeltaTime();
    m_timeLeft -= frame;
    // A zero duration counts as finished. Otherwise 0.5 seconds left of 2 gives 0.75; the last
    // frame can pass 1, and the curve results are clamped.
    const float progress = moveDuration == 0 ? 1 : 1 - m_timeLeft / moveDuration;
    if (engine::Transform* visual = objectGo.Get())
        visual->SetLocalPosition(relativeStartPos + (engine::Vec3{0, 0, 0} - relativeStartPos) *
                                                        engine::Clamp01(posCurve.Evaluate(progress)));
    engine::Transform& transform = GetTransform();
    transform.SetWorldAngle(transform.WorldAngle() + rotationSpeed * frame);
    transform.SetLocalScale(minScale + (maxScale - minScale) * engine::Clamp01(scaleCurve.Evaluate(progress)));

    if (m_timeLeft < 0)
    {
        // The follow-up takes its position before Release, which moves this entity back under the
        // manager's node.
        if (!spawnOnRelease.empty())
            if (EntityManager* manager = EntityManager::Current())
                if (Entity* next = manager->SpawnLocal(spawnOnRelease, nullptr, false))
                    next->GetTransform().SetWorldPosition(transform.WorldPosition());
        Release(true);
    }
    Entity::Manage();
}

void RelativeMovingFX::Describe(engine::Class<RelativeMovingFX>& a_class)
{
    a_class.Field("relativeStartPos", &RelativeMovingFX::relativeStartPos)
        .Field("posCurve", &RelativeMovingFX::posCurve)
        .Field("rotationSpeed", &RelativeMovingFX::rotationSpeed)
        .Field("startRotation", &RelativeMovingFX::startRotation)
        .Field("minScale", &RelativeMovingFX::minScale)
        .Field("maxScale", &RelativeMovingFX::maxScale)
        .Field("scaleCurve", &RelativeMovingFX::scaleCurve)
        .Field("moveDuration", &RelativeMovingFX::moveDuration)
        .Field("spawnOnRelease", &RelativeMovingFX::spawnOnRelease)
        .Field("objectGo", &RelativeMovingFX::objectGo);
}

} // namespace morvale
