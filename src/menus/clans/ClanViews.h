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

namespace morvale
{

struct ClientToServerInfo;
class PlayerManager;

// Small steps that every clan view takes: a missing authored object is skipped rather than failing a whole screen.
namespace clanviews
{

/// Home server, channel 0, reliable.
void SendHome(const ClientToServerInfo& a_record);
PlayerManager& Player();
void SetActive(const engine::Ref<engine::Object>& a_object, bool a_active);
void SetLabel(const engine::Ref<engine::Label>& a_label, std::string a_text);
void SetSprite(const engine::Ref<engine::Image>& a_image, std::shared_ptr<engine::Sprite> a_sprite);
/// The average written with one decimal: 12 reads "12.0".
std::string OneDecimal(double a_value);

} // namespace clanviews

} // namespace morvale
