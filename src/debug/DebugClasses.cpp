#include "debug/DebugClasses.h"

#include "debug/ServerColliders.h"
#include "engine/scene/Class.h"

namespace morvale
{

void RegisterDebugClasses()
{
    engine::Register<ServerColliders, engine::Component>("ServerColliders");
}

} // namespace morvale
