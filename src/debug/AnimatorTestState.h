#pragma once

#include "core/modes/AbstractState.h"
#include "engine/base/Math.h"
#include "engine/scene/Ref.h"

#include <string>
#include <vector>

namespace morvale
{

class AnimatorTestPanel;
class Entity;
struct EventArgs;

/// The animator test: puts one entity template of the entity bundle at the map's origin, turned to a chosen rotation,
/// plays its animations, releases and respawns it, and sends a projectile template across the origin.
class AnimatorTestState : public AbstractState
{
public:
    static constexpr const char* PANEL_NAME = "AnimatorTestPanel";
    static constexpr const char* ENTITY_BUNDLE = "prefabs/entities";
    /// A projectile starts and ends this many units from the origin, and flies for this many ms.
    static constexpr float PROJECTILE_REACH = 3;
    static constexpr int32_t PROJECTILE_DURATION = 1000;

    /// Where a projectile shown at a_rotation degrees starts and ends: across the origin along that direction.
    struct Course
    {
        engine::Vec3 start{};
        engine::Vec3 end{};
    };
    static Course ProjectileCourse(float a_rotation);

    void Enter() override;
    void Manage() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

    void OnEntityChange(EventArgs& a_args);
    void OnRotationChange(EventArgs& a_args);
    void OnAnimationChange(EventArgs& a_args);
    void OnRespawnClicked();
    void OnReleaseClicked();

    /// The entity on show: spawned last and not released since, or null.
    Entity* EntityOnShow() const;
    const std::string& SpawnedEntityName() const { return m_spawnedEntityName; }
    float Rotation() const { return m_rotation; }

    /// The names of the templates of the entity bundle whose object carries an Entity, in the bundle's order.
    static std::vector<std::string> EntityTemplateNames();

private:
    void SpawnEntity(const std::string& a_entityName);

    engine::Ref<AnimatorTestPanel> m_animatorTestPanel;
    engine::Ref<Entity> m_spawnedEntity;
    std::string m_spawnedEntityName;
    float m_rotation = 0;
};

} // namespace morvale
