// The match's HUD in the booted client: the hand, the belt, and a card played by touch.
#include "CardFixture.h"

namespace morvale::testing
{
namespace
{

using CardHudTest = CardFixture;

TEST_F(CardHudTest, TheHandShowsTheSixCardsOfTheActiveHandWithTheirCostsAndNames)
{
    StartMatch();
    Frames(40);
    Screenshot("hud-hand");
    for (int slot = 0; slot < HUDPanel::CARD_SLOT_COUNT; ++slot)
    {
        const GameCard& card = Slot(slot);
        ASSERT_TRUE(card.cardVariantData) << slot;
        // A full name joins card and variant with an underscore, as in "Card_Farmer_Base".
        EXPECT_EQ(card.cardVariantData->fullName(), SkirmishHand()[slot].first + "_" + SkirmishHand()[slot].second);
        EXPECT_EQ(card.incomeText->text, std::to_string(card.IncomeCost()));
        EXPECT_EQ(card.nameText->text, card.cardVariantData->label());
        EXPECT_TRUE(Drag(Slot(slot)).IsCardActive()) << "full income, no cooldown";
    }
}

} // namespace
} // namespace morvale::testing

namespace morvale::testing
{
namespace
{

constexpr int FARMER = 0;     // cost 2, three figures
constexpr int GUNSLINGER = 2; // cost 3

class CardPlayTest : public CardFixture
{
protected:
    /// Starts a match and checks that the gunslinger's card stands a_travel units above its place when raised and,
    /// once it cannot be afforded, sinks to a_travel below it. Returns the card, inactive.
    DraggableCard& ExpectCardTravel(float a_travel)
    {
        StartMatch();
        // StartMatch runs inside this helper, so a test sets the window size before the call and
        // does not start a match itself.
        DraggableCard& card = Drag(Slot(GUNSLINGER));
        const engine::Vec2 rest = card.DefaultPosition();
        EXPECT_EQ(card.SelectedPosition(), rest + engine::Vec2(0, a_travel));
        EXPECT_EQ(card.InactivePosition(), rest - engine::Vec2(0, a_travel));
        // With no income even the one point of credit cannot cover a cost of 3, so the card goes
        // inactive.
        SetIncome(0);
        // The card slides down over several frames, so its position is measured after a second,
        // once it has come to rest.
        Wait(1);
        EXPECT_FALSE(card.IsCardActive());
        const auto& rect = dynamic_cast<const engine::RectTransform&>(card.GetTransform());
        EXPECT_NEAR(rect.AnchoredPosition().y, rest.y - a_travel, 0.05f);
        return card;
    }
};

TEST_F(CardPlayTest, ACardOfCostThreeIsHeldWithOnePointOfCreditSentWithEnoughAndRefusedBelow)
{
    StartMatch();
    struct Row
    {
        int32_t income;
        bool active;
        bool held;
        bool sent;
    };
    // A cost of 3 is 3000 of income and the credit is 1000, so the card becomes playable at 2000.
    // At 1999 it is refused, at 2000 the request is held, and at 3000 it goes out at once.
    for (const Row row : {Row{1999, false, false, false}, Row{2000, true, true, false}, Row{3000, true, false, true}})
    {
        // Clears the request left by the row before and brings its card back, so that each row
        // starts from a card in its slot.
        Player().DropSpawnRequests();
        SetIncome(row.income);
        // The card's active state follows the income in the frame update, so it is read only after
        // frames have run.
        Frames(2);
        GameCard& card = Slot(GUNSLINGER);
        EXPECT_EQ(Drag(card).IsCardActive(), row.active) << row.income;
        DragTo(CardAt(GUNSLINGER), Map());
        EXPECT_EQ(Player().HasPreSpawnRequest(), row.held) << row.income;
        // A held request reserves its whole cost, 3000, and not just the 1000 that is lacking; a
        // sent one reserves nothing.
        EXPECT_EQ(Player().ReservedIncome(), row.held ? 3000 : 0) << row.income;
        EXPECT_EQ(Player().WaitingRequestCount(), row.sent ? 1u : 0u) << row.income;
        EXPECT_EQ(Drag(card).CardState, row.active ? EGameCardState::Placed : EGameCardState::Default) << row.income;
    }
    EXPECT_EQ(Player().remainingIncome(), 3000) << "income is taken only when the server accepts";
}

TEST_F(CardPlayTest, ADropOnTheMapSendsTheSlotTheFormationAndTheDestinationUnderANewRequestId)
{
    StartMatch();
    // The next request takes the counter plus one. The sum is an int, so the cast is needed to
    // wrap 255 + 1 to 0 as the ids do.
    const uint8_t id = static_cast<uint8_t>(GameCard::SpawnRequestCounter() + 1);
    DragTo(CardAt(FARMER), Map());
    const SpawnRequestData* request = Player().GetSpawnRequestData(id);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->packet.cardSlotId, FARMER);
    EXPECT_EQ(request->packet.positions.size(), 3u) << "one position per figure";
    // The finger is in screen pixels and the packet in world units, so the expected place goes
    // through the match camera.
    const engine::Vec2 world = m_camera->ScreenToWorld(Map());
    EXPECT_NEAR(request->packet.spawnDestination.x, world.x, 0.05f);
    EXPECT_NEAR(request->packet.spawnDestination.y, world.y, 0.05f);
    ASSERT_TRUE(request->ghost);
    EXPECT_TRUE(request->ghost->isPlaced);
    EXPECT_EQ(Drag(Slot(FARMER)).CardState, EGameCardState::Placed);
    // A drop ends the selection: no card is left selected and the dead zone over the tray is
    // hidden again.
    EXPECT_FALSE(GameCard::AnyCardSelected());
    EXPECT_FALSE(m_hud->deadZoneImage->GetObject().ActiveSelf());
}

TEST_F(CardPlayTest, ATapOnTheCardThenOnTheMapPlaysItAndATapWithNoCardSelectedChangesNothing)
{
    StartMatch();
    // Tapped before any card is selected, so there is nothing to send.
    Tap(Map());
    EXPECT_EQ(Player().WaitingRequestCount(), 0u);
    Tap(CardAt(GUNSLINGER));
    EXPECT_EQ(GameCard::GetCardSelected(), &Slot(GUNSLINGER));
    EXPECT_EQ(Drag(Slot(GUNSLINGER)).CardState, EGameCardState::Selected);
    // The dead zone is shown as long as a card is selected; a release on it does not count as a
    // drop on the map.
    EXPECT_TRUE(m_hud->deadZoneImage->GetObject().ActiveSelf());
    ASSERT_TRUE(Slot(GUNSLINGER).ghost);
    Wait(0.3); // two taps within 0.2 s make a double tap
    Tap(Map());
    EXPECT_EQ(Player().WaitingRequestCount(), 1u);
    EXPECT_EQ(Drag(Slot(GUNSLINGER)).CardState, EGameCardState::Placed);
    for (int slot : {0, 1, 3, 4, 5})
        EXPECT_EQ(Drag(Slot(slot)).CardState, EGameCardState::Default) << slot;
}

TEST_F(CardPlayTest, ADropOffTheMapReleasesTheGhostSendsNothingAndTheCardGoesBackToItsSlot)
{
    StartMatch();
    GameCard& card = Slot(FARMER);
    Send(engine::EPointerPhase::Down, CardAt(FARMER));
    Frames(1);
    // Forty pixels are enough to pass the drag threshold, which selects the card and creates its
    // ghost.
    Send(engine::EPointerPhase::Move, CardAt(FARMER) + engine::Vec2{0, 40});
    Frames(1);
    ASSERT_TRUE(card.ghost) << "the drag selected the card";
    // The card lets go of its ghost on release, so a separate pointer is kept to look at the ghost
    // afterwards.
    Ghost* ghost = card.ghost.Get();
    // Released over the dead zone, which covers the tray while a card is held.
    Send(engine::EPointerPhase::Move, engine::Vec2{100, 120});
    Frames(1);
    Send(engine::EPointerPhase::Up, engine::Vec2{100, 120});
    Frames(2);
    EXPECT_EQ(Player().WaitingRequestCount(), 0u);
    EXPECT_FALSE(Player().HasPreSpawnRequest());
    EXPECT_FALSE(card.ghost);
    EXPECT_FALSE(ghost->Used) << "released to its pool";
    EXPECT_EQ(Drag(card).CardState, EGameCardState::Default);
    // The card grows back over several frames; after a second its scale must be 1 again.
    Wait(1);
    EXPECT_NEAR(Drag(card).GetTransform().LocalScale().x, 1, 1e-3);
}

TEST_F(CardPlayTest, ARaisedCardStandsFiftyUnitsAboveItsPlaceAndAnInactiveOneFiftyBelow)
{
    ExpectCardTravel(50);
    // An inactive card is not selected by a tap or a drag.
    Tap(CardAt(GUNSLINGER));
    // The income is still 0 from the helper, so neither the tap nor the drag can select the card.
    DragTo(CardAt(GUNSLINGER), Map());
    EXPECT_FALSE(DraggableCard::AnyCardSelected());
    EXPECT_EQ(Player().WaitingRequestCount(), 0u);
}

TEST_F(CardPlayTest, OnAScreenTwiceTheReferenceHeightACardRisesAndSinksTwiceAsFar)
{
    // 1440 is twice the reference height of 720, so the travel of 50 becomes 100. The window is
    // opened in StartMatch, so the size has to be set first.
    m_windowSize = {2560, 1440};
    ExpectCardTravel(100);
}

TEST_F(CardPlayTest, ACooldownRunsAtTheServersFactorAndNotAtAllWhileCooldownsAreOff)
{
    StartMatch();
    GameCard& card = Slot(FARMER); // 2500 ms
    struct Row
    {
        float factor;
        double coolingAfter;
        double readyAfter;
    };
    // The factor divides the time: 2500 ms stay 2.5 s at factor 1 and become 1.25 s at factor 2.
    // Each row looks shortly before and shortly after that moment.
    for (const Row row : {Row{1, 2.4, 2.55}, Row{2, 1.2, 1.3}})
    {
        Player().SetCooldownFactor(row.factor, 0);
        card.ResetCooldown();
        EXPECT_TRUE(card.IsInCooldownState());
        EXPECT_TRUE(card.cooldownImage->GetObject().ActiveSelf());
        Wait(row.coolingAfter);
        EXPECT_TRUE(card.IsInCooldownState()) << row.factor;
        // The income is full here, so only the cooldown keeps the card inactive.
        EXPECT_FALSE(Drag(card).IsCardActive()) << row.factor;
        Wait(row.readyAfter - row.coolingAfter);
        EXPECT_FALSE(card.IsInCooldownState()) << row.factor;
        EXPECT_TRUE(Drag(card).IsCardActive()) << row.factor;
        EXPECT_FALSE(card.cooldownImage->GetObject().ActiveSelf()) << row.factor;
    }
    Player().EnableCardCooldown(false);
    EXPECT_FALSE(card.IsInCooldownState());
    Frames(1);
    EXPECT_EQ(card.CooldownLeft(), 0);
}

TEST_F(CardPlayTest, AVariantWithoutCooldownNeverCoolsAndAnEmptySlotStaysInactive)
{
    // "Card_Missing" is not in the catalogue, so its lookup gives no variant and slot 1 stays
    // empty.
    StartMatch({{"Card_Farmer", "Base"}, {"Card_Missing", "Base"}});
    auto free = std::make_shared<Card>(99, "Card_Free", "Free", "");
    // The cooldown of this variant is 0, so a fraction worked out as time left over total time
    // would divide by zero.
    const std::shared_ptr<CardVariant> variant =
        free->AddVariant("Base", "Free", "", "Ghost_Farmer_01", 0.3f, 1, 1, 0, EArchetype::Tank, 0, 1, 1, 1, 1, true);
    // Init puts another variant into an existing slot, so the test needs no change to the
    // catalogue or the hand.
    Slot(0).Init(m_hud.Get(), 0, variant);
    Slot(0).ResetCooldown();
    EXPECT_EQ(Slot(0).CooldownFraction(), 0.0f) << "0, not NaN";
    EXPECT_FALSE(Slot(0).IsInCooldownState());
    EXPECT_FALSE(Slot(0).cooldownImage->GetObject().ActiveSelf());
    Wait(0.5);
    EXPECT_TRUE(Drag(Slot(0)).IsCardActive());
    EXPECT_EQ(Slot(1).incomeText->text, "X");
    EXPECT_EQ(Slot(1).nameText->text, "-");
    EXPECT_FALSE(Drag(Slot(1)).IsCardActive()) << "an empty slot has nothing to play";
    Tap(CardAt(1));
    EXPECT_FALSE(DraggableCard::AnyCardSelected());
}

TEST_F(CardPlayTest, RequestIdsWrapAfter255)
{
    StartMatch();
    Player().EnableCardCooldown(false);
    GameCard& card = Slot(FARMER);
    // A fresh process's first request carries 1 and its 256th 0: the ids go round once in 256 requests.
    const uint8_t first = static_cast<uint8_t>(GameCard::SpawnRequestCounter() + 1);
    std::vector<int> ids;
    for (int request = 0; request < 256; ++request)
    {
        // Calls the card directly, without touch or frames, so 256 requests follow one another
        // quickly.
        ASSERT_TRUE(card.SpawnCard({0, 0}, {{0, 0}}));
        ids.push_back(GameCard::SpawnRequestCounter());
        ASSERT_NE(Player().GetSpawnRequestData(ids.back()), nullptr) << request;
        Player().CardSpawned(ids.back());
    }
    EXPECT_EQ(ids.front(), first);
    // The last of 256 ids is the one before the first: a first id of 5 ends at 4, and 0 ends at
    // 255, which is why the difference is cast.
    EXPECT_EQ(ids.back(), static_cast<uint8_t>(first - 1));
    const auto zero = std::find(ids.begin(), ids.end(), 0);
    ASSERT_NE(zero, ids.end());
    // Other tests in the same process move the counter, so 0 can be anywhere in the list. When it
    // is the first entry, the id before it in the circle is the last entry.
    EXPECT_EQ(*(zero == ids.begin() ? ids.end() - 1 : zero - 1), 255);
}

TEST_F(CardPlayTest, ADroppedGhostOnABadSpotSaysSoAndEveryCardIsBackInItsSlot)
{
    StartMatch();
    // Area 1 is the only one and covers the whole view, so with it unusable any drop on the map is
    // on a bad spot.
    m_terrain->SetActionAreaUsability(1, false);
    DragTo(CardAt(GUNSLINGER), Map());
    EXPECT_EQ(Player().WaitingRequestCount(), 0u);
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().front(), "You can't spawn in this Area !");
    EXPECT_FALSE(Slot(GUNSLINGER).ghost);
    EXPECT_EQ(Drag(Slot(GUNSLINGER)).CardState, EGameCardState::Default);
    EXPECT_FALSE(GameCard::AnyCardSelected());
}

TEST_F(CardPlayTest, ACardWhoseGhostCannotBeMadeGoesBackToItsSlot)
{
    StartMatch();
    auto broken = std::make_shared<Card>(98, "Card_Broken", "Broken", "");
    // The card costs 1 and has a full income behind it, so the missing ghost template is the only
    // thing that can stop it.
    Slot(0).Init(m_hud.Get(), 0,
                 broken->AddVariant("Base", "Broken", "", "Ghost_Nowhere", 0.3f, 1, 1, 0, EArchetype::Tank, 0, 1, 1, 1,
                                    1, true));
    DragTo(CardAt(0), Map());
    EXPECT_EQ(Player().WaitingRequestCount(), 0u);
    EXPECT_EQ(Drag(Slot(0)).CardState, EGameCardState::Default);
    EXPECT_FALSE(GameCard::AnyCardSelected());
}

TEST_F(CardPlayTest, AHeldRequestGoesOutInTheFrameIncomeReachesItAndASecondOneReturnsItsCard)
{
    StartMatch();
    // One point short of the cost of 3: the request is held and its 3000 reserved.
    SetIncome(2000);
    Frames(1);
    DragTo(CardAt(GUNSLINGER), Map());
    ASSERT_TRUE(Player().HasPreSpawnRequest());
    // Only a card of cost 0 could pass while one is held; the player manager ignores it, and its card comes back.
    auto free = std::make_shared<Card>(97, "Card_Zero", "Zero", "");
    Slot(1).Init(
        m_hud.Get(), 1,
        free->AddVariant("Base", "Zero", "", "Ghost_Dog_01", 0.3f, 1, 0, 0, EArchetype::Tank, 0, 1, 1, 1, 1, true));
    DragTo(CardAt(1), Map());
    EXPECT_EQ(Player().WaitingRequestCount(), 0u);
    // Still the gunslinger's 3000: the second request neither replaces the held one nor adds to
    // it.
    EXPECT_EQ(Player().ReservedIncome(), 3000);
    EXPECT_EQ(Drag(Slot(1)).CardState, EGameCardState::Default);
    EXPECT_FALSE(Slot(1).ghost);

    // Reaching the full cost sends the held request without another touch and frees the
    // reservation.
    SetIncome(3000);
    Frames(1);
    EXPECT_FALSE(Player().HasPreSpawnRequest());
    EXPECT_EQ(Player().WaitingRequestCount(), 1u);
    EXPECT_EQ(Player().ReservedIncome(), 0);
}

TEST_F(CardPlayTest, TheEndOfTheMatchDropsHeldAndWaitingRequestsAndTheirCardsComeBack)
{
    StartMatch();
    const uint8_t first = static_cast<uint8_t>(GameCard::SpawnRequestCounter() + 1);
    DragTo(CardAt(FARMER), Map());
    // Lowered only after the farmers' request went out, so that one waits for the server while the
    // gunslinger's is held. Both kinds are then present when the requests are dropped.
    SetIncome(2000);
    Frames(1);
    DragTo(CardAt(GUNSLINGER), Map());
    ASSERT_TRUE(Player().HasPreSpawnRequest());
    ASSERT_EQ(Player().WaitingRequestCount(), 1u);
    // Fetched before the drop, which removes the request that leads to the ghost.
    Ghost* ghost = Player().GetSpawnRequestData(first)->ghost.Get();
    Player().DropSpawnRequests();
    EXPECT_FALSE(Player().HasPreSpawnRequest());
    EXPECT_EQ(Player().WaitingRequestCount(), 0u);
    EXPECT_FALSE(ghost->Used);
    EXPECT_EQ(Drag(Slot(FARMER)).CardState, EGameCardState::Default);
    EXPECT_EQ(Drag(Slot(GUNSLINGER)).CardState, EGameCardState::Default);
}

} // namespace
} // namespace morvale::testing

namespace morvale::testing
{
namespace
{

using BeltTest = CardFixture;

TEST_F(BeltTest, TheBeltFillsBySixHundredAStepAndMarksWhatASelectedCardWouldCost)
{
    StartMatch();
    Cartouchiere& belt = *m_hud->cartouchiere;
    SetIncome(0);
    // Thirty steps let the belt run down from the full income; the assertion makes sure that the
    // count below starts at 0.
    Frames(30, 0.02);
    ASSERT_EQ(belt.CurrentIncome(), 0);

    // One frame of 0.02 s is one fixed step: 16 steps of 600, then 400. The player manager hands the belt its
    // target in the frame's update, after that frame's fixed step.
    SetIncome(10000);
    Frames(1, 0.02);
    ASSERT_EQ(belt.CurrentIncome(), 0);
    int steps = 0;
    // 16 steps of 600 make 9600 and the last 400 take one more, so 17. The limit of 40 ends the
    // loop if the belt never fills.
    for (; belt.CurrentIncome() < 10000 && steps < 40; ++steps)
        Frames(1, 0.02);
    EXPECT_EQ(steps, 17);

    SetIncome(2500);
    Frames(30, 0.02);
    ASSERT_EQ(belt.CurrentIncome(), 2500);
    // Each of the ten cells stands for 1000 of income: 2500 fills two and half of the third.
    const std::vector<float> fills{1, 1, 0.5f, 0, 0, 0, 0, 0, 0, 0};
    // The sizes must match before the loop uses one index for both lists.
    ASSERT_EQ(belt.bullets.size(), fills.size());
    for (size_t cell = 0; cell < fills.size(); ++cell)
        EXPECT_FLOAT_EQ(belt.bullets[cell]->Fill(), fills[cell]) << cell;

    // Four full cells: a cost marks the top cells it would take, or the first ones when it is more than there is.
    SetIncome(4500);
    Frames(30, 0.02);
    struct Row
    {
        int cost;
        std::vector<size_t> marked;
    };
    // With cells 0 to 3 full, a cost of 3 marks 1 to 3, and the half-filled cell 4 is not counted.
    // A cost of 6 is more than 4, so it marks 0 to 5. The marks are not cleared between rows, so
    // each SetCost also has to remove the old ones, as the final cost of 0 shows.
    for (const Row& row : {Row{3, {1, 2, 3}}, Row{4, {0, 1, 2, 3}}, Row{6, {0, 1, 2, 3, 4, 5}}, Row{0, {}}})
    {
        belt.SetCost(row.cost);
        for (size_t cell = 0; cell < belt.bullets.size(); ++cell)
            EXPECT_EQ(belt.bullets[cell]->IsCostShown(), std::ranges::count(row.marked, cell) == 1)
                << "cost " << row.cost << ", cell " << cell;
    }

    SetIncome(-500);
    Frames(30, 0.02);
    for (const engine::Ref<Bullet>& cell : belt.bullets)
        EXPECT_FLOAT_EQ(cell->Fill(), 0) << "a negative income empties the belt";
}

} // namespace
} // namespace morvale::testing
