/*
 * Runs a small mode, built from JSON, through its state changes and compares the calls its states
 * receive with the expected sequence. The states append to one shared list, which the fixture
 * clears at the start of a test and the tests clear between steps. The mode enters its first state
 * during the frame that BuildMode runs, so whatever should influence that entry has to be set
 * before BuildMode is called.
 */
#include "core/CoreFixture.h"
#include "core/modes/AbstractMode.h"
#include "core/modes/ModeManager.h"
#include "core/overlays/LoadingPanel.h"
#include "core/ui/UIManager.h"
#include "core/ui/UIPanel.h"
#include "engine/scene/Class.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvale
{
namespace
{

// Global because the engine creates the states from class names in the JSON, which leaves a test
// no chance to hand them a list of its own.
std::vector<std::string> g_calls;

/// A state that writes down what the mode does to it.
class TrackedState : public AbstractState
{
public:
    // The entry is written after the base class has done its work, so the list shows completed
    // calls.
    void Enter() override
    {
        AbstractState::Enter();
        g_calls.push_back("Enter " + StateName());
    }
    void Exit() override
    {
        AbstractState::Exit();
        g_calls.push_back("Exit " + StateName());
    }
    void OnModeEnter() override { g_calls.push_back("OnModeEnter " + StateName()); }
};
// Adds no behaviour. A separate class is needed because StateName() and ChangeState go by the
// class name, "LobbyState", while statesRef and startState use the object name, "Lobby".
class LobbyState : public TrackedState
{
};
class FightState : public TrackedState
{
};

class ModeTest : public test::CoreFixture
{
protected:
    // Both managers must exist before BuildMode, which registers the panel with one and lets the
    // mode register itself with the other. New ones for each test keep a mode or a pending change
    // from leaking into the next.
    ModeTest()
    {
        engine::Register<TrackedState, AbstractState>("TrackedState");
        engine::Register<LobbyState, TrackedState>("LobbyState");
        engine::Register<FightState, TrackedState>("FightState");
        g_calls.clear();
        Core::Instance().uiManager = std::make_unique<UIManager>();
        Core::Instance().modeManager = std::make_unique<ModeManager>();
    }

    /// A mode with a lobby (its start state, showing the panel "Board") and a fight; it registers at its first frame.
    AbstractMode& BuildMode()
    {
        engine::Object& mode = Build(R"({"name": "Mode", "components": [{"class": "Transform"},
            {"class": "AbstractMode", "panelsToLoad": ["Board"], "statesRef": ["Lobby", "Fight"],
            "startState": "Lobby"}], "children": [
              {"name": "Lobby", "components": [{"class": "LobbyState", "panelsToDisplayAtStart": ["Board"]}]},
              {"name": "Fight", "components": [{"class": "FightState"}]},
              {"name": "Board", "active": false, "components": [{"class": "Transform"}, {"class": "UIPanel"}]}]})");
        // The panel has to be known before the frame below, because the lobby state asks for
        // "Board" by name as soon as it is entered.
        Core::Instance().uiManager->RegisterPanel(*mode.Find("Board")->Get<UIPanel>());
        Frame();
        return *mode.Get<AbstractMode>();
    }

    ModeManager& Modes() { return *Core::Instance().modeManager; }
};

// Follows one mode through four changes. OnModeEnter arrives when a state is entered with no state
// before it, so the move from lobby to fight does not trigger it.
TEST_F(ModeTest, TheFirstStateOfAModeEntryGetsOnModeEnterOnceAndReenteringAStateExitsItFirst)
{
    AbstractMode& mode = BuildMode();
    ASSERT_EQ(Modes().CurrentMode(), &mode) << "the mode registered itself at its start";
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Enter LobbyState", "OnModeEnter LobbyState"}));
    const UIPanel& board = *Core::Instance().uiManager->GetPanel("Board");
    EXPECT_TRUE(board.isDisplay()) << "the state shows its panels";

    g_calls.clear();
    mode.ChangeState("FightState");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Exit LobbyState", "Enter FightState"}));
    EXPECT_FALSE(board.isDisplay()) << "and hides them when it exits";

    g_calls.clear();
    mode.ChangeState("FightState");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Exit FightState", "Enter FightState"}))
        << "no check against the current state";

    g_calls.clear();
    // The current state is exited before the new name is looked up, so an unknown name leaves the
    // mode with no state instead of keeping the old one.
    mode.ChangeState("fightstate");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Exit FightState"})) << "names are compared case-sensitively";
    EXPECT_EQ(Modes().CurrentState(), nullptr);
    mode.ChangeState("LobbyState");
    EXPECT_EQ(g_calls.back(), "OnModeEnter LobbyState") << "a mode left without a state starts over";
}

// The target replaces the start state for a single entry and is then cleared, so leaving and
// entering the mode again leads back to the lobby.
TEST_F(ModeTest, ATargetStateIsEnteredOnceThenTheStartStateAgain)
{
    // Set before the mode is built, since its first entry happens inside BuildMode.
    Modes().targetStateOnModeChange = "FightState";
    AbstractMode& mode = BuildMode();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Enter FightState", "OnModeEnter FightState"}));
    EXPECT_TRUE(Modes().targetStateOnModeChange.empty());

    g_calls.clear();
    mode.Exit();
    mode.Enter();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Exit FightState", "Enter LobbyState", "OnModeEnter LobbyState"}));

    // A target the mode does not hold leaves it without a state, and is consumed all the same.
    mode.Exit();
    Modes().targetStateOnModeChange = "ShopState";
    mode.Enter();
    EXPECT_EQ(Modes().CurrentState(), nullptr);
    EXPECT_TRUE(Modes().targetStateOnModeChange.empty());
}

// ChangeMode marks a change as running, and the registration of a mode ends it. The object that
// registers here is called "Mode", not "StartMode", so its name plays no part in ending the
// change.
TEST_F(ModeTest, ASecondChangeWhileOneRunsIsRefusedUntilTheNewModeRegisters)
{
    EXPECT_TRUE(Modes().ChangeMode("StartMode"));
    EXPECT_FALSE(Modes().ChangeMode("GameMode")) << "dropped, not queued";
    BuildMode();
    EXPECT_FALSE(Modes().IsChanging());
    EXPECT_TRUE(Modes().ChangeMode("GameMode"));
}

} // namespace
} // namespace morvale
