#pragma once

#include "world/entities/Entity.h"
#include "world/entities/EntityLinks.h"

namespace engine
{
class SpriteRenderer;
}

namespace morvale
{

/// The countdown shown over an entity created with an activation time. Hidden until 0.1 % of its span has passed,
/// it fades out with the remaining fraction; at the activation time it marks the entity activated and releases itself.
class SpawnTimer : public Entity, public SpawnTimerLink
{
public:
    engine::Ref<engine::SpriteRenderer> sprite;
    /// Server ms.
    uint64_t spawnTime = 0;
    uint64_t activationTime = 0;
    engine::Ref<Entity> spawnedEntity;

    /// Shown only below this remaining fraction.
    static constexpr float SHOWN_BELOW = 0.999f;

    void SetTimer(uint64_t a_spawnTime, uint64_t a_activationTime, Entity& a_entity) override;
    /// The remaining fraction: shown below 0.999, and as the sprite's alpha.
    void UpdateValue(float a_value);
    void Manage() override;

    static void Describe(engine::Class<SpawnTimer>& a_class);
};

} // namespace morvale
