#pragma once

#include "core/ui/UIPanel.h"
#include "menus/clans/Clan.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Button;
class Dropdown;
class Image;
class Label;
class ScrollRect;
} // namespace engine

namespace morvale
{

/// The pop-up of one clan member: name, level and clan. For a lower-ranked member of the viewer's own clan it also
/// offers the member's role, among those up to the viewer's own, and the exclusion from the clan; both go to the home
/// server, whose answers update the clan record.
class PlayerInfoPopupPanel : public UIPanel
{
public:
    static constexpr const char* PANEL_NAME = "PlayerInfoPopupPanel";

    engine::Ref<engine::Object> loadingObj;
    engine::Ref<engine::Object> infosObj;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Label> levelText;
    engine::Ref<engine::Label> nameText;
    engine::Ref<engine::Image> clanImage;
    engine::Ref<engine::Label> clanText;
    engine::Ref<engine::Label> tchotchoText;
    engine::Ref<engine::ScrollRect> scrollrect;
    engine::Ref<engine::Object> excludeButton;
    engine::Ref<engine::Dropdown> roleDropdown;
    engine::Ref<engine::Object> roleDisplayer;
    /// The member's role as text, on the role displayer.
    engine::Ref<engine::Label> roleText;

    void OnDisplay() override;
    void SetloadingState(bool a_loading);
    void ClosePopup();
    void SetInfo(const Clan::Member& a_member, const std::shared_ptr<Clan>& a_clan);

    /// Bound to the exclude button: asks the home server to exclude the member shown, then closes.
    void OnExcludeClicked();
    /// Bound to the role dropdown: asks the home server for the role at that position of the list.
    void OnRoleSelected(int a_position);

    /// The member shown with the management controls, or empty.
    const std::string& ManagedGuid() const { return m_managedGuid; }
    /// The roles offered, by position in the dropdown.
    const std::vector<EClanRole>& OfferedRoles() const { return m_offeredRoles; }

    static void Describe(engine::Class<PlayerInfoPopupPanel>& a_class);

private:
    std::string m_managedGuid;
    std::vector<EClanRole> m_offeredRoles;
    /// The position the dropdown was set to for the member; choosing it again sends nothing.
    int m_shownPosition = -1;
};

} // namespace morvale
