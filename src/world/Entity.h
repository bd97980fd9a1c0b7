#pragma once

#include "engine/scene/Component.h"

namespace morvale
{

/// An object of the battlefield. The entity templates of the content are the objects that carry one; the asset
/// repository indexes them by name.
class Entity : public engine::Component
{
};

/// Registers the battlefield's component classes.
void RegisterWorldClasses();

} // namespace morvale
