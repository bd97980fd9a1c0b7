#include "world/combat/SpawnTimer.h"

#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "world/entities/EntityManager.h"

namespace morvale
{

void SpawnTimer::Describe(engine::Class<SpawnTimer>& a_class)
{
    a_class.Field("sprite", &SpawnTimer::sprite);
}

void SpawnTimer::SetTimer(uint64_t a_spawnTime, uint64_t a_activationTime, Entity& a_entity)
{
    spawnTime = a_spawnTime;
    activationTime = a_activationTime;
    spawnedEntity = &a_entity;
    UpdateValue(1);
}

void SpawnTimer::UpdateValue(float a_value)
{
    GetObject().SetActive(a_value < SHOWN_BELOW);
    if (engine::SpriteRenderer* shown = sprite.Get())
        shown->color.a = a_value;
}

void SpawnTimer::Manage()
{
    Entity::Manage();
    const uint64_t now = ServerTime();
    if (spawnTime < now)
    {
        // Both differences stay integers until the division. An activation before the spawn makes the span wrap to
        // a huge value, and such a countdown never ends; the server sends none.
        const float elapsed = static_cast<float>(now - spawnTime);
        const float span = static_cast<float>(activationTime - spawnTime);
        const float value = 1 - elapsed / span;
        UpdateValue(value);
        if (value <= 0)
        {
            if (EntityManager* manager = EntityManager::Current())
                manager->ReleaseEntity(this, true);
            if (Entity* entity = spawnedEntity.Get())
                entity->timeActivated = true;
        }
    }
    if (Entity* entity = spawnedEntity.Get())
        GetTransform().SetWorldPosition(entity->GetTransform().WorldPosition());
}

} // namespace morvale
