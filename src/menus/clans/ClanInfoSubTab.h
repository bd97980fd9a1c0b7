#pragma once

#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>

namespace engine
{
class RectTransform;
}

namespace morvale
{

class Clan;
class ClanInfoDisplayer;

/// The page of the player's own clan: the clan view, the settings button for lieutenants and leaders, and the button
/// that leaves the clan after a confirmation.
class ClanInfoSubTab : public engine::Component
{
public:
    /// The quit button's right offset beside the settings button, and alone.
    static constexpr float QUIT_OFFSET_WITH_SETTINGS = -90;
    static constexpr float QUIT_OFFSET_ALONE = -20;
    /// The lowest role value that manages the clan's settings: lieutenants and leaders, and any role the server sends
    /// in between.
    static constexpr int32_t MANAGER_ROLE = 2;

    engine::Ref<ClanInfoDisplayer> clanInfoDisplayer;
    engine::Ref<engine::Object> loadingObject;
    engine::Ref<engine::RectTransform> quitClanButton;
    engine::Ref<engine::Object> settingsClanButton;

    /// Asks for the own clan's details and shows what is known of it; without a clan the view is hidden.
    void OnDisplay();
    void UpdateClanInfo(const std::shared_ptr<Clan>& a_clan);
    void QuitClanButtonClicked();
    bool IsInit() const { return m_isInit; }

    static void Describe(engine::Class<ClanInfoSubTab>& a_class);

private:
    void OnQuitClanResponse(int a_response);

    bool m_isInit = false;
};

} // namespace morvale
