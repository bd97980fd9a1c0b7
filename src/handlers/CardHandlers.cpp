/*
 * Applies the server's answers about cards: the outcome of spawn requests, the variants owned, the
 * player's own hands and the hand of any player found by guid. Spawn answers find their pending
 * request by id in the player manager, while collections and hands go through the card manager by
 * card and variant name. The handlers reach the managers through Core, and a manager they need but
 * do not find makes them throw. BindCardHandlers has to run before the packet manager can pass
 * these messages on.
 */
#include "handlers/HandlerGroups.h"

#include "core/Core.h"
#include "core/events/EventManager.h"
#include "core/overlays/MessageManager.h"
#include "match/Card.h"
#include "match/CardManager.h"
#include "match/Hand.h"
#include "match/PlayerManager.h"
#include "match/cards/GameCard.h"
#include "match/ghost/Ghost.h"
#include "match/teams/PlayerInfo.h"
#include "match/teams/TeamManager.h"
#include "protocol/records/HomeMessages.h"
#include "protocol/records/MatchFlowMessages.h"
#include "protocol/records/MatchSetupMessages.h"

#include <array>
#include <stdexcept>

namespace morvale
{

namespace
{

constexpr float REJECTION_SECONDS = 3;
constexpr const char* HANDS_EVENT = "UpdateHandsPacketReceived";

/// The reason shown for each `EErrorID`, by value.
constexpr std::array<const char*, 8> REJECTION_TEXTS{
    "Server Reject Spawn ! Reason : This card is not available yet",
    "Server Reject Spawn ! Reason : Unit is on obstacle",
    "Server Reject Spawn ! Reason : Invalid Card ID",
    "Server Reject Spawn ! Reason : Match hasn't started yet",
    "Server Reject Spawn ! Reason : Not enough income",
    "Server Reject Spawn ! Reason : You tried to play a card outside a spawn zone",
    "Server Reject Spawn ! Reason : You tried to play a card outside its usage range",
    "Server Server Reject Spawn ! Reason : Max population already reached",
};

// Turns a manager that is not there into an error naming it, such as "No card manager", instead of
// a null dereference in the handler.
template <class T>
T& Manager(const std::unique_ptr<T>& a_manager, const char* a_name)
{
    if (!a_manager)
        throw std::logic_error(std::string("No ") + a_name);
    return *a_manager;
}

} // namespace

void PacketManager::stc_CardSpawnReject_Action(const stc_CardSpawnReject& a_message, _ENetPeer*)
{
    PlayerManager& player = Manager(Core::Instance().playerManager, "player manager");
    // The request may be gone by now; then there is nothing to cancel, but the reason is still
    // shown.
    if (player.GetSpawnRequestData(a_message.requestId) != nullptr)
        player.CardAbord(a_message.requestId);
    // The id is the index into the table: 4 shows "Not enough income", while 8 and above show
    // nothing.
    if (a_message.errorId < REJECTION_TEXTS.size())
        Manager(Core::Instance().messageManager, "message manager")
            .DisplayNormalMessage(REJECTION_TEXTS[a_message.errorId], REJECTION_SECONDS);
}

void PacketManager::stc_CardSpawnSuccess_Action(const stc_CardSpawnSuccess& a_message, _ENetPeer*)
{
    PlayerManager& player = Manager(Core::Instance().playerManager, "player manager");
    SpawnRequestData* request = player.GetSpawnRequestData(a_message.requestId);
    // Without its request the answer has no ghost or card to act on, so no income is taken.
    if (request == nullptr)
        return;
    // Nothing is applied: the request waits for a later answer or the player manager's clean-up.
    if (a_message.entitiesId.empty())
        throw std::invalid_argument("stc_CardSpawnSuccess #" + std::to_string(a_message.requestId) +
                                    " names no entity");

    // The ghost and the card can each be gone while the request is still held, so each is tested
    // on its own.
    Ghost* ghost = request->ghost.Get();
    if (ghost != nullptr)
        ghost->spawnedEntityId = a_message.entitiesId.front();
    if (GameCard* card = request->card.Get())
    {
        // Income is taken in thousandths of the card's cost unit: a cost of 3 removes 3000. It
        // happens here, on the server's acceptance, so a rejected card costs nothing in these
        // handlers.
        player.RemoveIncome(card->IncomeCost() * 1000, 0);
        card->ResetCooldown();
        // The card lets go of its preview, which lives on through the request until its entity is active.
        card->ghost.Reset();
    }
    // The spawn flag is tested as a bit mask, so a ghost that carries further flags besides Spell
    // is released too.
    if (ghost != nullptr && ghost->Used &&
        (static_cast<uint8_t>(ghost->spawnFlag) & static_cast<uint8_t>(ESpawnFlag::Spell)) != 0)
        ghost->Release(true);
    // Comes after the last use of the request and of the ghost and card reached through it.
    player.CardSpawned(a_message.requestId);
}

void PacketManager::stc_UpdateCardCollection_Action(const stc_UpdateCardCollection& a_message, _ENetPeer*)
{
    CardManager& cards = Manager(Core::Instance().cardManager, "card manager");
    // Ownership only grows: nothing is cleared first. A card the catalogue does not hold yet is owned once it comes.
    for (const stc_UpdateCardCollection::Card& entry : a_message.cardCollection)
        for (const stc_UpdateCardCollection::Card::Variant& variant : entry.ownedVariants)
            cards.MarkVariantAsOwned(entry.cardName, variant.variantName);
}

void PacketManager::stc_UpdateHands_Action(const stc_UpdateHands& a_message, _ENetPeer*)
{
    // An empty message changes nothing and fires no event.
    if (a_message.handsByMode.empty())
        return;
    CardManager& cards = Manager(Core::Instance().cardManager, "card manager");
    for (const stc_UpdateHands::HandsByMode& entry : a_message.handsByMode)
    {
        // Hands of other modes are skipped; only the active mode's are stored.
        if (entry.mode != CardManager::ACTIVE_MODE_NAME)
            continue;
        // A hand's place in the message is its number. If two hands are sent, 0 and 1 are set and
        // a third is not touched.
        for (size_t number = 0; number < entry.hands.size(); ++number)
        {
            // A card missing from the catalogue leaves its slot empty until a catalogue brings it: the catalogue
            // comes from the web API and may arrive after this message.
            std::vector<CardManager::VariantName> names;
            for (const stc_UpdateHands::Card& card : entry.hands[number].cards)
                names.push_back({card.cardName, card.variantName});
            cards.SetHandByNames(static_cast<int>(number), names);
        }
        cards.GetModeHands(entry.mode)->activeHandIndex = entry.activeHandIndex;
    }
    // Fired once, after all hands are in place, so listeners never see half of the update. It also
    // fires when no entry was for the active mode.
    Manager(Core::Instance().eventManager, "event manager").FireEvent(HANDS_EVENT);
}

void PacketManager::stc_UpdatePlayerHand_Action(const stc_UpdatePlayerHand& a_message, _ENetPeer*)
{
    const TeamManager& teams = Manager(Core::Instance().teamManager, "team manager");
    const std::shared_ptr<PlayerInfo> player = teams.GetPlayerByGuid(a_message.playerGuid);
    if (!player)
        return;
    const CardManager& cards = Manager(Core::Instance().cardManager, "card manager");
    // Another player's hand changes whole or not at all.
    std::vector<std::shared_ptr<CardVariant>> variants;
    for (const stc_UpdatePlayerHand::Card& card : a_message.cards)
    {
        std::shared_ptr<CardVariant> variant = cards.GetCardVariant(card.cardName, card.variantName);
        // Unlike in stc_UpdateHands_Action, one unknown variant drops the whole message; the hand
        // has not been touched at this point.
        if (!variant)
            return;
        variants.push_back(std::move(variant));
    }
    if (!player->hand())
        throw std::logic_error("Player " + a_message.playerGuid + " has no hand");
    player->hand()->SetCardVariantList(variants);
    // Raised after the new list is set, so listeners that read the hand find the new cards.
    player->OnHandChanged.Raise();
}

void BindCardHandlers(PacketManager& a_packets)
{
    Bind(a_packets, &PacketManager::stc_CardSpawnReject_Action);
    Bind(a_packets, &PacketManager::stc_CardSpawnSuccess_Action);
    Bind(a_packets, &PacketManager::stc_UpdateCardCollection_Action);
    Bind(a_packets, &PacketManager::stc_UpdateHands_Action);
    Bind(a_packets, &PacketManager::stc_UpdatePlayerHand_Action);
}

} // namespace morvale
