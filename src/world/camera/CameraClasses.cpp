/*
 * Makes the camera types known to the engine by name in one call: the drag modes, then the
 * components, the animation data object and the cinematic state.
 */
#include "world/camera/CameraClasses.h"

#include "world/camera/CameraAnimator.h"
#include "world/camera/CameraManager.h"
#include "world/camera/CinematicManager.h"

namespace morvale
{

void RegisterCameraClasses()
{
    engine::RegisterEnum<EDragMode>({{"None", EDragMode::None},
                                     {"SimpleDrag", EDragMode::SimpleDrag},
                                     {"BorderDrag", EDragMode::BorderDrag},
                                     {"DoubleTouchDrag", EDragMode::DoubleTouchDrag}});
    engine::Register<CameraManager, engine::Component>("CameraManager");
    engine::Register<DragCamera, engine::Component>("DragCamera");
    engine::Register<CameraMask, engine::Component>("CameraMask");
    engine::Register<CameraAnimator, engine::Component>("CameraAnimator");
    // Named without a base, since it is a data object and not a component.
    engine::Register<CameraAnimation>("CameraAnimation");
    // The core registers the state base too; whichever comes first names it.
    engine::Register<AbstractState, engine::Component>("AbstractState");
    // Names AbstractState as its base, so it comes after the line that registers that state.
    engine::Register<CinematicState, AbstractState>("CinematicState");
}

} // namespace morvale
