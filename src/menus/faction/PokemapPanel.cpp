/*
 * Keeps the list of open matches on screen, along with a hint for when it is empty. The line
 * operations pass their work to m_matchList and then refresh the hint, so the hint follows the
 * list after each change. Showing and hiding the panel play an animator state chosen from the
 * start mode's last navigation direction.
 */
#include "menus/faction/PokemapPanel.h"

#include "core/Core.h"
#include "core/modes/ModeManager.h"
#include "core/modes/StartMode.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Object.h"
#include "engine/ui/Label.h"
#include "menus/mainmenu/MainMenuMatchItem.h"

namespace morvale
{

namespace
{

/// The direction of the last navigation, as the start mode keeps it; down outside the start mode.
bool NavigatedUp()
{
    const ModeManager* modes = Core::Instance().modeManager.get();
    // dynamic_cast gives null both for another kind of mode and for no current mode, so both count
    // as down.
    const auto* mode = modes ? dynamic_cast<const StartMode*>(modes->CurrentMode()) : nullptr;
    return mode && mode->navUp;
}

} // namespace

void PokemapPanel::Describe(engine::Class<PokemapPanel>& a_class)
{
    a_class.Field("devBox", &PokemapPanel::devBox)
        .Field("factionBtnText", &PokemapPanel::factionBtnText)
        .Field("pokeLineContainer", &PokemapPanel::pokeLineContainer)
        .Field("pokeLineTemplate", &PokemapPanel::pokeLineTemplate)
        .Field("emptyListHint", &PokemapPanel::emptyListHint);
}

void PokemapPanel::OnDisplay()
{
    UIPanel::OnDisplay();
    // Needed here as well, since a list that has not yet received a line has not refreshed the
    // hint.
    ShowEmptyListHint();
    Fade(NavigatedUp() ? FADE_UP_IN : FADE_DOWN_IN);
}

void PokemapPanel::OnHide()
{
    UIPanel::OnHide();
    // The direction is read again here, not remembered from OnDisplay. With navUp true the panel
    // enters on TabFadeUpIn and leaves on TabFadeDownOut.
    Fade(NavigatedUp() ? FADE_DOWN_OUT : FADE_UP_OUT);
}

void PokemapPanel::Fade(const char* a_state)
{
    if (engine::Animator* animator = GetObject().Get<engine::Animator>())
        animator->CrossFade(a_state, 0);
}

MainMenuMatchItem& PokemapPanel::SetServerToList(const std::string& a_name, const std::string& a_type,
                                                 int32_t a_maxPlayers, uint32_t a_secondsLeft,
                                                 const std::string& a_guid)
{
    MainMenuMatchItem& line = m_matchList.Set(pokeLineTemplate, pokeLineContainer, MatchLineList::EPlacement::Keep,
                                              a_name, a_type, a_maxPlayers, a_secondsLeft, a_guid);
    ShowEmptyListHint();
    return line;
}

void PokemapPanel::DeleteServerFromList(const std::string& a_guid)
{
    m_matchList.Delete(a_guid);
    ShowEmptyListHint();
}

void PokemapPanel::ClearServerList()
{
    m_matchList.Clear();
    ShowEmptyListHint();
}

void PokemapPanel::ShowEmptyListHint()
{
    if (engine::Object* hint = emptyListHint.Get())
        hint->SetActive(m_matchList.Lines().empty());
}

} // namespace morvale
