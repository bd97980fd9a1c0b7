// The lobby and the fight as the player works them with touches, against a game server played by the test: what the
// client asks of the server (a variant, a hand, an attack order, a ping, the whole view again after a pause), and what
// the strategic map, taps and pinches do to the camera and the HUD.
#include "GameServerFixture.h"

#include "core/overlays/PopUpPanel.h"
#include "debug/DebugManager.h"
#include "debug/DebugPanel.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "match/Card.h"
#include "match/Hand.h"
#include "match/cards/DraggableCard.h"
#include "match/cards/GameCard.h"
#include "match/lobby/GameLobbyPanel.h"
#include "match/lobby/LobbyPlayerLine.h"
#include "match/lobby/LobbyTeamBox.h"
#include "protocol/records/DebugMessages.h"
#include "protocol/records/SessionMessages.h"
#include "world/entities/EntityTypes.h"

#include <algorithm>
#include <cmath>

namespace morvale::testing
{
namespace
{

class FightTest : public GameServerFixture
{
protected:
    static constexpr uint8_t INTERACTIVE = static_cast<uint8_t>(EEntityMask::Interactive);

    static GameLobbyPanel& Lobby() { return Panel<GameLobbyPanel>("GameLobbyPanel"); }
    static HUDPanel& Hud() { return Panel<HUDPanel>("HUDPanel"); }

    static std::string ShownVariant(int a_slot)
    {
        const std::shared_ptr<CardVariant>& shown =
            Lobby().alliesLobbyTeamBox->selfPlayerLine->lobbyCards.at(static_cast<size_t>(a_slot))->cardVariantData;
        return shown ? shown->fullName() : std::string("none");
    }

    static std::string ActiveHandSlot(int a_slot)
    {
        const std::shared_ptr<CardVariant> variant =
            Core::Instance().cardManager->GetCurrentModeHands()->GetActiveHand()->GetCardVariantInSlot(a_slot);
        return variant ? variant->fullName() : std::string("none");
    }

    /// Two fingers over the middle of the map that move 20 pixels apart (a_apart) or together, then lift, as the
    /// mouse wheel's notch makes them.
    void Pinch(bool a_apart)
    {
        engine::Input& input = m_client->GetEngine().GetInput();
        const auto finger = [&](int a_id, engine::EPointerPhase a_phase, float a_x) {
            input.Inject(engine::PointerEvent{a_id, a_phase, {a_x, 360}, true});
        };
        finger(1, engine::EPointerPhase::Down, 600);
        finger(2, engine::EPointerPhase::Down, 680);
        m_client->Step(FRAME);
        finger(2, engine::EPointerPhase::Move, a_apart ? 700 : 660);
        m_client->Step(FRAME);
        m_client->Step(FRAME);
        finger(1, engine::EPointerPhase::Up, 600);
        finger(2, engine::EPointerPhase::Up, a_apart ? 700 : 660);
        m_client->Step(FRAME);
    }

    void Wait(double a_seconds)
    {
        Run(a_seconds);
        Settle();
    }
};

TEST_F(FightTest, TheLobbyCyclesOwnedVariantsAndSwapsHandsAndTellsTheGameServerEachTime)
{
    JoinMatch();
    EXPECT_EQ(ShownVariant(0), "Card_Farmer_Base");

    // Farmers: the veteran is owned, so a press shows it, puts it in the hand and names it to the server.
    Tap(Find(Lobby(), "Allies/Body/Lines/Self/Cards/Card0"));
    std::vector<cts_SelectVariant> chosen = AwaitSent<cts_SelectVariant>(1);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].mode, "Skirmish");
    EXPECT_EQ(chosen[0].cardIndex, 0);
    EXPECT_EQ(chosen[0].variantName, "Veteran");
    EXPECT_EQ(ShownVariant(0), "Card_Farmer_Veteran");
    EXPECT_EQ(ActiveHandSlot(0), "Card_Farmer_Veteran");
    // The next press comes round to the base variant again.
    Tap(Find(Lobby(), "Allies/Body/Lines/Self/Cards/Card0"));
    chosen = AwaitSent<cts_SelectVariant>(2);
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[1].variantName, "Base");
    EXPECT_EQ(ShownVariant(0), "Card_Farmer_Base");

    // Dogs have no other owned variant: nothing changes and nothing is sent.
    Tap(Find(Lobby(), "Allies/Body/Lines/Self/Cards/Card1"));
    Wait(0.2);
    EXPECT_EQ(game.Received<cts_SelectVariant>().size(), 2u);
    EXPECT_EQ(ShownVariant(1), "Card_Dog_Base");

    // The swap button goes to the second hand, shows it and says so; once more and it is back to the first.
    Tap(Find(Lobby(), "Allies/Body/Lines/Self/SwapHand"));
    std::vector<cts_SelectHand> hands = AwaitSent<cts_SelectHand>(1);
    ASSERT_EQ(hands.size(), 1u);
    EXPECT_EQ(hands[0].mode, "Skirmish");
    EXPECT_EQ(hands[0].activeHandIndex, 1);
    EXPECT_EQ(Core::Instance().cardManager->GetCurrentModeHands()->activeHandIndex, 1);
    EXPECT_EQ(ShownVariant(0), "Card_Dog_Base");
    Tap(Find(Lobby(), "Allies/Body/Lines/Self/SwapHand"));
    hands = AwaitSent<cts_SelectHand>(2);
    ASSERT_EQ(hands.size(), 2u);
    EXPECT_EQ(hands[1].activeHandIndex, 0);
    EXPECT_EQ(ShownVariant(0), "Card_Farmer_Base");
}

TEST_F(FightTest, ATapOnAnInteractiveEntityOpensTheAttackOrderWhichIsSentOnceConfirmed)
{
    JoinMatch();
    StartFight();
    Entity& plain = Spawn(40, OnScreen({440, 400}), 0);
    Entity& building = Spawn(41, OnScreen({840, 400}), INTERACTIVE);
    engine::Object& popup = *Hud().attackPopup;

    // Neither a tap on bare ground nor one on an entity that takes no orders opens anything.
    TapAt({640, 560});
    TapWorld(plain.GetTransform().WorldPosition());
    Wait(0.3);
    EXPECT_FALSE(popup.ActiveSelf());
    EXPECT_EQ(Fight().ClickedEntity(), nullptr);

    TapWorld(building.GetTransform().WorldPosition());
    ASSERT_TRUE(popup.ActiveSelf());
    EXPECT_EQ(Fight().ClickedEntity(), &building);
    Wait(0.3);
    Tap(Find(Hud(), "Hud/AttackPopup/Attack"));
    const std::vector<cts_ClickEntity> orders = AwaitSent<cts_ClickEntity>(1);
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].entityId, 41u);
    EXPECT_EQ(orders[0].actionId, 0);
    EXPECT_FALSE(popup.ActiveSelf());
    EXPECT_EQ(Fight().ClickedEntity(), &building) << "the confirmed entity stays the selection";

    // A selection whose entity goes closes its pop-up by itself.
    Wait(0.3);
    TapWorld(building.GetTransform().WorldPosition());
    ASSERT_TRUE(popup.ActiveSelf());
    GameSend(Record<stc_DeleteEntities>(
        [](auto& a_r)
        {
            a_r.tickIndex = static_cast<uint8_t>(Core::Instance().networkManager->GetCurrentRealTick());
            a_r.ids = {41};
        }));
    ASSERT_TRUE(RunUntil([] { return EntityManager::Current()->GetEntityWithId(41) == nullptr; }));
    EXPECT_FALSE(popup.ActiveSelf());
    EXPECT_EQ(Fight().ClickedEntity(), nullptr);
    EXPECT_EQ(game.Received<cts_ClickEntity>().size(), 1u);
}

TEST_F(FightTest, APauseReleasesTheMapAndTheResumeAsksForTheWholeViewOnlyDuringTheFight)
{
    const auto wholeViewRequests = [this]
    {
        size_t count = 0;
        for (const cts_UpdateVisibility& update : game.Received<cts_UpdateVisibility>())
            count += update.centerTile == 0xFFFF ? 1 : 0;
        return count;
    };
    JoinMatch();
    engine::Input& input = m_client->GetEngine().GetInput();
    // A pause closes the connections, and the resume makes them again: the game server takes the client back.
    const auto pauseAndResume = [&]
    {
        const int authentications = m_game->AuthenticationCount();
        input.Inject(engine::AppEvent{engine::EAppEvent::Pause});
        Wait(0.1);
        input.Inject(engine::AppEvent{engine::EAppEvent::Resume});
        EXPECT_TRUE(RunUntil([&] { return m_game->AuthenticationCount() > authentications; }));
        Wait(0.3);
    };
    // In the lobby the application's pause and resume ask nothing.
    pauseAndResume();
    EXPECT_EQ(wholeViewRequests(), 0u);

    StartFight();
    Spawn(50, OnScreen({640, 400}), 0);
    // A unit the server stamped a second ahead, still waiting for its tick when the client goes to the background.
    const NetworkManager& network = *Core::Instance().networkManager;
    const uint64_t due = network.GetCurrentRealTick() + 20;
    stc_CreateEntities later;
    later.tickIndex = static_cast<uint8_t>(due);
    later.entities = {{}};
    later.entities[0].id = 51;
    later.entities[0].health = later.entities[0].healthMax = 100;
    later.entities[0].teamId = ENEMY_TEAM;
    later.entities[0].ownership = static_cast<uint8_t>(EOwnership::Enemy);
    later.entities[0].position = OnScreen({700, 400});
    later.entities[0].size = 1;
    later.entities[0].colliderId = 1;
    GameSend(later);
    const auto queued = [due]
    {
        const std::vector<uint64_t> ticks = Core::Instance().packetManager->Delayed().Ticks();
        return std::find(ticks.begin(), ticks.end(), due) != ticks.end();
    };
    ASSERT_TRUE(RunUntil(queued));

    input.Inject(engine::AppEvent{engine::EAppEvent::Pause});
    m_client->Step(FRAME);
    EXPECT_EQ(EntityManager::Current()->GetEntityWithId(50), nullptr) << "nothing of the map is kept in the background";
    input.Inject(engine::AppEvent{engine::EAppEvent::Resume});
    EXPECT_TRUE(RunUntil([&] { return wholeViewRequests() == 1; }));
    ASSERT_TRUE(RunUntil([&] { return network.GetCurrentRealTick() > due; }));
    EXPECT_EQ(EntityManager::Current()->GetEntityWithId(51), nullptr)
        << "what was queued before the pause belongs to the map it released; the whole view brings what is there";
}

TEST_F(FightTest, AConnectionMadeAgainInTheFightEndsTheCardsStillWaitingAndAsksForTheWholeView)
{
    JoinMatch();
    StartFight();
    Spawn(50, OnScreen({640, 400}), 0);
    PlayerManager& player = *Core::Instance().playerManager;
    GameCard& card = *Hud().GetCard(0);
    DraggableCard& shown = *card.draggableCard;
    // Played as the card's drop plays it; this server never answers.
    cts_SpawnCard request;
    request.cardSlotId = 0;
    request.requestId = 77;
    request.spawnDestination = OnScreen({640, 400});
    shown.SetState(EGameCardState::Placed);
    player.SpawnCard(request, nullptr, &card);
    AwaitSent<cts_SpawnCard>(1);
    Wait(0.3);
    ASSERT_EQ(player.WaitingRequestCount(), 1u) << "no answer, no end";
    EXPECT_EQ(shown.CardState, EGameCardState::Placed);

    // The connection ends (as one that timed out would) and the client makes it again. Whatever the server answered,
    // or did to unit 50, went with the connection that ended.
    const int authentications = m_game->AuthenticationCount();
    m_game->dropEveryConnection = true;
    ASSERT_TRUE(RunUntil([&] { return m_game->AuthenticationCount() > authentications; }, std::chrono::seconds(30)));
    ASSERT_TRUE(RunUntil([&] { return player.WaitingRequestCount() == 0; })) << "ended with the new connection";
    EXPECT_EQ(shown.CardState, EGameCardState::Default);
    EXPECT_TRUE(shown.IsCardActive()) << "and playable again";
    EXPECT_EQ(EntityManager::Current()->GetEntityWithId(50), nullptr) << "the map the client held is released";
    const auto wholeView = [this]
    {
        for (const cts_UpdateVisibility& update : game.Received<cts_UpdateVisibility>())
            if (update.centerTile == 0xFFFF)
                return true;
        return false;
    };
    EXPECT_TRUE(RunUntil(wholeView)) << "and the server is asked for the whole view";

    // A card played on the new connection waits for its answer there: a second answer to an authentication sent
    // twice, on that same connection, leaves it waiting.
    request.requestId = 78;
    shown.SetState(EGameCardState::Placed);
    player.SpawnCard(request, nullptr, &card);
    GameSend(stc_AuthSuccess{});
    Wait(0.5);
    EXPECT_EQ(player.WaitingRequestCount(), 1u);
    EXPECT_EQ(shown.CardState, EGameCardState::Placed);
}

TEST_F(FightTest, AnEmojiDroppedOnTheMapPingsThatPointAndBringsTheHandBack)
{
    JoinMatch();
    StartFight();
    engine::Object& cards = *Hud().cardsObject;
    engine::Object& emojis = *Hud().emojisObject;
    Tap(Find(Hud(), "Hud/EmojiSwitch"));
    ASSERT_TRUE(emojis.ActiveSelf());
    EXPECT_FALSE(cards.ActiveSelf());

    Tap(Find(Hud(), "Hud/Emojis/Attack"));
    Wait(0.3);
    const engine::Vec2 point = OnScreen({900, 450});
    TapWorld({point, 0});
    const std::vector<cts_PingMapRequest> pings = AwaitSent<cts_PingMapRequest>(1);
    ASSERT_EQ(pings.size(), 1u);
    EXPECT_EQ(pings[0].type, 2) << "the attack sign";
    EXPECT_NEAR(pings[0].position.x, point.x, 0.1f);
    EXPECT_NEAR(pings[0].position.y, point.y, 0.1f);
    EXPECT_TRUE(cards.ActiveSelf());
    EXPECT_FALSE(emojis.ActiveSelf());
}

TEST_F(FightTest, TheEmojiRowClosesWithTheHandOnTheStrategicMapAndItsSwitchWaitsForTheHand)
{
    JoinMatch();
    StartFight();
    engine::Object& cards = *Hud().cardsObject;
    engine::Object& emojis = *Hud().emojisObject;
    engine::Object& emojiSwitch = Find(Hud(), "Hud/EmojiSwitch");
    Tap(emojiSwitch);
    Tap(Find(Hud(), "Hud/Emojis/Ping")); // waits for its tap on the map
    ASSERT_TRUE(emojis.ActiveSelf());
    ASSERT_TRUE(DraggableCard::AnyCardSelected());

    Tap(Find(Hud(), "Hud/MapButton"));
    ASSERT_TRUE(Fight().IsStratMapDisplayed());
    EXPECT_FALSE(emojis.ActiveSelf());
    EXPECT_FALSE(cards.ActiveSelf());
    EXPECT_FALSE(emojiSwitch.ActiveSelf()) << "no emoji row to open over the map";
    EXPECT_FALSE(DraggableCard::AnyCardSelected());

    Wait(0.3);
    Tap(Find(Hud(), "Hud/MapButton"));
    ASSERT_FALSE(Fight().IsStratMapDisplayed());
    EXPECT_TRUE(cards.ActiveSelf());
    EXPECT_FALSE(emojis.ActiveSelf()) << "the hand alone, not the row over it";
    EXPECT_TRUE(emojiSwitch.ActiveSelf());
    Wait(0.3);
    TapAt({640, 300});
    Wait(0.3);
    EXPECT_TRUE(game.Received<cts_PingMapRequest>().empty()) << "no emoji was left waiting for that tap";
}

TEST_F(FightTest, TheDebugPanelsSwitchesAskTheGameServerForItsStreamsAndHidingItStopsTheUnitLines)
{
    JoinMatch();
    StartFight();
    Tap(Find(Hud(), "Hud/DebugButton"));
    DebugPanel& panel = Panel<DebugPanel>(DebugManager::PANEL_NAME);
    ASSERT_TRUE(panel.isDisplay());
    const DebugManager& debug = *Core::Instance().debugManager;

    // Every tap of the three unit switches, the range switch's too, asks for the steering stream (option 0), on while
    // raycasts or steering are drawn; the path switch asks for the path stream (option 1).
    const struct
    {
        const char* toggle;
        uint8_t enable;
        uint8_t option;
    } taps[] = {{"Sheet/Raycasts", 1, 0},     {"Sheet/Steering", 1, 0}, {"Sheet/Raycasts", 1, 0},
                {"Sheet/RangeCircles", 1, 0}, {"Sheet/Steering", 0, 0}, {"Sheet/Paths", 1, 1},
                {"Sheet/Paths", 0, 1},        {"Sheet/Steering", 1, 0}};
    for (size_t i = 0; i < std::size(taps); ++i)
    {
        Tap(Find(panel, taps[i].toggle));
        const std::vector<cts_PlayerOption> asked = AwaitSent<cts_PlayerOption>(i + 1);
        ASSERT_EQ(asked.size(), i + 1) << taps[i].toggle;
        EXPECT_EQ(asked.back().enable, taps[i].enable) << i << ": " << taps[i].toggle;
        EXPECT_EQ(asked.back().optionIndex, taps[i].option) << i << ": " << taps[i].toggle;
    }
    EXPECT_TRUE(debug.drawRangeCircles());
    EXPECT_FALSE(debug.drawRaycasts());
    EXPECT_TRUE(debug.drawSteeringVectors());

    // The waypoint switch shows and hides the HUD's waypoint toggle.
    engine::Object& waypoint = Find(Hud(), "Hud/Waypoint");
    Tap(Find(panel, "Sheet/Waypoint"));
    EXPECT_TRUE(waypoint.ActiveSelf());
    Tap(Find(panel, "Sheet/Waypoint"));
    EXPECT_FALSE(waypoint.ActiveSelf());

    // The three buttons each send their request once.
    Tap(Find(panel, "Sheet/Colliders"));
    Tap(Find(panel, "Sheet/Grid"));
    Tap(Find(panel, "Sheet/Reset"));
    EXPECT_EQ(AwaitSent<cts_DebugDrawColliders>(1).size(), 1u);
    EXPECT_EQ(AwaitSent<cts_DebugDrawPathfindingGrid>(1).size(), 1u);
    EXPECT_EQ(AwaitSent<cts_Wipe>(1).size(), 1u);

    // Hiding the panel turns the unit lines off and stops the steering stream.
    Tap(Find(Hud(), "Hud/DebugButton"));
    ASSERT_FALSE(panel.isDisplay());
    const std::vector<cts_PlayerOption> asked = AwaitSent<cts_PlayerOption>(std::size(taps) + 1);
    ASSERT_EQ(asked.size(), std::size(taps) + 1);
    EXPECT_EQ(asked.back().enable, 0);
    EXPECT_EQ(asked.back().optionIndex, 0);
    EXPECT_FALSE(debug.drawRangeCircles());
    EXPECT_FALSE(debug.drawSteeringVectors());
}

TEST_F(FightTest, TheStrategicMapOpensByButtonOrPinchAndATapThereJumpsTheCamera)
{
    JoinMatch();
    StartFight();
    engine::Object& cards = *Hud().cardsObject;
    ASSERT_FALSE(Fight().IsStratMapDisplayed());

    // The button opens it and hides the hand; a tap on it jumps the camera there at zoom level 1 and closes it.
    Tap(Find(Hud(), "Hud/MapButton"));
    ASSERT_TRUE(Fight().IsStratMapDisplayed());
    EXPECT_FALSE(cards.ActiveSelf());
    Wait(0.3);
    const engine::Vec2 screen{300, 400};
    const engine::Vec2 there = Camera().stratMapCamera->ScreenToWorld(screen);
    const auto distance = [&] { return glm::distance(engine::Vec2(Camera().PrecisePosition()), there); };
    const float before = distance();
    TapAt(screen);
    EXPECT_FALSE(Fight().IsStratMapDisplayed());
    EXPECT_TRUE(cards.ActiveSelf());
    EXPECT_EQ(Camera().ZoomLevel(), 1);
    EXPECT_EQ(Fight().ClickedEntity(), nullptr);
    Wait(1);
    EXPECT_LT(distance(), before / 2) << "the camera travels to the tapped point";

    // Fingers together zoom out one level each time, and past the farthest open the map instead; fingers apart on
    // the open map close it, without zooming.
    const int farthest = static_cast<int>(Camera().zoomSizes.size()) - 1;
    int pinches = 0;
    while (!Fight().IsStratMapDisplayed() && pinches < 10)
    {
        Pinch(false);
        ++pinches;
    }
    ASSERT_TRUE(Fight().IsStratMapDisplayed());
    EXPECT_EQ(pinches, farthest) << "from level 1: one pinch per level, and one more";
    EXPECT_EQ(Camera().ZoomLevel(), farthest);
    Pinch(false);
    EXPECT_TRUE(Fight().IsStratMapDisplayed()) << "fingers together on the open map do nothing";
    Pinch(true);
    EXPECT_FALSE(Fight().IsStratMapDisplayed());
    EXPECT_EQ(Camera().ZoomLevel(), farthest);
}

TEST_F(FightTest, TheBaseGaugeAndCompassFollowTheBaseAndItsButtonTakesTheCameraThere)
{
    JoinMatch();
    StartFight();
    Entity& base = Spawn(60, OnScreen({200, 300}), 0);
    GameSend(Record<stc_DebugAssociateSpawnerWithPlayer>([](auto& a_r) { a_r.spawnerId = 60; }));
    ASSERT_TRUE(RunUntil([&] { return Core::Instance().playerManager->baseEntity() == &base; }));
    HUDPanel& hud = Hud();
    ASSERT_TRUE(RunUntil([&] { return hud.batLifeImage->fillAmount == 1.0f; }));
    EXPECT_FALSE(hud.damageAnim->IsPlaying());

    // The needle's up points from the needle, on the map, to the base.
    const auto needleError = [&]
    {
        engine::RectTransform& needle = *hud.compassRTrsf;
        const engine::Vec2 from = Camera().mainCamera->ScreenToWorld(engine::Vec2(needle.WorldPosition()));
        const engine::Vec2 towards = glm::normalize(engine::Vec2(base.GetTransform().WorldPosition()) - from);
        const float radians = needle.WorldAngle() * 0.017453292f;
        const engine::Vec2 up{-std::sin(radians), std::cos(radians)};
        return glm::distance(up, towards);
    };
    EXPECT_LT(needleError(), 0.01f);

    // The base loses 40 of its 100: the gauge drops to 0.6 and both damage effects play; a rise plays nothing.
    const auto health = [&](uint16_t a_value)
    {
        GameSend(Record<stc_HealthUpdate>(
            [&](auto& a_r)
            {
                a_r.tickIndex = static_cast<uint8_t>(Core::Instance().networkManager->GetCurrentRealTick());
                a_r.health = {{60, a_value, static_cast<uint16_t>(EDamageType::Damage), 0}};
            }));
    };
    health(60);
    ASSERT_TRUE(RunUntil([&] { return std::abs(hud.batLifeImage->fillAmount - 0.6f) < 1e-4f; }));
    EXPECT_TRUE(hud.damageAnim->IsPlaying());
    EXPECT_TRUE(hud.borderHitAnim->IsPlaying());
    Wait(3);
    health(90);
    ASSERT_TRUE(RunUntil([&] { return std::abs(hud.batLifeImage->fillAmount - 0.9f) < 1e-4f; }));
    EXPECT_FALSE(hud.damageAnim->IsPlaying());
    EXPECT_FALSE(hud.borderHitAnim->IsPlaying());

    // The base button takes the camera to the base, wherever it looks now.
    const auto distance = [&] {
        return glm::distance(engine::Vec2(Camera().PrecisePosition()),
                             engine::Vec2(base.GetTransform().WorldPosition()));
    };
    const float before = distance();
    Tap(Find(hud, "Hud/Base"));
    Wait(1.5);
    EXPECT_LT(distance(), before / 2);
    EXPECT_LT(needleError(), 0.01f) << "the needle follows as the camera moves";
}

TEST_F(FightTest, TheResultsLeadBackToTheMapToWatchIt)
{
    JoinMatch();
    StartFight();
    GameSend(Record<stc_MatchSummary>([](auto& a_r) { a_r.teamRanks = {MY_TEAM, ENEMY_TEAM}; }));
    ASSERT_TRUE(RunUntil([] { return StateName() == "EndGameState"; }));
    UIPanel& results = Panel<UIPanel>("EndGamePanel");
    ASSERT_TRUE(RunUntil([&] { return Find(results, "Buttons/Spectate").ActiveInHierarchy(); }));
    Tap(Find(results, "Buttons/Spectate"));
    ASSERT_TRUE(RunUntil([] { return StateName() == "GameState"; }));
    EXPECT_FALSE(results.isDisplay());
    EXPECT_TRUE(Hud().isDisplay());
    EXPECT_FALSE(Fight().IsStratMapDisplayed());
}

TEST_F(FightTest, MatchDataOfAnotherMatchEndsThisOneWithThePopUp)
{
    JoinMatch();
    GameSend(Match(0x80));
    ASSERT_TRUE(RunUntil([] { return StateName() == "MainMenuTabState"; }));
    const PopUpPanel& popup = *Core::Instance().popupPanel();
    EXPECT_TRUE(popup.IsPopUpShown());
    EXPECT_EQ(popup.title->text, "Erreur !");
    EXPECT_EQ(popup.message->text, "Connexion au Game interrompue. \n(Reason: Match restarted !)");
}

} // namespace
} // namespace morvale::testing
