#include "world/Entity.h"

#include "world/combat/EntityColliderStore.h"

namespace morvale
{

void RegisterWorldClasses()
{
    engine::Register<Entity, engine::Component>("Entity");
    RegisterCombatClasses();
}

} // namespace morvale
