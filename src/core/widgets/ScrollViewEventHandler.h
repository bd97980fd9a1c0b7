#pragma once

#include "engine/ui/ScrollRect.h"

#include <string>

namespace morvale
{

/// A scroll view that fires a scene-set event, without arguments, when a drag of it begins (a menu closes its
/// pop-overs, a list stops its selection).
class ScrollViewEventHandler : public engine::ScrollRect
{
public:
    /// Fired whatever it is, even empty.
    std::string OnBeginDragEvent;

    void OnBeginDrag(engine::PointerEventData& a_event) override;

    static void Describe(engine::Class<ScrollViewEventHandler>& a_class);
};

} // namespace morvale
