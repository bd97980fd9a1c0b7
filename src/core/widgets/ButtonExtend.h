#pragma once

#include "engine/ui/Selectable.h"

#include <cstdint>
#include <string>

namespace morvale
{

/// A button that acts on the press of a finger rather than on its release: it runs its click listeners and fires its
/// scene-set event with the scene-set arguments, so that a template's button reaches a state without code.
class ButtonExtend : public engine::Button
{
public:
    /// Nothing is fired while empty.
    std::string eventName;
    std::string strArg;
    int32_t intArg = 0;
    float ftArg = 0;
    /// Set in the scene; not passed on.
    engine::Ref<engine::Object> objArg;

    void OnPointerDown(engine::PointerEventData& a_event) override;
    /// Nothing: the press has already acted.
    void OnPointerClick(engine::PointerEventData& a_event) override;

    static void Describe(engine::Class<ButtonExtend>& a_class);
};

} // namespace morvale
