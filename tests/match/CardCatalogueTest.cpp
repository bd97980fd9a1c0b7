/*
 * Feeds hand-written catalogue answers to the web API's answer handler and checks the cards,
 * variants, hands and card view that result. The JSON is built from the inside out: variant texts
 * go into a card, card texts into a catalogue, and Receive hands the whole to the handler. The
 * tests then look the results up through cards(), by name or by position. A usable answer replaces
 * the catalogue, so a test that sends several must mind what the previous one left.
 */
#include "net/SessionFixture.h"

#include "engine/ui/Image.h"
#include "match/ArchetypeData.h"
#include "match/GenericCard.h"

#include <fmt/format.h>

namespace morvale::test
{
namespace
{

using Answer = ApiManager::Answer;

class CardCatalogueTest : public SessionFixture
{
protected:
    /// The catalogue answer of the web API, handed to its answer handler.
    void Receive(const std::string& a_body, long a_code = 200)
    {
        // The handler is called directly, without a request, and the tests read the catalogue as
        // soon as it returns.
        api().RetrieveCardData_Callback(Answer{a_code, false, "", a_body}, {});
    }

    // a_extra is pasted after the last value, so it must begin with a comma. It may repeat a key
    // already in the template, such as incomeCost; the tests rely on the later value being the one
    // that counts.
    static std::string Variant(const std::string& a_name, const std::string& a_extra = "")
    {
        // Doubled braces are literal braces to fmt, single pairs are placeholders. None of the
        // unit statistics is written here, so a plain variant is not a unit.
        return fmt::format(R"({{"name": "{}", "label": "L-{}", "incomeCost": 3, "archetype": 2, "cooldown": 1500,
                                "ghostVisual": "Ghost_{}", "ghostCount": 4, "ghostRadius": 1.5{}}})",
                           a_name, a_name, a_name, a_extra);
    }

    // An empty variant list gives an empty JSON array, which makes a card without variants.
    static std::string CardJson(const std::string& a_name, const std::vector<std::string>& a_variants)
    {
        std::string variants;
        for (const std::string& variant : a_variants)
            variants += (variants.empty() ? "" : ",") + variant;
        return fmt::format(R"({{"name": "{}", "label": "Card {}", "description": "d", "variants": [{}]}})", a_name,
                           a_name, variants);
    }

    static std::string Catalogue(const std::vector<std::string>& a_cards)
    {
        std::string cards;
        for (const std::string& card : a_cards)
            cards += (cards.empty() ? "" : ",") + card;
        return R"({"cards": [)" + cards + "]}";
    }
};

TEST_F(CardCatalogueTest, TheAnswerBuildsCardsAndVariantsInOrder)
{
    // Golem comes third, so its id is 2: ids are positions in the answer, counted from 0. Its
    // second "iron" is there to be dropped, leaving ids 0 and 1.
    Receive(Catalogue(
        {CardJson("knight", {Variant("base")}), CardJson("archer", {Variant("base")}),
         CardJson("golem", {Variant("base", R"(, "reactionRange": 0.5)"), Variant("iron"), Variant("iron")})}));

    const auto& list = cards().GetCardList();
    ASSERT_EQ(list.size(), 3u);
    const std::shared_ptr<Card> golem = cards().GetCardByName("golem");
    ASSERT_TRUE(golem);
    EXPECT_EQ(golem->cardId, 2);
    EXPECT_EQ(golem->cardLabel, "Card golem");
    EXPECT_EQ(golem->variantCount(), 2) << "a repeated variant name is dropped";

    const std::shared_ptr<CardVariant> base = golem->GetVariant(0);
    EXPECT_EQ(base->variantId(), 0);
    EXPECT_EQ(base->fullName(), "golem_base");
    EXPECT_EQ(base->label(), "L-base");
    EXPECT_EQ(base->incomeCost(), 3);
    EXPECT_EQ(base->archetype(), EArchetype::MultiDamage);
    EXPECT_EQ(base->cooldown(), 1500u);
    EXPECT_EQ(base->ghostVisual(), "Ghost_base");
    EXPECT_EQ(base->ghostCount(), 4);
    EXPECT_FLOAT_EQ(base->ghostRadius(), 1.5f);
    // One non-zero statistic is enough to make a unit; here it is the reaction range of 0.5.
    EXPECT_TRUE(base->isUnit()) << "only the reaction range is set";
    EXPECT_FALSE(golem->GetVariant(1)->isUnit()) << "all four statistics are 0";
    EXPECT_EQ(golem->GetVariant(1)->variantId(), 1);
    // An index past the last variant gives null, and so does an unknown card or variant name
    // below.
    EXPECT_FALSE(golem->GetVariant(2));
    EXPECT_EQ(cards().GetCardVariant("golem", "iron"), golem->GetVariant(1));
    EXPECT_FALSE(cards().GetCardVariant("golem", "gold"));
    EXPECT_FALSE(cards().GetCardVariant("dragon", "base"));
}

TEST_F(CardCatalogueTest, AnswersWithoutUsableCardsLeaveTheCatalogueAsItWas)
{
    Receive(Catalogue({CardJson("knight", {Variant("base")})}));
    // The pointer is kept so that the checks can tell the same card from an equal one built anew.
    const std::shared_ptr<Card> knight = cards().GetCardByName("knight");
    // The first five bodies hold no card list that can be used. The others each carry one bad
    // value: 300 is too large for its field, -1 is negative for an unsigned one, 1e300 exceeds a
    // float, 2.5 is not whole, and "9" is text where a number belongs.
    for (const std::string& body : {std::string(R"({"cards": []})"), std::string("{}"), std::string("[1, 2]"),
                                    std::string("not json"), std::string(R"({"cards": {"a": 1}})"),
                                    // Values that do not fit their field spoil the whole answer.
                                    Catalogue({CardJson("big", {Variant("v", R"(, "incomeCost": 300)")})}),
                                    Catalogue({CardJson("neg", {Variant("v", R"(, "cooldown": -1)")})}),
                                    Catalogue({CardJson("huge", {Variant("v", R"(, "ghostRadius": 1e300)")})}),
                                    Catalogue({CardJson("frac", {Variant("v", R"(, "ghostCount": 2.5)")})}),
                                    Catalogue({CardJson("text", {Variant("v", R"(, "damage": "9")")})})})
    {
        Receive(body);
        EXPECT_EQ(cards().GetCardList().size(), 1u) << body;
        EXPECT_EQ(cards().GetCardByName("knight"), knight) << body;
    }
    // The body is good this time; the status 500 alone must keep it out.
    Receive(Catalogue({CardJson("archer", {Variant("base")})}), 500);
    EXPECT_EQ(cards().GetCardByName("knight"), knight);

    Receive(Catalogue({CardJson("archer", {Variant("base")})}));
    EXPECT_EQ(cards().GetCardList().size(), 1u) << "one card replaces the whole catalogue";
    EXPECT_FALSE(cards().GetCardByName("knight"));
}

TEST_F(CardCatalogueTest, ACatalogueIsCutAt256CardsAnd256Variants)
{
    // Both limits are tested in one answer: the first card carries 300 variants and 299 more cards
    // have none. What is kept is the start of each list, so the last ids are 255.
    std::vector<std::string> variants;
    for (int index = 0; index < 300; ++index)
        variants.push_back(Variant("v" + std::to_string(index)));
    std::vector<std::string> cardList{CardJson("first", variants)};
    for (int index = 1; index < 300; ++index)
        cardList.push_back(CardJson("c" + std::to_string(index), {}));
    Receive(Catalogue(cardList));

    EXPECT_EQ(cards().GetCardList().size(), 256u);
    EXPECT_EQ(cards().GetCardList().back()->cardId, 255);
    const std::shared_ptr<Card> first = cards().GetCardByName("first");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->variantCount(), 256);
    EXPECT_EQ(first->GetVariant(255)->variantId(), 255);
    // A full card refuses a further variant by returning null, so callers of AddVariant must check
    // the result.
    EXPECT_EQ(first->AddVariant("extra", "", "", "", 0, 0, 0, 0, EArchetype::Tank, 0, 0, 0, 0, 0, false), nullptr);
}

TEST_F(CardCatalogueTest, OwnershipAndTheNextOwnedVariant)
{
    Receive(Catalogue({CardJson("golem", {Variant("a"), Variant("b"), Variant("c")})}));
    const std::shared_ptr<Card> golem = cards().GetCardByName("golem");
    const std::shared_ptr<CardVariant> second = golem->GetVariant(1);
    EXPECT_EQ(second->GetNextOwnedVariant(), second) << "nothing else owned";

    golem->MarkVariantAsOwned("a");
    EXPECT_TRUE(golem->owned());
    // The search starts after the variant itself: from b at 1 it passes c at 2, which is not
    // owned, and wraps to a at 0. Once c is owned too, it is met first.
    EXPECT_EQ(second->GetNextOwnedVariant(), golem->GetVariant(0)) << "walks round past the end";
    golem->MarkVariantAsOwned("c");
    EXPECT_EQ(second->GetNextOwnedVariant(), golem->GetVariant(2));

    // Only the first variant, a, lists the card as owned. It is marked twice in this test, which
    // gives the count of 2; b, c and the unknown name add nothing.
    golem->MarkVariantAsOwned("a");
    golem->MarkVariantAsOwned("b");
    golem->MarkVariantAsOwned("missing");
    EXPECT_EQ(cards().GetOwnedCardCount(), 2) << "each marking of the base variant lists the card";
}

TEST_F(CardCatalogueTest, HandsAreSixSlotsKeptForTheOneMode)
{
    Receive(Catalogue({CardJson("golem", {Variant("a")})}));
    const std::shared_ptr<CardVariant> variant = cards().GetCardVariant("golem", "a");

    // The name asked for does not matter: "Arena" yields the same hands as the current mode, named
    // "Skirmish".
    const std::shared_ptr<ModeHands> hands = cards().GetModeHands("Arena");
    EXPECT_EQ(hands, cards().GetCurrentModeHands());
    EXPECT_EQ(hands->modeName, "Skirmish");
    EXPECT_EQ(cards().GetModeList(), std::vector<std::string>{"Skirmish"});
    EXPECT_TRUE(cards().IsAllModeHandsValid()) << "no hand yet";

    // Asking for a hand creates it together with those before it, so id 2 makes three hands. They
    // start empty, which turns the validity check from true to false.
    const std::shared_ptr<Hand> third = hands->GetHandById(2);
    EXPECT_EQ(hands->HandCount(), 3);
    EXPECT_EQ(hands->GetHandById(2), third);
    EXPECT_FALSE(cards().IsAllModeHandsValid());

    hands->SetActiveHand(2);
    // Hand 2 is the last of three, so the next one wraps to 0.
    EXPECT_EQ(hands->GetNextHandId(), 0);
    // Five cards fill slots 0 to 4 and leave slot 5 empty, so the hand is not yet valid. The same
    // variant may fill several slots.
    third->SetCardVariantList({variant, variant, variant, variant, variant});
    EXPECT_FALSE(third->IsValid());
    EXPECT_FALSE(third->GetCardVariantInSlot(5));
    // Reading slot 6, outside the hand, gives null just as an empty slot does, while writing to it
    // throws.
    EXPECT_FALSE(third->GetCardVariantInSlot(6));
    EXPECT_THROW(third->SetCardInSlot(variant, 6), std::out_of_range);
    third->SetCardInSlot(variant, 5);
    EXPECT_TRUE(third->IsValid());
    third->SetCardVariantList({nullptr});
    EXPECT_FALSE(third->GetCardVariantInSlot(0));
    EXPECT_EQ(third->GetCardVariantInSlot(1), variant) << "slots past the list keep their card";
}

TEST_F(CardCatalogueTest, TheCardViewShowsTheVariantOrThePlaceholder)
{
    // Only Control and Tank get art. Control's also serves an archetype without any, and the view
    // without a card.
    auto control = std::make_shared<ArchetypeData>();
    control->wood = std::make_shared<engine::Sprite>();
    auto tank = std::make_shared<ArchetypeData>();
    tank->wood = std::make_shared<engine::Sprite>();
    cards().SetArchetypeData(EArchetype::Control, control);
    cards().SetArchetypeData(EArchetype::Tank, tank);
    // Archetype 6 is Aerial and has no data registered; archetype 0 is Tank. The first variant
    // costs 0 to test the blank cost.
    Receive(Catalogue({CardJson(
        "golem", {Variant("free", R"(, "incomeCost": 0, "archetype": 6)"), Variant("tank", R"(, "archetype": 0)")})}));

    engine::Object& object = world.CreateObject("Card");
    GenericCard& view = object.Add<GenericCard>();
    // The view's images and labels are created and assigned by hand, before the first SetCardInfos
    // writes to them.
    view.woodBackgroundImage = &world.CreateObject("Wood", &object).Add<engine::Image>();
    view.paperBackgroundImage = &world.CreateObject("Paper", &object).Add<engine::Image>();
    view.incomeText = &world.CreateObject("Cost", &object).Add<engine::Label>();
    view.nameText = &world.CreateObject("Name", &object).Add<engine::Label>();

    view.SetCardInfos(cards().GetCardVariant("golem", "tank"));
    EXPECT_EQ(view.incomeText->text, "3");
    EXPECT_EQ(view.nameText->text, "L-tank");
    EXPECT_EQ(view.woodBackgroundImage->sprite, tank->wood);

    view.SetCardInfos(cards().GetCardVariant("golem", "free"));
    EXPECT_EQ(view.incomeText->text, "");
    EXPECT_EQ(view.woodBackgroundImage->sprite, control->wood) << "Aerial has no art of its own";

    // A null variant is a valid argument: the view must replace the previous card's texts and art
    // with its placeholders.
    view.SetCardInfos(nullptr);
    EXPECT_EQ(view.incomeText->text, "X");
    EXPECT_EQ(view.nameText->text, "-");
    EXPECT_EQ(view.woodBackgroundImage->sprite, control->wood);

    view.SetDisplayMode(GenericCard::EDisplayMode::blackened);
    EXPECT_FLOAT_EQ(view.paperBackgroundImage->color.r, 0.3125f);
    // Going back to Normal must undo the darkening, or a view used again would stay dark.
    view.SetDisplayMode(GenericCard::EDisplayMode::Normal);
    EXPECT_FLOAT_EQ(view.paperBackgroundImage->color.r, 1);
}

} // namespace
} // namespace morvale::test
