#pragma once

#include "engine/scene/Component.h"
#include "match/Card.h"

namespace engine
{
class Image;
class Label;
} // namespace engine

namespace morvale
{

/// One archetype filter of the hand editor: its icon, lit while the filter shows its family. Pressing it hands its
/// object to the editor panel, which decides what it filters by the panel field that holds it.
class CardFilterToggle : public engine::Component
{
public:
    EArchetype type = EArchetype::Tank;
    engine::Ref<engine::Image> icon;

    /// White when active, dimmed otherwise.
    void UpdateVisual(bool a_active);
    /// Bound to the toggle's button.
    void OnPressed();

    static void Describe(engine::Class<CardFilterToggle>& a_class);
};

/// One hand selector button of the hand editor: its glow and text say whether its hand is the active one.
class HandSelectorButton : public engine::Component
{
public:
    engine::Ref<engine::Image> glow;
    engine::Ref<engine::Label> selectedText;
    engine::Ref<engine::Label> unselectedText;

    void SetSelected(bool a_selected);

    static void Describe(engine::Class<HandSelectorButton>& a_class);
};

} // namespace morvale
