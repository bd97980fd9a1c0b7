#pragma once

namespace morvale
{

/// Registers the entity classes (entities, effects, animators, their data) and their enumerations.
void RegisterEntitiesClasses();

} // namespace morvale
