#pragma once

#include "engine/scene/Component.h"

namespace morvale
{

/// The outlines of the colliders that the game server gives an entity, carried by its template and shown together
/// with the debug panel's collider switch. The entity keeps a reference to it but never calls it.
class ServerColliders : public engine::Component
{
public:
    /// The collider switch: one for the whole process, off at start.
    static inline bool display = false;
};

} // namespace morvale
