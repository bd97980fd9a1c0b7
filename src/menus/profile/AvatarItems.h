#pragma once

#include "engine/scene/Component.h"

#include <memory>
#include <string>

namespace engine
{
class Image;
}

namespace morvale
{

class AvatarFrame;
class AvatarPortrait;

/// One portrait on offer in the profile editor. Its button's click is bound to Select, which hands the item to the
/// editor above it.
class AvatarPortraitItem : public engine::Component
{
public:
    engine::Ref<engine::Image> image;
    std::shared_ptr<AvatarPortrait> data;
    /// The asset's name: what the account stores and the web API is sent.
    std::string dataName;
    /// Shown on the item of the pending choice.
    engine::Ref<engine::Object> selection;

    /// Keeps the portrait and shows its sprite.
    void SetData(std::shared_ptr<AvatarPortrait> a_data, const std::string& a_name);
    void Select();

    static void Describe(engine::Class<AvatarPortraitItem>& a_class);
};

/// One frame on offer in the profile editor: the ring and the plate behind the portrait.
class AvatarFrameItem : public engine::Component
{
public:
    engine::Ref<engine::Image> frame;
    engine::Ref<engine::Image> background;
    std::shared_ptr<AvatarFrame> data;
    std::string dataName;
    /// Shown on the item of the pending choice.
    engine::Ref<engine::Object> selection;

    /// Keeps the frame and shows its two sprites.
    void SetData(std::shared_ptr<AvatarFrame> a_data, const std::string& a_name);
    void Select();

    static void Describe(engine::Class<AvatarFrameItem>& a_class);
};

} // namespace morvale
