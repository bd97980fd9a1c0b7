#pragma once

#include "world/combat/TimedDamage.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityLinks.h"

#include <vector>

namespace engine
{
class SpriteRenderer;
}

namespace morvale
{

/// The gauge hung over an entity. The health lives in the parent entity; the bar draws its fraction as the gauge's
/// width, and applies damage stamped with a server time once the server clock reaches that time.
class HealthBar : public Entity, public HealthBarLink
{
public:
    /// Drawn sliced, so that its width can follow the health.
    engine::Ref<engine::SpriteRenderer> gaugeSpriteRenderer;
    std::vector<engine::Ref<engine::SpriteRenderer>> teamColoredSpriteRenderer;
    std::vector<engine::Ref<engine::SpriteRenderer>> teamDarkColoredSpriteRenderer;
    /// Shown only over the local player's own entities.
    std::vector<engine::Ref<engine::SpriteRenderer>> selfSpriteRenderer;

    static constexpr float DARK_SHADE = 0.6f;

    void Init(uint32_t a_id, const std::string& a_hashId, Entity* a_parent, uint8_t a_teamId, EOwnership a_ownership,
              bool a_releaseWithParent, uint8_t a_flags) override;
    void InitTransform(engine::Vec3 a_position, float a_rotation, engine::Vec3 a_scale) override;
    void Manage() override;
    void OnRelease(bool a_sendEvent) override;

    void SetHealth(int32_t a_health) override;
    /// At once when a_time (server ms) has passed, else when the server clock gets there.
    void DealDamage(uint16_t a_damage, uint64_t a_time) override;
    void SetColor(engine::Color a_color) override;
    void UpdateValue(float a_fraction) { UpdateGraphicsValue(a_fraction); }

    /// a_health over the parent's maximum, clamped to 0..1 (0 without a parent or a maximum).
    float Fraction(int32_t a_health) const;
    const TimedDamage& PendingDamage() const { return m_deferredDamage; }
    void PrefetchParts() const override;

    static void Describe(engine::Class<HealthBar>& a_class);

private:
    void UpdateGraphicsValue(float a_fraction);
    void ApplyDamage(uint16_t a_damage);

    TimedDamage m_deferredDamage;
};

/// An entity whose sprites carry its shown health fraction in their red channel (the material turns it into a
/// dissolve). It keeps its own health, takes timed damage like the bar, and eases the shown value towards the real one.
class DisolveEntity : public Entity
{
public:
    std::vector<engine::Ref<engine::SpriteRenderer>> mRenderers;

    /// Part of the remaining gap closed per frame.
    static constexpr float EASING = 0.1f;

    void Init(uint32_t a_id, const std::string& a_hashId, Entity* a_parent, uint8_t a_teamId, EOwnership a_ownership,
              bool a_releaseWithParent, uint8_t a_flags) override;
    void Manage() override;
    void OnRelease(bool a_sendEvent) override;
    void SetParentEntity(Entity* a_parent) override;
    void UpdateHealthPoints(int32_t a_currentHealthPoints, uint32_t a_type) override;
    void DeferredDamage(uint16_t a_damage, uint32_t a_type, uint64_t a_time) override;

    /// The red channel of every sprite; green, blue and alpha are kept.
    void SetValue(float a_value);
    int32_t DisplayHealth() const { return m_currentDisplayHealth; }

    static void Describe(engine::Class<DisolveEntity>& a_class);

private:
    float HealthFraction(int32_t a_health) const;

    TimedDamage m_deferredDamage;
    int32_t m_currentDisplayHealth = 0;
};

} // namespace morvale
