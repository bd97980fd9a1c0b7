#pragma once

#include "engine/ui/Toggle.h"

#include <functional>

namespace morvale
{

/// A toggle that flips on the press of a finger, and tells code of the press and the release.
class ToggleExtend : public engine::Toggle
{
public:
    using PointerAction = std::function<void(engine::PointerEventData&)>;

    // Set by code; each is called only when set.
    PointerAction OnPointerDownAction;
    PointerAction OnPointerClickExtendAction;
    PointerAction OnPointerUpAction;

    /// Flips (when interactable), then the click action, then the down action.
    void OnPointerDown(engine::PointerEventData& a_event) override;
    /// Nothing: the press has already flipped it.
    void OnPointerClick(engine::PointerEventData& a_event) override;
    void OnPointerUp(engine::PointerEventData& a_event) override;

    static void Describe(engine::Class<ToggleExtend>&) {}
};

} // namespace morvale
