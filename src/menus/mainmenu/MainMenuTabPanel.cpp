/*
 * Shows what the managers hold and turns the player's choices into requests and saved settings.
 * OnDisplay pulls the current data once, and the registered events repeat the same updates when it
 * changes. For matchmaking, the chosen game type decides which options are listed, and both
 * choices are remembered in Prefs and restored when the lists are rebuilt. For match creation, a
 * dropdown position is mapped back to the server's list, which is why the titles are kept beside
 * the dropdown. Changes to the lists end in a refresh of the buttons or the empty-list hint that
 * depend on them.
 */
#include "menus/mainmenu/MainMenuTabPanel.h"

#include "core/Core.h"
#include "core/events/EventManager.h"
#include "core/platform/Prefs.h"
#include "core/ui/UIManager.h"
#include "core/ui/Views.h"
#include "core/util/TempStorage.h"
#include "engine/scene/Object.h"
#include "engine/services/Browser.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "match/PlayerManager.h"
#include "menus/mainmenu/MainMenuMatchItem.h"
#include "protocol/PacketManager.h"
#include "protocol/records/ClientMessages.h"
#include "protocol/records/wire/WireWriter.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace morvale
{

namespace
{

constexpr const char* OPTION_LIST_EVENT = "MatchmakingOptionListUpdate";
constexpr const char* PLAYER_DATA_EVENT = "PlayerDataUpdate";
constexpr const char* NAME_UPDATED_EVENT = "API_PlayerNameUpdated";
constexpr const char* AVATAR_UPDATED_EVENT = "API_PlayerAvatarUpdated";
/// A text goes on the wire behind a one-byte length.
constexpr size_t WIRE_TEXT_MAX = std::numeric_limits<uint8_t>::max();

void SendHome(const ClientToServerInfo& a_record)
{
    Core::Instance().packetManager->SendClientToServerInfo(EServerType::Home, a_record, 0, EEnetPacketFlag::Reliable);
}

using views::SetActive;
using views::SetLabel;
using views::SetSprite;

/// Replaces the options; the dropdown keeps its position (clamped), so the caller sets the one it wants.
void SetOptions(engine::Dropdown& a_dropdown, const std::vector<std::string>& a_texts)
{
    // The caption is not redrawn here, so a caller must follow with RefreshShownValue or Choose,
    // or the old text stays on show.
    a_dropdown.options.clear();
    for (const std::string& text : a_texts)
        a_dropdown.options.push_back({text, nullptr});
}

/// Selects a_position, notifying when it moves; the caption follows the new options either way.
void Choose(engine::Dropdown& a_dropdown, int a_position)
{
    a_dropdown.SetValue(a_position);
    a_dropdown.RefreshShownValue();
}

std::string ChosenText(const engine::Ref<engine::Dropdown>& a_dropdown)
{
    const engine::Dropdown* dropdown = a_dropdown.Get();
    if (!dropdown || dropdown->options.empty())
        return {};
    // The position may outlive a longer list: position 4 with three options reads option 2. The
    // empty case has returned above, because the upper bound would then be -1 and below the lower
    // one.
    const int value = std::clamp(dropdown->Value(), 0, static_cast<int>(dropdown->options.size()) - 1);
    return dropdown->options[static_cast<size_t>(value)].text;
}

/// Drops whole characters from the end until the text's wire form fits its one-byte length.
std::string FitWireText(std::string a_text)
{
    // Measures the wire form, whose length can differ from the text's, and removes one UTF-8
    // character per pass. Bytes of the form 10xxxxxx continue a character, so the cut moves back
    // to its first byte: for C3 A9 it starts at A9, steps to C3 and erases both.
    while (WireWriter::ToWireText(a_text).size() > WIRE_TEXT_MAX)
    {
        size_t cut = a_text.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(a_text[cut]) & 0xC0) == 0x80)
            --cut;
        a_text.erase(cut);
    }
    return a_text;
}

// Gives each game type its own remembered option: a type named Duel is stored under
// selectedMatchmakingGametypeOption_Duel. The pattern is a plain pointer in the header, so fmt
// takes it as a runtime format.
std::string OptionKey(const std::string& a_gametype)
{
    return fmt::format(fmt::runtime(MainMenuTabPanel::GAMETYPE_OPTION_KEY), a_gametype);
}

} // namespace

void MainMenuTabPanel::Describe(engine::Class<MainMenuTabPanel>& a_class)
{
    a_class.Field("pokeLineContainer", &MainMenuTabPanel::pokeLineContainer)
        .Field("matchItemTemplate", &MainMenuTabPanel::matchItemTemplate)
        .Field("emptyListHint", &MainMenuTabPanel::emptyListHint)
        .Field("matchSubPanel", &MainMenuTabPanel::matchSubPanel)
        .Field("matchmakingWaitingCanvas", &MainMenuTabPanel::matchmakingWaitingCanvas)
        .Field("matchmakingSubPanel", &MainMenuTabPanel::matchmakingSubPanel)
        .Field("matchCreationSubPanel", &MainMenuTabPanel::matchCreationSubPanel)
        .Field("matchCreationWaitingSubPanel", &MainMenuTabPanel::matchCreationWaitingSubPanel)
        .Field("modesDropdown", &MainMenuTabPanel::modesDropdown)
        .Field("matchmakingModesDropdown", &MainMenuTabPanel::matchmakingModesDropdown)
        .Field("matchmakingOptionsDropdown", &MainMenuTabPanel::matchmakingOptionsDropdown)
        .Field("matchNameTextInput", &MainMenuTabPanel::matchNameTextInput)
        .Field("createMatchButton", &MainMenuTabPanel::createMatchButton)
        .Field("startMatchmakingButton", &MainMenuTabPanel::startMatchmakingButton)
        .Field("matchmakingStateText", &MainMenuTabPanel::matchmakingStateText)
        .Field("playerName", &MainMenuTabPanel::playerName)
        .Field("playerClan", &MainMenuTabPanel::playerClan)
        .Field("playerClanIcon", &MainMenuTabPanel::playerClanIcon)
        .Field("playerExp", &MainMenuTabPanel::playerExp)
        .Field("playerLevel", &MainMenuTabPanel::playerLevel)
        .Field("playerTchotcho", &MainMenuTabPanel::playerTchotcho)
        .Field("playerExpBar", &MainMenuTabPanel::playerExpBar)
        .Field("playerAvatarFrameBackground", &MainMenuTabPanel::playerAvatarFrameBackground)
        .Field("playerAvatarPortrait", &MainMenuTabPanel::playerAvatarPortrait)
        .Field("playerAvatarFrame", &MainMenuTabPanel::playerAvatarFrame)
        .Field("infoUrl", &MainMenuTabPanel::infoUrl)
        .Operation("DisplayMatchSubPanel", &MainMenuTabPanel::DisplayMatchSubPanel)
        .Operation("DisplayMatchmakingSubPanel", &MainMenuTabPanel::DisplayMatchmakingSubPanel)
        .Operation("DisplayMatchCreationSubPanel", &MainMenuTabPanel::DisplayMatchCreationSubPanel)
        .Operation("CreateMatch", &MainMenuTabPanel::CreateMatch)
        .Operation("OnMatchmakingGametypeSelected", &MainMenuTabPanel::OnMatchmakingGametypeSelected)
        .Operation("OnMatchmakingGametypeOptionSelected", &MainMenuTabPanel::OnMatchmakingGametypeOptionSelected)
        .Operation("DisplayPlayerEditPopupPanel", &MainMenuTabPanel::DisplayPlayerEditPopupPanel)
        .Operation("OnInfoClick", &MainMenuTabPanel::OnInfoClick)
        .Operation("ClearSelection", &MainMenuTabPanel::ClearSelection)
        .Operation("RefreshButtons", &MainMenuTabPanel::RefreshButtons);
}

// Events report later changes, so whatever the managers already hold has to be read here when the
// panel opens.
void MainMenuTabPanel::OnDisplay()
{
    UIPanel::OnDisplay();
    ShowEmptyListHint();
    UpdatePlayerData();
    UpdateMatchmakingGametypesList();
    API_PlayerAvatarUpdated();
    RefreshButtons(0);
}

void MainMenuTabPanel::RegisterEvents()
{
    UIPanel::RegisterEvents();
    EventManager& events = *Core::Instance().eventManager;
    events.RegisterEvent(OPTION_LIST_EVENT, this, &MainMenuTabPanel::UpdateMatchmakingGametypesList);
    events.RegisterEvent(PLAYER_DATA_EVENT, this, &MainMenuTabPanel::UpdatePlayerData);
    events.RegisterEvent(NAME_UPDATED_EVENT, this, &MainMenuTabPanel::API_PlayerNameUpdated);
    events.RegisterEvent(AVATAR_UPDATED_EVENT, this, &MainMenuTabPanel::API_PlayerAvatarUpdated);
}

void MainMenuTabPanel::UnregisterEvents()
{
    UIPanel::UnregisterEvents();
    // The event manager may already be gone when the panel is taken down, so it is tested here
    // though not on registering. The name and method pairs must match those of RegisterEvents.
    if (EventManager* events = Core::Instance().eventManager.get())
    {
        events->UnregisterEvent(OPTION_LIST_EVENT, this, &MainMenuTabPanel::UpdateMatchmakingGametypesList);
        events->UnregisterEvent(PLAYER_DATA_EVENT, this, &MainMenuTabPanel::UpdatePlayerData);
        events->UnregisterEvent(NAME_UPDATED_EVENT, this, &MainMenuTabPanel::API_PlayerNameUpdated);
        events->UnregisterEvent(AVATAR_UPDATED_EVENT, this, &MainMenuTabPanel::API_PlayerAvatarUpdated);
    }
}

MainMenuMatchItem& MainMenuTabPanel::SetServerToList(const std::string& a_name, const std::string& a_type,
                                                     int32_t a_maxPlayers, uint32_t a_secondsLeft,
                                                     const std::string& a_guid)
{
    MainMenuMatchItem& line =
        m_matchList.Set(matchItemTemplate, pokeLineContainer, MatchLineList::EPlacement::BeforeLast, a_name, a_type,
                        a_maxPlayers, a_secondsLeft, a_guid);
    // The list is private and handed out const, so adding, deleting and clearing lines pass
    // through this panel, and each refreshes the hint afterwards. A new way to change the list
    // must do the same.
    ShowEmptyListHint();
    return line;
}

void MainMenuTabPanel::DeleteServerFromList(const std::string& a_guid)
{
    m_matchList.Delete(a_guid);
    ShowEmptyListHint();
}

void MainMenuTabPanel::ClearServerList()
{
    m_matchList.Clear();
    ShowEmptyListHint();
}

// Position 0 of the match types is the "None" entry, so creating needs a position above it.
// Searching needs both texts, and either is empty when its dropdown has no options. The argument
// is ignored, and callers here pass 0.
void MainMenuTabPanel::RefreshButtons(int)
{
    if (engine::Button* create = createMatchButton.Get())
        create->SetInteractable(modesDropdown && modesDropdown->Value() > 0);
    if (engine::Button* search = startMatchmakingButton.Get())
        search->SetInteractable(!SelectedGametype().empty() && !SelectedGametypeOption().empty());
}

void MainMenuTabPanel::ShowEmptyListHint()
{
    SetActive(emptyListHint, m_matchList.Lines().empty());
}

// Option 0 is "None" and has no title, so option n belongs to title n - 1. With types A and B the
// options are None, A, B, and choosing B gives position 2, title 1 and request id 1. Both lists
// must be filled in the same order. The position is not reset to "None" when a new list arrives.
void MainMenuTabPanel::SetMatchTypeList(const std::vector<stc_MatchTypeList::MatchTypeInfo>& a_matchTypes)
{
    engine::Dropdown& dropdown = *modesDropdown;
    std::vector<std::string> texts{NO_MATCH_TYPE};
    m_matchTypeTitles.clear();
    for (const stc_MatchTypeList::MatchTypeInfo& type : a_matchTypes)
    {
        texts.push_back(fmt::format("<size=25><u>{0}</u></size>\n\nGametype: {1}\nMap: {2}\n{3} Players", type.title,
                                    type.gametype, type.map, type.maxPlayerCount));
        m_matchTypeTitles.push_back(type.title);
    }
    SetOptions(dropdown, texts);
    dropdown.RefreshShownValue();
    RefreshButtons(0);
}

void MainMenuTabPanel::DisplayMatchSubPanel()
{
    SetActive(matchSubPanel, true);
    SetActive(matchmakingSubPanel, false);
    SetActive(matchCreationSubPanel, false);
}

void MainMenuTabPanel::DisplayMatchmakingSubPanel()
{
    SendHome(cts_QueryMatchTypeList{});
    SetActive(matchmakingSubPanel, true);
    SetActive(matchSubPanel, false);
    SetActive(matchCreationSubPanel, false);
}

// The query goes out on each opening, and the sub-panel appears at once with the types of the last
// list until an answer replaces them.
void MainMenuTabPanel::DisplayMatchCreationSubPanel()
{
    SendHome(cts_QueryMatchTypeList{});
    SetActive(matchSubPanel, false);
    SetActive(matchCreationSubPanel, true);
}

// On failure just the waiting sheet goes, leaving the creation form and the typed name in place
// for another try.
void MainMenuTabPanel::MatchCreationResult(bool a_success)
{
    SetActive(matchCreationWaitingSubPanel, false);
    if (a_success)
        DisplayMatchSubPanel();
}

void MainMenuTabPanel::CreateMatch()
{
    const int position = modesDropdown->Value();
    if (position <= 0)
        return;
    // Skips the "None" entry, so position 1 is the first type in the server's list.
    const auto index = static_cast<size_t>(position - 1);
    // The request names the type by a one-byte position in the last list.
    if (index >= m_matchTypeTitles.size() || index > std::numeric_limits<uint8_t>::max())
        return;
    const std::string typed = matchNameTextInput ? matchNameTextInput->Text() : std::string{};

    // Stays up until MatchCreationResult takes it down, whichever way the request ends.
    SetActive(matchCreationWaitingSubPanel, true);
    cts_MatchCreateRequest request;
    // The bound check above leaves 255 as the largest index, so the cast loses nothing.
    request.id = static_cast<uint8_t>(index);
    // The counter is one byte wide and goes from 255 back to 0, so an id is not unique for good.
    request.requestId = matchCreateRequestIdCount++;
    // A match without a typed name takes the title of its type, and either text is shortened to
    // what the wire can carry.
    request.title = FitWireText(typed.empty() ? m_matchTypeTitles[index] : typed);
    SendHome(request);
}

void MainMenuTabPanel::ShowMatchmakingWaiting(bool a_show, const std::string& a_text)
{
    SetActive(matchmakingWaitingCanvas, a_show);
    if (a_show)
        SetLabel(matchmakingStateText, a_text);
}

// Rebuilds the game types and then the options of the one selected. With names A, B, C and B
// saved, position 1 is chosen; a saved name missing from the list selects the first entry, and
// with nothing saved the first name is stored. An empty list empties both dropdowns and leaves the
// saved choice for a later list.
void MainMenuTabPanel::UpdateMatchmakingGametypesList()
{
    const TempStorage& storage = *Core::Instance().tempStorage;
    engine::Dropdown& gametypes = *matchmakingModesDropdown;
    const std::vector<std::string> names = storage.GetMatchmakingGametype();
    SetOptions(gametypes, names);
    if (names.empty())
    {
        gametypes.RefreshShownValue();
        SetOptions(*matchmakingOptionsDropdown, {});
        matchmakingOptionsDropdown->RefreshShownValue();
        RefreshButtons(0);
        return;
    }
    int position = 0;
    if (Prefs::HasKey(GAMETYPE_KEY))
    {
        const auto found = std::find(names.begin(), names.end(), Prefs::GetString(GAMETYPE_KEY));
        if (found != names.end())
            position = static_cast<int>(found - names.begin());
    }
    else
        Prefs::SetString(GAMETYPE_KEY, names.front());
    Choose(gametypes, position);
    // Choose notifies on a move, so an unchanged position would otherwise keep the options of the
    // previous list. The names are not empty here, which gives the dropdown a valid position to
    // read back.
    UpdateMatchmakingGametypeOptionsList(names[static_cast<size_t>(gametypes.Value())]);
}

// Lists the options of one game type and restores the one remembered for it. The dropdown is
// emptied first, so an empty or unknown type shows no options from another type and the search
// button goes off. A known type with an empty list stores nothing, since there is no first entry
// to take.
void MainMenuTabPanel::UpdateMatchmakingGametypeOptionsList(const std::string& a_gametype)
{
    engine::Dropdown& options = *matchmakingOptionsDropdown;
    SetOptions(options, {});
    const std::vector<std::string>* list =
        a_gametype.empty() ? nullptr : Core::Instance().tempStorage->GetMatchmakingGametypeOptions(a_gametype);
    if (!list)
    {
        options.RefreshShownValue();
        RefreshButtons(0);
        return;
    }
    SetOptions(options, *list);
    const std::string key = OptionKey(a_gametype);
    int position = 0;
    if (Prefs::HasKey(key))
    {
        const auto found = std::find(list->begin(), list->end(), Prefs::GetString(key));
        if (found != list->end())
            position = static_cast<int>(found - list->begin());
    }
    else if (!list->empty())
        Prefs::SetString(key, list->front());
    Choose(options, position);
    RefreshButtons(0);
}

void MainMenuTabPanel::OnMatchmakingGametypeSelected(int a_position)
{
    if (a_position < 0)
        return;
    const std::optional<std::string> gametype = Core::Instance().tempStorage->GetMatchmakingGametypeAtIndex(a_position);
    if (!gametype || gametype->empty())
        return;
    // OnMatchmakingGametypeOptionSelected files its option under the game type found at this key,
    // so the key must be written before the options are rebuilt and one of them is chosen.
    Prefs::SetString(GAMETYPE_KEY, *gametype);
    UpdateMatchmakingGametypeOptionsList(*gametype);
}

// Takes the game type from the saved setting, not from the dropdown. A position outside that
// type's list leaves the remembered option as it was.
void MainMenuTabPanel::OnMatchmakingGametypeOptionSelected(int a_position)
{
    if (!Prefs::HasKey(GAMETYPE_KEY))
        return;
    const std::string gametype = Prefs::GetString(GAMETYPE_KEY);
    const std::vector<std::string>* list = Core::Instance().tempStorage->GetMatchmakingGametypeOptions(gametype);
    if (!list || list->empty() || a_position < 0 || static_cast<size_t>(a_position) >= list->size())
        return;
    Prefs::SetString(OptionKey(gametype), (*list)[static_cast<size_t>(a_position)]);
}

// The option text itself goes into the matchmaking request as the game type, so the dropdown must
// list the names as the storage gives them, without markup.
std::string MainMenuTabPanel::SelectedGametype() const
{
    return ChosenText(matchmakingModesDropdown);
}

std::string MainMenuTabPanel::SelectedGametypeOption() const
{
    return ChosenText(matchmakingOptionsDropdown);
}

void MainMenuTabPanel::UpdatePlayerData()
{
    const PlayerManager& player = *Core::Instance().playerManager;
    SetLabel(playerName, player.playerName());
    SetLabel(playerExp, std::to_string(player.experience) + " / " + std::to_string(player.nextExpStep));
    SetLabel(playerLevel, std::to_string(player.level));
    if (engine::Label* clan = playerClan.Get())
    {
        // The label's whole object is hidden without a clan. When hasClan is set but the clan's
        // data is absent, the label shows with the text it had.
        clan->GetObject().SetActive(player.hasClan);
        if (player.hasClan && player.clan)
            clan->SetText(player.clan->name);
    }
    SetLabel(playerTchotcho, fmt::format("{0} <sprite name=Tchotcho>", player.tchotcho));
    if (engine::Image* bar = playerExpBar.Get())
    {
        // Measures progress within the level, not from zero: with a level from 100 to 300 and 150
        // experience, 50 of 200 fills a quarter of the bar. The signed casts let the difference go
        // negative, and a span below 1 gives an empty bar instead of a division by zero.
        const int span = static_cast<int>(player.nextExpStep) - static_cast<int>(player.previousExpStep);
        const int gained = static_cast<int>(player.experience) - static_cast<int>(player.previousExpStep);
        const float fraction = span >= 1 ? static_cast<float>(gained) / static_cast<float>(span) : 0.0f;
        // Experience below the level's start would draw a bar running backwards.
        bar->fillAmount = std::clamp(fraction, 0.0f, 1.0f);
        bar->SetGeometryDirty();
    }
}

void MainMenuTabPanel::API_PlayerNameUpdated()
{
    SetLabel(playerName, Core::Instance().playerManager->playerName());
}

// A frame or portrait that the player manager does not return leaves the present sprites in place.
void MainMenuTabPanel::API_PlayerAvatarUpdated()
{
    PlayerManager& player = *Core::Instance().playerManager;
    if (const std::shared_ptr<AvatarFrame> frame = player.GetAvatarFrame())
    {
        SetSprite(playerAvatarFrameBackground, frame->background);
        SetSprite(playerAvatarFrame, frame->frame);
    }
    if (const std::shared_ptr<AvatarPortrait> portrait = player.GetAvatarPortrait())
        SetSprite(playerAvatarPortrait, portrait->portrait);
}

void MainMenuTabPanel::DisplayPlayerEditPopupPanel()
{
    Core::Instance().uiManager->DisplayPanel("PlayerEditPopupPanel");
}

void MainMenuTabPanel::OnInfoClick()
{
    engine::Browser().OpenUrl(infoUrl);
}

// Fires the same event as a click on a line, so listeners handle both alike and must accept an
// empty reference, which ClearSelection sends.
void MainMenuTabPanel::OnServerSelected(MainMenuMatchItem* a_line)
{
    EventArgs args{std::any(engine::Ref<MainMenuMatchItem>(a_line))};
    Core::Instance().eventManager->FireEvent(MainMenuMatchItem::SELECTED_EVENT, args);
}

} // namespace morvale
