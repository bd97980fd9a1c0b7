// The hand editor of the booted client, entered through the nav bar, over the real catalogue of the stand-in web API
// and a home server played by the test. Cards are placed with injected touches.
#include "MainMenuFixture.h"
#include "core/events/EventArgs.h"
#include "core/events/EventManager.h"
#include "core/loc/LocalizationManager.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "match/Card.h"
#include "match/CardManager.h"
#include "menus/hands/CardInfoPopupPanel.h"
#include "menus/hands/HandEditTabPanel.h"
#include "menus/hands/HandEditTabState.h"
#include "menus/hands/HandEditWidgets.h"
#include "menus/hands/UICardHandEdit.h"
#include "menus/navbar/NavBarPanel.h"
#include "protocol/records/ClientMessages.h"
#include "protocol/records/HomeMessages.h"

#include <set>

namespace morvale::testing
{
namespace
{

using Slots = std::vector<std::string>;

// Drives the hand editor with touches and compares three views of a hand: the local model through
// HandNames, the tiles and slots on screen, and the cts_UpdateHand messages that reach the
// service. EnterEditor must run first, as it boots, waits for the catalogue, delivers collection
// and hands and opens the editor. Edits change the local hand at once, but a message goes out only
// on leaving the editor or switching to another hand. Hands are written throughout as full names
// by slot, with an empty string for an empty slot.
class HandEditTest : public MainMenuFixture
{
protected:
    /// Boots, owns every variant but the ones listed, holds a_hand (full names, "" for empty) and enters the editor.
    void EnterEditor(const Slots& a_hand, const std::set<std::string>& a_notOwned = {})
    {
        Boot();
        // The catalogue arrives some time after booting, and the loop below builds the collection
        // from it; run too early, it would send an empty one.
        ASSERT_TRUE(RunUntil([] { return !Cards().GetCardList().empty(); }));
        stc_UpdateCardCollection collection;
        for (const auto& card : Cards().GetCardList())
        {
            stc_UpdateCardCollection::Card owned;
            owned.cardName = card->cardName;
            for (int index = 0; index < card->variantCount(); ++index)
                if (!a_notOwned.contains(card->GetVariant(index)->fullName()))
                    owned.ownedVariants.push_back({card->GetVariant(index)->variantName()});
            collection.cardCollection.push_back(std::move(owned));
        }
        // Ownership of the dog is the sign that the collection has been applied, so a test must
        // not list all the dog's variants as not owned or this wait cannot succeed.
        Deliver(collection, [] { return Cards().GetCardByName("Card_Dog")->owned(); });
        stc_UpdateHands hands;
        stc_UpdateHands::Hand hand;
        for (const std::string& fullName : a_hand)
        {
            // Splits at the last underscore, since card names contain one themselves:
            // "Card_Dog_Base" becomes "Card_Dog" and "Base". For an empty name cut is npos, but
            // the branch below then never uses it.
            const size_t cut = fullName.rfind('_');
            hand.cards.push_back(fullName.empty()
                                     ? stc_UpdateHands::Card{"", ""}
                                     : stc_UpdateHands::Card{fullName.substr(0, cut), fullName.substr(cut + 1)});
        }
        // The closing 0 is the index of the active hand.
        hands.handsByMode.push_back({"Skirmish", {hand}, 0});
        // HandNames yields one entry per slot, so a_hand has to name all six slots, empty ones
        // included, for the comparison to come true.
        Deliver(hands, [&] { return HandNames() == a_hand; });
        Tap(Find(Panel<NavBarPanel>("NavBarPanel"), "Hands"));
        ASSERT_NE(Editor(), nullptr);
    }

    static CardManager& Cards() { return *Core::Instance().cardManager; }
    // Null when another state is current. Unlike the catalogue lookups it says which screen is
    // open, but it too needs a booted client, as the mode manager is used unchecked.
    static HandEditTabState* Editor()
    {
        return dynamic_cast<HandEditTabState*>(Core::Instance().modeManager->CurrentState());
    }
    HandEditTabPanel& panel() { return Panel<HandEditTabPanel>(HandEditTabPanel::PANEL_NAME); }
    CardInfoPopupPanel& popup() { return Panel<CardInfoPopupPanel>(CardInfoPopupPanel::PANEL_NAME); }

    // Reads the active hand of the current mode from the card manager, not from the slots on
    // screen, so edits show here before anything is sent.
    static Slots HandNames()
    {
        Slots names;
        const auto hand = Cards().GetCurrentModeHands()->GetActiveHand();
        for (int slot = 0; slot < Hand::cardCount; ++slot)
        {
            const auto variant = hand->GetCardVariantInSlot(slot);
            names.push_back(variant ? variant->fullName() : "");
        }
        return names;
    }

    // Finds a tile of the collection, not a slot, by full name. A name without a tile throws, so a
    // misspelling is reported by name instead of ending in a null access.
    UICardHandEdit& Tile(const std::string& a_fullName)
    {
        UICardHandEdit* tile = panel().GetUICardHandEdit(a_fullName);
        if (!tile)
            throw std::runtime_error("no tile " + a_fullName);
        return *tile;
    }
    // Slots count from 0, and at() throws for an index past the last.
    UICardHandEdit& Slot(int a_slot) { return *panel().selectedCard.at(static_cast<size_t>(a_slot)); }

    static engine::Vec2 Centre(const engine::Component& a_tile)
    {
        return dynamic_cast<const engine::RectTransform&>(a_tile.GetTransform()).WorldBox().Center();
    }

    /// Presses on a_from and moves in steps to a_to, still pressed.
    void Hold(engine::Vec2 a_from, engine::Vec2 a_to, int a_finger = 0)
    {
        engine::Input& input = m_client->GetEngine().GetInput();
        input.Inject(engine::PointerEvent{a_finger, engine::EPointerPhase::Down, a_from});
        m_client->Step(FRAME);
        constexpr int STEPS = 8;
        for (int step = 1; step <= STEPS; ++step)
        {
            // The fraction runs from 1/8 to 8/8, so the last move lands exactly on a_to. Without
            // the cast the integer division would give 0 for every step but the last.
            input.Inject(engine::PointerEvent{a_finger, engine::EPointerPhase::Move,
                                              a_from + (a_to - a_from) * (static_cast<float>(step) / STEPS)});
            m_client->Step(FRAME);
        }
    }
    // The finger must be the one given to Hold, or that press is never released.
    void Lift(engine::Vec2 a_at, int a_finger = 0)
    {
        m_client->GetEngine().GetInput().Inject(engine::PointerEvent{a_finger, engine::EPointerPhase::Up, a_at});
        m_client->Step(FRAME);
    }
    void Drag(engine::Vec2 a_from, engine::Vec2 a_to)
    {
        Hold(a_from, a_to);
        Lift(a_to);
    }
    void Drag(const engine::Component& a_from, const engine::Component& a_to) { Drag(Centre(a_from), Centre(a_to)); }

    // Turns a message back into the form HandNames uses, so the two can be compared directly. A
    // slot counts as empty only if both names are; with just one missing the result would be
    // something like "_Base" and match nothing.
    static Slots Sent(const cts_UpdateHand& a_request)
    {
        Slots names;
        for (const auto& card : a_request.cards)
            names.push_back(card.cardName.empty() && card.variantName.empty() ? ""
                                                                              : card.cardName + "_" + card.variantName);
        return names;
    }

    using MainMenuFixture::Tap;
    // Declaring this overload would hide the inherited ones, which is why the using declaration
    // stands before it.
    void Tap(const engine::Component& a_tile) { Tap(a_tile.GetObject()); }

    // Going back to the main menu is what makes the editor send an edited hand.
    void Leave() { Tap(Find(Panel<NavBarPanel>("NavBarPanel"), "Play")); }
};

// The order gives the slots: farmer 0, dog 1, gunslinger 2, miner 3, rifleman 4, dynamite 5. The
// expected hands below are worked out from it.
const Slots START = {"Card_Farmer_Base", "Card_Dog_Base",      "Card_Gunslinger_Base",
                     "Card_Miner_Base",  "Card_Rifleman_Base", "Card_Dynamite_Base"};

TEST_F(HandEditTest, DropsMoveTheSameCardOutOfTheWayTapsPlaceAsTheyAreAndLeavingSendsTheHandOnce)
{
    EnterEditor(START);
    EXPECT_TRUE(Panel<NavBarPanel>("NavBarPanel").handEditSelectionImage->ActiveSelf());
    EXPECT_EQ(panel().CollectionTiles().size(), 15u) << "one tile per variant of the catalogue";
    // Exact comparison is possible because 0.3125 is 5/16 and has an exact float value.
    EXPECT_EQ(Tile("Card_Farmer_Base").paperBackgroundImage->color.r, 0.3125f) << "in a slot: blackened";
    EXPECT_EQ(Tile("Card_Engineer_Base").paperBackgroundImage->color.r, 1.0f);

    // A collection tile dragged down onto slot 3: the farmer already in slot 0 takes the dropped variant's place
    // there, and the card of slot 3 goes to slot 0.
    // While the veteran is dragged, the marker stands over slot 0, where the drop takes the farmer from.
    Tap(Tile("Card_Dog_Base"));
    // Hold leaves the finger down, so the checks up to Lift see the editor in the middle of the
    // drag.
    Hold(Centre(Tile("Card_Farmer_Veteran")), Centre(Slot(3)));
    EXPECT_EQ(Editor()->selectedCard(), nullptr) << "a drag clears the pick";
    EXPECT_EQ(UICardHandEdit::CurrentDraggedCard(), &Tile("Card_Farmer_Veteran"));
    ASSERT_TRUE(panel().replaceCardObj->ActiveSelf());
    EXPECT_FLOAT_EQ(panel().replaceCardPopOverPinRTrsf->WorldPosition().x, Slot(0).GetTransform().WorldPosition().x);
    // The marker's background stands 2 units to the right of the pin itself.
    EXPECT_FLOAT_EQ(panel().replaceCardPopOverPinBgRTrsf->WorldPosition().x,
                    Slot(0).GetTransform().WorldPosition().x + 2.0f);
    Lift(Centre(Slot(3)));
    EXPECT_FALSE(panel().replaceCardObj->ActiveSelf()) << "hidden when the drag ends";
    EXPECT_EQ(HandNames(), (Slots{"Card_Miner_Base", "Card_Dog_Base", "Card_Gunslinger_Base", "Card_Farmer_Veteran",
                                  "Card_Rifleman_Base", "Card_Dynamite_Base"}));
    EXPECT_EQ(Slot(3).cardVariantData->fullName(), "Card_Farmer_Veteran") << "the slot shows it";
    // The darkening goes by variant, not by card: a farmer is still in the hand, but as the
    // veteran, so the base tile lights up.
    EXPECT_EQ(Tile("Card_Farmer_Base").paperBackgroundImage->color.r, 1.0f) << "out of the hand: normal again";
    EXPECT_EQ(UICardHandEdit::CurrentDraggedCard(), nullptr);
    // The visual leaves its tile for the length of a drag. If it were not handed back, the tile
    // would stay without its card.
    EXPECT_EQ(Tile("Card_Farmer_Veteran").cardObject->GetTransform().Parent(),
              &Tile("Card_Farmer_Veteran").GetTransform())
        << "the card visual is back on its tile";

    // Slot 0 dragged onto slot 5 exchanges them.
    Drag(Slot(0), Slot(5));
    EXPECT_EQ(HandNames(), (Slots{"Card_Dynamite_Base", "Card_Dog_Base", "Card_Gunslinger_Base", "Card_Farmer_Veteran",
                                  "Card_Rifleman_Base", "Card_Miner_Base"}));

    // A tap picks a tile and shows it; a tap on a slot places it there, even a second dog.
    Tap(Tile("Card_Dog_Base"));
    EXPECT_EQ(Editor()->selectedCard(), &Tile("Card_Dog_Base"));
    EXPECT_TRUE(popup().isDisplay());
    EXPECT_EQ(Text(popup(), "Name"), "Dog \"Dog\"");
    // The rifleman of slot 4 simply drops out of the hand; unlike a drop, a tap neither moves him
    // elsewhere nor looks for a dog already placed.
    Tap(Slot(4));
    EXPECT_EQ(HandNames()[4], "Card_Dog_Base");
    EXPECT_EQ(HandNames()[1], "Card_Dog_Base") << "a tap does not take the other dog out";
    EXPECT_EQ(Editor()->selectedCard(), nullptr);
    EXPECT_TRUE(popup().isDisplay()) << "clearing the pick leaves the information open";

    // Two slots tapped one after the other exchange; the same slot twice only clears the pick.
    Tap(Slot(1));
    Tap(Slot(1));
    EXPECT_EQ(Editor()->selectedCard(), nullptr);
    Tap(Slot(0));
    // After the steps above slot 0 holds the dynamite and slot 2 the gunslinger, so the exchange
    // puts the gunslinger first.
    Tap(Slot(2));
    EXPECT_EQ(HandNames()[0], "Card_Gunslinger_Base");
    EXPECT_EQ(HandNames()[2], "Card_Dynamite_Base");

    EXPECT_TRUE(service.Received<cts_UpdateHand>().empty()) << "nothing is sent while editing";
    ASSERT_TRUE(popup().isDisplay());
    Leave();
    EXPECT_FALSE(popup().isDisplay()) << "the card information does not stay over the main menu";
    const auto sent = AwaitReceived<cts_UpdateHand>(1);
    // Four edits came before this: a drop, a swap of slots, a placing tap and an exchange by taps.
    // They still make up a single message.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].mode, "Skirmish");
    EXPECT_EQ(sent[0].handIndex, 0);
    EXPECT_EQ(Sent(sent[0]), HandNames());

    // Entering again and leaving without an edit sends nothing more.
    Tap(Find(Panel<NavBarPanel>("NavBarPanel"), "Hands"));
    Leave();
    Settle();
    // The hand counts as unedited once it has been sent, so the second visit adds nothing to the
    // one message.
    EXPECT_EQ(service.Received<cts_UpdateHand>().size(), 1u);
}

TEST_F(HandEditTest, AnIncompleteHandIsSentWithEmptyNamesButCannotBeLeftForAnotherHand)
{
    EnterEditor({"Card_Farmer_Base", "Card_Dog_Base", "", "Card_Miner_Base", "", ""});
    EXPECT_EQ(Slot(2).cardVariantData, nullptr);
    EXPECT_EQ(Text(Slot(2), "Card/Name"), "-") << "an empty slot shows the placeholder";
    // Farmer 2, dog 2 and miner 3 make 7, and 7 / 6 is about 1.17, which the board rounds to 1.2.
    // Dividing by the three cards present would give 2.3.
    EXPECT_FLOAT_EQ(panel().AverageCost(), (2 + 2 + 3) / 6.0f) << "empty slots count for nothing; six divide";
    EXPECT_EQ(Text(panel(), "Board/Average"), "Average cost: 1.2");
    LocalizationManager::Instance().LoadLanguage("Loc", ELanguage::French);
    EXPECT_EQ(Text(panel(), "Board/Average"), "Coût moyen : 1.2") << "at once";
    // This is the French word for a hand of cards, not the English adjective.
    EXPECT_EQ(Text(panel(), "Board/Caption"), "Main");
    // The localization manager is a singleton, so French would otherwise stay in force for
    // whatever runs next.
    LocalizationManager::Instance().LoadLanguage("Loc", ELanguage::English);

    // Slot 0 dropped on the empty slot 2 leaves slot 0 empty in its turn.
    Drag(Slot(0), Slot(2));
    EXPECT_EQ(HandNames(), (Slots{"", "Card_Dog_Base", "Card_Farmer_Base", "Card_Miner_Base", "", ""}));
    EXPECT_EQ(Text(Slot(0), "Card/Name"), "-");

    Tap(Find(panel(), "Board/Hands/Hand1"));
    // Raises the mode choice directly as an event, with the mode's name as first argument. The
    // mode is the one already in use, and the incomplete hand must hold this back as well.
    Core::Instance().eventManager->FireEvent(HandEditTabPanel::MODE_CHANGE_EVENT,
                                             EventArgs("Skirmish", 0, 0.0f, false, std::any()));
    Settle();
    // Both attempts are judged together after settling: neither the hand button nor the mode event
    // may change the active index or send anything.
    EXPECT_EQ(Cards().GetCurrentModeHands()->activeHandIndex, 0) << "an incomplete hand stays active";
    EXPECT_TRUE(service.Received<cts_UpdateHand>().empty()) << "nor does a mode choice send it";
    EXPECT_TRUE(service.Received<cts_SelectHand>().empty());

    // Leaving is not held back by gaps the way a change of hand is: the hand goes out as it
    // stands.
    Leave();
    const auto sent = AwaitReceived<cts_UpdateHand>(1);
    ASSERT_EQ(sent.size(), 1u);
    // Empty slots are sent as entries of their own, so an entry's position is always its slot
    // number.
    ASSERT_EQ(sent[0].cards.size(), 6u);
    EXPECT_EQ(sent[0].cards[0].cardName, "");
    EXPECT_EQ(sent[0].cards[0].variantName, "");
    EXPECT_EQ(Sent(sent[0]), HandNames());
}

TEST_F(HandEditTest, SwitchingFromAnEditedCompleteHandSendsItFirstThenTheChoiceAndShowsTheNewHand)
{
    EnterEditor(START);
    EXPECT_EQ(panel().modeDropdown->options.size(), 1u);
    EXPECT_EQ(panel().modeDropdown->options[0].text, "Skirmish");
    // Hand 0 is already active, so this tap must cause no traffic.
    Tap(Find(panel(), "Board/Hands/Hand0"));
    Settle();
    EXPECT_TRUE(service.Received<cts_SelectHand>().empty()) << "the active hand chosen again";
    // No engineer is in the hand yet, so nothing has to make way and the dog of slot 1 is
    // replaced. The hand is now edited and still complete, which is what allows the switch below.
    Drag(Tile("Card_Engineer_Base"), Slot(1));
    Tap(Find(panel(), "Board/Hands/Hand1"));
    const auto updates = AwaitReceived<cts_UpdateHand>(1);
    const auto choices = AwaitReceived<cts_SelectHand>(1);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].handIndex, 0);
    EXPECT_EQ(Sent(updates[0])[1], "Card_Engineer_Base");
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0].activeHandIndex, 1);
    // The server had sent a single hand, so choosing hand 1 has to create it, with six empty
    // slots.
    EXPECT_EQ(HandNames(), Slots(6, "")) << "hand 1 is new and empty";
    EXPECT_EQ(Text(Slot(1), "Card/Name"), "-");
    EXPECT_TRUE(panel().handSelectorButtons[1]->glow->Enabled());
    EXPECT_FALSE(panel().handSelectorButtons[0]->glow->Enabled());

    // The server's hands replace the local ones, and the slots show what it says.
    stc_UpdateHands hands;
    stc_UpdateHands::Hand hand;
    for (const std::string& name : START)
        hand.cards.push_back({name.substr(0, name.rfind('_')), name.substr(name.rfind('_') + 1)});
    hands.handsByMode.push_back({"Skirmish", {hand}, 0});
    // The local index is 1 after the switch, so it can return to 0 only through this answer, and
    // the wait cannot end too early.
    Deliver(hands, [] { return Cards().GetCurrentModeHands()->activeHandIndex == 0; });
    EXPECT_EQ(Slot(0).cardVariantData->fullName(), "Card_Farmer_Base");
    EXPECT_TRUE(panel().handSelectorButtons[0]->glow->Enabled());
    Leave();
    Settle();
    // The one message is that of the switch. Hands put in place by the server do not count as
    // edits, so leaving adds none.
    EXPECT_EQ(service.Received<cts_UpdateHand>().size(), 1u) << "hand 1 was not edited";
}

TEST_F(HandEditTest, SidewaysSwipesScrollTheCollectionAndLockedTilesNeitherPickNorDragNorTakeDrops)
{
    EnterEditor(START, {"Card_Wagon_Base", "Card_Farmer_Veteran"});
    UICardHandEdit& locked = Tile("Card_Farmer_Veteran");
    // Tiles not owned sit in a group of their own, apart from the owned ones.
    EXPECT_EQ(locked.GetTransform().Parent(), &panel().notOwnedCardGroup->GetTransform());
    EXPECT_EQ(locked.greyImages[0]->color.a, 0.0f) << "locked";

    // A drag that starts mostly sideways scrolls the list; it picks nothing and places nothing.
    engine::ScrollRect& scroll = *Find(panel(), "Collection").Get<engine::ScrollRect>();
    UICardHandEdit& dog = Tile("Card_Dog_Base");
    // Kept from before the swipe, because the tile moves with the list and its centre would no
    // longer be where the finger went down.
    const engine::Vec2 from = Centre(dog);
    engine::Input& input = m_client->GetEngine().GetInput();
    input.Inject(engine::PointerEvent{0, engine::EPointerPhase::Down, from});
    m_client->Step(FRAME);
    for (int step = 1; step <= 6; ++step)
    {
        // Each step goes 40 units sideways for 6 up or down, ending at (-240, 36), the point where
        // the finger is lifted below. It is this slant that makes the gesture a scroll and not a
        // card drag.
        input.Inject(
            engine::PointerEvent{0, engine::EPointerPhase::Move, from + engine::Vec2(-40.0f * step, 6.0f * step)});
        m_client->Step(FRAME);
    }
    EXPECT_TRUE(scroll.Dragging());
    EXPECT_TRUE(dog.IsScrolling());
    EXPECT_FALSE(dog.IsDragged());
    input.Inject(engine::PointerEvent{0, engine::EPointerPhase::Up, from + engine::Vec2(-240, 36)});
    m_client->Step(FRAME);
    EXPECT_FALSE(scroll.Dragging());
    EXPECT_FALSE(dog.IsScrolling());
    EXPECT_EQ(HandNames(), START);
    EXPECT_EQ(Editor()->selectedCard(), nullptr);
    EXPECT_EQ(Tile("Card_Dog_Base").cardObject->GetTransform().Parent(), &Tile("Card_Dog_Base").GetTransform());

    // A second finger that starts a drag while a card is dragged only scrolls.
    Run(1.0); // the swiped list springs back first
    // Finger 0 stays down, holding the farmer 200 units away from slot 0 where there is no tile to
    // drop on.
    Hold(Centre(Tile("Card_Farmer_Base")), Centre(Slot(0)) + engine::Vec2(0, 200));
    // This move is straight up or down, the direction in which a single finger would take the card
    // along. Only the drag already under way turns it into a scroll.
    Hold(Centre(dog), Centre(dog) + engine::Vec2(0, -150), 1);
    EXPECT_EQ(UICardHandEdit::CurrentDraggedCard(), &Tile("Card_Farmer_Base"));
    EXPECT_TRUE(dog.IsScrolling());
    EXPECT_FALSE(dog.IsDragged());
    // Each finger is lifted at its own end point, the scrolling one first, so the farmer is still
    // being dragged until the last release.
    Lift(Centre(dog) + engine::Vec2(0, -150), 1);
    Lift(Centre(Slot(0)) + engine::Vec2(0, 200));
    EXPECT_EQ(HandNames(), START) << "released over no tile, the card goes back";
    EXPECT_EQ(UICardHandEdit::CurrentDraggedCard(), nullptr);
    Run(1.0);

    // Scrolled to its end, the list shows the locked tile.
    Find(panel(), "Collection").Get<engine::ScrollRect>()->SetNormalizedPosition({1, 0});
    Run(0.2);
    const auto& viewport =
        dynamic_cast<const engine::RectTransform&>(Find(panel(), "Collection/Viewport").GetTransform());
    // Guards the checks below: with the locked tile outside the viewport the touches would miss
    // it, and finding nothing changed would prove nothing.
    ASSERT_TRUE(viewport.ContainsWorld(Centre(locked)));
    Tap(locked);
    EXPECT_EQ(Editor()->selectedCard(), nullptr);
    EXPECT_FALSE(popup().isDisplay());
    Drag(locked, Slot(2));
    // That drag scrolled the list; it springs back before the next.
    Run(1.0);
    // The same pair the other way round: a locked tile can neither be dragged into a slot nor
    // receive one. The hand is compared once, after both attempts.
    Drag(Slot(2), locked);
    EXPECT_EQ(HandNames(), START);
    // An owned tile still takes a drop from a slot: the dragged slot gets the tile's variant.
    Drag(Slot(2), Tile("Card_Whip_Base"));
    EXPECT_EQ(HandNames()[2], "Card_Whip_Base");
    Leave();
    // The whip is the only edit that took effect among all these gestures, so there is one
    // message.
    EXPECT_EQ(AwaitReceived<cts_UpdateHand>(1).size(), 1u);
}

TEST_F(HandEditTest, TheFamilyFiltersShowOneFamilyAtATimeAndTheCollectionStaysInCostOrder)
{
    EnterEditor(START);
    // Collects the names of the tiles that are switched on at the moment of the call. Being a set,
    // it says nothing about their order, which is checked at the end.
    const auto shown = [this]
    {
        std::set<std::string> names;
        for (const auto& tile : panel().CollectionTiles())
            if (tile->GetObject().ActiveSelf())
                names.insert(tile->cardVariantData->fullName());
        return names;
    };
    Tap(Find(panel(), "Toolbar/Filters/Tank"));
    EXPECT_EQ(shown(), (std::set<std::string>{"Card_Rider_Base", "Card_Wagon_Base"}));
    EXPECT_EQ(panel().filterSwarm->icon->color.r, 0.586f) << "dimmed";
    EXPECT_EQ(panel().filterTank->icon->color.r, 1.0f);
    // Pressed while Tank is still active, so the new family replaces the old one and is not added
    // to it.
    Tap(Find(panel(), "Toolbar/Filters/Swarm"));
    EXPECT_EQ(shown(), (std::set<std::string>{"Card_Dog_Base", "Card_Farmer_Base", "Card_Farmer_Veteran"}));
    Tap(Find(panel(), "Toolbar/Filters/Swarm"));
    EXPECT_EQ(shown().size(), 15u) << "the active filter pressed again clears it";

    // Within each group: cost, then full name.
    std::vector<std::pair<int, std::string>> order;
    const engine::Transform& owned = panel().ownedCardGroup->GetTransform();
    for (const engine::Transform* child : owned.Children())
        if (const auto* tile = child->GetObject().Get<UICardHandEdit>())
            order.emplace_back(tile->cardVariantData->incomeCost(), tile->cardVariantData->fullName());
    // Pairs compare by their first member and then by the second, which is exactly cost and then
    // full name.
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    // Dog and farmer both cost 2, so the name decides between them and the dog comes first.
    EXPECT_EQ(order.front().second, "Card_Dog_Base");
}

TEST_F(HandEditTest, TheCardInformationShowsTheVariantsAndItsButtonsOnlyChangeWhatItShows)
{
    EnterEditor(START, {"Card_Gunslinger_Veteran"});
    // A tile marks its card's other variants, dimmed when not owned.
    const auto& marks = Tile("Card_Gunslinger_Base").variantIcons;
    EXPECT_TRUE(marks[0]->GetObject().ActiveSelf());
    EXPECT_EQ(marks[0]->color.r, 0.586f);
    EXPECT_FALSE(marks[1]->GetObject().ActiveSelf()) << "past the last variant";
    EXPECT_EQ(Tile("Card_Gunslinger_Veteran").variantIcons[0]->color.r, 1.0f) << "the owned base";
    EXPECT_FALSE(Tile("Card_Dog_Base").variantIcons[0]->GetObject().ActiveSelf()) << "no other variant";

    Tap(Tile("Card_Gunslinger_Base"));
    EXPECT_EQ(Text(popup(), "Stats/Cooldown/Value"), "4s");
    EXPECT_EQ(Text(popup(), "Stats/Health/Value"), "320");
    EXPECT_EQ(Text(popup(), "Stats/Speed/Value"), "1.3");
    EXPECT_EQ(Text(popup(), "Stats/Units/Value"), "x1");
    EXPECT_TRUE(Find(popup(), "Stats/Health").ActiveSelf());
    ASSERT_NE(popup().artImage->sprite, nullptr) << "Art_Gunslinger_Base";
    // Taken once and used to the end of the test, because the entries are refilled for each card
    // shown. One that a card does not need is hidden, not removed.
    const auto& entries = popup().variantScrollView->Containers();
    ASSERT_EQ(entries.size(), 2u);

    // A variant not owned is locked and its button does nothing; an owned one is shown, and the pick stays.
    EXPECT_TRUE(entries[1]->lockImage->GetObject().ActiveSelf());
    // Calls the handler directly instead of touching the button, so it is the handler itself that
    // is shown to refuse a locked variant.
    entries[1]->OnUseButtonClick();
    EXPECT_EQ(popup().ShownVariant()->fullName(), "Card_Gunslinger_Base");
    Tap(Tile("Card_Farmer_Base"));
    EXPECT_EQ(Editor()->selectedCard(), &Tile("Card_Farmer_Base")) << "a second tile tapped becomes the pick";
    // The entry now belongs to the farmer, whose veteran is owned, so the same button that did
    // nothing before changes the variant shown.
    Tap(entries[1]->useButton->GetObject());
    EXPECT_EQ(popup().ShownVariant()->fullName(), "Card_Farmer_Veteran");
    EXPECT_EQ(Editor()->selectedCard(), &Tile("Card_Farmer_Base"));
    // The popup shows the veteran while the pick is the base tile. The two are held separately,
    // and placing goes by the pick.
    Tap(Slot(3));
    EXPECT_EQ(HandNames()[3], "Card_Farmer_Base") << "the picked tile's own variant is placed";

    // A spell hides the unit rows; a card with one variant hides the second entry.
    Tap(Tile("Card_Heal_Base"));
    EXPECT_FALSE(Find(popup(), "Stats/Health").ActiveSelf());
    EXPECT_TRUE(Find(popup(), "Stats/Cooldown").ActiveSelf());
    EXPECT_FALSE(entries[1]->GetObject().ActiveSelf());

    // Closing clears the pick and hides the information.
    Tap(Find(popup(), "Close"));
    EXPECT_FALSE(popup().isDisplay());
    // Closing works on both, whereas placing a card clears only the pick and leaves the
    // information open.
    EXPECT_EQ(Editor()->selectedCard(), nullptr);
}

TEST_F(HandEditTest, AFullCatalogueOfLongAccentedAndMarkedUpNamesOpensWithATileEach)
{
    Boot();
    ASSERT_TRUE(RunUntil([] { return !Cards().GetCardList().empty(); }));
    // Replaced before the editor's first entry, which builds the tiles.
    Cards().Clear();
    // The limit is 256, as the number of tiles below confirms, so the indices run from 0 to 255
    // and fit the uint8_t casts.
    for (int index = 0; index < CardManager::MAX_CARD_COUNT; ++index)
    {
        const std::string name = "Card_Élan<b>" + std::to_string(index) + "</b>";
        auto card = std::make_shared<Card>(static_cast<uint8_t>(index), name, name, "");
        card->AddVariant("Base", "Très très long nom de carte <color=red>rouge</color> " + std::to_string(index), "",
                         "", 0.5f, 1, static_cast<uint8_t>(index % 7), 0, static_cast<EArchetype>(index % 8), 1000, 0,
                         0, 0, 0, false);
        Cards().AddCard(card);
    }
    // A second card spelling a full name that is already taken keeps no tile of its own.
    auto twin = std::make_shared<Card>(0, "Card", "Twin", "");
    // A full name is card name, underscore and variant name, so "Card" with this variant spells
    // "Card_Élan<b>0</b>_Base", the same as the first card's variant.
    twin->AddVariant("Élan<b>0</b>_Base", "Twin", "", "", 0.5f, 1, 1, 0, EArchetype::Tank, 1000, 0, 0, 0, 0, false);
    Cards().AddCard(twin);
    Tap(Find(Panel<NavBarPanel>("NavBarPanel"), "Hands"));
    ASSERT_NE(Editor(), nullptr);
    // One tile for each of the 256 cards from the loop and none for the twin, whose full name was
    // taken.
    EXPECT_EQ(panel().CollectionTiles().size(), 256u);
    const UICardHandEdit& first = *panel().CollectionTiles().front();
    EXPECT_EQ(Text(first, "Card/Name"), first.cardVariantData->label()) << "markup shows as written";
    int shown = 0;
    for (const auto& tile : panel().CollectionTiles())
        shown += tile->GetObject().ActiveSelf() ? 1 : 0;
    // index % 8 deals the 256 cards evenly over eight archetypes, 32 to each, so leaving out one
    // archetype leaves 224.
    EXPECT_EQ(shown, 256 - 32) << "the Aerial ones are never shown";
    Leave();
    EXPECT_FALSE(fs::exists(m_folder / "client" / "crash-reports.jsonl")) << "nothing failed";
}

TEST(CardInfoTexts, CooldownsRoundToWholeSecondsAndShortNamesGiveNoArt)
{
    // Halves round up: 2500 gives 3 while 1499 gives 1. The last value is the largest a uint32_t
    // holds; adding 500 to it in 32 bits would wrap round to 499 and show "0s".
    const std::vector<std::pair<uint32_t, std::string>> cooldowns = {
        {2500, "3s"}, {2000, "2s"}, {1499, "1s"}, {0, "0s"}, {4294967295u, "4294967s"}};
    for (const auto& [milliseconds, text] : cooldowns)
        EXPECT_EQ(CardInfoPopupPanel::CooldownText(milliseconds), text) << milliseconds;
    // The first four characters are exchanged for "Art", whatever they are: "Card_Dog_Base" keeps
    // "_Dog_Base", and "abcd" keeps nothing behind the new prefix. Names shorter than four give an
    // empty string.
    EXPECT_EQ(CardInfoPopupPanel::ArtName("Card_Dog_Base"), "Art_Dog_Base");
    EXPECT_EQ(CardInfoPopupPanel::ArtName("abcd"), "Art");
    EXPECT_EQ(CardInfoPopupPanel::ArtName("abc"), "");
    EXPECT_EQ(CardInfoPopupPanel::ArtName(""), "");
}

} // namespace
} // namespace morvale::testing
