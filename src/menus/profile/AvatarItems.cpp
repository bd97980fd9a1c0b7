/*
 * These are the selectable entries of the profile editor's two rows. The editor gives each item an
 * asset and its name through SetData, and a click travels back up the scene tree to the editor,
 * which records the choice. The items never decide whether they are selected; the editor switches
 * their marks.
 */
#include "menus/profile/AvatarItems.h"

#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "match/PlayerManager.h"
#include "menus/profile/PlayerEditPopupPanel.h"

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

} // namespace

void AvatarPortraitItem::Describe(engine::Class<AvatarPortraitItem>& a_class)
{
    a_class.Field("image", &AvatarPortraitItem::image)
        .Field("selection", &AvatarPortraitItem::selection)
        .Operation("Select", &AvatarPortraitItem::Select);
}

// The name is kept beside the asset because the editor matches items to the pending choice by
// name. Null data clears the sprite, and the editor then ignores clicks on the item.
void AvatarPortraitItem::SetData(std::shared_ptr<AvatarPortrait> a_data, const std::string& a_name)
{
    data = std::move(a_data);
    dataName = a_name;
    Show(image, data ? data->portrait : nullptr);
}

// The editor is looked up among the parents at each click, so an item placed outside a
// PlayerEditPopupPanel does nothing.
void AvatarPortraitItem::Select()
{
    if (PlayerEditPopupPanel* editor = GetObject().GetInParent<PlayerEditPopupPanel>())
        editor->SelectPortrait(*this);
}

void AvatarFrameItem::Describe(engine::Class<AvatarFrameItem>& a_class)
{
    a_class.Field("frame", &AvatarFrameItem::frame)
        .Field("background", &AvatarFrameItem::background)
        .Field("selection", &AvatarFrameItem::selection)
        .Operation("Select", &AvatarFrameItem::Select);
}

void AvatarFrameItem::SetData(std::shared_ptr<AvatarFrame> a_data, const std::string& a_name)
{
    data = std::move(a_data);
    dataName = a_name;
    Show(frame, data ? data->frame : nullptr);
    Show(background, data ? data->background : nullptr);
}

void AvatarFrameItem::Select()
{
    if (PlayerEditPopupPanel* editor = GetObject().GetInParent<PlayerEditPopupPanel>())
        editor->SelectFrame(*this);
}

} // namespace morvale
