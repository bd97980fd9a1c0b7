// The answers to spawn requests and the hand messages, fed as packets to the dispatch of the booted client.
#include "CardFixture.h"

#include "core/events/EventManager.h"
#include "match/teams/PlayerInfo.h"
#include "match/teams/TeamManager.h"
#include "net/ApiManager.h"
#include "protocol/records/HomeMessages.h"
#include "protocol/records/MatchFlowMessages.h"
#include "protocol/records/MatchSetupMessages.h"

namespace morvale::testing
{
namespace
{

// OnHands has to be public: the tests run in classes derived from this one and take its address as
// &CardHandlersTest::OnHands, which C++ refuses for a protected member. It counts how often the
// hands event fires.
class CardHandlersTest : public CardFixture
{
public:
    void OnHands() { ++fired; }

protected:
    int fired = 0;
};

// Slot numbers that follow the order of SkirmishHand, so a change to that hand must be matched
// here.
constexpr int FARMER = 0;
constexpr int GUNSLINGER = 2;
constexpr int DYNAMITE = 5;

class PlayingTest : public CardFixture
{
protected:
    // Plays a card by touch and returns the id of its request. The counter holds the last id
    // handed out, so it is read after the drag. The tests use the looked-up request without
    // checking for null, so the income must cover the card's full cost: a request that is only
    // held is not waiting yet.
    uint8_t Play(int a_slot)
    {
        DragTo(CardAt(a_slot), Map());
        const uint8_t id = GameCard::SpawnRequestCounter();
        EXPECT_NE(Player().GetSpawnRequestData(id), nullptr);
        return id;
    }
};

TEST_F(PlayingTest, ARejectionOfAWaitingRequestReturnsTheCardAndShowsItsReasonForEachKnownError)
{
    StartMatch();
    const uint8_t id = Play(GUNSLINGER);
    // The pointer is taken before the answer arrives, because the answer removes the request
    // through which the ghost is reached.
    Ghost* ghost = Player().GetSpawnRequestData(id)->ghost.Get();
    stc_CardSpawnReject reject;
    reject.requestId = id;
    reject.errorId = 7;
    ASSERT_TRUE(Receive(reject));
    EXPECT_EQ(Player().WaitingRequestCount(), 0u);
    EXPECT_FALSE(ghost->Used);
    EXPECT_EQ(Drag(Slot(GUNSLINGER)).CardState, EGameCardState::Default);
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().front(), "Server Server Reject Spawn ! Reason : Max population already reached");

    // For an id that is not waiting only the text shows; past the table nothing shows.
    reject.errorId = 4;
    // The first rejection has already removed this id from the waiting requests, so the same
    // packet now has no card to return.
    ASSERT_TRUE(Receive(reject));
    EXPECT_EQ(Messages().front(), "Server Reject Spawn ! Reason : Not enough income");
    Wait(1); // the card grows back into its slot
    const uint8_t other = Play(GUNSLINGER);
    // Counted after the play and compared without running a frame, so only the packet can change
    // the number of messages.
    const size_t shown = Messages().size();
    reject.requestId = other;
    reject.errorId = 200;
    ASSERT_TRUE(Receive(reject));
    // An error without a text still ends the request.
    EXPECT_EQ(Player().WaitingRequestCount(), 0u);
    EXPECT_EQ(Messages().size(), shown);
}

TEST_F(PlayingTest, ASuccessTakesTheCostRestartsTheCooldownAndTiesTheGhostToTheFirstEntity)
{
    StartMatch();
    // The gunslinger costs 3, which is 3000 of income, so 8000 must drop to 5000.
    SetIncome(8000);
    const uint8_t id = Play(GUNSLINGER);
    Ghost* ghost = Player().GetSpawnRequestData(id)->ghost.Get();
    stc_CardSpawnSuccess success;
    success.requestId = id;
    // Three ids for a card of one figure: the ghost takes the first, 41, whatever the length of
    // the list.
    success.entitiesId = {41, 42, 43};
    ASSERT_TRUE(Receive(success));
    EXPECT_EQ(ghost->spawnedEntityId, 41u);
    EXPECT_TRUE(ghost->Used) << "a unit's ghost waits for its entity";
    EXPECT_EQ(Player().income(), 5000);
    EXPECT_TRUE(Slot(GUNSLINGER).IsInCooldownState());
    EXPECT_FALSE(Slot(GUNSLINGER).ghost);
    EXPECT_EQ(Player().WaitingRequestCount(), 0u);
    EXPECT_EQ(Drag(Slot(GUNSLINGER)).CardState, EGameCardState::Default);
    // A second success for the same id changes nothing.
    ASSERT_TRUE(Receive(success));
    // Taking the cost twice would leave 2000.
    EXPECT_EQ(Player().income(), 5000);
}

TEST_F(PlayingTest, ASpellsGhostLeavesAtOnceOnSuccess)
{
    StartMatch();
    // The counterpart of the unit above: a spell's ghost does not wait for an entity, so it is no
    // longer in use as soon as the packet is handled.
    const uint8_t id = Play(DYNAMITE);
    Ghost* ghost = Player().GetSpawnRequestData(id)->ghost.Get();
    ASSERT_EQ(ghost->spawnFlag, ESpawnFlag::Spell);
    stc_CardSpawnSuccess success;
    success.requestId = id;
    success.entitiesId = {7};
    ASSERT_TRUE(Receive(success));
    EXPECT_FALSE(ghost->Used);
}

TEST_F(PlayingTest, ASuccessWithoutEntitiesIsReportedAndAppliesNothing)
{
    StartMatch();
    const uint8_t id = Play(FARMER);
    stc_CardSpawnSuccess success;
    // The entity list is left empty. The dispatch still returns true, so the failure can only be
    // seen in the crash report file, and the income, the cooldown and the waiting request stay as
    // they were.
    success.requestId = id;
    ASSERT_TRUE(Receive(success));
    EXPECT_EQ(Reports("Packet failure"), 1);
    EXPECT_EQ(Player().income(), 10000);
    EXPECT_FALSE(Slot(FARMER).IsInCooldownState());
    EXPECT_NE(Player().GetSpawnRequestData(id), nullptr) << "still waiting";
}

TEST_F(CardHandlersTest, TheCollectionOnlyAddsOwnershipAndSkipsCardsMissingFromTheCatalogue)
{
    StartMatch();
    stc_UpdateCardCollection collection;
    // The unknown card comes first, to show that skipping it does not stop the entries after it.
    // "Gold" does the same for a variant that its card lacks.
    collection.cardCollection = {{"Card_Nowhere", {{"Base"}}}, {"Card_Farmer", {{"Base"}, {"Veteran"}, {"Gold"}}}};
    ASSERT_TRUE(Receive(collection));
    EXPECT_TRUE(Cards().GetCardVariant("Card_Farmer", "Veteran")->owned());
    // Cards are counted, not variants: the two owned farmer variants make 1.
    EXPECT_EQ(Cards().GetOwnedCardCount(), 1);
    // A list without variants takes nothing away; what was owned before stays owned.
    collection.cardCollection = {{"Card_Farmer", {}}};
    ASSERT_TRUE(Receive(collection));
    EXPECT_TRUE(Cards().GetCardVariant("Card_Farmer", "Base")->owned());
    EXPECT_EQ(Reports("Packet failure"), 0);
}

TEST_F(CardHandlersTest, OnlySkirmishHandsChangeEmptySlotsStandForMissingCardsAndTheEventFiresForAnyEntry)
{
    StartMatch();
    // In a test body "this" has the type of the generated test class, so the cast makes it match
    // the class of the member pointer.
    Core::Instance().eventManager->RegisterEvent("UpdateHandsPacketReceived", static_cast<CardHandlersTest*>(this),
                                                 &CardHandlersTest::OnHands);
    const std::shared_ptr<ModeHands> hands = Cards().GetCurrentModeHands();
    const std::shared_ptr<CardVariant> before = hands->GetHandById(0)->GetCardVariantInSlot(0);

    stc_UpdateHands update;
    ASSERT_TRUE(Receive(update));
    EXPECT_EQ(fired, 0) << "an empty list fires nothing";

    // The mode name is compared with its case: "skirmish" is not "Skirmish", so the hand stays the
    // same, yet the event fires because the list has an entry.
    update.handsByMode = {{"skirmish", {{{{"Card_Dog", "Base"}}}}, 0}};
    ASSERT_TRUE(Receive(update));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(hands->GetHandById(0)->GetCardVariantInSlot(0), before);

    // Covers slots 0 to 3 only. The unknown name in slot 1 empties that slot and does not leave
    // the old card there.
    stc_UpdateHands::Hand four{
        {{"Card_Dog", "Base"}, {"Card_Nowhere", "Base"}, {"Card_Heal", "Base"}, {"Card_Whip", "Base"}}};
    stc_UpdateHands::Hand eight;
    // Two more cards than a hand has slots; the extra ones must be dropped without harm to the
    // first six.
    for (int i = 0; i < 8; ++i)
        eight.cards.push_back({"Card_Lasso", "Base"});
    update.handsByMode = {{"Skirmish", {four, eight, four, four}, 2}};
    ASSERT_TRUE(Receive(update));
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(hands->HandCount(), 4);
    EXPECT_EQ(hands->activeHandIndex, 2);
    const std::shared_ptr<Hand> first = hands->GetHandById(0);
    EXPECT_EQ(first->GetCardVariantInSlot(0)->fullName(), "Card_Dog_Base");
    EXPECT_EQ(first->GetCardVariantInSlot(1), nullptr);
    EXPECT_EQ(first->GetCardVariantInSlot(4)->fullName(), "Card_Rifleman_Base") << "beyond the list, kept";
    for (int slot = 0; slot < Hand::cardCount; ++slot)
        EXPECT_EQ(hands->GetHandById(1)->GetCardVariantInSlot(slot)->fullName(), "Card_Lasso_Base");
}

// The catalogue comes from the web API and the hands from the home server: either may arrive first.
TEST_F(CardHandlersTest, HandsAndOwnershipReceivedBeforeTheCatalogueTakeEffectWhenItArrives)
{
    StartMatch();
    Core::Instance().eventManager->RegisterEvent("UpdateHandsPacketReceived", static_cast<CardHandlersTest*>(this),
                                                 &CardHandlersTest::OnHands);
    // Drops the catalogue that StartMatch filled, so the names in the next packets cannot be
    // resolved yet and have to be remembered.
    Cards().Clear();

    stc_UpdateCardCollection collection;
    collection.cardCollection = {{"Card_Wagon", {{"Base"}}}, {"Card_Farmer", {{"Base"}, {"Veteran"}}}};
    ASSERT_TRUE(Receive(collection));
    const std::vector<std::string> sent{"Card_Wagon_Base", "Card_Farmer_Veteran", "Card_Heal_Base",
                                        "Card_Whip_Base",  "Card_Lasso_Base",     "Card_Gunslinger_Veteran"};
    stc_UpdateHands::Hand named{{{"Card_Wagon", "Base"},
                                 {"Card_Farmer", "Veteran"},
                                 {"Card_Heal", "Base"},
                                 {"Card_Whip", "Base"},
                                 {"Card_Lasso", "Base"},
                                 {"Card_Gunslinger", "Veteran"}}};
    // Two ways for a name to stay unresolved: a card that is not in the catalogue, and a known
    // card without that variant.
    stc_UpdateHands::Hand unknown{{{"Card_Nowhere", "Base"}, {"Card_Dog", "Gold"}}};
    stc_UpdateHands update;
    // The named hand is second and active index 1 selects it, so the index must also survive until
    // the catalogue arrives.
    update.handsByMode = {{"Skirmish", {unknown, named}, 1}};
    ASSERT_TRUE(Receive(update));
    EXPECT_EQ(fired, 1);
    const std::shared_ptr<ModeHands> hands = Cards().GetCurrentModeHands();
    EXPECT_EQ(hands->GetActiveHand()->GetCardVariantInSlot(0), nullptr) << "no catalogue yet";

    ApiManager::RetrieveCardData_ResponseJson answer;
    for (const CatalogueRow& row : Catalogue())
    {
        // Rows of one card stand next to each other, so a new card starts only when the name
        // changes: the 15 rows become 12 cards.
        if (answer.cards.empty() || answer.cards.back().name != row.card)
            answer.cards.push_back({row.card, row.label, "", {}});
        // Only the name and the archetype are filled in, since the checks below read nothing but
        // names and ownership.
        ApiManager::RetrieveCardData_ResponseJson::Card::Variant variant;
        variant.name = row.variant;
        variant.archetype = static_cast<uint8_t>(row.archetype);
        answer.cards.back().variants.push_back(variant);
    }
    ApiManager::FillCatalogue(answer);

    EXPECT_EQ(fired, 2) << "the views show the hands anew";
    std::vector<std::string> names;
    for (int slot = 0; slot < Hand::cardCount; ++slot)
    {
        const std::shared_ptr<CardVariant> variant = hands->GetActiveHand()->GetCardVariantInSlot(slot);
        names.push_back(variant ? variant->fullName() : "");
    }
    EXPECT_EQ(names, sent);
    EXPECT_TRUE(Cards().GetCardVariant("Card_Wagon", "Base")->owned());
    EXPECT_TRUE(Cards().GetCardVariant("Card_Farmer", "Veteran")->owned());
    // This variant is in the hand but not in the collection: being in a hand does not make a card
    // owned.
    EXPECT_FALSE(Cards().GetCardVariant("Card_Gunslinger", "Veteran")->owned());
    // A card the catalogue lacks, or a variant its card lacks, still leaves its slot empty.
    EXPECT_EQ(hands->GetHandById(0)->GetCardVariantInSlot(0), nullptr);
    EXPECT_EQ(hands->GetHandById(0)->GetCardVariantInSlot(1), nullptr);
    EXPECT_EQ(Reports("Packet failure"), 0);
}

TEST_F(CardHandlersTest, AnotherPlayersHandChangesWholeOrNotAtAll)
{
    StartMatch();
    TeamManager& teams = *Core::Instance().teamManager;
    teams.ClearAll();
    teams.SetTeam(0, "Sheriffs");
    stc_UpdateConnectedPlayers::PlayerData data;
    data.guid = "guid-other";
    data.name = "Other";
    data.team = 0;
    auto other = std::make_shared<PlayerInfo>(data);
    teams.AddPlayer(other);
    int changed = 0;
    other->OnHandChanged.AddLambda(this, [&changed] { ++changed; });

    stc_UpdatePlayerHand update;
    update.playerGuid = "guid-other";
    // One unknown name refuses the whole list, so even the valid dog in slot 0 is not taken. The
    // player's own hands differ: there an unknown name empties just its slot.
    update.cards = {{"Card_Dog", "Base"}, {"Card_Nowhere", "Base"}};
    ASSERT_TRUE(Receive(update));
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(other->hand()->GetCardVariantInSlot(0), nullptr);

    // Two cards change, but the listeners are told once for the whole hand.
    update.cards = {{"Card_Dog", "Base"}, {"Card_Heal", "Base"}};
    ASSERT_TRUE(Receive(update));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(other->hand()->GetCardVariantInSlot(1)->fullName(), "Card_Heal_Base");

    // The cards are still valid, so only the unknown player makes this packet do nothing, and that
    // is not reported as a failure.
    update.playerGuid = "guid-stranger";
    ASSERT_TRUE(Receive(update));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(Reports("Packet failure"), 0);
}

} // namespace
} // namespace morvale::testing
