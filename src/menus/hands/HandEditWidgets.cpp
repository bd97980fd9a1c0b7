/*
 * Gives the hand editor's filter toggles and hand buttons their look and passes a toggle's press
 * on to the panel. The panel decides which toggle or hand is active; the widgets keep no such
 * state and only show what they are told.
 */
#include "menus/hands/HandEditWidgets.h"

#include "core/Core.h"
#include "core/ui/UIManager.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "menus/hands/HandEditTabPanel.h"

namespace morvale
{

namespace
{

constexpr engine::Color ACTIVE{1, 1, 1, 1};
// Dimmed, not hidden: a toggle whose icon vanished would read as an empty button.
constexpr engine::Color INACTIVE{0.586f, 0.586f, 0.586f, 1};

// An unset reference is skipped, so a widget can do without that part.
void Enable(const engine::Ref<engine::Image>& a_image, bool a_on)
{
    if (engine::Image* image = a_image.Get())
        image->SetEnabled(a_on);
}

void Enable(const engine::Ref<engine::Label>& a_label, bool a_on)
{
    if (engine::Label* label = a_label.Get())
        label->SetEnabled(a_on);
}

} // namespace

void CardFilterToggle::Describe(engine::Class<CardFilterToggle>& a_class)
{
    a_class.Field("type", &CardFilterToggle::type)
        .Field("icon", &CardFilterToggle::icon)
        .Operation("OnPressed", &CardFilterToggle::OnPressed);
}

void CardFilterToggle::UpdateVisual(bool a_active)
{
    if (engine::Image* image = icon.Get())
        image->color = a_active ? ACTIVE : INACTIVE;
}

// Hands over its own object and leaves its colour alone, since the same press may switch the
// filter on or off. Without a UI manager or panel the press does nothing.
void CardFilterToggle::OnPressed()
{
    UIManager* ui = Core::Instance().uiManager.get();
    if (auto* panel = ui ? ui->GetPanel<HandEditTabPanel>(HandEditTabPanel::PANEL_NAME) : nullptr)
        panel->OnFilterUpdate(&GetObject());
}

void HandSelectorButton::Describe(engine::Class<HandSelectorButton>& a_class)
{
    a_class.Field("glow", &HandSelectorButton::glow)
        .Field("selectedText", &HandSelectorButton::selectedText)
        .Field("unselectedText", &HandSelectorButton::unselectedText);
}

void HandSelectorButton::SetSelected(bool a_selected)
{
    // The two labels are always opposites, so just one shows at a time.
    Enable(glow, a_selected);
    Enable(selectedText, a_selected);
    Enable(unselectedText, !a_selected);
}

} // namespace morvale
