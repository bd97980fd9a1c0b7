/*
 * Runs a viewer for one entity at a time, driven by the events that AnimatorTestPanel fires. Enter
 * fills the panel's dropdown with the bundle templates that carry an Entity; choosing one releases
 * the entity on show and spawns the new one at the origin. The rotation is only stored when it
 * changes, and reaches the entity through Manage or the next spawn. The last spawned name outlives
 * a release, so that respawn can use it. A template that holds a projectile is also given a flight
 * path across the origin.
 */
#include "debug/AnimatorTestState.h"

#include "core/Core.h"
#include "core/assets/AssetLoader.h"
#include "core/events/EventManager.h"
#include "core/log/Logger.h"
#include "core/ui/UIManager.h"
#include "debug/AnimatorTestPanel.h"
#include "engine/scene/Class.h"
#include "engine/scene/Template.h"
#include "engine/ui/Dropdown.h"
#include "world/combat/Projectile.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityAnimator.h"
#include "world/entities/EntityManager.h"

#include <cmath>
#include <exception>
#include <map>

namespace morvale
{

namespace
{
constexpr float RADIANS_PER_DEGREE = 3.14159265358979f / 180.0f;
/// How deep templates that include templates are followed before giving up on a cycle.
constexpr int MAX_TEMPLATE_DEPTH = 8;
/// The team of an entity that belongs to no team of a match.
constexpr uint8_t NO_TEAM = 255;

/// Whether the root object of the template (or of the template it includes) has a component of an Entity class.
bool CarriesEntity(const engine::Value& a_root, const std::map<std::string, const engine::Value*>& a_templates,
                   int a_depth)
{
    // Without a registered Entity class nothing can be compared, so no template counts.
    const engine::ClassInfo* entityClass = engine::ClassRegistry::Find(typeid(Entity));
    if (!entityClass || !a_root.IsMap())
        return false;
    if (const engine::Value* components = a_root.Find("components"); components && components->IsList())
        for (const engine::Value& component : components->AsList())
            if (const engine::Value* className = component.Find("class"); className && className->IsString())
                if (const engine::ClassInfo* info = engine::ClassRegistry::Find(className->AsString()))
                    if (info->IsA(*entityClass))
                        return true;
    // The object's own components come first, then the included template. A template that includes
    // itself is looked at for depths 0 to 8, nine times, and then counts as carrying no entity.
    if (const engine::Value* included = a_root.Find("template");
        included && included->IsString() && a_depth < MAX_TEMPLATE_DEPTH)
        if (const auto found = a_templates.find(included->AsString()); found != a_templates.end())
            return CarriesEntity(*found->second, a_templates, a_depth + 1);
    return false;
}
/// The entity itself when it is a projectile, else its first child entity that is one.
Projectile* FindProjectile(Entity& a_entity)
{
    if (auto* projectile = dynamic_cast<Projectile*>(&a_entity))
        return projectile;
    // Only direct children are searched, not their children.
    for (const engine::Ref<Entity>& child : a_entity.Children())
        if (auto* projectile = dynamic_cast<Projectile*>(child.Get()))
            return projectile;
    return nullptr;
}
} // namespace

// The two ends lie 180 degrees apart. At rotation 90 the start is about (0, 3, 0) and the end
// about (0, -3, 0).
AnimatorTestState::Course AnimatorTestState::ProjectileCourse(float a_rotation)
{
    const float there = a_rotation * RADIANS_PER_DEGREE;
    const float back = (a_rotation + 180.0f) * RADIANS_PER_DEGREE;
    return {PROJECTILE_REACH * engine::Vec3(std::cos(there), std::sin(there), 0),
            PROJECTILE_REACH * engine::Vec3(std::cos(back), std::sin(back), 0)};
}

std::vector<std::string> AnimatorTestState::EntityTemplateNames()
{
    std::vector<std::string> names;
    AssetLoader* loader = Core::Instance().assetLoader.get();
    if (!loader)
        return names;
    const auto templates = loader->GetAllAssetFromBundle<engine::Template>(ENTITY_BUNDLE);
    if (!templates)
        return names;
    // All names are indexed before any check, because a template may include one that comes later
    // in the bundle. The map points into the entries, so it must not outlive templates; of two
    // entries with the same name the first is kept.
    std::map<std::string, const engine::Value*> byName;
    for (const auto& entry : *templates)
        byName.emplace(entry->name, &entry->data);
    for (const auto& entry : *templates)
        if (CarriesEntity(entry->data, byName, 0))
            names.push_back(entry->name);
    return names;
}

void AnimatorTestState::Enter()
{
    AbstractState::Enter();
    m_animatorTestPanel = Core::Instance().uiManager->GetPanel<AnimatorTestPanel>(PANEL_NAME);
    if (AnimatorTestPanel* panel = m_animatorTestPanel.Get())
        if (engine::Dropdown* dropdown = panel->entitiesDropdown.Get())
        {
            // Emptied first so that entering the state again does not list the names twice.
            dropdown->options.clear();
            for (std::string& name : EntityTemplateNames())
                dropdown->options.push_back({std::move(name), nullptr});
            dropdown->RefreshShownValue();
        }
}

void AnimatorTestState::Manage()
{
    // Only an entity that moves takes its samples off the queue; any other would keep them all.
    if (Entity* entity = EntityOnShow(); entity && entity->movable)
        entity->AddMovementData(0, {0, 0, 0}, m_rotation);
}

// The names must match those AnimatorTestPanel fires, and each line here needs its counterpart in
// UnregisterEvents, since the event manager is handed a pointer to this state.
void AnimatorTestState::RegisterEvents()
{
    EventManager& events = *Core::Instance().eventManager;
    events.RegisterEvent("OnEntityChange", this, &AnimatorTestState::OnEntityChange);
    events.RegisterEvent("OnRotationChange", this, &AnimatorTestState::OnRotationChange);
    events.RegisterEvent("OnAnimationChange", this, &AnimatorTestState::OnAnimationChange);
    events.RegisterEvent("OnRespawnClicked", this, &AnimatorTestState::OnRespawnClicked);
    events.RegisterEvent("OnReleaseClicked", this, &AnimatorTestState::OnReleaseClicked);
}

void AnimatorTestState::UnregisterEvents()
{
    EventManager& events = *Core::Instance().eventManager;
    events.UnregisterEvent("OnEntityChange", this, &AnimatorTestState::OnEntityChange);
    events.UnregisterEvent("OnRotationChange", this, &AnimatorTestState::OnRotationChange);
    events.UnregisterEvent("OnAnimationChange", this, &AnimatorTestState::OnAnimationChange);
    events.UnregisterEvent("OnRespawnClicked", this, &AnimatorTestState::OnRespawnClicked);
    events.UnregisterEvent("OnReleaseClicked", this, &AnimatorTestState::OnReleaseClicked);
}

Entity* AnimatorTestState::EntityOnShow() const
{
    // The reference may still resolve after a release, so Used decides whether the entity is on
    // show.
    Entity* entity = m_spawnedEntity.Get();
    return entity && entity->Used ? entity : nullptr;
}

void AnimatorTestState::OnEntityChange(EventArgs& a_args)
{
    SpawnEntity(a_args.strArg);
}

void AnimatorTestState::OnRotationChange(EventArgs& a_args)
{
    // Only stored here: a movable entity gets it with the next Manage, any other at its next
    // spawn.
    m_rotation = a_args.ftArg;
}

void AnimatorTestState::OnAnimationChange(EventArgs& a_args)
{
    if (Entity* entity = EntityOnShow())
        if (EntityAnimator* animator = entity->entityAnimator.Get())
            animator->TriggerAnimation(static_cast<EEntityAnimationId>(a_args.intArg));
}

void AnimatorTestState::OnRespawnClicked()
{
    // The name stays after a release, so release followed by respawn brings the same entity back.
    // It is empty before the first spawn and after a failed one.
    if (!m_spawnedEntityName.empty())
        SpawnEntity(m_spawnedEntityName);
}

void AnimatorTestState::OnReleaseClicked()
{
    if (Entity* entity = EntityOnShow())
        entity->Release(true);
}

// On a respawn a_entityName refers to m_spawnedEntityName itself, so the member must not be
// cleared or changed before the manager has used the name.
void AnimatorTestState::SpawnEntity(const std::string& a_entityName)
{
    if (Entity* shown = EntityOnShow())
        shown->Release(true);
    // Reset before the attempt, so that a failed spawn leaves nothing on show.
    m_spawnedEntity.Reset();
    Entity* entity = nullptr;
    if (EntityManager* manager = EntityManager::Current())
        try
        {
            entity = manager->SpawnEntity(a_entityName, nullptr, 0, 0, 0, 0, NO_TEAM, EOwnership::Player, false, 0);
        }
        catch (const std::exception& failure)
        {
            // A failed spawn is logged and the state carries on; entity stays null and takes the
            // same path as a missing manager.
            Logger::Log(std::string("Animator test: ") + failure.what(), "General", "ff7500ff");
        }
    if (!entity)
    {
        // Nothing to bring back: a respawn waits for the next choice.
        m_spawnedEntityName.clear();
        return;
    }
    m_spawnedEntity = entity;
    entity->InitTransform({0, 0, 0}, m_rotation, {1, 1, 1});
    m_spawnedEntityName = a_entityName;
    if (Projectile* projectile = FindProjectile(*entity))
    {
        // A non-null entity implies that EntityManager::Current() was not null above. The flight
        // starts at the present server time and uses the rotation of this moment, so turning the
        // slider later does not bend it.
        const Course course = ProjectileCourse(m_rotation);
        projectile->SetParameters(course.start, course.end, nullptr, EntityManager::Current()->ServerTime(),
                                  PROJECTILE_DURATION);
    }
}

} // namespace morvale
