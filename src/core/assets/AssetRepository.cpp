/*
 * Turns the templates of the entity bundle into inactive prefabs and answers lookups by name or by
 * visual id. Enter starts the bundle load as a routine, whose callback OnEntitiesLoaded rebuilds
 * the holder and the name index and then raises entitiesLoaded. Visual ids are a separate list of
 * names, so an id leads to a prefab in two steps: position to name, then name to prefab.
 */
#include "core/assets/AssetRepository.h"

#include "core/Core.h"
#include "core/assets/AssetLoader.h"
#include "core/log/Logger.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

#include <stdexcept>

namespace morvale
{

namespace
{
/// The class that marks an entity template; found by its registered name, so that classes derived from it count.
constexpr const char* ENTITY_CLASS = "Entity";
constexpr const char* LOG_CATEGORY = "AssetRepository";
constexpr const char* ERROR_COLOR = "ff0000ff";
} // namespace

void AssetRepository::Enter()
{
    // Lowered first, so the flag stays false until the new index is complete; an exception while
    // indexing leaves it that way.
    entitiesLoaded = false;
    AssetLoader* loader = Core::Instance().assetLoader.get();
    if (!loader)
        throw std::logic_error("The entity templates are indexed after the asset bundles are loaded");
    StartRoutine(loader->GetAllAssetFromBundleAsync<engine::Template>(
        ENTITY_BUNDLE,
        [this](const std::vector<std::shared_ptr<engine::Template>>& a_assets) { OnEntitiesLoaded(a_assets); }));
}

engine::Object& AssetRepository::PrefabHolder()
{
    if (engine::Object* holder = m_prefabHolder.Get())
        return *holder;
    engine::Object& holder = engine::World::Get().CreateObject(HOLDER_NAME, &GetObject());
    // Switched off before anything is built beneath it, which keeps the prefabs from waking.
    holder.SetActive(false);
    m_prefabHolder = &holder;
    return holder;
}

void AssetRepository::OnEntitiesLoaded(const std::vector<std::shared_ptr<engine::Template>>& a_assets)
{
    AssetLoader* loader = Core::Instance().assetLoader.get();
    if (!loader)
        throw std::logic_error("No asset loader to resolve the entity templates' assets");
    // Indexing again starts from nothing, so that a second pass does not meet its own prefabs as duplicates.
    if (engine::Object* previous = m_prefabHolder.Get())
        previous->Destroy();
    // Cleared by hand so that PrefabHolder makes a new holder without depending on when the
    // destroyed one stops resolving.
    m_prefabHolder = nullptr;
    m_entityPrefabRepo.clear();
    engine::Object& holder = PrefabHolder();
    for (const std::shared_ptr<engine::Template>& asset : a_assets)
    {
        if (!asset)
            throw std::invalid_argument("An entity template is missing from the loaded assets");
        engine::Object& prefab = engine::World::Get().Build(asset->data, loader->Assets(), &holder);
        engine::Component* entity = prefab.GetByClass(ENTITY_CLASS);
        // A template without an Entity on its root is no error: its object is removed and the loop
        // goes on.
        if (!entity)
        {
            prefab.Destroy();
            continue;
        }
        // The key is the built object's name, so two templates whose roots are both called
        // "Knight" stop the indexing here instead of one replacing the other.
        if (m_entityPrefabRepo.contains(prefab.name))
            throw std::runtime_error("Two entity templates are named \"" + prefab.name + "\"");
        m_entityPrefabRepo[prefab.name] = entity;
    }
    entitiesLoaded = true;
    Logger::Log("Entities loaded successfully", "General", "008000ff");
}

void AssetRepository::AddVisualID(const std::string& a_templateName)
{
    // The id is the position: the first name added gets 0, the next 1. Adding a name again gives
    // it a second id.
    m_visualIdRepo.push_back(a_templateName);
}

std::string AssetRepository::GetEntityName(uint16_t a_visualId) const
{
    // With three names, ids 0 to 2 are valid and 3 is the first to be refused.
    if (a_visualId >= m_visualIdRepo.size())
    {
        Logger::LogError("No entity found with ID #" + std::to_string(a_visualId), LOG_CATEGORY, ERROR_COLOR);
        return {};
    }
    return m_visualIdRepo[a_visualId];
}

bool AssetRepository::ContainEntity(uint16_t a_visualId) const
{
    if (a_visualId >= m_visualIdRepo.size())
        return false;
    const auto found = m_entityPrefabRepo.find(m_visualIdRepo[a_visualId]);
    // The entry alone is not enough: its reference must still point to a living prefab.
    return found != m_entityPrefabRepo.end() && found->second;
}

engine::Component* AssetRepository::FindEntityPrefab(const std::string& a_templateName) const
{
    const auto found = m_entityPrefabRepo.find(a_templateName);
    // An unknown name and a prefab that has since been destroyed both give null and the same log.
    engine::Component* entity = found == m_entityPrefabRepo.end() ? nullptr : found->second.Get();
    if (!entity)
        Logger::LogError("No entity \"" + a_templateName + "\" found", LOG_CATEGORY, ERROR_COLOR);
    return entity;
}

} // namespace morvale
