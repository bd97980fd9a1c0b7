/*
 * Controls three separate displays: the pop-up box, the network error banner and the
 * update-required screen. Both pop-up variants share ShowBox and differ in the button row and the
 * room left for it. A button press arrives at PopupAction, which hides the box and hands the
 * answer to OnPopupResponse. Missing widgets are skipped, so a partly wired panel still shows the
 * rest.
 */
#include "core/overlays/PopUpPanel.h"

#include "engine/scene/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace morvale
{

void PopUpPanel::Describe(engine::Class<PopUpPanel>& a_class)
{
    a_class.Field("popupContainer", &PopUpPanel::popupContainer)
        .Field("networkErrorContainer", &PopUpPanel::networkErrorContainer)
        .Field("updateRequestedContainer", &PopUpPanel::updateRequestedContainer)
        .Field("popupTrsf", &PopUpPanel::popupTrsf)
        .Field("title", &PopUpPanel::title)
        .Field("message", &PopUpPanel::message)
        .Field("buttons", &PopUpPanel::buttons)
        .Field("validButtonText", &PopUpPanel::validButtonText)
        .Field("cancelButtonText", &PopUpPanel::cancelButtonText)
        .Operation("PopupAction", &PopUpPanel::PopupActionByNumber);
}

void PopUpPanel::ShowBox(const std::string& a_title, const std::string& a_message, int a_width, int a_height,
                         float a_messageBottom)
{
    if (engine::Object* container = popupContainer.Get())
        container->SetActive(true);
    SetSize(a_width, a_height);
    if (engine::Label* label = title.Get())
        label->SetText(a_title);
    if (engine::Label* label = message.Get())
    {
        label->SetText(a_message);
        if (auto* rect = dynamic_cast<engine::RectTransform*>(&label->GetTransform()))
            rect->SetOffsetMin({rect->OffsetMin().x, a_messageBottom});
    }
}

// A box without buttons. The row is switched off explicitly because an earlier pop-up with options
// may have left it on.
void PopUpPanel::DisplayPopUp(const std::string& a_title, const std::string& a_message, int a_width, int a_height)
{
    ShowBox(a_title, a_message, a_width, a_height, MESSAGE_BOTTOM_WITHOUT_BUTTONS);
    if (engine::Object* row = buttons.Get())
        row->SetActive(false);
}

// Does not touch OnPopupResponse, so a caller that wants the answer has to set it itself. An empty
// button text falls back to "OK" or "Cancel", which also replaces any text left by an earlier
// pop-up.
void PopUpPanel::DisplayPopUpWithOptions(const std::string& a_title, const std::string& a_message, int a_width,
                                         int a_height, const std::string& a_validText, const std::string& a_cancelText)
{
    ShowBox(a_title, a_message, a_width, a_height, MESSAGE_BOTTOM_WITH_BUTTONS);
    if (engine::Object* row = buttons.Get())
        row->SetActive(true);
    if (engine::Label* label = validButtonText.Get())
        label->SetText(a_validText.empty() ? "OK" : a_validText);
    if (engine::Label* label = cancelButtonText.Get())
        label->SetText(a_cancelText.empty() ? "Cancel" : a_cancelText);
}

void PopUpPanel::SetSize(int a_width, int a_height)
{
    if (engine::RectTransform* box = popupTrsf.Get())
        box->SetSizeDelta({static_cast<float>(a_width), static_cast<float>(a_height)});
}

void PopUpPanel::PopupAction(EResponse a_response)
{
    // Hidden before the callback runs; the other way round, a pop-up opened by the callback would
    // be closed at once.
    if (engine::Object* container = popupContainer.Get())
        container->SetActive(false);
    if (OnPopupResponse)
    {
        // Cleared before the call: the callback may show another pop-up with a callback of its own.
        auto callback = std::move(OnPopupResponse);
        // A move alone does not promise to leave the source empty, so it is reset by hand and one
        // answer is delivered once.
        OnPopupResponse = nullptr;
        callback(a_response);
    }
}

void PopUpPanel::DisplayUpdateRequested()
{
    if (engine::Object* screen = updateRequestedContainer.Get())
        screen->SetActive(true);
}

void PopUpPanel::DisplayNetworkError(bool a_display)
{
    if (engine::Object* banner = networkErrorContainer.Get())
        banner->SetActive(a_display);
}

bool PopUpPanel::IsPopUpShown() const
{
    const engine::Object* container = popupContainer.Get();
    // A panel without a container counts as showing no pop-up.
    return container && container->ActiveSelf();
}

} // namespace morvale
