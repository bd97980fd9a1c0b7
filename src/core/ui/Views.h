#pragma once

#include "engine/scene/Ref.h"

#include <memory>
#include <string>

namespace engine
{
class Image;
class Label;
class Object;
struct Sprite;
} // namespace engine

// Small steps that panels take on what their templates hold: a missing authored object is skipped rather than
// failing a whole screen.
namespace morvale::views
{

void SetActive(const engine::Ref<engine::Object>& a_object, bool a_active);
void SetLabel(const engine::Ref<engine::Label>& a_label, std::string a_text);
void SetSprite(const engine::Ref<engine::Image>& a_image, std::shared_ptr<engine::Sprite> a_sprite);

} // namespace morvale::views
