/*
 * Carries the choice of one match line through to the change of mode. The selection is a reference
 * looked up again at each use, so a line that its list destroys drops out of it without a call
 * here. A join has two halves: Fight sends the request and raises the loading screen, then the
 * answer leads to HandOver, which stores the address and changes mode, or to Refused, which lowers
 * the screen.
 */
#include "menus/mainmenu/MatchJoin.h"

#include "core/Core.h"
#include "core/assets/AssetRepository.h"
#include "core/events/EventArgs.h"
#include "core/loc/LocalizationManager.h"
#include "core/modes/AbstractState.h"
#include "core/modes/ModeManager.h"
#include "core/overlays/LoadingPanel.h"
#include "core/overlays/PopUpPanel.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "match/CardManager.h"
#include "match/PlayerManager.h"
#include "menus/mainmenu/MainMenuMatchItem.h"
#include "net/ServerManager.h"
#include "protocol/PacketManager.h"
#include "protocol/records/ClientMessages.h"

namespace morvale
{

namespace
{

void Warn(const char* a_textKey)
{
    const LocalizationManager& loc = LocalizationManager::Instance();
    Core::Instance().popupPanel()->DisplayPopUp(loc.GetLoc("MainMenu_Warning_Title"), loc.GetLoc(a_textKey),
                                                MatchJoin::WARNING_WIDTH, MatchJoin::WARNING_HEIGHT);
}

bool EntitiesLoaded()
{
    // A repository that does not exist yet counts as not loaded, so the waiting routine goes on
    // waiting.
    const AssetRepository* repository = Core::Instance().assetRepository.Get();
    return repository && repository->entitiesLoaded;
}

engine::Routine ChangeModeOnceEntitiesLoaded()
{
    co_await engine::Until(EntitiesLoaded);
    Core::Instance().modeManager->ChangeMode(MatchJoin::MATCH_MODE);
}

} // namespace

void MatchJoin::OnServerSelected(EventArgs& a_args)
{
    // The pointer form of any_cast gives null instead of throwing when the argument is empty or of
    // another type.
    const auto* line = std::any_cast<engine::Ref<MainMenuMatchItem>>(&a_args.objArg);
    Select(line ? line->Get() : nullptr);
}

void MatchJoin::Select(MainMenuMatchItem* a_line)
{
    // The former line is unselected first, so that selecting the same line again leaves it shown
    // selected.
    if (MainMenuMatchItem* former = m_selectedServer.Get())
        former->OnSelect(false);
    m_selectedServer = a_line;
    if (a_line)
        a_line->OnSelect(true);
}

MainMenuMatchItem* MatchJoin::Selected() const
{
    MainMenuMatchItem* line = m_selectedServer.Get();
    // A line that its list has let go is destroyed at the end of the frame; it stops counting at once.
    return line && !line->GetObject().IsDestroying() ? line : nullptr;
}

bool MatchJoin::Fight()
{
    const MainMenuMatchItem* line = Selected();
    if (!line)
    {
        Warn("MainMenu_SelectServerFirst");
        return false;
    }
    // Tested before anything is stored or sent: a refusal leaves the match token and the next
    // request id as they were.
    if (!Core::Instance().cardManager->IsAllModeHandsValid())
    {
        Warn("MainMenu_CorruptedHand");
        return false;
    }
    Core::Instance().playerManager->matchToken = line->matchToken;
    cts_MatchJoinRequest request;
    request.matchGuid = line->matchToken;
    // The first request carries 0; after 255 the 8-bit id starts at 0 again.
    request.requestId = m_matchJoinRequestId++;
    Core::Instance().packetManager->SendClientToServerInfo(EServerType::Home, request, 0, EEnetPacketFlag::Reliable);
    Core::Instance().loadingPanel()->Display();
    return true;
}

void MatchJoin::HandOver(AbstractState& a_owner, const std::string& a_address, uint16_t a_port)
{
    // Stored before either branch below, so the address is in place when the match mode starts.
    Core::Instance().serverManager->SetGameAddress(a_address, a_port);
    Core::Instance().loadingPanel()->Display();
    if (EntitiesLoaded())
        Core::Instance().modeManager->ChangeMode(MATCH_MODE);
    else
        a_owner.StartRoutine(ChangeModeOnceEntitiesLoaded());
}

void MatchJoin::Refused()
{
    if (LoadingPanel* loading = Core::Instance().loadingPanel())
        loading->Hide();
}

} // namespace morvale
