#include "menus/login/Spinner.h"

#include "engine/platform/Clock.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace morvale
{

void Spinner::Update()
{
    engine::Transform& transform = GetTransform();
    const float turned = transform.LocalEuler().z + degreesPerSecond * engine::Clock::Get().UnscaledDeltaTime();
    // Kept within one turn, so that a long wait never costs the angle its precision.
    transform.SetLocalAngle(std::fmod(turned, 360.0f));
}

} // namespace morvale
