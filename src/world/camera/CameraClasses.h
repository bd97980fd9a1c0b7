#pragma once

namespace morvale
{

/// Registers the camera's component classes, data objects and states.
void RegisterCameraClasses();

} // namespace morvale
