/*
 * Registers Component, then Transform with Component as its base, under their content names.
 */
#include "engine/scene/SceneClasses.h"

#include "engine/scene/Class.h"
#include "engine/scene/Transform.h"

namespace engine
{

void RegisterSceneClasses()
{
    Register<Component>("Component");
    Register<Transform, Component>("Transform");
}

} // namespace engine
