/*
 * Presents the player's name and avatar as the player manager holds them. ShowProfile does the
 * drawing, both on display and whenever one of the two update events arrives, so a change made
 * elsewhere reaches the pop-up without reopening it. The pop-up stores no profile data of its own,
 * and leaves editing to a separate panel that it opens by name.
 */
#include "menus/profile/AccountPopupPanel.h"

#include "core/Core.h"
#include "core/events/EventManager.h"
#include "core/ui/UIManager.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "match/PlayerManager.h"
#include "menus/profile/PlayerEditPopupPanel.h"

namespace morvale
{

namespace
{

constexpr const char* NAME_UPDATED_EVENT = "API_PlayerNameUpdated";
constexpr const char* AVATAR_UPDATED_EVENT = "API_PlayerAvatarUpdated";

// The sprite is written straight into the image's field, so the geometry has to be marked dirty
// for the change to be drawn. An unset image is skipped, while a null sprite is stored like any
// other and replaces the old one.
void Show(const engine::Ref<engine::Image>& a_image, std::shared_ptr<engine::Sprite> a_sprite)
{
    if (engine::Image* image = a_image.Get())
    {
        image->sprite = std::move(a_sprite);
        image->SetGeometryDirty();
    }
}

} // namespace

void AccountPopupPanel::Describe(engine::Class<AccountPopupPanel>& a_class)
{
    a_class.Field("androidButton", &AccountPopupPanel::androidButton)
        .Field("iosButton", &AccountPopupPanel::iosButton)
        .Field("profilPic", &AccountPopupPanel::profilPic)
        .Field("profilFrame", &AccountPopupPanel::profilFrame)
        .Field("profilFrameBackground", &AccountPopupPanel::profilFrameBackground)
        .Field("profilName", &AccountPopupPanel::profilName)
        .Field("SoundToggle", &AccountPopupPanel::SoundToggle)
        .Field("ClickSpawnToggle", &AccountPopupPanel::ClickSpawnToggle)
        .Operation("ClosePopup", &AccountPopupPanel::ClosePopup)
        .Operation("EditProfile", &AccountPopupPanel::EditProfile);
}

void AccountPopupPanel::OnDisplay()
{
    UIPanel::OnDisplay();
    if (engine::Object* android = androidButton.Get())
        android->SetActive(true);
    if (engine::Object* ios = iosButton.Get())
        ios->SetActive(false);
    ShowProfile();
}

// Both events share one handler that reads the whole profile again, so the order in which they
// arrive does not matter.
void AccountPopupPanel::RegisterEvents()
{
    UIPanel::RegisterEvents();
    EventManager& events = *Core::Instance().eventManager;
    events.RegisterEvent(NAME_UPDATED_EVENT, this, &AccountPopupPanel::ShowProfile);
    events.RegisterEvent(AVATAR_UPDATED_EVENT, this, &AccountPopupPanel::ShowProfile);
}

void AccountPopupPanel::UnregisterEvents()
{
    UIPanel::UnregisterEvents();
    // Registration needs the event manager, but removal accepts that it may be gone already, as
    // can happen when Core is being taken down.
    if (EventManager* events = Core::Instance().eventManager.get())
    {
        events->UnregisterEvent(NAME_UPDATED_EVENT, this, &AccountPopupPanel::ShowProfile);
        events->UnregisterEvent(AVATAR_UPDATED_EVENT, this, &AccountPopupPanel::ShowProfile);
    }
}

// Each part is updated on its own. If the player manager returns no portrait or no frame, the
// sprites already shown for that part stay, and the other part is still refreshed.
void AccountPopupPanel::ShowProfile()
{
    PlayerManager& player = *Core::Instance().playerManager;
    if (engine::Label* name = profilName.Get())
        name->SetText(player.playerName());
    if (const std::shared_ptr<AvatarPortrait> portrait = player.GetAvatarPortrait())
        Show(profilPic, portrait->portrait);
    // The ring and its background belong to one frame asset and are replaced together, so they
    // cannot come from two different frames.
    if (const std::shared_ptr<AvatarFrame> frame = player.GetAvatarFrame())
    {
        Show(profilFrame, frame->frame);
        Show(profilFrameBackground, frame->background);
    }
}

void AccountPopupPanel::ClosePopup()
{
    Core::Instance().uiManager->HidePanel(PANEL_NAME);
}

void AccountPopupPanel::EditProfile()
{
    Core::Instance().uiManager->DisplayPanel(PlayerEditPopupPanel::PANEL_NAME);
}

} // namespace morvale
