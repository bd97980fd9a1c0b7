// The HUD, economy and camera messages, written to bytes and handed to the packet manager's dispatch as the game server
// would send them, against the packed widget panel on a stepped clock.
#include "core/CoreFixture.h"
#include "engine/services/TempFolder.h"

#include "core/Config.h"
#include "core/loc/LocalizationManager.h"
#include "core/log/Logger.h"
#include "core/overlays/FloatingMessage.h"
#include "core/overlays/MessagePanel.h"
#include "core/util/TempStorage.h"
#include "engine/physics/components/Physics2D.h"
#include "engine/render/Renderer.h"
#include "engine/services/CrashReporter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "match/ArchetypeData.h"
#include "match/Card.h"
#include "match/CardManager.h"
#include "match/PlayerManager.h"
#include "match/hud/HUDWidgetManager.h"
#include "match/hud/HUDWidgetPanel.h"
#include "match/hud/QuickViewHudWidget.h"
#include "match/hud/ScoreHudWidget.h"
#include "match/hud/TimerHudWidget.h"
#include "match/hud/WaveHudWidget.h"
#include "match/teams/TeamManager.h"
#include "protocol/PacketManager.h"
#include "protocol/records/MatchFlowMessages.h"
#include "protocol/records/OpcodeTable.h"
#include "world/camera/CameraManager.h"
#include "world/terrain/TerrainManager.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>

namespace morvale::test
{
namespace
{

// Server time is in milliseconds: T - 30'000 reads as 00:30 on the timer. The value is large, so
// tests can step back from it without the unsigned arithmetic wrapping.
constexpr uint64_t T = 5'000'000'000'000ULL;

/// A record with some fields set: records have a base, so they take no designated initialisers.
template <class R>
R Rec(const std::function<void(R&)>& a_fill)
{
    // Fields the callback leaves alone keep what default construction gave them, so each test
    // spells out only the values it depends on.
    R record;
    a_fill(record);
    return record;
}

// Each test sends records through the real byte and dispatch path, then looks at the widgets of
// one loaded panel. Time moves only when a test changes the clock. Much of the state lives in
// process-wide singletons, so the constructor installs fresh managers and the destructor takes
// back every callback and pointer that leads into this object.
class HudHandlersTest : public CoreFixture
{
protected:
    HudHandlersTest()
    {
        config.appVersion = "test";
        // Reports land in a file in the temporary folder, which is how PacketFailures() can count
        // them afterwards.
        Logger::SetCrashReporter(&reporter);
        Logger::SetConfigSource([this] { return &config; });
        physics.GetLayers().SetName(8, "Obstacle");

        // The singleton outlives a test, so new managers replace those of the previous one: teams,
        // the player and the stored score unit start from their defaults.
        Core& core = Core::Instance();
        core.teamManager = std::make_unique<TeamManager>();
        core.playerManager = std::make_unique<PlayerManager>();
        core.tempStorage = std::make_unique<TempStorage>();
        widgets.UnregisterAllWidget();
        // The callback reads the member at each call, so assigning to it is enough to move server
        // time for the widgets.
        widgets.serverTime = [this] { return now; };

        // The canvas has to exist first, because the panel is built as its child.
        canvas = &Build(R"({"name": "Canvas", "components": [{"class": "RectTransform"}, {"class": "Canvas"}]})");
        panel = BuildTemplate("HUDWidgetPanel", "scenes", canvas).Get<HUDWidgetPanel>();
        // The panel's life cycle is driven by hand here. After loading, its widgets can be found
        // in the widget manager; OnUnload() takes them out again.
        panel->OnLoad();
        panel->OnDisplay();
        Frame();
    }

    ~HudHandlersTest() override
    {
        widgets.UnregisterAllWidget();
        // This callback captures the fixture, so it must not stay behind in the manager that Core
        // keeps.
        widgets.serverTime = nullptr;
        // The localization tables are shared by the whole process; texts added by one test would
        // otherwise be found by the next.
        LocalizationManager::Instance().keys.clear();
        LocalizationManager::Instance().keysId.clear();
        // The terrain and camera leave before the physics they use.
        for (engine::Object* root : std::vector<engine::Object*>(world.Roots()))
            root->Destroy();
        // Members are destroyed only after this body ends, so flushing here makes sure the objects
        // are gone while the physics member still exists.
        world.FlushDestroyed();
        // The logger is detached last, so anything logged during the teardown above still has a
        // reporter, yet before the reporter and config members go away.
        Logger::SetCrashReporter(nullptr);
        Logger::SetConfigSource(nullptr);
    }

    template <class T>
    void Send(const T& a_record)
    {
        // True means that the packet was accepted, not that its handler succeeded: a handler that
        // fails still passes here and shows up in PacketFailures(). A fatal assertion leaves only
        // this helper, so the calling test carries on after it.
        ASSERT_TRUE(packets.ReceivePacketData(WritePacket(a_record), nullptr)) << T::NAME;
    }

    /// How many failures were reported under "Packet failure".
    int PacketFailures() const
    {
        // The count covers the whole test so far, so later expectations are running totals. A
        // report file that cannot be opened yields no lines and therefore 0.
        int count = 0;
        std::ifstream file(reporter.Path());
        for (std::string line; std::getline(file, line);)
            count += line.find("Packet failure") != std::string::npos;
        return count;
    }

    /// Server time moves to a_time, then a frame with its fixed steps runs.
    void At(uint64_t a_time)
    {
        // The clock is set before the frame, since the widgets read it while they update.
        now = a_time;
        Frame(0.05);
    }

    void Teams(std::vector<std::pair<uint8_t, float>> a_scores)
    {
        TeamManager& teams = *Core::Instance().teamManager;
        // Clearing first lets a shorter list stand for teams that have left, which is how the
        // tests shrink the ring and the bars.
        teams.ClearAll();
        stc_UpdateTeamScore update;
        for (const auto& [id, score] : a_scores)
        {
            // A team has to be known before its score arrives, because scores for unknown teams
            // are skipped.
            teams.SetTeam(id, "Team " + std::to_string(id));
            update.newTeamScores.push_back({id, score});
        }
        Send(update);
    }

    // The lookup is dereferenced unchecked, so this works only while the timer is registered.
    // Circle() and Wave() go through the panel's own fields and stay usable after OnUnload().
    TimerHudWidget& Timer() { return *widgets.GetWidget<TimerHudWidget>(EHudWidgetType::Timer); }
    std::string TimerText() { return Timer().timerText->text; }
    ScoreCircleHudWidget& Circle() { return *panel->circleScore; }
    // at() throws when there is no such arc, so a wrong key fails the test at once.
    Arc_ScoreHudWidget& Arc(uint8_t a_key) { return *Circle().arcs.at(a_key); }
    WaveHudWidget& Wave() { return *panel->waveWidget; }

    // The folder is declared before the reporter, which is constructed with its path; destruction
    // runs in reverse, so the reporter goes first.
    engine::TempFolder folder;
    engine::CrashReporter reporter{folder.Path()};
    Config config;
    engine::Physics2D physics;
    PacketManager packets;
    // Core owns the manager and this is only a reference to it, made before the constructor body
    // uses it. Replacing Core's manager during a test would leave it dangling.
    HUDWidgetManager& widgets = *(Core::Instance().hudWidgetManager = std::make_unique<HUDWidgetManager>());
    engine::Object* canvas = nullptr;
    HUDWidgetPanel* panel = nullptr;
    uint64_t now = 0;
};

TEST_F(HudHandlersTest, ThePanelRegistersEachWidgetHiddenUnderItsKind)
{
    for (const EHudWidgetType type : {EHudWidgetType::Timer, EHudWidgetType::Score, EHudWidgetType::NextWave,
                                      EHudWidgetType::QuickDefenseView, EHudWidgetType::QuickAttackView})
    {
        HUDWidget* widget = widgets.GetWidget(type);
        ASSERT_NE(widget, nullptr) << static_cast<int>(type);
        EXPECT_EQ(widget->type(), type);
        EXPECT_FALSE(widget->GetObject().ActiveSelf()) << static_cast<int>(type);
    }
    // Two score displays exist on the panel, the ring and the bars; the ring is the one registered
    // for the score kind.
    EXPECT_EQ(widgets.GetWidget(EHudWidgetType::Score), panel->circleScore.Get());
    panel->OnUnload();
    EXPECT_EQ(widgets.GetWidget(EHudWidgetType::Timer), nullptr);
}

// One timer serves every message: slot 4 and later slot 0 both act on it, so the slot does not
// select anything here.
TEST_F(HudHandlersTest, TimerMessagesSetUpRunFreezeAndHideTheOneTimer)
{
    stc_CreateTimer create;
    create.isCounting = 2; // only 1 counts up
    create.styleId = 3;
    Send(create);
    // Creating a timer also shows its widget, without a separate switch message.
    EXPECT_TRUE(widgets.IsWidgetActive(EHudWidgetType::Timer));
    EXPECT_FALSE(Timer().isCounting);
    EXPECT_EQ(Timer().styleId, 3u);
    EXPECT_EQ(TimerText(), "");

    Send(Rec<stc_StartTimer>(
        [](auto& m)
        {
            m.slotId = 4;
            m.zeroTime = T;
        }));
    At(T - 30'000);
    EXPECT_EQ(TimerText(), "00:30");
    // The frozen text comes from the pause time in the message and not from the current clock: T -
    // (T - 90'000) is 90 seconds, so 01:30, although the clock stands 30 seconds before zero.
    Send(Rec<stc_PauseTimer>(
        [](auto& m)
        {
            m.slotId = 4;
            m.pauseTime = T - 90'000;
        }));
    EXPECT_EQ(TimerText(), "01:30");
    At(T - 10'000);
    EXPECT_EQ(TimerText(), "01:30") << "paused";

    // Creating again resets the same widget: the paused text gives way to 00:00, and the timer now
    // counts up from its zero time.
    create.isCounting = 1;
    Send(create);
    EXPECT_EQ(TimerText(), "00:00");
    Send(Rec<stc_StartTimer>(
        [](auto& m)
        {
            m.slotId = 0;
            m.zeroTime = T;
        }));
    At(T - 5'000);
    EXPECT_EQ(TimerText(), "00:00") << "a counting timer before its zero time";
    // 65'400 ms have passed since zero, shown as 1 minute and 5 seconds; the remaining 400 ms do
    // not appear.
    At(T + 65'400);
    EXPECT_EQ(TimerText(), "01:05");

    Send(stc_DeleteTimer());
    EXPECT_FALSE(widgets.IsWidgetActive(EHudWidgetType::Timer));
    EXPECT_EQ(PacketFailures(), 0);
}

TEST_F(HudHandlersTest, WidgetSwitchesHideFirstThenShowAndAlwaysAskForALayout)
{
    int layouts = 0;
    // The event manager takes an object with a member function, so this small listener adds to the
    // local counter through a pointer.
    struct Counter
    {
        int* count;
        void Layout() { ++*count; }
    } counter{&layouts};
    Core::Instance().eventManager->RegisterEvent("UpdateHudWidgetLayout", &counter, &Counter::Layout);
    // The timer is shown beforehand so that hiding it is a visible change. The counter is then
    // reset, leaving out the layout request this call makes.
    widgets.DisplayWidget(EHudWidgetType::Timer, true);
    layouts = 0;

    stc_UpdateEnabledWidgets update;
    // Kind 3 stands in both lists and 9 matches no widget. Three entries to hide and two to show
    // make the five layout requests expected below.
    update.disabledWidgets = {5, 3, 9};
    update.enabledWidgets = {3, 4};
    Send(update);
    EXPECT_FALSE(widgets.IsWidgetActive(EHudWidgetType::Timer));
    EXPECT_TRUE(widgets.IsWidgetActive(EHudWidgetType::Score)) << "listed in both: shown";
    EXPECT_TRUE(widgets.IsWidgetActive(EHudWidgetType::NextWave));
    EXPECT_EQ(layouts, 5) << "one a switch, an unknown kind included";
    EXPECT_EQ(PacketFailures(), 0);
}

TEST_F(HudHandlersTest, TheRelativeRingSharesTheTurnInScoreOrder)
{
    // The local team is deliberately not the leader in the end, so its colour and score in the
    // middle of the ring can be told apart from the first arc's.
    Core::Instance().playerManager->teamId = 1;
    Send(Rec<stc_UpdateScoreWidgetFormat>(
        [](auto& m)
        {
            m.scoreUnit = 0;
            m.isRelative = true;
            // A maximum of 0 does no harm in relative mode, where each share is measured against
            // the sum of the scores.
            m.maxScore = 0;
        }));
    EXPECT_EQ(Core::Instance().tempStorage->scoreUnit, EScoreUnit::Points);
    Core::Instance().teamManager->SetTeam(0, "Red");
    Core::Instance().teamManager->SetTeam(1, "Blue");
    Core::Instance().teamManager->GetTeamInfoById(0)->teamColor = engine::Color(1, 0, 0, 1);
    Core::Instance().teamManager->GetTeamInfoById(1)->teamColor = engine::Color(0, 0, 1, 1);
    // Team 1 leads at first; a team the match lacks changes nothing, and the rest still apply.
    Send(Rec<stc_UpdateTeamScore>([](auto& m) { m.newTeamScores = {{0, 10}, {7, 99}, {1, 12}}; }));
    // The sum is 40, so team 0 gets 30 / 40 = 0.75 of the ring, starting at 0 degrees. That ends
    // at 0.75 * 360 = 270, where team 1 starts with the remaining 0.25 and closes the ring at 360.
    // Each separator sits at the end of its arc.
    Send(Rec<stc_UpdateTeamScore>([](auto& m) { m.newTeamScores = {{0, 30}, {1, 10}}; }));

    ASSERT_EQ(Circle().arcs.size(), 2u);
    ASSERT_EQ(Circle().scores.size(), 2u);
    // The list of scores is sorted with the leader first, while arcs keep the team's own key, so a
    // change of lead moves arcs around instead of swapping their colours.
    EXPECT_EQ(Circle().scores[0].teamId, 0);
    EXPECT_FLOAT_EQ(Arc(0).targetStartRot(), 0);
    EXPECT_FLOAT_EQ(Arc(0).targetValue(), 0.75f);
    EXPECT_FLOAT_EQ(Arc(0).separator->LocalEuler().z, 270);
    EXPECT_FLOAT_EQ(Arc(1).targetStartRot(), 270);
    EXPECT_FLOAT_EQ(Arc(1).targetValue(), 0.25f);
    EXPECT_FLOAT_EQ(Arc(1).separator->LocalEuler().z, 360);
    EXPECT_EQ(Arc(0).valueImage->color, engine::Color(1, 0, 0, 1)) << "arc k is team k's";
    EXPECT_EQ(Circle().backgroundImage->color, engine::Color(0, 0, 1, 1)) << "the local team's colour";
    EXPECT_EQ(Circle().scoreText->text, "10\n<size=10>pts</size>");

    // The arcs glide toward their targets while the ring is shown.
    widgets.DisplayWidget(EHudWidgetType::Score, true);
    // The targets above are set at once, but the drawn rotation and fill only approach them frame
    // by frame, hence the tolerances.
    Frames(40);
    EXPECT_NEAR(Arc(1).valueImage->GetObject().GetTransform().LocalEuler().z, 270, 0.5);
    EXPECT_NEAR(Arc(0).valueImage->fillAmount, 0.75f, 0.01);

    // A sum of 0 would make every share 0 / 0; the ring has to catch this and send every arc back
    // to an empty one at 0 degrees.
    Send(Rec<stc_UpdateTeamScore>([](auto& m) { m.newTeamScores = {{0, 0}, {1, 0}}; }));
    for (uint8_t key : {0, 1})
    {
        EXPECT_EQ(Arc(key).targetValue(), 0) << "all scores 0: no NaN";
        EXPECT_EQ(Arc(key).targetStartRot(), 0);
    }
    EXPECT_EQ(PacketFailures(), 0);
}

TEST_F(HudHandlersTest, TheAbsoluteRingGivesEachTeamAnEqualSectorAndAZeroMaximumFillsNothing)
{
    Send(Rec<stc_UpdateScoreWidgetFormat>(
        [](auto& m)
        {
            m.scoreUnit = 6;
            m.isRelative = false;
            m.maxScore = 100;
        }));
    Teams({{0, 0}, {1, 100}, {2, 50}});
    ASSERT_EQ(Circle().arcs.size(), 3u);
    // Three teams get 360 / 3 = 120 degrees each, handed out in score order 1, 2, 0. Within its
    // sector a team fills score / maximum: team 2 has 50 / 100 of a third, which is 1/6 of the
    // ring.
    const std::vector<std::tuple<uint8_t, float, float>> expected = {{1, 0, 1.0f / 3}, {2, 120, 1.0f / 6}, {0, 240, 0}};
    for (const auto& [team, start, value] : expected)
    {
        EXPECT_FLOAT_EQ(Arc(team).targetStartRot(), start) << int(team);
        EXPECT_FLOAT_EQ(Arc(team).targetValue(), value) << int(team);
        EXPECT_FLOAT_EQ(Arc(team).separator->LocalEuler().z, start + 120) << int(team);
    }
    EXPECT_EQ(Circle().scoreText->text, "0\n<size=10>kills</size>");

    // No scores are sent after this, so the format message alone must recompute the arcs and the
    // text. With a maximum of 0 the division has to be avoided and all fills become 0.
    Send(Rec<stc_UpdateScoreWidgetFormat>(
        [](auto& m)
        {
            m.scoreUnit = 42;
            m.isRelative = false;
            m.maxScore = 0;
        }));
    for (uint8_t key : {0, 1, 2})
        EXPECT_EQ(Arc(key).targetValue(), 0) << int(key);
    EXPECT_EQ(Circle().scoreText->text, "0\n<size=10></size>") << "a unit outside the table has no text";
}

TEST_F(HudHandlersTest, FewerTeamsDestroyTheHighestArcsWithTheirSeparators)
{
    Teams({{0, 1}, {1, 2}, {2, 3}, {3, 4}});
    ASSERT_EQ(Circle().arcs.size(), 4u);
    // These references turn false once their object is destroyed, so they can watch objects
    // without keeping them alive.
    const engine::Ref<Arc_ScoreHudWidget> third = Circle().arcs.at(2);
    // Separators sit in a container of their own, so removing an arc does not remove its separator
    // by itself; both must be destroyed.
    const engine::Ref<engine::RectTransform> lastSeparator = Circle().arcs.at(3)->separator;
    const engine::Ref<Arc_ScoreHudWidget> first = Circle().arcs.at(0);
    Teams({{0, 5}, {1, 6}});
    // The checks for destroyed objects wait for a frame, which lets pending destruction finish.
    Frame();
    EXPECT_EQ(Circle().arcs.size(), 2u);
    EXPECT_FALSE(third);
    EXPECT_FALSE(lastSeparator);
    EXPECT_TRUE(first) << "the arcs that stay are kept";
    EXPECT_EQ(Circle().separatorsContainer->GetTransform().Children().size(), 2u);
}

TEST_F(HudHandlersTest, RelativeBarsMeasureAgainstTheLeader)
{
    ScoreLineHudWidget& bars = *panel->lineScore;
    Teams({{0, 20}, {1, 40}, {2, 0}});
    // The bars are not the registered score widget, so the test refreshes them directly after the
    // scores have changed.
    bars.UpdateScores();
    ASSERT_EQ(bars.lines.size(), 3u);
    // Lines follow score order, not team order: the first is team 1 with 40 / 40, the second team
    // 0 with 20 / 40.
    EXPECT_FLOAT_EQ(bars.lines[0]->valueImage->fillAmount, 1);
    EXPECT_FLOAT_EQ(bars.lines[1]->valueImage->fillAmount, 0.5f);
    EXPECT_FLOAT_EQ(bars.maxScore, 40) << "the leader's score replaces the maximum";

    // With the leader at 0 the maximum becomes 0 too, so the bars need the same protection against
    // 0 / 0 as the ring. The third line also has to go.
    Teams({{0, 0}, {1, 0}});
    bars.UpdateScores();
    ASSERT_EQ(bars.lines.size(), 2u);
    for (const auto& line : bars.lines)
        EXPECT_EQ(line->valueImage->fillAmount, 0) << "a leader at 0: no NaN";
}

TEST_F(HudHandlersTest, TheNextWaveShowsItsFamiliesAndCountsDownToIt)
{
    Core::Instance().cardManager = std::make_unique<CardManager>();
    auto tank = std::make_shared<ArchetypeData>();
    // An empty sprite is enough, since the portrait is compared by identity and nothing is drawn.
    tank->icon = std::make_shared<engine::Sprite>();
    Core::Instance().cardManager->SetArchetypeData(EArchetype::Tank, tank);
    widgets.DisplayWidget(EHudWidgetType::NextWave, true);

    stc_WaveFollowingUpdate update;
    update.nextWaveTime = T;
    for (uint8_t count = 1; count <= 5; ++count)
        update.unitTypes.push_back({static_cast<uint8_t>(EArchetype::Tank), count});
    Send(update);
    ASSERT_EQ(Wave().displayedItems().size(), 5u);
    // The fourth item is watched because the next update shrinks the row to three, which must
    // destroy it and not merely hide it.
    const engine::Ref<Item_WaveHudWidget> fourth = Wave().displayedItems()[3];

    update.unitTypes.resize(3);
    // The third entry changes its count from 3 to 9, which shows that an item that stays is filled
    // again with the new data.
    update.unitTypes[2].unitCount = 9;
    Send(update);
    Frame();
    ASSERT_EQ(Wave().displayedItems().size(), 3u);
    EXPECT_FALSE(fourth) << "destroyed";
    const Item_WaveHudWidget& last = *Wave().displayedItems()[2];
    EXPECT_EQ(last.count->text, "9");
    EXPECT_EQ(last.portrait->sprite, tank->icon);
    // Subtracting width times pivot turns the anchored position into the left edge, so the check
    // holds whatever pivot the template has. Index 2 has two items before it.
    EXPECT_FLOAT_EQ(last.rTrsf->AnchoredPosition().x - last.rTrsf->SizeDelta().x * last.rTrsf->Pivot().x,
                    2 * Wave().itemWidth)
        << "two item widths from the row's left edge";
    EXPECT_FLOAT_EQ(Wave().itemContainer->Size().x, 3 * panel->waveWidget->itemTemplate->rTrsf->Size().x);

    // With three items the valid indexes are 0 to 2, so setting item 3 must be ignored and neither
    // grow the row nor touch its last item.
    Wave().SetWaveItem(3, EArchetype::Tank, 12);
    EXPECT_EQ(last.count->text, "9");

    EXPECT_TRUE(Wave().timerObj->ActiveSelf());
    At(T - 12'000);
    EXPECT_EQ(Wave().timerText->text, "00:12");
    // One millisecond past the wave the unsigned difference would wrap to a huge number; the text
    // must stay at 00:00 and the countdown stop.
    At(T + 1);
    EXPECT_EQ(Wave().timerText->text, "00:00");
    EXPECT_FALSE(Wave().isPlaying);
    EXPECT_EQ(PacketFailures(), 0);
}

TEST_F(HudHandlersTest, AMessageForAWidgetThatIsNotThereChangesNothing)
{
    // After unloading, lookups in the manager give null, so every handler below has to cope with a
    // missing widget. The results are read through the panel's own fields.
    panel->OnUnload();
    Send(Rec<stc_CreateTimer>([](auto& m) { m.isCounting = 1; }));
    Send(Rec<stc_StartTimer>([](auto& m) { m.zeroTime = T; }));
    Send(Rec<stc_PauseTimer>([](auto& m) { m.pauseTime = T; }));
    Send(stc_DeleteTimer());
    Send(Rec<stc_UpdateScoreWidgetFormat>([](auto& m) { m.scoreUnit = 3; }));
    Send(Rec<stc_WaveFollowingUpdate>(
        [](auto& m)
        {
            m.unitTypes = {{0, 1}};
            m.nextWaveTime = T;
        }));
    Send(stc_UpdateTeamScore());
    Send(Rec<stc_UpdateEnabledWidgets>([](auto& m) { m.enabledWidgets = {3, 4, 5}; }));
    EXPECT_FALSE(panel->circleScore->GetObject().ActiveSelf());
    // The unit sent above was 3, so the stored one staying at Points shows that the format message
    // had no effect without its widget.
    EXPECT_EQ(Core::Instance().tempStorage->scoreUnit, EScoreUnit::Points);
    EXPECT_TRUE(Wave().displayedItems().empty());
    EXPECT_EQ(PacketFailures(), 0);
}

TEST_F(HudHandlersTest, GameMessagesFillTheirPlaceholdersOrShowNothingWithoutAReport)
{
    MessagePanel& messages = *BuildTemplate("MessagePanel", "scenes", canvas).Get<MessagePanel>();
    messages.OnDisplay();
    LocalizationManager& loc = LocalizationManager::Instance();
    // A text is found in two steps, from the numeric id to a key and from the key to the format,
    // so both tables need an entry.
    const auto text = [&](uint32_t a_id, std::string a_format)
    {
        loc.keysId[a_id] = "Key" + std::to_string(a_id);
        loc.keys["Key" + std::to_string(a_id)] = std::move(a_format);
    };
    text(1, "{0} a pris {1} ({2})");
    text(2, "le fort");
    text(3, "{0} et {1}");
    text(4, "[{0}]");
    text(5, "{0");
    Core::Instance().teamManager->SetTeam(1, "Blue");
    using P = stc_DisplayGameMessage::Parameter;

    const auto message = [](uint16_t a_id, std::vector<P> a_parameters)
    {
        stc_DisplayGameMessage record;
        record.messageId = a_id;
        record.parameters = std::move(a_parameters);
        return record;
    };
    // A parameter is a type and a value. Type 0 is a text id, so {0, 2} gives "le fort"; type 1 is
    // a team id, so {1, 1} gives "Blue"; type 2 is a plain number. An unknown type leaves its
    // placeholder empty. A null expectation means that formatting fails and no message appears,
    // without counting as a packet failure.
    const std::vector<std::tuple<const char*, stc_DisplayGameMessage, const char*>> rows = {
        {"each kind of parameter", message(1, {{0, 2}, {1, 1}, {2, 42}}), "le fort a pris Blue (42)"},
        {"a team the match lacks", message(1, {{0, 2}, {1, 0x0306}, {2, 0}}), "le fort a pris ??? (0)"},
        {"an unknown parameter type", message(4, {{7, 9}}), "[]"},
        {"a text id the table lacks", message(999, {}), "NO KEY ID FOUND"},
        {"a placeholder beyond the parameters", message(3, {{2, 1}}), nullptr},
        {"a malformed text", message(5, {{2, 1}}), nullptr},
    };
    for (const auto& [name, record, shown] : rows)
    {
        // Messages pile up from row to row, so each row compares with the size just before it. The
        // newest message is at the front.
        const size_t before = Core::Instance().messageManager->gameMessageList.size();
        Send(record);
        const auto& list = Core::Instance().messageManager->gameMessageList;
        if (shown == nullptr)
        {
            EXPECT_EQ(list.size(), before) << name;
            continue;
        }
        ASSERT_EQ(list.size(), before + 1) << name;
        EXPECT_EQ(list.front()->text->text, shown) << name;
    }
    EXPECT_EQ(PacketFailures(), 0);
}

TEST_F(HudHandlersTest, EconomyMessagesReachThePlayer)
{
    PlayerManager& player = *Core::Instance().playerManager;
    Send(Rec<stc_EnableCardCooldown>([](auto& m) { m.enable = 2; }));
    EXPECT_FALSE(player.allowCardCooldown) << "only 1 turns it on";
    Send(Rec<stc_EnableCardCooldown>([](auto& m) { m.enable = 1; }));
    EXPECT_TRUE(player.allowCardCooldown);

    Send(Rec<stc_SetIncome>(
        [](auto& m)
        {
            m.newValue = 4;
            m.serverTime = 0;
        }));
    // Income arrives in whole units and is held in thousandths: 4 becomes 4000.
    EXPECT_EQ(player.income(), 4000);
    Send(Rec<stc_UpdateCooldownRecoveryFactor>(
        [](auto& m)
        {
            m.factor = 1.25f;
            m.serverTime = 0;
        }));
    EXPECT_FLOAT_EQ(player.cooldownFactor, 1.25f);

    // In the lobby the new factor comes without a message.
    MessagePanel& messages = *BuildTemplate("MessagePanel", "scenes", canvas).Get<MessagePanel>();
    messages.OnDisplay();
    Send(Rec<stc_UpdateIncomeRecoveryFactor>(
        [](auto& m)
        {
            // This factor travels as an integer in thousandths, 1500 for 1.5, unlike the cooldown
            // factor above, which is sent as a float and used as it is.
            m.factor = 1500;
            m.income = 3;
            m.serverTime = 0;
        }));
    EXPECT_FLOAT_EQ(player.incomeFactor, 1.5f);
    EXPECT_EQ(player.income(), 3000);
    EXPECT_TRUE(Core::Instance().messageManager->gameMessageList.empty());
    EXPECT_EQ(PacketFailures(), 0);
}

TEST_F(HudHandlersTest, CameraAndMapMessagesWithoutATerrainOrACamera)
{
    // Messages fall into two groups when no map is loaded: the ones up to the match score are
    // dropped silently, whereas relocating the camera and switching action areas are reported as
    // failures.
    Send(Rec<stc_PlayCameraAnim>([](auto& m) { m.cameraAnimIndex = 1; }));
    Send(Rec<stc_ShakeCamera>([](auto& m) { m.values = {0.5f, 2}; }));
    Send(Rec<stc_UpdateArea>(
        [](auto& m)
        {
            m.x = 1;
            m.y = 2;
            m.width = 3;
            m.height = 4;
        }));
    Send(Rec<stc_UpdateCameraAnimations>([](auto& m) { m.cameraAnims = {1, 2}; }));
    Send(stc_MatchScoreUpdate());
    EXPECT_EQ(PacketFailures(), 0) << "ignored";
    Send(Rec<stc_RelocateCamera>(
        [](auto& m)
        {
            m.position = {4, 5};
            m.zoomLevel = 1;
        }));
    EXPECT_EQ(PacketFailures(), 1) << "a relocation needs the terrain";
    Send(Rec<stc_UpdateEnabledActionAreas>([](auto& m) { m.enabledActionAreaEntityIds = {1}; }));
    // The count is cumulative: one failure from the relocation and one from this message.
    EXPECT_EQ(PacketFailures(), 2);
}

/// Every widget shown with a match's worth of data and drawn at the 1280 x 720 reference. With MORVALE_UI_SCREENSHOTS
/// set, the picture is also written there as hud-widgets.ppm for a look by eye.
TEST_F(HudHandlersTest, TheShownWidgetsDrawAlongTheTopOfTheScreen)
{
    // SDL picks its video driver when it initialises, so the variable must be set before the
    // renderer is constructed. The last argument overwrites a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::Renderer::Options options;
    options.size = {1280, 720};
    options.headless = true;
    options.vsync = false;
    engine::Renderer renderer(options);

    Core::Instance().cardManager = std::make_unique<CardManager>();
    auto icons = std::make_shared<ArchetypeData>();
    // A packed sprite is used here because, unlike in the wave test, the icon is really drawn.
    icons->icon = PackedContent().Find<engine::Sprite>("UI/Star_On", "resources");
    ASSERT_NE(icons->icon, nullptr);
    Core::Instance().cardManager->SetArchetypeData(EArchetype::Tank, icons);

    Core::Instance().playerManager->teamId = 0;
    Core::Instance().teamManager->SetTeam(0, "Red");
    Core::Instance().teamManager->SetTeam(1, "Blue");
    Core::Instance().teamManager->GetTeamInfoById(0)->teamColor = engine::Color{0.85f, 0.2f, 0.15f, 1};
    Core::Instance().teamManager->GetTeamInfoById(1)->teamColor = engine::Color{0.2f, 0.4f, 0.9f, 1};
    Send(Rec<stc_UpdateEnabledWidgets>([](auto& m) { m.enabledWidgets = {1, 2, 3, 4}; }));
    Send(Rec<stc_CreateTimer>([](auto& m) { m.isCounting = 0; }));
    Send(Rec<stc_StartTimer>([](auto& m) { m.zeroTime = T; }));
    Send(Rec<stc_UpdateScoreWidgetFormat>(
        [](auto& m)
        {
            m.scoreUnit = 0;
            m.isRelative = true;
        }));
    Send(Rec<stc_UpdateTeamScore>([](auto& m) { m.newTeamScores = {{0, 30}, {1, 10}}; }));
    Send(Rec<stc_WaveFollowingUpdate>(
        [](auto& m)
        {
            m.unitTypes = {{0, 4}, {0, 2}, {0, 12}};
            m.nextWaveTime = T + 20'000;
        }));
    // The clock stays at one instant while 40 frames run, so the ring reaches its targets but the
    // timer text does not move: 154 seconds are 2 minutes and 34 seconds.
    for (int i = 0; i < 40; ++i)
        At(T - 154'000);
    EXPECT_EQ(TimerText(), "02:34");

    renderer.Clear(engine::Color{0.3f, 0.25f, 0.2f, 1});
    ui.Draw(renderer);
    // Drawing is flushed before reading back, so that queued work is in the picture.
    renderer.Flush();
    const std::vector<uint32_t> pixels = renderer.ReadPixels(engine::Box::FromSize({0, 0}, {1280, 720}));
    ASSERT_EQ(pixels.size(), 1280u * 720u);
    // Rows from the top of the screen; the channels as the renderer reads them, red lowest.
    const auto rgb = [&](int a_x, int a_yFromTop)
    {
        // Pixels lie row after row, so the index is row * 1280 + column; the cast comes first to
        // keep the arithmetic in size_t.
        const uint32_t pixel = pixels[static_cast<size_t>(a_yFromTop) * 1280 + static_cast<size_t>(a_x)];
        return std::array<int, 3>{int(pixel & 0xFF), int((pixel >> 8) & 0xFF), int((pixel >> 16) & 0xFF)};
    };
    if (const char* folder = std::getenv("MORVALE_UI_SCREENSHOTS"))
    {
        std::ofstream file(std::string(folder) + "/hud-widgets.ppm", std::ios::binary);
        // A binary PPM is this short header, with width, height and channel maximum, followed by
        // three raw bytes per pixel. The binary mode keeps the bytes from being altered.
        file << "P6\n1280 720\n255\n";
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 1280; ++x)
                for (const int channel : rgb(x, y))
                    file.put(static_cast<char>(channel));
    }
    // The ring runs counter-clockwise from the top: the leader's three quarters (red, the local team) pass through
    // its bottom, the other quarter (blue) is its upper right. It hangs under the quit button, centred at (1216, 160).
    const auto bottom = rgb(1216, 214);
    EXPECT_GT(bottom[0], 150);
    EXPECT_LT(bottom[2], 100);
    const auto upperRight = rgb(1249, 127);
    EXPECT_GT(upperRight[2], 150);
    EXPECT_LT(upperRight[0], 100);
    // The middle of the screen stays clear for the battlefield.
    const auto middle = rgb(640, 360);
    // This is the clear colour in bytes: 0.3 * 255 = 76.5 rounds to 77, 0.25 * 255 to 64, and 0.2
    // * 255 is 51.
    EXPECT_EQ(middle, (std::array<int, 3>{77, 64, 51}));
}

// Adds a camera and an entered terrain to the panel, for messages that need a map. The base
// constructor has already prepared physics and Core, and the base destructor destroys both objects
// with the other world roots, so the pointers here own nothing.
class HudHandlersMapTest : public HudHandlersTest
{
protected:
    HudHandlersMapTest()
    {
        camera = &world.CreateObject("Camera").Add<CameraManager>();
        terrain = &world.CreateObject("Terrain").Add<TerrainManager>();
        terrain->cameraMgr = camera;
        // The terrain reports visibility through this callback; an empty one lets it run without
        // anything being sent.
        terrain->sendVisibility = [](uint16_t) {};
        terrain->Enter();
        // Areas 1, 2 and 3 are placed at x = 10, 20 and 30, each 4 by 4, so they do not overlap.
        for (uint32_t id : {1u, 2u, 3u})
        {
            stc_MatchData::ActionAreaData area;
            area.actionAreaId = id;
            area.flags = 2;
            area.rectangleAreaDataList.push_back({{static_cast<float>(id) * 10, 0}, 4, 4});
            terrain->AddActionArea(area);
        }
        Frame();
    }

    CameraManager* camera = nullptr;
    TerrainManager* terrain = nullptr;
};

TEST_F(HudHandlersMapTest, ActionAreasAreDisabledThenEnabledAndAnUnknownOneStopsTheRest)
{
    // Area 3 is made usable first, so that disabling it is a real change.
    terrain->SetActionAreaUsability(3, true);
    Send(Rec<stc_UpdateEnabledActionAreas>(
        [](auto& m)
        {
            m.enabledActionAreaEntityIds = {1};
            // Disabling runs before enabling, so area 1 ends up usable. Area 3 stands between two
            // areas that are not usable, which shows that passing over one does not end the loop.
            m.disabledActionAreaEntityIds = {1, 3, 2};
        }));
    EXPECT_TRUE(terrain->IsUsable(1)) << "listed in both: usable";
    EXPECT_FALSE(terrain->IsUsable(3));
    EXPECT_EQ(PacketFailures(), 0) << "a disabled area that was not usable is passed over";

    // The ids are applied in order and nothing is rolled back: 3 stays usable, 99 fails, and 2 is
    // never reached.
    Send(Rec<stc_UpdateEnabledActionAreas>([](auto& m) { m.enabledActionAreaEntityIds = {3, 99, 2}; }));
    EXPECT_TRUE(terrain->IsUsable(3)) << "applied before the unknown id";
    EXPECT_FALSE(terrain->IsUsable(2)) << "not applied after it";
    EXPECT_EQ(PacketFailures(), 1);
}

TEST_F(HudHandlersMapTest, CameraMessagesMoveShakeAndBoundTheView)
{
    // Three sizes allow the levels 0 to 2, so the requested level 9 is brought down to 2.
    camera->zoomSizes = {10, 15, 20};
    Send(Rec<stc_RelocateCamera>(
        [](auto& m)
        {
            m.position = {40, 30};
            m.zoomLevel = 9;
        }));
    EXPECT_TRUE(camera->HasTarget());
    EXPECT_EQ(camera->ZoomLevel(), 2) << "kept within the zoom sizes";

    Send(Rec<stc_UpdateArea>(
        [](auto& m)
        {
            m.x = -5;
            m.y = 2;
            m.width = 30;
            m.height = 20;
        }));
    // The message gives a corner and a size, the box two corners: -5 + 30 = 25 and 2 + 20 = 22.
    EXPECT_EQ(terrain->curServerArea, (engine::Box{{-5, 2}, {25, 22}}));

    // A shake takes either two values or four, the last two being the point it comes from. Three
    // fit neither form and are ignored.
    Send(Rec<stc_ShakeCamera>([](auto& m) { m.values = {0.5f, 2, 0}; }));
    EXPECT_FALSE(camera->IsShaking()) << "three values";
    Send(Rec<stc_ShakeCamera>([](auto& m) { m.values = {0.5f, 2}; }));
    EXPECT_TRUE(camera->IsShaking());
    // 20 frames of 0.02 s make 0.4 s, still inside the 0.5 s shake; ten more bring it to 0.6 s,
    // past its end.
    Frames(20, 0.02);
    EXPECT_TRUE(camera->IsShaking()) << "for half a second";
    Frames(10, 0.02);
    EXPECT_FALSE(camera->IsShaking());

    const engine::Vec2 at(camera->PrecisePosition());
    // With a source point, distance decides: 30 units away is too far, while 10 units away still
    // shakes the camera.
    Send(Rec<stc_ShakeCamera>([&](auto& m) { m.values = {1, 2, at.x + 30, at.y}; }));
    EXPECT_FALSE(camera->IsShaking()) << "beyond the range";
    Send(Rec<stc_ShakeCamera>([&](auto& m) { m.values = {1, 2, at.x + 10, at.y}; }));
    EXPECT_TRUE(camera->IsShaking());
    EXPECT_EQ(PacketFailures(), 0);
}

TEST_F(HudHandlersMapTest, TheQuickViewButtonsStepThroughTheirListsFromTheSecondEntry)
{
    terrain->GetAttackableEntityList() = {11, 12, 13};
    terrain->GetDefensibleEntityList() = {21};
    widgets.DisplayWidget(EHudWidgetType::QuickAttackView, true);
    widgets.DisplayWidget(EHudWidgetType::QuickDefenseView, true);
    Frame();
    auto& attack = *widgets.GetWidget<QuickViewHudWidget>(EHudWidgetType::QuickAttackView);
    auto& defense = *widgets.GetWidget<QuickViewHudWidget>(EHudWidgetType::QuickDefenseView);
    std::vector<int> visited;
    // The index starts at 0 and moves on before it is used, so the first press goes to entry 1.
    // With three entries it then wraps: 1, 2, 0, 1.
    for (int press = 0; press < 4; ++press)
    {
        Tap(attack.GetObject());
        Frame();
        visited.push_back(attack.curIndex());
    }
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 0, 1}));
    Tap(defense.GetObject());
    EXPECT_EQ(defense.curIndex(), 0) << "a single entry";

    // The index stays at 1 even though no entry is left, so code reading it must check the list
    // again before using it.
    terrain->GetAttackableEntityList().clear();
    Tap(attack.GetObject());
    EXPECT_EQ(attack.curIndex(), 1) << "an empty list changes nothing";
}

} // namespace
} // namespace morvale::test
