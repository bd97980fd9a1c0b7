#include "world/WorldClasses.h"

#include "world/entities/EntitiesClasses.h"

namespace morvale
{

void RegisterWorldClasses()
{
    RegisterEntitiesClasses();
}

} // namespace morvale
