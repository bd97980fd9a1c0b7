/*
 * Exposes the parts of the chat panel's two columns by name and passes a button's click up to the
 * QGPanel that encloses it. The panel then compares the sibling indices reported here to place the
 * info line.
 */
#include "menus/chat/QGLines.h"

#include "engine/scene/Object.h"
#include "engine/ui/Label.h"
#include "menus/chat/QGPanel.h"

namespace morvale
{

void ChanLine::Describe(engine::Class<ChanLine>& a_class)
{
    a_class.Field("nameText", &ChanLine::nameText).Field("msgText", &ChanLine::msgText);
}

void QGButtonLine::Describe(engine::Class<QGButtonLine>& a_class)
{
    a_class.Field("buttonSlots", &QGButtonLine::buttonSlots).Operation("AddButton", &QGButtonLine::AddButton);
}

// Read afresh at each call, because the panel reorders lines as its ring advances.
int QGButtonLine::lineIndex() const
{
    return static_cast<int>(GetTransform().SiblingIndex());
}

void QGButton::Describe(engine::Class<QGButton>& a_class)
{
    a_class.Field("line", &QGButton::line).Operation("OnClick", &QGButton::OnClick);
}

// A button with no QGPanel above it ignores the click.
void QGButton::OnClick()
{
    if (QGPanel* panel = GetObject().GetInParent<QGPanel>())
        panel->QGButtonClicked(*this);
}

void QGInfoLine::Describe(engine::Class<QGInfoLine>& a_class)
{
    a_class.Operation("HideInfoLine", &QGInfoLine::HideInfoLine);
}

int QGInfoLine::lineIndex() const
{
    return static_cast<int>(GetTransform().SiblingIndex());
}

void QGInfoLine::HideInfoLine()
{
    GetObject().SetActive(false);
}

} // namespace morvale
