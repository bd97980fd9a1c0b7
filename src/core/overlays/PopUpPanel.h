#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace engine
{
class Label;
class RectTransform;
} // namespace engine

namespace morvale
{

/// The one modal message box of the client, with an optional pair of answer buttons; it also holds the
/// network-error banner and the update-required screen, each shown independently of the others.
class PopUpPanel : public engine::Component
{
public:
    enum class EResponse : int32_t
    {
        None = 0,
        Close = 1,
        Cancel = 2,
        Valid = 3,
    };

    engine::Ref<engine::Object> popupContainer;
    engine::Ref<engine::Object> networkErrorContainer;
    engine::Ref<engine::Object> updateRequestedContainer;
    engine::Ref<engine::RectTransform> popupTrsf;
    engine::Ref<engine::Label> title;
    engine::Ref<engine::Label> message;
    engine::Ref<engine::Object> buttons;
    engine::Ref<engine::Label> validButtonText;
    engine::Ref<engine::Label> cancelButtonText;
    /// Consumed by the first answer.
    std::function<void(EResponse)> OnPopupResponse;

    static constexpr float MESSAGE_BOTTOM_WITHOUT_BUTTONS = 25;
    static constexpr float MESSAGE_BOTTOM_WITH_BUTTONS = 110;

    void DisplayPopUp(const std::string& a_title, const std::string& a_message, int a_width, int a_height);
    void DisplayPopUpWithOptions(const std::string& a_title, const std::string& a_message, int a_width, int a_height,
                                 const std::string& a_validText, const std::string& a_cancelText);
    void SetSize(int a_width, int a_height);
    void PopupAction(EResponse a_response);
    void DisplayUpdateRequested();
    void DisplayNetworkError(bool a_display);

    bool IsPopUpShown() const;

    static void Describe(engine::Class<PopUpPanel>& a_class);

private:
    void PopupActionByNumber(int a_response) { PopupAction(static_cast<EResponse>(a_response)); }
    void ShowBox(const std::string& a_title, const std::string& a_message, int a_width, int a_height,
                 float a_messageBottom);
};

} // namespace morvale
