#pragma once

#include "core/ui/UIPanel.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Image;
class InputField;
} // namespace engine

namespace morvale
{

class AvatarFrame;
class AvatarFrameItem;
class AvatarPortrait;
class AvatarPortraitItem;

/// The profile editor: the nickname, and the avatar as a portrait inside a frame, chosen from two rows of items and
/// previewed before saving. Saving sends only what changed to the web API; the stored profile changes when the web
/// API accepts, so a choice that is not saved is dropped with the editor.
class PlayerEditPopupPanel : public UIPanel
{
public:
    static constexpr const char* PANEL_NAME = "PlayerEditPopupPanel";
    static constexpr const char* AVATAR_BUNDLE = "scriptableobjects";

    engine::Ref<engine::InputField> nameInputField;
    /// Copies are made under the template's own parent.
    engine::Ref<AvatarPortraitItem> avatarPortraitItemTemplate;
    engine::Ref<AvatarFrameItem> avatarFrameItemTemplate;
    engine::Ref<engine::Image> playerFrameBackground;
    engine::Ref<engine::Image> playerPortrait;
    engine::Ref<engine::Image> playerFrame;
    /// The asset names on offer, in order. A name the bundle lacks is not offered.
    std::vector<std::string> TEMP_portraits;
    std::vector<std::string> TEMP_frames;

    /// The items made so far, in order; they are made on the first display and reused.
    std::vector<engine::Ref<AvatarPortraitItem>> avatarPortraitItemList;
    std::vector<engine::Ref<AvatarFrameItem>> avatarFrameItemList;

    /// The pending choice, with the asset names that go with it.
    std::shared_ptr<AvatarPortrait> newPortrait;
    std::shared_ptr<AvatarFrame> newFrame;
    std::string newPortraitName;
    std::string newFrameName;

    /// Shows the stored nickname and avatar again and refreshes both rows.
    void OnDisplay() override;

    void SelectPortrait(AvatarPortraitItem& a_item);
    void SelectFrame(AvatarFrameItem& a_item);
    void UpdatePortraitList();
    void UpdateFrameList();
    /// The preview of the pending choice, and the mark of the chosen item in each row.
    void UpdateAvatar();
    /// Sends the nickname if it changed and the avatar (both names) if either part changed, then closes.
    void Save();
    void ClosePopup();

    static void Describe(engine::Class<PlayerEditPopupPanel>& a_class);
};

} // namespace morvale
