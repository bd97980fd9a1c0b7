#include "world/WorldClasses.h"

#include "world/combat/EntityColliderStore.h"
#include "world/entities/EntitiesClasses.h"

namespace morvale
{

void RegisterWorldClasses()
{
    RegisterEntitiesClasses();
    RegisterCombatClasses();
}

} // namespace morvale
