// The faction match list in the booted client: reached from the main menu by a touch, it polls the home server,
// shows the match-list answers, joins the tapped line and fades by the direction of navigation.
#include "MainMenuFixture.h"
#include "MatchRegistry.h"
#include "boot/ClientLoop.h"
#include "core/modes/AbstractMode.h"
#include "core/modes/StartMode.h"
#include "core/overlays/LoadingPanel.h"
#include "core/overlays/PopUpPanel.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "match/PlayerManager.h"
#include "menus/faction/PokemapPanel.h"
#include "menus/faction/PokemapTabState.h"
#include "menus/mainmenu/MainMenuMatchItem.h"
#include "menus/mainmenu/MainMenuTabPanel.h"
#include "menus/navbar/NavBarPanel.h"
#include "protocol/records/ClientMessages.h"
#include "protocol/records/HomeMessages.h"

namespace morvale::testing
{
namespace
{

// Walks a booted client from the main menu to the faction match list and plays the home server's
// side of the talk. The usual path is Boot, then OpenFactions, then List to push an answer, taps
// on lines and the Fight button, and finally a count of the cts_ requests that reached the
// service. State is read through Core's singletons, so nothing here works before Boot.
// FactionJoinTest further down shares none of these helpers: it runs a backend and a client of its
// own.
class FactionTest : public MainMenuFixture
{
protected:
    PokemapPanel& panel() { return Panel<PokemapPanel>("PokemapPanel"); }
    PopUpPanel& popup() { return *Core::Instance().popupPanel(); }

    // Null both while there is no mode manager and while another state is current, so it also
    // answers whether the faction screen is open, which is how OpenFactions polls it.
    static PokemapTabState* Factions()
    {
        const ModeManager* modes = Core::Instance().modeManager.get();
        return modes ? dynamic_cast<PokemapTabState*>(modes->CurrentState()) : nullptr;
    }

    /// From the main menu, by its button.
    void OpenFactions()
    {
        Tap(Find(Panel<MainMenuTabPanel>("MainMenuTabPanel"), "Sheet/Matches/Factions"));
        // A fatal assertion ends only this helper, not the calling test, which would go on with
        // Factions() still null.
        ASSERT_TRUE(RunUntil([] { return Factions() != nullptr; }));
    }

    // Sends one answer and waits until the panel holds exactly these matches, so a caller can use
    // Line right after it. An empty vector waits for the list to become empty.
    void List(std::vector<stc_MatchList::MatchInfo> a_matches)
    {
        // The guids are copied out first, because a_matches is moved into the message before the
        // wait begins.
        std::vector<std::string> guids;
        for (const auto& match : a_matches)
            guids.push_back(match.guid);
        // The wait compares with the guids in ascending order: an answer listing b then a waits
        // for {a, b}. The order on screen is a separate matter, checked through the container's
        // children.
        std::sort(guids.begin(), guids.end());
        stc_MatchList list;
        list.matches = std::move(a_matches);
        Deliver(list, [&] { return panel().MatchList().Guids() == guids; });
    }

    // Fills the record by position, so the values must follow its field order. The 1 and the 2
    // come out on the line as "1/2 Players".
    static stc_MatchList::MatchInfo Match(std::string a_guid, std::string a_title)
    {
        return {std::move(a_guid), "Red Mesa", std::move(a_title), 0, 1, 2, 0};
    }

    // Throws instead of returning null, so a missing line ends the test with its guid in the
    // message.
    MainMenuMatchItem& Line(const std::string& a_guid)
    {
        MainMenuMatchItem* line = panel().MatchList().Find(a_guid);
        if (!line)
            throw std::runtime_error("no line " + a_guid);
        return *line;
    }

    void ClosePopUp()
    {
        if (popup().IsPopUpShown())
            Tap(Find(popup(), "PopupContainer/Box/Close"));
    }
};

TEST_F(FactionTest, EnteringQueriesTheMatchListAtOnceThenEveryTenSecondsOfFrameTime)
{
    Boot();
    OpenFactions();
    const size_t before = AwaitReceived<cts_QueryMatchList>(1).size();
    Settle();
    // Counted again after settling, since further queries may still have been on their way. The
    // later counts are relative to this one, not to zero.
    const size_t atEntry = service.Received<cts_QueryMatchList>().size();
    EXPECT_GE(atEntry, before);
    EXPECT_FALSE(Find(Panel<NavBarPanel>("NavBarPanel"), "Play/Selected").ActiveSelf()) << "the Play tab goes dark";

    // 9.8 seconds stay short of the period; the 0.3 that follow bring the sum to 10.1 and so cross
    // it once.
    Run(9.8);
    Settle();
    EXPECT_EQ(service.Received<cts_QueryMatchList>().size(), atEntry) << "none before ten seconds";
    Run(0.3);
    EXPECT_EQ(AwaitReceived<cts_QueryMatchList>(atEntry + 1).size(), atEntry + 1);
    Run(9.8);
    Settle();
    EXPECT_EQ(service.Received<cts_QueryMatchList>().size(), atEntry + 1) << "the time past ten seconds is dropped";
    Run(0.3);
    EXPECT_EQ(AwaitReceived<cts_QueryMatchList>(atEntry + 2).size(), atEntry + 2);

    // Entering again sends one query at once.
    Tap(Find(Panel<NavBarPanel>("NavBarPanel"), "Play"));
    ASSERT_TRUE(RunUntil([] { return MainMenu() != nullptr; }));
    Settle();
    // Taken only when the main menu is back and traffic has settled, so that queries sent before
    // the second entry are not mistaken for the one it must send.
    const size_t back = service.Received<cts_QueryMatchList>().size();
    OpenFactions();
    EXPECT_EQ(AwaitReceived<cts_QueryMatchList>(back + 1).size(), back + 1);
}

TEST_F(FactionTest, TheMatchListAnswersFillTheLinesAndAFightWarnsOrJoinsTheTappedLine)
{
    Boot();
    OpenFactions();
    EXPECT_TRUE(panel().emptyListHint->ActiveInHierarchy());
    engine::Object& fight = Find(panel(), "Sheet/Matches/Fight");
    Tap(fight);
    ASSERT_TRUE(popup().IsPopUpShown());
    EXPECT_EQ(popup().title->text, "Warning");
    EXPECT_EQ(popup().message->text, "Please select a Server first !");
    ClosePopUp();

    // The lines keep the order in which their matches were first listed, after the line template.
    List({Match("b", "Second"), Match("a", "Première à l'aube, très longue partie <b>du Far West</b>")});
    EXPECT_FALSE(panel().emptyListHint->ActiveSelf());
    const engine::Transform& content = panel().pokeLineContainer->GetTransform();
    // The template stays in the container as child 0, which is why the match lines start at index
    // 1.
    EXPECT_EQ(content.Child(0), &panel().pokeLineTemplate->GetTransform());
    // The answer named b before a, so lines sorted by guid would stand the other way round and
    // fail here.
    EXPECT_EQ(content.Child(1), &Line("b").GetTransform());
    EXPECT_EQ(content.Child(2), &Line("a").GetTransform());
    EXPECT_EQ(Text(Line("b"), "Players"), "1/2 Players");
    EXPECT_NE(Panel<MainMenuTabPanel>("MainMenuTabPanel").MatchList().Find("a"), nullptr)
        << "the main menu follows the same answers";

    Run(0.1);
    Tap(Line("a").GetObject());
    Tap(Line("b").GetObject());
    // Only one line is selected at a time: tapping b takes the selection over from a, whose
    // background turns fully transparent again.
    EXPECT_EQ(Factions()->selectedServer(), &Line("b"));
    EXPECT_FLOAT_EQ(Line("a").backgroundImage->color.a, 0);
    Tap(fight);
    // The first tap on Fight brought up the loading screen. It is taken down by hand so that the
    // button can be tapped a second time, which shows the request ids counting up from 0.
    Core::Instance().loadingPanel()->Hide();
    Tap(fight);
    const auto requests = AwaitReceived<cts_MatchJoinRequest>(2);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].requestId, 0);
    EXPECT_EQ(requests[1].requestId, 1);
    EXPECT_EQ(requests[1].matchGuid, "b");
    // The token is the guid of the chosen match and is already set while the join request is still
    // unanswered.
    EXPECT_EQ(Core::Instance().playerManager->matchToken, "b");
    EXPECT_TRUE(Core::Instance().loadingPanel()->isLoading());

    // A refusal hides the loading screen; the protocol's pop-up takes the box last.
    Deliver(Record<stc_MatchJoinFailure>([](auto& a_r) { a_r.errorId = 3; }), [&] { return popup().IsPopUpShown(); });
    EXPECT_FALSE(Core::Instance().loadingPanel()->isLoading());
    EXPECT_EQ(popup().title->text, "Error");
    EXPECT_EQ(popup().message->text, "Fail to join match.\nReason #3");
    ClosePopUp();

    // The selected line leaves with its match; an empty list brings the hint back.
    List({Match("a", "First")});
    // Line b has been removed, so the state must let go of its pointer; otherwise the next Fight
    // would work with a line that is no longer there.
    EXPECT_EQ(Factions()->selectedServer(), nullptr);
    List({});
    EXPECT_TRUE(panel().emptyListHint->ActiveInHierarchy());
    Tap(fight);
    EXPECT_EQ(popup().message->text, "Please select a Server first !");
    Settle();
    // Still the two requests from before. Settling first gives a wrongly sent third one time to
    // arrive and be counted.
    EXPECT_EQ(service.Received<cts_MatchJoinRequest>().size(), 2u);
}

TEST_F(FactionTest, ThePanelFadesInAndOutByTheDirectionOfNavigation)
{
    Boot();
    // The cast is to a reference, so a mode of another type throws here. navUp is then written
    // directly before each entry to choose the direction.
    auto& mode = dynamic_cast<StartMode&>(*Core::Instance().modeManager->CurrentMode());
    engine::Animator& animator = *panel().GetObject().Get<engine::Animator>();
    struct Row
    {
        bool navUp;
        const char* in;
        const char* out;
    };
    // The way out carries the opposite word to the way in: with navUp true the panel enters by
    // TabFadeUpIn and leaves by TabFadeDownOut.
    for (const Row& row : {Row{true, "TabFadeUpIn", "TabFadeDownOut"}, Row{false, "TabFadeDownIn", "TabFadeUpOut"}})
    {
        mode.navUp = row.navUp;
        OpenFactions();
        EXPECT_EQ(animator.GetCurrentStateInfo().name, row.in) << row.navUp;
        // Once the fade has run, the screen stands in its place, fully drawn.
        Run(0.5);
        const auto& rest = dynamic_cast<const engine::RectTransform&>(panel().GetTransform());
        EXPECT_EQ(rest.AnchoredPosition(), engine::Vec2(0, 0)) << row.in;
        EXPECT_EQ(rest.WorldBox().min, engine::Vec2(0, 0)) << row.in << ": drawn where it stands";
        EXPECT_EQ(panel().GetObject().Get<engine::CanvasGroup>()->alpha, 1.0f) << row.in;
        Tap(Find(Panel<NavBarPanel>("NavBarPanel"), "Play"));
        ASSERT_TRUE(RunUntil([] { return MainMenu() != nullptr; }));
        // Read as soon as the main menu is current, before any further Run, so the animator is
        // still in the leaving state although the panel already counts as not displayed.
        EXPECT_EQ(animator.GetCurrentStateInfo().name, row.out) << row.navUp;
        EXPECT_FALSE(panel().isDisplay());
    }
}

/// The faction list against the stand-in servers themselves: a match the home server lists is joined from its line
/// and the client goes into the match mode.
class FactionJoinTest : public ::testing::Test
{
protected:
    FactionJoinTest()
    {
        // Must be set before the client starts, because SDL picks its video driver when video is
        // initialised. The 1 replaces a value already present in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // The process id keeps test processes running side by side out of each other's folders;
        // whatever an earlier process with the same id left is removed next.
        m_folder = fs::temp_directory_path() / ("morvale-faction-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "backend");
        backend::Backend::Options options;
        options.contentDir = engine::Resources::DefaultPath().parent_path();
        options.stateDir = m_folder / "backend";
        // With 300 ms for each of the two phases, the match gets under way far inside the 60
        // second limit of RunUntil.
        options.game.lobbyMs = 300;
        options.game.startingMs = 300;
        m_backend = std::make_unique<backend::Backend>(std::move(options));
        m_backend->Start();
    }

    ~FactionJoinTest() override
    {
        // The client goes before the backend it talks to, and both before the folder that holds
        // their files. Left to the members' own destruction, they would end only after remove_all
        // had run.
        m_client.reset();
        m_backend.reset();
        fs::remove_all(m_folder);
    }

    // Needs m_client, which the constructor leaves null; the test creates it once its match
    // exists.
    bool RunUntil(const std::function<bool()>& a_done, std::chrono::seconds a_limit = std::chrono::seconds(60))
    {
        return test::RunUntil(*m_client, a_done, {.wait = std::chrono::milliseconds(16), .limit = a_limit});
    }

    void Tap(const engine::Object& a_object)
    {
        ASSERT_TRUE(a_object.ActiveInHierarchy()) << a_object.name;
        const engine::Vec2 at = dynamic_cast<const engine::RectTransform&>(a_object.GetTransform()).WorldBox().Center();
        engine::Input& input = m_client->GetEngine().GetInput();
        input.Inject(engine::PointerEvent{0, engine::EPointerPhase::Down, at});
        // Press and release each get their own turn of the client, so that they are not queued
        // together.
        RunUntil([] { return true; });
        input.Inject(engine::PointerEvent{0, engine::EPointerPhase::Up, at});
        RunUntil([] { return true; });
    }

    // Gives an empty string while there is no mode manager or no current state, so it can be
    // polled from the first moment of booting and across the change of mode.
    static std::string StateName()
    {
        const AbstractState* state =
            Core::Instance().modeManager ? Core::Instance().modeManager->CurrentState() : nullptr;
        return state ? state->StateName() : std::string();
    }

    fs::path m_folder;
    std::unique_ptr<backend::Backend> m_backend;
    std::unique_ptr<Client> m_client;
};

TEST_F(FactionJoinTest, AListedMatchJoinedFromItsLineTakesThePlayerIntoTheMatchMode)
{
    // Created before the client exists, so the match is already there for the first query. Its
    // token is the guid under which the list finds the line.
    const backend::MatchEntry match = m_backend->Matches().Create("Sundown", "Duel", 1);
    CommandLine line = test::BackendLine(*m_backend, m_folder / "client");
    m_client = std::make_unique<Client>(line, Client::Options{true, true});
    ASSERT_TRUE(RunUntil([] { return StateName() == "MainMenuTabState"; }));
    UIManager& ui = *Core::Instance().uiManager;
    Tap(*ui.GetPanel("MainMenuTabPanel")->GetObject().Find("Sheet/Matches/Factions"));
    ASSERT_TRUE(RunUntil([] { return StateName() == "PokemapTabState"; }));

    PokemapPanel& panel = *ui.GetPanel<PokemapPanel>("PokemapPanel");
    ASSERT_TRUE(RunUntil([&] { return panel.MatchList().Find(match.token) != nullptr; }));
    MainMenuMatchItem& listed = *panel.MatchList().Find(match.token);
    EXPECT_EQ(listed.nameText->text, "Sundown");
    // Tap aims at the box the line has at that moment, so the newly made line gets a turn of the
    // client first.
    RunUntil([] { return true; });
    Tap(listed.GetObject());
    Tap(*panel.GetObject().Find("Sheet/Matches/Fight"));
    ASSERT_TRUE(RunUntil(
        []
        {
            // The current mode is tested for null before its class is asked for, as this is polled
            // while one mode gives way to the next.
            return Core::Instance().modeManager->CurrentMode() &&
                   Core::Instance().modeManager->CurrentMode()->GetClass().name == "GameMode";
        }));
    EXPECT_EQ(Core::Instance().playerManager->matchToken, match.token);
    EXPECT_FALSE(Core::Instance().playerManager->matchSessionToken.empty());
    // Either state will do, because the short starting phase may already be over when the state is
    // next looked at.
    ASSERT_TRUE(RunUntil([] { return StateName() == "StartGameState" || StateName() == "GameState"; }));
}

} // namespace
} // namespace morvale::testing
