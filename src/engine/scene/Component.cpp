/*
 * Passes what follows from a component's enabled flag, its routines and its destruction on to the
 * World.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine
{

Component::~Component() = default;

bool Component::IsActiveAndEnabled() const
{
    return m_enabled && m_object && m_object->ActiveInHierarchy() && !m_destroying;
}

void Component::SetEnabled(bool a_enabled)
{
    if (m_enabled == a_enabled)
        return;
    m_enabled = a_enabled;
    // Unless the object is ready and active and the component awoken, only the flag changes and
    // the World is not told.
    if (!m_object || !m_object->m_ready || !m_object->ActiveInHierarchy() || !m_awoken)
        return;
    if (a_enabled)
        World::Get().OnComponentEnabled(*this);
    else
        World::Get().OnComponentDisabled(*this);
}

void Component::StartRoutine(Routine&& a_routine)
{
    const auto& state = a_routine.GetState();
    if (!state || state->done)
        return;
    // The routine already ran to its first wait when it was created, so starting it only records
    // the owner, by slot and generation.
    state->hasOwner = true;
    state->ownerSlot = SlotIndex();
    state->ownerGeneration = SlotGeneration();
    if (state->name.empty())
        state->name = GetClass().name + " routine";
}

void Component::StopAllRoutines()
{
    World::Get().StopRoutines(*this);
}

void Component::Destroy()
{
    World::Get().MarkForDestruction(*this);
}

} // namespace engine
