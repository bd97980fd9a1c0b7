/*
 * Applies one change to an object, label or image behind a reference, and does nothing when the
 * reference is empty, so callers need no check of their own.
 */
#include "core/ui/Views.h"

#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace morvale::views
{

void SetActive(const engine::Ref<engine::Object>& a_object, bool a_active)
{
    if (engine::Object* object = a_object.Get())
        object->SetActive(a_active);
}

void SetLabel(const engine::Ref<engine::Label>& a_label, std::string a_text)
{
    if (engine::Label* label = a_label.Get())
        label->SetText(std::move(a_text));
}

void SetSprite(const engine::Ref<engine::Image>& a_image, std::shared_ptr<engine::Sprite> a_sprite)
{
    if (engine::Image* image = a_image.Get())
    {
        image->sprite = std::move(a_sprite);
        // Assigning the field alone tells the image nothing, so its geometry is marked dirty for
        // the new sprite.
        image->SetGeometryDirty();
    }
}

} // namespace morvale::views
