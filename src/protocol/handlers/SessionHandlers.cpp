/*
 * Applies the server's answers about authentication, version, fatal errors, clock synchronisation
 * and pings to the client's shared objects. The handlers reach the network manager, configuration,
 * interface and modes through `Core`, and the authentication ones first find the connection record
 * of the sending peer. They are bound through `PacketManager::Guarded`, so an exception thrown
 * here is reported and goes no further.
 */
#include "core/Config.h"
#include "core/Core.h"
#include "core/modes/ModeManager.h"
#include "core/overlays/PopUpPanel.h"
#include "core/ui/UIManager.h"
#include "engine/scene/Object.h"
#include "net/NetworkManager.h"
#include "net/SessionListener.h"
#include "protocol/PacketManager.h"
#include "protocol/records/SessionMessages.h"

// The handlers of the messages about the connection itself. The time-sync answer and the pong run on the network
// thread; the others on the main thread.
namespace morvale
{

namespace
{

constexpr const char* START_MODE = "StartMode";
constexpr const char* MAIN_MENU_STATE = "MainMenuTabState";
constexpr int FATAL_POPUP_WIDTH = 700;
constexpr int FATAL_POPUP_HEIGHT = 400;

NetworkManager& Network()
{
    NetworkManager* network = Core::Instance().networkManager.get();
    if (network == nullptr)
    {
        throw std::logic_error("no network manager");
    }
    return *network;
}

// Never returns null: a peer without a record throws, which ends the handler before it has changed
// any state or told any listener.
std::shared_ptr<PeerStruct> RecordOf(_ENetPeer* a_peer)
{
    std::shared_ptr<PeerStruct> record = Network().GetPeerStruct(a_peer);
    if (record == nullptr)
    {
        throw std::runtime_error("no connection record for the sending peer");
    }
    return record;
}

} // namespace

void PacketManager::stc_AuthFailure_Action(const stc_AuthFailure& a_message, _ENetPeer* a_peer)
{
    const std::shared_ptr<PeerStruct> record = RecordOf(a_peer);
    // The record changes state before the listener is told, so a listener that looks at it already
    // sees the result.
    record->Unauthenticated();
    if (SessionListener* listener = Network().sessionListener)
    {
        listener->OnAuthFailed(record, a_message.errorId);
    }
}

void PacketManager::stc_AuthSuccess_Action(const stc_AuthSuccess&, _ENetPeer* a_peer)
{
    const std::shared_ptr<PeerStruct> record = RecordOf(a_peer);
    record->Authenticated();
    if (SessionListener* listener = Network().sessionListener)
    {
        listener->OnAuthSuccess(record);
    }
    // The session listener comes first and the event second, both with the same shared record.
    // Code subscribed to the event can count on the listener having finished.
    if (OnAuthSuccess.HasHandlers())
    {
        OnAuthSuccess.Raise(record);
    }
}

void PacketManager::stc_Version_Action(const stc_Version& a_message, _ENetPeer*)
{
    // Crash reports read the server build from the configuration.
    if (Config* config = Core::Instance().config())
    {
        config->serverVersion = a_message.version;
    }
    // The version panel belongs to the menus: it is reached by its operation's name.
    if (UIManager* ui = Core::Instance().uiManager.get(); ui && ui->IsLoaded("VersionPanel"))
        if (UIPanel* panel = ui->GetPanel("VersionPanel"))
            panel->GetObject().SendMessage("SetServerVersion", a_message.version);
    Logger::SetReportKey("Server Build", a_message.version);
    if (OnServerVersion.HasHandlers())
    {
        OnServerVersion.Raise(a_message.version);
    }
}

void PacketManager::stc_FatalError_Action(const stc_FatalError& a_message, _ENetPeer*)
{
    Core& core = Core::Instance();
    if (ModeManager* modes = core.modeManager.get())
    {
        // Set before the mode change is requested, so that the target state is already in place
        // when `ChangeMode` starts.
        modes->targetStateOnModeChange = MAIN_MENU_STATE;
        modes->ChangeMode(START_MODE);
    }
    if (PopUpPanel* popup = core.popupPanel())
    {
        popup->DisplayPopUp("Server Fatal Error !", a_message.error, FATAL_POPUP_WIDTH, FATAL_POPUP_HEIGHT);
    }
}

void PacketManager::stc_TimeSyncResp_Action(const stc_TimeSyncResp& a_message, _ENetPeer*)
{
    Network().OnSyncPacketReceive(a_message.serverTime, a_message.requestId);
}

void PacketManager::stc_Pong_Action(const stc_Pong&, _ENetPeer*)
{
    std::function<void()> listener;
    {
        // The lock covers only the copy. The listener runs outside it and may therefore call
        // `SetPongListener` itself without deadlocking on this non-recursive mutex. A listener
        // replaced just after the copy can still run once more.
        const std::lock_guard lock(m_pongMutex);
        listener = m_pongListener;
    }
    if (listener)
    {
        listener();
    }
}

} // namespace morvale
