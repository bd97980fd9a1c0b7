#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
struct Sprite;
struct Template;
} // namespace engine

namespace morvale
{

class Entity;

/// Indexes the entity templates of bundle "prefabs/entities" by name and maps a match's visual ids to them.
///
/// Each template is built once, under an inactive holder object below the repository, and kept as the prefab that the
/// entity pools copy: building resolves included templates and derived entity classes the way spawning will, a faulty
/// template fails here at start-up rather than in the middle of a match, and the prefabs never wake up.
class AssetRepository : public engine::Component
{
public:
    /// True once the entity templates are indexed.
    bool entitiesLoaded = false;

    static constexpr const char* ENTITY_BUNDLE = "prefabs/entities";
    static constexpr const char* HOLDER_NAME = "EntityPrefabs";

    /// Starts indexing the entity templates; the index is ready some frames later (entitiesLoaded).
    void Enter();
    /// Builds each template and keeps those whose root carries an Entity, under the root object's name. Two entity
    /// templates of one name are a failure.
    void OnEntitiesLoaded(const std::vector<std::shared_ptr<engine::Template>>& a_assets);

    /// Appends one visual id: the next index names this template.
    void AddVisualID(const std::string& a_templateName);
    /// Forgets every visual id: each match numbers its templates afresh.
    void ClearVisualIDs() { m_visualIdRepo.clear(); }
    /// The template name of a visual id, or the empty text with an error log.
    std::string GetEntityName(uint16_t a_visualId) const;
    /// Whether the id is in the list and its name has an entity template. Logs nothing.
    bool ContainEntity(uint16_t a_visualId) const;
    const std::vector<std::string>& GetVisualIdCollection() const { return m_visualIdRepo; }

    /// The template's Entity (inactive: copy its object to spawn one), or none with an error log. The world library,
    /// which defines Entity, builds on this one, so the cast is made in the caller's code.
    template <class TEntity = Entity>
    TEntity* GetEntityPrefab(const std::string& a_templateName) const
    {
        return static_cast<TEntity*>(FindEntityPrefab(a_templateName));
    }

private:
    engine::Component* FindEntityPrefab(const std::string& a_templateName) const;
    engine::Object& PrefabHolder();

    std::vector<std::string> m_visualIdRepo;
    std::map<std::string, engine::Ref<engine::Component>> m_entityPrefabRepo;
    /// Never filled nor read: card sprites are taken from their bundle.
    std::map<std::string, std::shared_ptr<engine::Sprite>> m_cardSpriteRepo;
    engine::Ref<engine::Object> m_prefabHolder;
};

} // namespace morvale
