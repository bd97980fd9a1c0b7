#pragma once

#include "core/collections/BiList.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine
{
struct Sprite;
}

namespace morvale
{

/// A card's family: it selects the card's art, its icon and its place in filters and wave displays.
enum class EArchetype : int32_t
{
    Tank = 0,
    SingleDamage = 1,
    MultiDamage = 2,
    Control = 3,
    Support = 4,
    Summoner = 5,
    Aerial = 6,
    Swarm = 7,
};

class Card;

/// One variant of a card: its cost, family, cooldown, placement preview and unit statistics. Fixed once made, except
/// for its ownership, which only goes from false to true, and the cached portrait.
class CardVariant
{
public:
    CardVariant(const std::shared_ptr<Card>& a_card, uint8_t a_variantId, std::string a_name, std::string a_label,
                std::string a_description, std::string a_ghostVisual, float a_ghostRadius, int32_t a_ghostCount,
                uint8_t a_incomeCost, uint8_t a_rarity, EArchetype a_archetype, uint32_t a_cooldown,
                int32_t a_healthPoint, int32_t a_damage, float a_movementSpeed, float a_reactionRange, bool a_isUnit);

    /// The owning card; none once the catalogue that held it was rebuilt and nothing else keeps the card.
    std::shared_ptr<Card> card() const { return m_card.lock(); }
    uint8_t variantId() const { return m_variantId; }
    const std::string& variantName() const { return m_variantName; }
    /// "<card name>_<variant name>"; also the name of the portrait sprite.
    const std::string& fullName() const { return m_fullName; }
    const std::string& label() const { return m_label; }
    const std::string& description() const { return m_description; }
    /// Entity template of the placement preview.
    const std::string& ghostVisual() const { return m_ghostVisual; }
    /// World units.
    float ghostRadius() const { return m_ghostRadius; }
    /// Units the card brings; above 1 the preview shows a formation.
    int32_t ghostCount() const { return m_ghostCount; }
    bool owned() const { return m_owned; }
    /// Income points (1000 thousandths each).
    uint8_t incomeCost() const { return m_incomeCost; }
    uint8_t rarity() const { return m_rarity; }
    EArchetype archetype() const { return m_archetype; }
    /// Milliseconds between two plays.
    uint32_t cooldown() const { return m_cooldown; }
    int32_t healthPoint() const { return m_healthPoint; }
    int32_t damage() const { return m_damage; }
    float movementSpeed() const { return m_movementSpeed; }
    float reactionRange() const { return m_reactionRange; }
    bool isUnit() const { return m_isUnit; }

    void MarkAsOwned() { m_owned = true; }
    /// The sprite named fullName from bundle "graphics/ui", else "Card_Debug_Null"; cached after the first call.
    std::shared_ptr<engine::Sprite> GetVariantPortrait();
    /// The next owned variant of the same card after this one, walking round; this one when no other is owned.
    std::shared_ptr<CardVariant> GetNextOwnedVariant();

private:
    std::weak_ptr<Card> m_card;
    uint8_t m_variantId;
    std::string m_variantName;
    std::string m_fullName;
    std::string m_label;
    std::string m_description;
    std::string m_ghostVisual;
    float m_ghostRadius;
    int32_t m_ghostCount;
    bool m_owned = false;
    uint8_t m_incomeCost;
    uint8_t m_rarity;
    EArchetype m_archetype;
    uint32_t m_cooldown;
    int32_t m_healthPoint;
    int32_t m_damage;
    float m_movementSpeed;
    float m_reactionRange;
    bool m_isUnit;
    std::shared_ptr<engine::Sprite> m_portrait;
};

/// One card of the catalogue with its variants, in arrival order, told apart by name. Always held by shared_ptr,
/// since its variants refer back to it.
class Card : public std::enable_shared_from_this<Card>
{
public:
    /// Ids are one byte, so a card holds at most this many variants.
    static constexpr int MAX_VARIANT_COUNT = 256;

    Card(uint8_t a_cardId, std::string a_cardName, std::string a_cardLabel, std::string a_cardDescription);

    /// The position of the card in the catalogue answer.
    uint8_t cardId;
    /// The key that hands, ownership messages and lookups use.
    std::string cardName;
    std::string cardLabel;
    std::string cardDescription;

    /// The new variant takes the next id; a name already present, or a 257th variant, is dropped and gives none.
    std::shared_ptr<CardVariant> AddVariant(const std::string& a_name, std::string a_label, std::string a_description,
                                            std::string a_ghostVisual, float a_ghostRadius, int32_t a_ghostCount,
                                            uint8_t a_incomeCost, uint8_t a_rarity, EArchetype a_archetype,
                                            uint32_t a_cooldown, int32_t a_healthPoint, int32_t a_damage,
                                            float a_movementSpeed, float a_reactionRange, bool a_isUnit);
    /// None when the index is not below the variant count.
    std::shared_ptr<CardVariant> GetVariant(int a_index) const;
    std::shared_ptr<CardVariant> GetVariant(const std::string& a_name) const;
    /// Owning the base variant (id 0) also puts the card into the owned-card list, once per marking.
    void MarkVariantAsOwned(const std::string& a_variantName);

    int variantCount() const { return m_variants.Length(); }
    /// The card has a first variant and it is owned.
    bool owned() const;

private:
    BiList<std::string, std::shared_ptr<CardVariant>> m_variants;
};

} // namespace morvale
