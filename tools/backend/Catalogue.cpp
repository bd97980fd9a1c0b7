/*
 * Holds the fixed table of cards and answers lookups from it. Unit and Spell turn a short row into
 * a full CatalogueVariant, Build lists the rows, and Catalogue builds the table on first use and
 * hands out the same one from then on. FindVariant and StartingCollection read that table, while
 * DefaultHand repeats card names by hand and has to be kept in step with it.
 */
#include "Catalogue.h"

#include <algorithm>

namespace backend
{

namespace
{

// The client's card families.
constexpr int32_t TANK = 0;
constexpr int32_t SINGLE_DAMAGE = 1;
constexpr int32_t MULTI_DAMAGE = 2;
constexpr int32_t CONTROL = 3;
constexpr int32_t SUPPORT = 4;
constexpr int32_t SUMMONER = 5;
// The values skip from 5 to 7, so they cannot serve as indexes into a packed array.
constexpr int32_t SWARM = 7;

// Lets a row give its four numbers as one brace list, matched by position: {180, 20, 1.2f, 2.5f}
// is 180 health, 20 damage, speed 1.2 and range 2.5.
struct Stats
{
    int32_t healthPoints, damage;
    float movementSpeed, reactionRange;
};

CatalogueVariant Unit(std::string a_name, std::string a_label, std::string a_description, const std::string& a_stem,
                      int32_t a_count, uint8_t a_cost, uint8_t a_rarity, int32_t a_archetype, uint32_t a_cooldownMs,
                      Stats a_stats, bool a_owned)
{
    // Filled by position in the header's field order. Cost and rarity have the same type, so
    // swapping them would still compile.
    return CatalogueVariant{std::move(a_name),
                            std::move(a_label),
                            std::move(a_description),
                            "Ghost_" + a_stem + "_01",
                            a_count > 1 ? 1.0f : 0.5f,
                            a_count,
                            a_cost,
                            a_rarity,
                            a_archetype,
                            a_cooldownMs,
                            a_stats.healthPoints,
                            a_stats.damage,
                            a_stats.movementSpeed,
                            a_stats.reactionRange,
                            "Unit_" + a_stem + "_01",
                            false,
                            0.0f,
                            a_owned};
}

// One radius serves as both the ghost's radius and the spell's area, so what is shown and what is
// covered agree: 1.5 for the base Dynamite, 2.2 for the big one.
CatalogueVariant Spell(std::string a_name, std::string a_label, std::string a_description, const std::string& a_stem,
                       uint8_t a_cost, uint8_t a_rarity, int32_t a_archetype, uint32_t a_cooldownMs, float a_radius,
                       bool a_owned)
{
    // No unit statistics: the client shows them only for units, and tells a unit by any of them being non-zero.
    return CatalogueVariant{std::move(a_name),
                            std::move(a_label),
                            std::move(a_description),
                            "Ghost_Spell_" + a_stem + "_01",
                            a_radius,
                            1,
                            a_cost,
                            a_rarity,
                            a_archetype,
                            a_cooldownMs,
                            0,
                            0,
                            0.0f,
                            0.0f,
                            "Spell_" + a_stem + "_01",
                            true,
                            a_radius,
                            a_owned};
}

// Row order is the order callers see, and the last argument of a row decides ownership at start.
// Hands are saved by card and variant name, so renaming an entry here leaves saved hands pointing
// at a name FindVariant no longer finds.
std::vector<CatalogueCard> Build()
{
    return {
        {"Card_Farmer",
         "Farmer",
         "Three farmers with pitchforks: cheap, and many.",
         {Unit("Base", "Farmer", "Three farmers who leave the fields to fight.", "Farmer", 3, 2, 0, SWARM, 3000,
               {180, 20, 1.2f, 2.5f}, true),
          Unit("Veteran", "Veteran Farmer", "Three farmers who have seen a few fights.", "Farmer", 3, 2, 1, SWARM, 3000,
               {230, 26, 1.2f, 2.5f}, true)}},
        {"Card_Dog",
         "Dog",
         "A pack of fast dogs.",
         {Unit("Base", "Dog", "Four dogs that run at whatever moves.", "Dog", 4, 2, 0, SWARM, 3000,
               {110, 15, 2.4f, 3.0f}, true)}},
        {"Card_Engineer",
         "Engineer",
         "Builds and mends.",
         {Unit("Base", "Engineer", "Keeps the towers standing.", "Engineer", 1, 3, 0, SUPPORT, 5000,
               {300, 18, 1.0f, 3.0f}, true)}},
        {"Card_Gunslinger",
         "Gunslinger",
         "Quick on the draw.",
         {Unit("Base", "Gunslinger", "Fires fast at one target.", "Gunslinger", 1, 3, 0, SINGLE_DAMAGE, 4000,
               {320, 55, 1.3f, 4.5f}, true),
          Unit("Veteran", "Veteran Gunslinger", "Fires faster, and rarely misses.", "Gunslinger", 1, 3, 2,
               SINGLE_DAMAGE, 4000, {360, 68, 1.3f, 4.5f}, false)}},
        {"Card_Lasso",
         "Lasso",
         "Ropes the enemy in.",
         {Unit("Base", "Lasso", "Catches a unit and holds it still.", "Lasso", 1, 3, 1, CONTROL, 5000,
               {340, 22, 1.4f, 4.0f}, true)}},
        {"Card_Miner",
         "Miner",
         "Digs under the lines.",
         {Unit("Base", "Miner", "Two miners who hit hard up close.", "Miner", 2, 3, 0, MULTI_DAMAGE, 4000,
               {400, 35, 1.1f, 2.0f}, true)}},
        {"Card_Rider",
         "Rider",
         "A rider on horseback.",
         {Unit("Base", "Rider", "Charges through the field.", "Rider", 1, 4, 1, TANK, 5000, {700, 45, 2.2f, 3.0f},
               true)}},
        {"Card_Rifleman",
         "Rifleman",
         "Shoots from afar.",
         {Unit("Base", "Rifleman", "Two riflemen with a long reach.", "Rifleman", 2, 4, 0, SINGLE_DAMAGE, 5000,
               {260, 60, 1.0f, 6.0f}, true)}},
        {"Card_Wagon",
         "Wagon",
         "A heavy wagon.",
         {Unit("Base", "Wagon", "Slow, and hard to stop.", "Wagon", 1, 5, 2, TANK, 7000, {1400, 40, 0.8f, 2.5f},
               false)}},
        {"Card_Whip",
         "Whip",
         "Keeps the others going.",
         {Unit("Base", "Whip", "Lashes the nearest enemies.", "Whip", 1, 3, 2, SUMMONER, 5000, {380, 30, 1.3f, 3.5f},
               false)}},
        {"Card_Dynamite",
         "Dynamite",
         "A stick of dynamite.",
         {Spell("Base", "Dynamite", "Blows up everything around it.", "Dynamite", 3, 0, MULTI_DAMAGE, 6000, 1.5f, true),
          Spell("Big", "Big Dynamite", "A bigger stick, a bigger blast.", "Dynamite", 3, 2, MULTI_DAMAGE, 6000, 2.2f,
                false)}},
        {"Card_Heal",
         "Heal",
         "A healing brew.",
         {Spell("Base", "Heal", "Heals the friendly units around it.", "Heal", 2, 0, SUPPORT, 6000, 1.8f, true)}},
    };
}

} // namespace

const std::vector<CatalogueCard>& Catalogue()
{
    // A local static is initialised once even when several threads arrive together, and the table
    // is const afterwards. That is why readers need no lock and may keep pointers into it while
    // the program runs.
    static const std::vector<CatalogueCard> catalogue = Build();
    return catalogue;
}

// Names are compared exactly, case included. The pointer leads into the shared table and must not
// be freed. An empty hand slot gives null, since no card has an empty name.
const CatalogueVariant* FindVariant(const std::string& a_card, const std::string& a_variant)
{
    const auto& cards = Catalogue();
    const auto card =
        std::find_if(cards.begin(), cards.end(), [&](const CatalogueCard& a_entry) { return a_entry.name == a_card; });
    if (card == cards.end())
        return nullptr;
    const auto variant = std::find_if(card->variants.begin(), card->variants.end(),
                                      [&](const CatalogueVariant& a_entry) { return a_entry.name == a_variant; });
    return variant == card->variants.end() ? nullptr : &*variant;
}

// Needs six entries that are owned at start. SetHand saves an account's untouched default hands
// along with the changed one, and LoadHands throws on a hand of another size, so a shorter list
// here would stop the next start.
std::vector<HandSlot> DefaultHand()
{
    return {{"Card_Farmer", "Base"}, {"Card_Dog", "Base"},      {"Card_Gunslinger", "Base"},
            {"Card_Miner", "Base"},  {"Card_Rifleman", "Base"}, {"Card_Dynamite", "Base"}};
}

std::vector<OwnedCard> StartingCollection()
{
    std::vector<OwnedCard> collection;
    for (const CatalogueCard& card : Catalogue())
    {
        OwnedCard owned{card.name, {}};
        for (const CatalogueVariant& variant : card.variants)
        {
            if (variant.ownedAtStart)
                owned.variants.push_back(variant.name);
        }
        // Farmer keeps both variants and Gunslinger only "Base", while Wagon and Whip end up with
        // none and are dropped.
        if (!owned.variants.empty())
            collection.push_back(std::move(owned));
    }
    return collection;
}

} // namespace backend
