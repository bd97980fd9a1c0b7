#include "engine/ui/UIKinds.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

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

} // namespace

uint8_t UIKindsOf(const Component& a_component)
{
    // Keyed by the class's type_info: a class whose type_info comes twice (from two shared libraries) is simply found
    // twice, each time rightly. Per thread, so that it needs no lock.
    thread_local std::unordered_map<const std::type_info*, uint8_t> s_kinds;
    const auto [entry, added] = s_kinds.try_emplace(&typeid(a_component), 0);
    if (added)
        entry->second = CastKinds(a_component);
    return entry->second;
}

} // namespace engine
