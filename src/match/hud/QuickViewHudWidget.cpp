/*
 * Steps through a list of entity ids and points the camera at the entity found. The shared jump
 * asks the concrete widget for its list on each press, so the two subclasses differ only in which
 * terrain list they return. The position is kept as an index, not an entity id, so it may point at
 * another entity once the list changes.
 */
#include "match/hud/QuickViewHudWidget.h"

#include "core/Core.h"
#include "world/camera/CameraManager.h"
#include "world/entities/EntityManager.h"
#include "world/terrain/TerrainManager.h"

namespace morvale
{

void QuickViewHudWidget::JumpToNextEntity()
{
    const std::vector<uint32_t>* ids = EntityIds();
    if (ids == nullptr || ids->empty())
    {
        return;
    }
    ++m_curIndex;
    // The list may have shrunk since the last press; with three entries, index 2 steps to 3 and
    // restarts at 0.
    if (m_curIndex < 0 || static_cast<size_t>(m_curIndex) >= ids->size())
    {
        m_curIndex = 0;
    }
    const EntityManager* entities = EntityManager::Current();
    CameraManager* camera = CameraManager::Instance();
    if (entities == nullptr || camera == nullptr)
    {
        return;
    }
    // An entity already gone is passed over for this press only: the list drops it on its own.
    if (Entity* entity = entities->GetEntityWithId((*ids)[static_cast<size_t>(m_curIndex)]))
    {
        camera->SetTarget(*entity);
    }
}

const std::vector<uint32_t>* QuickDefenseViewHudWidget::EntityIds() const
{
    // A null list makes JumpToNextEntity return before it moves the index.
    TerrainManager* terrain = Core::Instance().terrainManager.Get();
    return terrain != nullptr ? &terrain->GetDefensibleEntityList() : nullptr;
}

const std::vector<uint32_t>* QuickAttackViewHudWidget::EntityIds() const
{
    TerrainManager* terrain = Core::Instance().terrainManager.Get();
    return terrain != nullptr ? &terrain->GetAttackableEntityList() : nullptr;
}

void QuickDefenseViewHudWidget::Describe(engine::Class<QuickDefenseViewHudWidget>& a_class)
{
    a_class.Operation("JumpToNextEntity", &QuickDefenseViewHudWidget::JumpToNextEntity);
}

void QuickAttackViewHudWidget::Describe(engine::Class<QuickAttackViewHudWidget>& a_class)
{
    a_class.Operation("JumpToNextEntity", &QuickAttackViewHudWidget::JumpToNextEntity);
}

} // namespace morvale
