#pragma once

#include "core/modes/AbstractState.h"
#include "engine/scene/Ref.h"
#include "protocol/records/enums/TransportEnums.h"

namespace morvale
{

struct EventArgs;
class StartMode;
class StartPanel;

/// The first state of the start mode: it logs the player in without a question, creating an account on a new
/// device, and goes to the main menu once the home server has authenticated the player. The developer server picker
/// of the start panel can redirect it to other servers meanwhile.
class LoginState : public AbstractState
{
public:
    static constexpr const char* NEXT_STATE = "MainMenuTabState";
    /// Sizes of the failure pop-up, in pixels.
    static constexpr int POPUP_WIDTH = 700;
    static constexpr int POPUP_HEIGHT = 400;

    /// Closes every connection and connects again, also when entered while already current.
    void Enter() override;
    /// Each handler ends up registered once, however often the state is entered.
    void RegisterEvents() override;
    void UnregisterEvents() override;

    /// Connects the home server with the stored account, or creates an account first.
    void Connect();
    void OnServerSelectedButton();
    void OnServerAuthSuccess(EServerType a_serverType);
    /// Shows the web API's answer; closing the pop-up tries again.
    void OnAccountCreationFailed(EventArgs& a_args);

private:
    engine::Ref<StartMode> m_startMode;
    engine::Ref<StartPanel> m_startPanel;
};

} // namespace morvale
