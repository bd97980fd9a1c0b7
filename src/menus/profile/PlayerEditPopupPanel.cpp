/*
 * Lets the player try out a nickname and avatar before anything is sent. Displaying the panel
 * loads the stored profile into the pending fields, fills the two rows from the asset bundle and
 * draws the preview. Clicking an item replaces one half of the pending choice and redraws. Save
 * compares the pending values with the stored ones, requests the differences and closes. The
 * templates Offered, Grow, Fill and Mark serve the portrait row and the frame row alike.
 */
#include "menus/profile/PlayerEditPopupPanel.h"

#include "core/Core.h"
#include "core/assets/AssetLoader.h"
#include "core/log/Logger.h"
#include "core/ui/UIManager.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "match/PlayerManager.h"
#include "menus/profile/AvatarItems.h"
#include "net/ApiManager.h"

#include <utility>

namespace morvale
{

namespace
{

void Show(const engine::Ref<engine::Image>& a_image, std::shared_ptr<engine::Sprite> a_sprite)
{
    if (engine::Image* image = a_image.Get())
    {
        image->sprite = std::move(a_sprite);
        image->SetGeometryDirty();
    }
}

/// The assets of those names that the bundle has, in order, each with its name.
template <class Asset>
std::vector<std::pair<std::string, std::shared_ptr<Asset>>> Offered(const std::vector<std::string>& a_names)
{
    std::vector<std::pair<std::string, std::shared_ptr<Asset>>> offered;
    AssetLoader* loader = Core::Instance().assetLoader.get();
    // With no loader the result is empty, so Fill adds no items and hides the ones already made.
    if (!loader)
        return offered;
    for (const std::string& name : a_names)
    {
        // A missing asset is logged and left out, which closes the gap. For the names a, b, c with
        // b missing, the result holds a and c at positions 0 and 1, each still paired with its own
        // name.
        if (std::shared_ptr<Asset> asset = loader->GetAssetFromBundle<Asset>(name, PlayerEditPopupPanel::AVATAR_BUNDLE))
            offered.emplace_back(name, std::move(asset));
        else
            Logger::Log("Avatar " + name + " is not in the bundle: not offered", "General", "ff7500ff");
    }
    return offered;
}

/// Grows the row to a_count items copied from the template, under the template's parent; a_list only grows.
template <class Item>
void Grow(std::vector<engine::Ref<Item>>& a_list, const engine::Ref<Item>& a_template, size_t a_count)
{
    // Only the shortfall is created: a list of 3 asked for 5 gains two copies, and asked for 2 it
    // stays at 3. The template must be set whenever the list has to grow.
    while (a_list.size() < a_count)
    {
        engine::Object& model = a_template->GetObject();
        engine::Transform* parent = model.GetTransform().Parent();
        engine::Object& copy = engine::World::Get().Copy(model, parent ? &parent->GetObject() : nullptr);
        engine::Transform& transform = copy.GetTransform();
        transform.SetParent(parent);
        // Resets the scale so that the template's own local scale does not carry over to the copy.
        transform.SetLocalScale({1, 1, 1});
        // Activated explicitly, so the copy shows even if the template is kept inactive in the
        // scene.
        copy.SetActive(true);
        a_list.emplace_back(copy.Get<Item>());
    }
}

// Reuses the items from earlier displays and matches them to the offered assets by index. With 5
// items and 3 assets, items 0 to 2 are given new data and shown, while 3 and 4 are hidden and keep
// their old data. An item whose reference no longer resolves is passed over.
template <class Item, class Asset>
void Fill(std::vector<engine::Ref<Item>>& a_list, const engine::Ref<Item>& a_template,
          const std::vector<std::string>& a_names)
{
    const auto offered = Offered<Asset>(a_names);
    Grow(a_list, a_template, offered.size());
    for (size_t i = 0; i < a_list.size(); ++i)
    {
        Item* item = a_list[i].Get();
        if (!item)
            continue;
        // Only a bundle that lost assets since the last display leaves items over.
        item->GetObject().SetActive(i < offered.size());
        if (i < offered.size())
            item->SetData(offered[i].second, offered[i].first);
    }
}

// Goes through the whole row, so marking the new choice also clears the previous mark. The
// comparison is by asset name; a name listed twice marks both of its items.
template <class Item>
void Mark(const std::vector<engine::Ref<Item>>& a_list, const std::string& a_chosen)
{
    for (const engine::Ref<Item>& ref : a_list)
        if (Item* item = ref.Get(); item && item->selection)
            item->selection->SetActive(item->dataName == a_chosen);
}

} // namespace

void PlayerEditPopupPanel::Describe(engine::Class<PlayerEditPopupPanel>& a_class)
{
    a_class.Field("nameInputField", &PlayerEditPopupPanel::nameInputField)
        .Field("avatarPortraitItemTemplate", &PlayerEditPopupPanel::avatarPortraitItemTemplate)
        .Field("avatarFrameItemTemplate", &PlayerEditPopupPanel::avatarFrameItemTemplate)
        .Field("playerFrameBackground", &PlayerEditPopupPanel::playerFrameBackground)
        .Field("playerPortrait", &PlayerEditPopupPanel::playerPortrait)
        .Field("playerFrame", &PlayerEditPopupPanel::playerFrame)
        .Field("TEMP_portraits", &PlayerEditPopupPanel::TEMP_portraits)
        .Field("TEMP_frames", &PlayerEditPopupPanel::TEMP_frames)
        .Operation("Save", &PlayerEditPopupPanel::Save)
        .Operation("ClosePopup", &PlayerEditPopupPanel::ClosePopup);
}

void PlayerEditPopupPanel::OnDisplay()
{
    UIPanel::OnDisplay();
    PlayerManager& player = *Core::Instance().playerManager;
    if (engine::InputField* input = nameInputField.Get())
        input->SetText(player.playerName());
    // The getters store the defaults in place of empty names, so the names are read after them.
    newPortrait = player.GetAvatarPortrait();
    newFrame = player.GetAvatarFrame();
    newPortraitName = player.playerAvatarPortrait();
    newFrameName = player.playerAvatarFrame();
    UpdatePortraitList();
    UpdateFrameList();
    // Comes last because the marks are set by comparing names that the two list updates have just
    // given to the items.
    UpdateAvatar();
}

// The asset and its name change together, so the portrait previewed is the one Save will send. An
// item without data leaves the pending choice as it was, and the pending frame is not touched.
void PlayerEditPopupPanel::SelectPortrait(AvatarPortraitItem& a_item)
{
    if (!a_item.data)
        return;
    newPortrait = a_item.data;
    newPortraitName = a_item.dataName;
    UpdateAvatar();
}

void PlayerEditPopupPanel::SelectFrame(AvatarFrameItem& a_item)
{
    if (!a_item.data)
        return;
    newFrame = a_item.data;
    newFrameName = a_item.dataName;
    UpdateAvatar();
}

void PlayerEditPopupPanel::UpdatePortraitList()
{
    Fill<AvatarPortraitItem, AvatarPortrait>(avatarPortraitItemList, avatarPortraitItemTemplate, TEMP_portraits);
}

void PlayerEditPopupPanel::UpdateFrameList()
{
    Fill<AvatarFrameItem, AvatarFrame>(avatarFrameItemList, avatarFrameItemTemplate, TEMP_frames);
}

void PlayerEditPopupPanel::UpdateAvatar()
{
    // A missing frame or portrait leaves the sprites of its layers as they are, but the marks
    // below are updated regardless.
    if (newFrame)
    {
        Show(playerFrameBackground, newFrame->background);
        Show(playerFrame, newFrame->frame);
    }
    if (newPortrait)
        Show(playerPortrait, newPortrait->portrait);
    Mark(avatarPortraitItemList, newPortraitName);
    Mark(avatarFrameItemList, newFrameName);
}

// Nothing is written to the player manager here, and the panel closes without waiting for an
// answer. If only the frame went from x to y, one AvatarUpdate goes out with the unchanged
// portrait name and y, and no nickname request is made. If nothing changed, it just closes.
void PlayerEditPopupPanel::Save()
{
    PlayerManager& player = *Core::Instance().playerManager;
    ApiManager& api = *Core::Instance().apiManager;
    // An unset input field counts as no change to the nickname.
    if (const engine::InputField* input = nameInputField.Get(); input && input->Text() != player.playerName())
        api.RequestAPI(ApiManager::EApiRequest::NicknameUpdate, {{"nickname", input->Text()}});
    if (newPortraitName != player.playerAvatarPortrait() || newFrameName != player.playerAvatarFrame())
        api.RequestAPI(ApiManager::EApiRequest::AvatarUpdate, {{"portrait", newPortraitName}, {"frame", newFrameName}});
    ClosePopup();
}

void PlayerEditPopupPanel::ClosePopup()
{
    Core::Instance().uiManager->HidePanel(PANEL_NAME);
}

} // namespace morvale
