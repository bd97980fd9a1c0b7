#pragma once

namespace morvale
{

/// Registers the battlefield's component classes, data classes and enumerations: one call per folder of the world.
void RegisterWorldClasses();

} // namespace morvale
