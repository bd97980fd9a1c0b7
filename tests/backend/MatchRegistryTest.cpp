/*
 * Calls the match registry, the stored hands and the card catalogue directly, with no listener or
 * socket between. The registry works on a BackendState kept in a temporary folder, and the session
 * of a seat it hands out can be resolved through both: the state gives the account, the registry
 * the match. The hand tests store, select and reopen hands in such a folder, and the catalogue
 * tests pin down which variants an account owns at the start.
 */
#include "MatchRegistry.h"
#include "BackendFixture.h"

namespace backend::test
{
namespace
{

class MatchRegistryTest : public ::testing::Test
{
protected:
    // The order of these members matters: each is built from the one above it, and destruction
    // runs in reverse, so the registry goes before its state and the state before its folder.
    TempFolder folder;
    BackendState state{folder.path, {std::chrono::hours(1), std::chrono::hours(1)}};
    MatchRegistry matches{state};
};

TEST_F(MatchRegistryTest, JoinFillsTheSmallerTeamAndGivesASeatBackToItsAccount)
{
    const MatchEntry match = matches.Create("Two on two", "Skirmish", 2);
    std::vector<uint8_t> teams;
    for (const char* account : {"a", "b", "c", "d"})
    {
        const auto seat = matches.Join(match.token, account);
        ASSERT_TRUE(seat) << account;
        EXPECT_EQ(state.AccountOfSession(seat->session), account);
        teams.push_back(seat->teamId);
    }
    // Two players per team make four seats. The smaller team is filled and a tie goes to team 0: a
    // finds 0:0 and gets 0, b finds 1:0 and gets 1, c finds 1:1 and gets 0, d gets 1.
    EXPECT_EQ(teams, (std::vector<uint8_t>{0, 1, 0, 1}));

    // Full: a fifth account is refused, a seated one gets the same seat again.
    EXPECT_FALSE(matches.Join(match.token, "e"));
    // c joined third, hence team 0 and seats[2] below. An account's own seat has to be found
    // before the match is refused as full.
    const auto again = matches.Join(match.token, "c");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->teamId, 0);
    EXPECT_EQ(again->session, matches.FindByGuid(match.guid)->seats[2].session);
    EXPECT_EQ(matches.FindBySession(again->session)->guid, match.guid);
    EXPECT_FALSE(matches.FindBySession("no such session"));
}

TEST_F(MatchRegistryTest, AFinishedMatchIsNeitherListedNorJoined)
{
    const MatchEntry first = matches.Create("First", "Skirmish", 1);
    const MatchEntry second = matches.Create("Second", "Skirmish", 1);
    EXPECT_NE(first.guid, second.guid);
    EXPECT_NE(first.token, second.token);
    matches.MarkStarted(first.guid);
    // Looked up again because first is a copy made at creation, and its flags do not follow the
    // registry.
    EXPECT_TRUE(matches.FindByGuid(first.guid)->started);
    matches.MarkFinished(first.guid);

    const auto listed = matches.List();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].name, "Second");
    // The seats are still free, so the refusal comes from the match being finished.
    EXPECT_FALSE(matches.Join(first.token, "a"));
    EXPECT_FALSE(matches.Join("unknown token", "a"));
    // Finishing takes the match off the list but keeps its entry, which is still found by guid.
    EXPECT_TRUE(matches.FindByGuid(first.guid)->finished);
}

TEST(HandOfTest, AnAccountHasTheDefaultHandUntilAnOwnedOneIsStored)
{
    TempFolder folder;
    BackendState state(folder.path, {std::chrono::hours(1), std::chrono::hours(1)});
    const std::vector<HandSlot> starting = state.HandOf("someone");
    ASSERT_EQ(starting.size(), 6u);
    EXPECT_EQ(starting[5], (HandSlot{"Card_Dynamite", "Base"}));

    std::vector<HandSlot> hand = starting;
    hand[0] = {"Card_Wagon", "Base"};
    EXPECT_FALSE(state.SetHand("someone", 0, hand)) << "a card the account does not own";
    hand[0] = {"Card_Heal", ""};
    EXPECT_FALSE(state.SetHand("someone", 0, hand)) << "half a slot";
    hand[0] = {"Card_Heal", "Base"};
    // The hand itself is valid by now, so this call fails only for having five slots, and the next
    // only for an index one past the last.
    EXPECT_FALSE(state.SetHand("someone", 0, {hand.begin(), hand.begin() + 5}));
    EXPECT_FALSE(state.SetHand("someone", BackendState::HAND_COUNT, hand));
    ASSERT_TRUE(state.SetHand("someone", 0, hand));
    EXPECT_EQ(state.HandOf("someone"), hand);
    EXPECT_EQ(state.HandOf("someone else"), starting);

    // An emptied slot is kept as it is; the active hand is what a match plays.
    std::vector<HandSlot> gap = starting;
    gap[2] = {"", ""};
    ASSERT_TRUE(state.SetHand("someone", 2, gap));
    // Storing hand 2 does not select it. HandOf follows the active index, which is still 0.
    EXPECT_EQ(state.HandOf("someone"), hand);
    EXPECT_FALSE(state.SelectHand("someone", BackendState::HAND_COUNT));
    ASSERT_TRUE(state.SelectHand("someone", 2));
    EXPECT_EQ(state.HandOf("someone"), gap);
    const BackendState::Hands hands = state.HandsOf("someone");
    EXPECT_EQ(hands.activeIndex, 2);
    // Hand 0 was edited, hand 1 never stored and so still the default, and hand 2 has the gap.
    EXPECT_EQ(hands.hands, (std::vector<std::vector<HandSlot>>{hand, starting, gap}));

    // Opened on the same folder while the first state is still alive, so the hands and the active
    // index must have been written when they were set and not on destruction.
    const BackendState restarted(folder.path, {std::chrono::hours(1), std::chrono::hours(1)});
    EXPECT_EQ(restarted.HandsOf("someone").hands, hands.hands);
    EXPECT_EQ(restarted.HandsOf("someone").activeIndex, 2);
}

TEST(CatalogueTest, EveryHandCardIsOwnedAtStartAndTheLockedOnesAreNot)
{
    for (const HandSlot& slot : DefaultHand())
    {
        const CatalogueVariant* variant = FindVariant(slot.card, slot.variant);
        ASSERT_NE(variant, nullptr) << slot.card;
        EXPECT_TRUE(variant->ownedAtStart) << slot.card;
    }
    // Ownership goes by variant: Card_Gunslinger and Card_Dynamite are owned as Base but not in
    // the variants named here.
    for (const auto& [card, variant] : std::vector<std::pair<std::string, std::string>>{
             {"Card_Wagon", "Base"}, {"Card_Whip", "Base"}, {"Card_Gunslinger", "Veteran"}, {"Card_Dynamite", "Big"}})
        EXPECT_FALSE(FindVariant(card, variant)->ownedAtStart) << card << " " << variant;
    EXPECT_EQ(FindVariant("Card_Farmer", "Nothing"), nullptr);
    EXPECT_EQ(FindVariant("Card_Nothing", "Base"), nullptr);

    const std::vector<OwnedCard> collection = StartingCollection();
    EXPECT_EQ(collection.size(), 10u);
    EXPECT_EQ(collection.front(), (OwnedCard{"Card_Farmer", {"Base", "Veteran"}}));
    const auto dynamite = std::find_if(collection.begin(), collection.end(),
                                       [](const OwnedCard& a_card) { return a_card.card == "Card_Dynamite"; });
    ASSERT_NE(dynamite, collection.end());
    // Variants not owned at the start are left out, here Big.
    EXPECT_EQ(dynamite->variants, std::vector<std::string>{"Base"});
}

} // namespace
} // namespace backend::test
