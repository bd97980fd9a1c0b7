/*
 * Shows health in two ways. HealthBar keeps no health of its own: it writes to its parent entity
 * and sizes a gauge to match, while DisolveEntity holds its own health and feeds it to the red
 * channel of its sprites. In both, damage stamped earlier than the current server time counts at
 * once, and other damage is queued until Manage finds it due. Init and OnRelease put the display
 * back to full, so a reused entity does not show its last state.
 */
#include "world/combat/HealthBar.h"

#include "engine/base/Prefetch.h"

#include "engine/graphics/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "world/entities/EntityAnimator.h"

#include <algorithm>

namespace morvale
{

namespace
{

// Health outside the range is pinned: 150 of 100 gives 1 and -20 of 100 gives 0. A maximum of 0
// gives 0 instead of a division by zero.
float ClampedFraction(int32_t a_health, int32_t a_max)
{
    if (a_max == 0)
        return 0;
    return std::clamp(static_cast<float>(a_health) / static_cast<float>(a_max), 0.0f, 1.0f);
}

} // namespace

void HealthBar::Describe(engine::Class<HealthBar>& a_class)
{
    a_class.Field("gaugeSpriteRenderer", &HealthBar::gaugeSpriteRenderer)
        .Field("teamColoredSpriteRenderer", &HealthBar::teamColoredSpriteRenderer)
        .Field("teamDarkColoredSpriteRenderer", &HealthBar::teamDarkColoredSpriteRenderer)
        .Field("selfSpriteRenderer", &HealthBar::selfSpriteRenderer);
}

float HealthBar::Fraction(int32_t a_health) const
{
    return parent ? ClampedFraction(a_health, parent->maxHealth) : 0.0f;
}

void HealthBar::UpdateGraphicsValue(float a_fraction)
{
    engine::SpriteRenderer* gauge = gaugeSpriteRenderer.Get();
    if (gauge == nullptr || gauge->sprite == nullptr)
        return;
    const engine::Sprite& sprite = *gauge->sprite;
    // Pixels over pixels per unit is the full width in world units: 200 pixels at 100 per unit and
    // a fraction of 0.5 give 1. Computing from the sprite, not the current size, keeps repeated
    // updates from adding up.
    gauge->size.x = sprite.rect.Width() / sprite.pixelsPerUnit * a_fraction;
}

void HealthBar::Init(uint32_t a_id, const std::string& a_hashId, Entity* a_parent, uint8_t a_teamId,
                     EOwnership a_ownership, bool a_releaseWithParent, uint8_t a_flags)
{
    Entity::Init(a_id, a_hashId, a_parent, a_teamId, a_ownership, a_releaseWithParent, a_flags);
    engine::Transform& node = GetTransform();
    node.SetLocalPosition(engine::Vec3(0, 0, 0));
    // The world angle, not the local one, so the bar stays level under a turned parent.
    node.SetWorldAngle(0);
    node.SetLocalScale({1, 1, 1});
    // Damage still queued from an earlier use must not hit the new parent.
    m_deferredDamage.Clear();
    UpdateGraphicsValue(1);
}

void HealthBar::InitTransform(engine::Vec3 a_position, float a_rotation, engine::Vec3 a_scale)
{
    Entity::InitTransform(a_position, a_rotation, a_scale);
    // After the base call, so that a_rotation does not tilt the bar.
    GetTransform().SetWorldAngle(0);
}

void HealthBar::SetHealth(int32_t a_health)
{
    if (parent)
        parent->currentHealth = a_health;
    UpdateGraphicsValue(Fraction(a_health));
}

void HealthBar::ApplyDamage(uint16_t a_damage)
{
    if (!parent)
        return;
    // The stored health is not clamped and may drop below 0; only the gauge's fraction is.
    parent->currentHealth -= a_damage;
    UpdateGraphicsValue(Fraction(parent->currentHealth));
}

void HealthBar::DealDamage(uint16_t a_damage, uint64_t a_time)
{
    // Before the clock runs, server time reads 0 and no time has passed: the damage waits.
    if (a_time < ServerTime())
        ApplyDamage(a_damage);
    else
    {
        m_deferredDamage.Add(a_damage, a_time);
        // Manage puts an idle bar to rest, and the queue is emptied only there, so the bar has to
        // be woken.
        Wake();
    }
}

void HealthBar::Manage()
{
    Entity::Manage();
    m_deferredDamage.ApplyDue([] { return ServerTime(); }, [this](uint16_t a_damage) { ApplyDamage(a_damage); });
    // A bar follows its hook by its transform alone: with no damage waiting, its frames have nothing to do.
    if (m_deferredDamage.Empty() && !movable && !entityAnimator)
        Rest();
}

void HealthBar::PrefetchParts() const
{
    Entity::PrefetchParts();
    // Past the entity's own fields, which the pass over entities asks for.
    engine::Prefetch(&m_deferredDamage, sizeof m_deferredDamage);
}

void HealthBar::OnRelease(bool a_sendEvent)
{
    Entity::OnRelease(a_sendEvent);
    UpdateGraphicsValue(1);
}

void HealthBar::SetColor(engine::Color a_color)
{
    for (const engine::Ref<engine::SpriteRenderer>& sprite : teamColoredSpriteRenderer)
        if (sprite)
            sprite->color = a_color;
    // The shade scales the three colour channels, while alpha is fixed at 1 whatever a_color
    // carries.
    const engine::Color dark{a_color.r * DARK_SHADE, a_color.g * DARK_SHADE, a_color.b * DARK_SHADE, 1};
    for (const engine::Ref<engine::SpriteRenderer>& sprite : teamDarkColoredSpriteRenderer)
        if (sprite)
            sprite->color = dark;
    // Ownership is read at this moment, so a later change shows only after another SetColor.
    for (const engine::Ref<engine::SpriteRenderer>& sprite : selfSpriteRenderer)
        if (sprite)
            sprite->GetObject().SetActive(Ownership == EOwnership::Player);
}

void DisolveEntity::Describe(engine::Class<DisolveEntity>& a_class)
{
    a_class.Field("mRenderers", &DisolveEntity::mRenderers);
}

float DisolveEntity::HealthFraction(int32_t a_health) const
{
    return ClampedFraction(a_health, maxHealth);
}

// Only the red channel is written; the sprites' other channels keep their values.
void DisolveEntity::SetValue(float a_value)
{
    for (const engine::Ref<engine::SpriteRenderer>& sprite : mRenderers)
        if (sprite)
            sprite->color.r = a_value;
}

void DisolveEntity::Init(uint32_t a_id, const std::string& a_hashId, Entity* a_parent, uint8_t a_teamId,
                         EOwnership a_ownership, bool a_releaseWithParent, uint8_t a_flags)
{
    Entity::Init(a_id, a_hashId, a_parent, a_teamId, a_ownership, a_releaseWithParent, a_flags);
    SetValue(1);
}

void DisolveEntity::UpdateHealthPoints(int32_t a_currentHealthPoints, uint32_t)
{
    // No bar and no death effect: the sprites show it all.
    currentHealth = a_currentHealthPoints;
}

void DisolveEntity::DeferredDamage(uint16_t a_damage, uint32_t, uint64_t a_time)
{
    if (a_time < ServerTime())
        currentHealth -= a_damage;
    else
        m_deferredDamage.Add(a_damage, a_time);
}

void DisolveEntity::Manage()
{
    Entity::Manage();
    // Before the easing below, so damage due this frame already counts in the target it moves
    // towards.
    m_deferredDamage.ApplyDue([] { return ServerTime(); }, [this](uint16_t a_damage) { currentHealth -= a_damage; });
    // Truncated towards zero, so a gap under 10 points gives no step and closes at once.
    const auto step = static_cast<int32_t>(static_cast<float>(currentHealth - m_currentDisplayHealth) * EASING);
    // The step has the sign of the gap, so losses and gains ease alike. Without the snap in the
    // other branch, the display would stop a few points short of the real health.
    if (step != 0)
        m_currentDisplayHealth += step;
    else
        m_currentDisplayHealth = currentHealth;
    SetValue(HealthFraction(m_currentDisplayHealth));
}

void DisolveEntity::SetParentEntity(Entity* a_parent)
{
    Entity::SetParentEntity(a_parent);
    // Shows the health directly and moves the eased value along with it, so a new parent does not
    // set off an easing run from the old value.
    SetValue(HealthFraction(currentHealth));
    m_currentDisplayHealth = currentHealth;
}

void DisolveEntity::OnRelease(bool a_sendEvent)
{
    Entity::OnRelease(a_sendEvent);
    SetValue(1);
}

} // namespace morvale
