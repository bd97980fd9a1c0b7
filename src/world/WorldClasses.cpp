/*
 * Registers the engine's and the battlefield's classes through one call, which runs each module's
 * own registration function in turn: scene, audio, physics, graphics, UI and animation, then
 * entities, combat, terrain and camera.
 */
#include "world/WorldClasses.h"

#include "engine/anim/AnimClasses.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/GraphicsClasses.h"
#include "engine/physics/components/PhysicsClasses.h"
#include "engine/scene/SceneClasses.h"
#include "engine/ui/UIClasses.h"
#include "world/camera/CameraClasses.h"
#include "world/combat/EntityColliderStore.h"
#include "world/entities/EntitiesClasses.h"
#include "world/terrain/TerrainClasses.h"

namespace morvale
{

void RegisterWorldClasses()
{
    // The battlefield's classes derive from the engine's: those come first (registering twice changes nothing).
    engine::RegisterSceneClasses();
    engine::RegisterAudioClasses();
    engine::RegisterPhysicsClasses();
    engine::RegisterGraphicsClasses();
    engine::RegisterUIClasses();
    engine::RegisterAnimClasses();
    // The battlefield's own groups start here; a new one with engine base classes belongs below
    // this point.
    RegisterEntitiesClasses();
    RegisterCombatClasses();
    RegisterTerrainClasses();
    RegisterCameraClasses();
}

} // namespace morvale
