#pragma once

#include "core/ui/UIPanel.h"
#include "menus/mainmenu/MatchLineList.h"

#include <cstdint>
#include <string>

namespace engine
{
class Label;
} // namespace engine

namespace morvale
{

class MainMenuMatchItem;

/// The faction match list: the open matches as poke lines, one per match guid, fed by the same match-list answers as
/// the main menu. It fades in and out in the direction the menus were last navigated.
class PokemapPanel : public UIPanel
{
public:
    /// States of the panel's animator, by direction of navigation.
    static constexpr const char* FADE_UP_IN = "TabFadeUpIn";
    static constexpr const char* FADE_DOWN_IN = "TabFadeDownIn";
    static constexpr const char* FADE_UP_OUT = "TabFadeUpOut";
    static constexpr const char* FADE_DOWN_OUT = "TabFadeDownOut";

    /// The faction corner: the swap button and its caption.
    engine::Ref<engine::Object> devBox;
    engine::Ref<engine::Label> factionBtnText;
    engine::Ref<engine::Object> pokeLineContainer;
    engine::Ref<MainMenuMatchItem> pokeLineTemplate;
    /// Shown while the list has no line.
    engine::Ref<engine::Object> emptyListHint;

    void OnDisplay() override;
    void OnHide() override;

    /// The line of that match, made on first use; it keeps its place among its siblings.
    MainMenuMatchItem& SetServerToList(const std::string& a_name, const std::string& a_type, int32_t a_maxPlayers,
                                       uint32_t a_secondsLeft, const std::string& a_guid);
    /// An unknown guid changes nothing.
    void DeleteServerFromList(const std::string& a_guid);
    void ClearServerList();
    const MatchLineList& MatchList() const { return m_matchList; }

    static void Describe(engine::Class<PokemapPanel>& a_class);

private:
    void Fade(const char* a_state);
    void ShowEmptyListHint();

    MatchLineList m_matchList;
};

} // namespace morvale
