/*
 * Registers Entity by name as an engine component, then the terrain and camera classes.
 */
#include "world/Entity.h"

#include "world/camera/CameraClasses.h"
#include "world/terrain/TerrainClasses.h"

namespace morvale
{

void RegisterWorldClasses()
{
    engine::Register<Entity, engine::Component>("Entity");
    RegisterTerrainClasses();
    RegisterCameraClasses();
}

} // namespace morvale
