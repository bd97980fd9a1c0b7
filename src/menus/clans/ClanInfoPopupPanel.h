#pragma once

#include "core/ui/UIPanel.h"

#include <memory>

namespace morvale
{

class Clan;
class ClanInfoDisplayer;

/// The pop-up of a clan found in the search list: its details and members, and the button that asks to join it. It
/// opens loading and is filled by the clan-details answer; the join answer closes it.
class ClanInfoPopupPanel : public UIPanel
{
public:
    static constexpr const char* PANEL_NAME = "ClanInfoPopupPanel";
    static constexpr const char* JOINED_EVENT = "OnClanJoined";

    engine::Ref<engine::Object> loadingObj;
    engine::Ref<ClanInfoDisplayer> clanInfoDisplayer;
    engine::Ref<engine::Object> joinClanButton;

    void OnDisplay() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

    /// Loading shows the loading object and hides the clan and the join button.
    void SetloadingState(bool a_loading);
    void UpdateClanInfo(const std::shared_ptr<Clan>& a_clan);
    void ClosePopup();
    void OnJoinClanButton();
    void OnClanJoined();

    static void Describe(engine::Class<ClanInfoPopupPanel>& a_class);
};

} // namespace morvale
