#include "engine/ui/UIKinds.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <array>
#include <typeinfo>
#include <unordered_map>

namespace engine
{

namespace
{

uint8_t CastKinds(const Component& a_component)
{
    uint8_t kinds = 0;
    if (dynamic_cast<const Graphic*>(&a_component))
        kinds |= UI_GRAPHIC;
    if (dynamic_cast<const CanvasGroup*>(&a_component))
        kinds |= UI_CANVAS_GROUP;
    if (dynamic_cast<const RectMask*>(&a_component))
        kinds |= UI_RECT_MASK;
    if (dynamic_cast<const Canvas*>(&a_component))
        kinds |= UI_CANVAS;
    return kinds;
}

/// One slot of the small table that UIKindsOf reads first.
struct Recent
{
    const std::type_info* type = nullptr;
    uint8_t kinds = 0;
};

/// Fills a_slot from the map of every class seen, keyed by type_info: a class whose type_info comes twice (from two
/// shared libraries) is simply found twice, each time rightly. Kept out of line, so that the common path of
/// UIKindsOf stays a few instructions.
[[gnu::noinline]] uint8_t Refill(Recent& a_slot, const std::type_info& a_type, const Component& a_component)
{
    thread_local std::unordered_map<const std::type_info*, uint8_t> s_kinds;
    const auto [entry, added] = s_kinds.try_emplace(&a_type, 0);
    if (added)
        entry->second = CastKinds(a_component);
    a_slot = {&a_type, entry->second};
    return a_slot.kinds;
}

} // namespace

uint8_t UIKindsOf(const Component& a_component)
{
    // A few hundred components of a few dozen classes are asked about each frame, so a small table indexed by the
    // type's address answers nearly every call before the map is reached. Per thread, so that neither needs a lock.
    constexpr int RECENT_BITS = 6;
    thread_local std::array<Recent, size_t{1} << RECENT_BITS> s_recent{};

    const std::type_info& type = typeid(a_component);
    const uint64_t address = reinterpret_cast<uintptr_t>(&type);
    Recent& slot = s_recent[(address * 0x9E3779B97F4A7C15ull) >> (64 - RECENT_BITS)];
    return slot.type == &type ? slot.kinds : Refill(slot, type, a_component);
}

} // namespace engine
