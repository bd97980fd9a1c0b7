#include "world/Entity.h"

namespace morvale
{

void RegisterWorldClasses()
{
    engine::Register<Entity, engine::Component>("Entity");
}

} // namespace morvale
