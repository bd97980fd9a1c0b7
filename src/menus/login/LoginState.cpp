/*
 * Logs the player in and moves the mode on to NEXT_STATE once the home server has authenticated.
 * Enter drops the old connections and calls Connect, which either connects with the stored account
 * or asks for a new one. The outcome comes back later through the handlers set up in
 * RegisterEvents: authentication changes the state, while a failed creation opens a pop-up whose
 * closing calls Connect again. A choice in the server picker redirects the addresses and then goes
 * through the same Connect.
 */
#include "menus/login/LoginState.h"

#include "core/Core.h"
#include "core/events/EventManager.h"
#include "core/loc/LocalizationManager.h"
#include "core/log/Logger.h"
#include "core/modes/AbstractMode.h"
#include "core/modes/StartMode.h"
#include "core/overlays/LoadingPanel.h"
#include "core/overlays/PopUpPanel.h"
#include "core/platform/Prefs.h"
#include "core/ui/UIManager.h"
#include "engine/scene/Object.h"
#include "menus/login/LoginServices.h"
#include "menus/login/StartPanel.h"

namespace morvale
{

namespace
{

constexpr const char* SELECTED_EVENT = "OnServerSelectedButton";
constexpr const char* CREATION_FAILED_EVENT = "OnAccountCreationFailed";

/// Null, with an error in the log, in a client built without its session layer: the start screen then stays up.
LoginServices* Services()
{
    LoginServices* services = LoginServices::Installed();
    if (!services)
        Logger::LogError("The login has no session services", "General", "ff0000ff");
    return services;
}

void HideLoadingScreen()
{
    if (LoadingPanel* loading = Core::Instance().loadingPanel())
        loading->Hide();
}

/// A position read from a dropdown or the settings, checked against the list it indexes.
template <class T>
const T* Entry(const std::vector<T>& a_list, int a_position)
{
    // With three entries, positions 0 to 2 give a pointer into a_list, while -1 and 3 give null.
    // The pointer is good only as long as the list is neither changed nor destroyed.
    return a_position >= 0 && static_cast<size_t>(a_position) < a_list.size() ? &a_list[static_cast<size_t>(a_position)]
                                                                              : nullptr;
}

} // namespace

void LoginState::Enter()
{
    AbstractState::Enter();
    // Null when the current mode is not a StartMode; the picker's choices then match no entry and
    // no address is changed.
    m_startMode = dynamic_cast<StartMode*>(CurrentMode());
    m_startPanel = Core::Instance().uiManager->GetPanel<StartPanel>("StartPanel");
    // The start panel shows the login's progress itself, and its server picker has to be within reach meanwhile.
    HideLoadingScreen();
    if (LoginServices* services = Services())
    {
        // Closed before Connect, so that entering again does not leave connections of the previous
        // login behind.
        services->CloseAllConnections();
        Connect();
    }
}

void LoginState::RegisterEvents()
{
    // Removed first: an account reset enters the state again while it is current.
    UnregisterEvents();
    // Registering needs a living event manager, whereas UnregisterEvents also copes with one that
    // is already gone.
    EventManager& events = *Core::Instance().eventManager;
    events.RegisterEvent(SELECTED_EVENT, this, &LoginState::OnServerSelectedButton);
    events.RegisterEvent(CREATION_FAILED_EVENT, this, &LoginState::OnAccountCreationFailed);
    if (LoginServices* services = LoginServices::Installed())
        services->OnServerAuthSuccessAction.Add(this, &LoginState::OnServerAuthSuccess);
}

// Mirrors RegisterEvents: a handler added there has to be removed here too, or entering again
// would register it twice.
void LoginState::UnregisterEvents()
{
    if (LoginServices* services = LoginServices::Installed())
        services->OnServerAuthSuccessAction.Remove(this, &LoginState::OnServerAuthSuccess);
    if (EventManager* events = Core::Instance().eventManager.get())
    {
        events->UnregisterEvent(SELECTED_EVENT, this, &LoginState::OnServerSelectedButton);
        events->UnregisterEvent(CREATION_FAILED_EVENT, this, &LoginState::OnAccountCreationFailed);
    }
}

void LoginState::Connect()
{
    LoginServices* services = Services();
    if (!services)
        return;
    if (services->HasAccount())
    {
        // With a stored account the start panel keeps the display and status it has.
        services->ConnectHome();
        return;
    }
    if (StartPanel* panel = m_startPanel.Get())
    {
        panel->ChangeDisplay(StartPanel::EDisplayMode::Loading);
        panel->SetStatus("Login_CreatingAccount");
    }
    // ConnectHome is not called after this, because the session layer connects by itself once the
    // account exists.
    services->CreateAccount();
}

void LoginState::OnServerSelectedButton()
{
    // Unlike the other handlers, this one needs the start panel to be there, as the choice is read
    // from it.
    StartPanel& panel = *m_startPanel;
    LoginServices* services = Services();
    const StartMode* mode = m_startMode.Get();

    const int api = panel.GetSelectedApiValue();
    // The position is stored before it is checked, so one outside the list is remembered as well.
    Prefs::SetInt(StartPanel::API_SELECTION_KEY, api);
    const StartMode::ApiInfo* apiEntry = mode ? Entry(mode->apis, api) : nullptr;
    // An entry with an empty address stands for the default base URL of the core.
    if (services && apiEntry)
        services->SetApiAddress(apiEntry->address.empty() ? Core::Instance().ApiBaseUrl() : apiEntry->address);

    const int home = panel.GetSelectedHomeValue();
    Prefs::SetInt(StartPanel::HOME_SELECTION_KEY, home);
    const StartMode::HomeServerInfo* homeEntry = mode ? Entry(mode->servers, home) : nullptr;
    if (services && homeEntry)
        services->SetHomeAddress(homeEntry->address, homeEntry->port);
    // The two choices are applied independently. With three servers, choices 0 and 5 set the API
    // address, leave the home address as it was, log this warning and still connect.
    if (!apiEntry || !homeEntry)
        Logger::LogWarning("The picker's choice " + std::to_string(api) + ", " + std::to_string(home) +
                               " is not in the start mode's lists",
                           "General", "ff7500ff");

    // Set before Connect, which replaces the status with the account creation one when no account
    // is stored.
    panel.ChangeDisplay(StartPanel::EDisplayMode::Loading);
    panel.SetStatus("Login_Connecting");
    Connect();
}

void LoginState::OnServerAuthSuccess(EServerType a_serverType)
{
    // Other servers raise the same event, and their authentication must not move the login on.
    if (a_serverType != EServerType::Home)
        return;
    if (AbstractMode* mode = CurrentMode())
        mode->ChangeState(NEXT_STATE);
    HideLoadingScreen();
}

void LoginState::OnAccountCreationFailed(EventArgs& a_args)
{
    if (StartPanel* panel = m_startPanel.Get())
        panel->SetStatus("Login_AccountFailed");
    PopUpPanel* popup = Core::Instance().popupPanel();
    if (!popup)
        return;
    popup->DisplayPopUp(LocalizationManager::Instance().GetLoc("Popup_Error_Title"), a_args.strArg, POPUP_WIDTH,
                        POPUP_HEIGHT);
    // The callback holds a Ref instead of a bare this, so it can tell whether the state still
    // exists when the player answers. The answer itself is ignored: whichever it is, the login is
    // tried again.
    popup->OnPopupResponse = [self = engine::Ref<LoginState>(this)](PopUpPanel::EResponse)
    {
        // The player may have been sent elsewhere while the pop-up was up.
        if (self && self->CurrentMode() && self->CurrentMode()->CurrentState() == self.Get())
            self->Connect();
    };
}

} // namespace morvale
