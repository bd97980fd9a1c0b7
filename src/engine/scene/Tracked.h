#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace engine
{

/// Thrown when code follows a reference whose target is gone. The frame loop reports it and goes on.
class MissingReference : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// Base of everything that a Ref can point at. Each instance owns a slot of one table; the slot's generation rises
/// when the instance dies, so every handle taken earlier reads as none from then on. Main thread only.
class Tracked
{
public:
    Tracked();
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked();

    uint32_t SlotIndex() const { return m_slot; }
    uint32_t SlotGeneration() const;

    /// The live instance of a slot and generation, or null.
    static Tracked* Resolve(uint32_t a_slot, uint32_t a_generation)
    {
        if (a_slot >= s_slots.size())
            return nullptr;
        const Slot& slot = s_slots[a_slot];
        return slot.generation == a_generation ? slot.target : nullptr;
    }

    /// Asks for the memory that Resolve reads for a_slot, without waiting: handles read in a loop over objects that lie
    /// all over memory are asked for some objects ahead, as the objects are.
    static void PrefetchSlot(uint32_t a_slot)
    {
        if (a_slot < s_slots.size())
            __builtin_prefetch(&s_slots[a_slot]);
    }

private:
    struct Slot
    {
        Tracked* target = nullptr;
        uint32_t generation = 1;
    };

    static inline std::vector<Slot> s_slots;
    static inline std::vector<uint32_t> s_free;

    uint32_t m_slot;
};

inline Tracked::Tracked()
{
    if (s_free.empty())
    {
        m_slot = static_cast<uint32_t>(s_slots.size());
        s_slots.push_back({});
    }
    else
    {
        m_slot = s_free.back();
        s_free.pop_back();
    }
    s_slots[m_slot].target = this;
}

inline Tracked::~Tracked()
{
    Slot& slot = s_slots[m_slot];
    slot.target = nullptr;
    ++slot.generation;
    s_free.push_back(m_slot);
}

inline uint32_t Tracked::SlotGeneration() const
{
    return s_slots[m_slot].generation;
}

} // namespace engine
