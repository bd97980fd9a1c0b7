#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

#include <cstdint>

namespace morvale
{

/// An object of the battlefield. The entity templates of the content are the objects that carry one; the asset
/// repository indexes them by name.
class Entity : public engine::Component
{
public:
    uint32_t Id = 0;
    uint8_t TeamId = 0;

    /// Raised at a release with events, then emptied.
    engine::Event<> OnReleaseAction;
    engine::Event<Entity*> OnReleaseAction_Entity;
};

/// Registers the battlefield's component classes.
void RegisterWorldClasses();

} // namespace morvale
