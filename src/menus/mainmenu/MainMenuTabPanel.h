#pragma once

#include "core/ui/UIPanel.h"
#include "menus/mainmenu/MatchLineList.h"
#include "protocol/records/HomeMessages.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine
{
class Button;
class Dropdown;
class Image;
class InputField;
class Label;
} // namespace engine

namespace morvale
{

class MainMenuMatchItem;

/// The main menu: the player's card (name, level, experience, clan, tchotcho, avatar) and three sub-panels, the list
/// of open matches, the creation of a match from the types the server offers, and matchmaking by game type and
/// option. The server's answers fill it through the matchmaking handlers; its buttons fire the main menu state's
/// events or call its bound operations.
class MainMenuTabPanel : public UIPanel
{
public:
    /// Settings keys of the matchmaking choices; the option's key takes the game type's name.
    static constexpr const char* GAMETYPE_KEY = "selectedMatchmakingGametype";
    static constexpr const char* GAMETYPE_OPTION_KEY = "selectedMatchmakingGametypeOption_{0}";
    static constexpr const char* NO_MATCH_TYPE = "<size=25>None</size>";

    engine::Ref<engine::Object> pokeLineContainer;
    engine::Ref<MainMenuMatchItem> matchItemTemplate;
    /// Shown while the list has no line.
    engine::Ref<engine::Object> emptyListHint;
    engine::Ref<engine::Object> matchSubPanel;
    engine::Ref<engine::Object> matchmakingWaitingCanvas;
    engine::Ref<engine::Object> matchmakingSubPanel;
    engine::Ref<engine::Object> matchCreationSubPanel;
    engine::Ref<engine::Object> matchCreationWaitingSubPanel;
    engine::Ref<engine::Dropdown> modesDropdown;
    engine::Ref<engine::Dropdown> matchmakingModesDropdown;
    engine::Ref<engine::Dropdown> matchmakingOptionsDropdown;
    engine::Ref<engine::InputField> matchNameTextInput;
    /// Usable only while there is something to send: a match type chosen, a game type and an option listed.
    engine::Ref<engine::Button> createMatchButton;
    engine::Ref<engine::Button> startMatchmakingButton;
    engine::Ref<engine::Label> matchmakingStateText;
    engine::Ref<engine::Label> playerName;
    engine::Ref<engine::Label> playerClan;
    engine::Ref<engine::Image> playerClanIcon;
    engine::Ref<engine::Label> playerExp;
    engine::Ref<engine::Label> playerLevel;
    engine::Ref<engine::Label> playerTchotcho;
    engine::Ref<engine::Image> playerExpBar;
    engine::Ref<engine::Image> playerAvatarFrameBackground;
    engine::Ref<engine::Image> playerAvatarPortrait;
    engine::Ref<engine::Image> playerAvatarFrame;
    /// The game's web site, opened by the info button.
    std::string infoUrl;

    /// One counter for every main menu panel: request ids go on across visits.
    static inline uint8_t matchCreateRequestIdCount = 0;

    void OnDisplay() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

    /// The line of that match, made on first use, standing just before the container's last child.
    MainMenuMatchItem& SetServerToList(const std::string& a_name, const std::string& a_type, int32_t a_maxPlayers,
                                       uint32_t a_secondsLeft, const std::string& a_guid);
    void DeleteServerFromList(const std::string& a_guid);
    void ClearServerList();
    const MatchLineList& MatchList() const { return m_matchList; }

    /// "None" first, then one option per match type in the order received.
    void SetMatchTypeList(const std::vector<stc_MatchTypeList::MatchTypeInfo>& a_matchTypes);

    void DisplayMatchSubPanel();
    void DisplayMatchmakingSubPanel();
    void DisplayMatchCreationSubPanel();
    /// Hides the waiting sheet; a success brings the match list back.
    void MatchCreationResult(bool a_success);
    void CreateMatch();
    /// The matchmaking waiting sheet: shown with a_text, or hidden.
    void ShowMatchmakingWaiting(bool a_show, const std::string& a_text = {});

    void UpdateMatchmakingGametypesList();
    void UpdateMatchmakingGametypeOptionsList(const std::string& a_gametype);
    void OnMatchmakingGametypeSelected(int a_position);
    void OnMatchmakingGametypeOptionSelected(int a_position);
    /// The chosen game type and option, or empty texts when either list is empty.
    std::string SelectedGametype() const;
    std::string SelectedGametypeOption() const;

    void UpdatePlayerData();
    void API_PlayerNameUpdated();
    void API_PlayerAvatarUpdated();
    void DisplayPlayerEditPopupPanel();
    void OnInfoClick();
    /// Fires "OnServerSelected" with a line, or with none.
    void OnServerSelected(MainMenuMatchItem* a_line);

    static void Describe(engine::Class<MainMenuTabPanel>& a_class);

private:
    void ClearSelection() { OnServerSelected(nullptr); }
    void ShowEmptyListHint();
    void RefreshButtons(int);

    MatchLineList m_matchList;
    /// The titles of the match types of the last list, by position.
    std::vector<std::string> m_matchTypeTitles;
};

} // namespace morvale
