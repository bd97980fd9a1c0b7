#pragma once

#include "core/ui/UIPanel.h"

namespace engine
{
class Image;
class Label;
class Toggle;
} // namespace engine

namespace morvale
{

/// The small account pop-up: who the player is on this device, and where the account is kept. The row of this
/// platform's account is shown and the other platform's hidden; the buttons are bound with the scene.
class AccountPopupPanel : public UIPanel
{
public:
    static constexpr const char* PANEL_NAME = "AccountPopupPanel";

    engine::Ref<engine::Object> androidButton;
    engine::Ref<engine::Object> iosButton;
    /// The avatar's three layers; any may be unset.
    engine::Ref<engine::Image> profilPic;
    engine::Ref<engine::Image> profilFrame;
    engine::Ref<engine::Image> profilFrameBackground;
    engine::Ref<engine::Label> profilName;
    engine::Ref<engine::Toggle> SoundToggle;
    engine::Ref<engine::Toggle> ClickSpawnToggle;

    /// Shows androidButton, hides iosButton, and shows the stored nickname and avatar.
    void OnDisplay() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

    /// The stored nickname and avatar; also on "API_PlayerNameUpdated" and "API_PlayerAvatarUpdated".
    void ShowProfile();
    void ClosePopup();
    /// Opens the profile editor over this pop-up.
    void EditProfile();

    static void Describe(engine::Class<AccountPopupPanel>& a_class);
};

} // namespace morvale
