#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace backend
{

/// One variant of a card, as the web API's card data describes it, plus what only the servers know: the entity
/// template the game server spawns for it, whether it is a spell, and whether a new account owns it.
struct CatalogueVariant
{
    std::string name, label, description, ghostVisual;
    float ghostRadius;
    int32_t ghostCount;
    uint8_t incomeCost, rarity;
    /// The card family, as the client's archetype numbers go: 0 tank ... 7 swarm.
    int32_t archetype;
    uint32_t cooldownMs;
    int32_t healthPoints, damage;
    float movementSpeed, reactionRange;
    std::string entityTemplate;
    bool spell;
    /// The area a spell covers, in world units; 0 for a unit.
    float spellRadius;
    bool ownedAtStart;
};

struct CatalogueCard
{
    std::string name, label, description;
    /// The base variant first.
    std::vector<CatalogueVariant> variants;
};

/// Every card, in the order the web API lists them.
const std::vector<CatalogueCard>& Catalogue();
/// None when the card or its variant is not in the catalogue.
const CatalogueVariant* FindVariant(const std::string& a_card, const std::string& a_variant);

struct HandSlot
{
    std::string card, variant;

    bool operator==(const HandSlot&) const = default;
};

/// The six slots of a new account's hand.
std::vector<HandSlot> DefaultHand();

/// A card of a player's collection and the variants of it the player owns, in catalogue order.
struct OwnedCard
{
    std::string card;
    std::vector<std::string> variants;

    bool operator==(const OwnedCard&) const = default;
};

/// What a new account owns: the variants marked owned at start, the cards in catalogue order. A card none of whose
/// variants is owned is left out.
std::vector<OwnedCard> StartingCollection();

} // namespace backend
