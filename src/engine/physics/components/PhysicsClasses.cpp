/*
 * Enters the collider types in the scene's class registry by name, the base ahead of the shapes
 * that name it as parent.
 */
#include "engine/physics/components/PhysicsClasses.h"

#include "engine/physics/components/Collider2D.h"
#include "engine/scene/Class.h"

namespace engine
{

void RegisterPhysicsClasses()
{
    Register<Collider2D, Component>("Collider2D");
    Register<CircleCollider2D, Collider2D>("CircleCollider2D");
    Register<BoxCollider2D, Collider2D>("BoxCollider2D");
    Register<PolygonCollider2D, Collider2D>("PolygonCollider2D");
}

} // namespace engine
