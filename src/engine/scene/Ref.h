#pragma once

#include "engine/scene/Tracked.h"

#include <concepts>
#include <string>
#include <typeinfo>

namespace engine
{

/// A weak handle to a scene object, component or other tracked instance. It reads as false once its target is
/// destroyed, and following an empty one throws MissingReference instead of crashing.
template <class T>
class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* a_target)
    {
        if (a_target)
        {
            const Tracked* tracked = a_target;
            m_slot = tracked->SlotIndex();
            m_generation = tracked->SlotGeneration();
        }
    }
    Ref(T& a_target) : Ref(&a_target) {}

    template <class U>
    requires std::derived_from<U, T> Ref(const Ref<U>& a_other) : Ref(a_other.Get()) {}

    /// The target, or null when there is none.
    T* Get() const
    {
        // static_cast is safe: the slot was taken from a T, and a dead slot never comes back with this generation.
        return static_cast<T*>(Tracked::Resolve(m_slot, m_generation));
    }

    /// Asks for what Get reads, without waiting (see Tracked::PrefetchSlot).
    void Prefetch() const { Tracked::PrefetchSlot(m_slot); }

    T& operator*() const { return Checked(); }
    T* operator->() const { return &Checked(); }
    explicit operator bool() const { return Get() != nullptr; }

    bool operator==(const Ref& a_other) const { return Get() == a_other.Get(); }
    bool operator==(const T* a_other) const { return Get() == a_other; }

    /// Forgets the target.
    void Reset() { m_slot = NONE; }

private:
    static constexpr uint32_t NONE = ~0u;

    T& Checked() const
    {
        T* target = Get();
        if (!target) [[unlikely]]
            throw MissingReference(std::string("Missing reference to ") + typeid(T).name());
        return *target;
    }

    uint32_t m_slot = NONE;
    uint32_t m_generation = 0;
};

} // namespace engine
