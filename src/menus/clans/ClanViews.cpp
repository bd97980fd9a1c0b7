#include "menus/clans/ClanViews.h"

#include "core/Core.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "match/PlayerManager.h"
#include "protocol/PacketManager.h"
#include "protocol/records/MessageInfo.h"

#include <fmt/format.h>

#include <stdexcept>

namespace morvale::clanviews
{

void SendHome(const ClientToServerInfo& a_record)
{
    Core::Instance().packetManager->SendClientToServerInfo(EServerType::Home, a_record, 0, EEnetPacketFlag::Reliable);
}

PlayerManager& Player()
{
    PlayerManager* player = Core::Instance().playerManager.get();
    if (!player)
        throw std::runtime_error("No player manager");
    return *player;
}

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
        image->SetGeometryDirty();
    }
}

std::string OneDecimal(double a_value)
{
    return fmt::format("{:.1f}", a_value);
}

} // namespace morvale::clanviews
