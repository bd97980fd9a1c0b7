/*
 * Enters the debug components, panels, mode and state into the engine's class registry, each under
 * a name and with its base class.
 */
#include "debug/DebugClasses.h"

#include "core/ui/UIPanel.h"
#include "debug/AdditionalMeshDataTest.h"
#include "debug/AnimatorTestPanel.h"
#include "debug/AnimatorTestState.h"
#include "debug/DebugDrawing.h"
#include "debug/DebugPanel.h"
#include "debug/ServerColliders.h"
#include "debug/TestMode.h"
#include "debug/TestPanel.h"
#include "engine/scene/Class.h"

namespace morvale
{

void RegisterDebugClasses()
{
    // The string is the name by which a template's "class" entry is looked up, so changing one
    // breaks the templates that use it. The second type is the base, which decides what the class
    // counts as in IsA checks.
    engine::Register<ServerColliders, engine::Component>("ServerColliders");
    engine::Register<DrawCollider2D, engine::Component>("DrawCollider2D");
    engine::Register<DebugLine, engine::Component>("DebugLine");
    engine::Register<DebugTile, engine::Component>("DebugTile");
    engine::Register<DebugPath, engine::Component>("DebugPath");
    engine::Register<DebugPanel, UIPanel>("DebugPanel");
    engine::Register<TestMode, AbstractMode>("TestMode");
    engine::Register<AnimatorTestState, AbstractState>("AnimatorTestState");
    engine::Register<AnimatorTestPanel, UIPanel>("AnimatorTestPanel");
    engine::Register<AdditionalMeshDataTest, engine::Component>("AdditionalMeshDataTest");
    engine::Register<TestPanel, UIPanel>("TestPanel");
}

} // namespace morvale
