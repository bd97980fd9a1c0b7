#pragma once

namespace morvale
{

/// Registers the terrain's component classes, tiles and enumerations.
void RegisterTerrainClasses();

} // namespace morvale
