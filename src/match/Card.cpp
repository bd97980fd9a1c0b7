/*
 * Builds cards and their variants, finds portraits and tracks what the player owns. A card keeps
 * its variants in the order they were added, and a variant's id is its position in that order,
 * which both the lookup by index and the cycling through owned variants rely on. Variant 0 stands
 * for the card itself: owning it is what makes the card owned and enters it in the card manager.
 * Cards must be held by a shared_ptr, since adding or marking a variant calls shared_from_this.
 */
#include "match/Card.h"

#include "core/Core.h"
#include "core/assets/AssetLoader.h"
#include "core/log/Logger.h"
#include "engine/render/Texture.h"
#include "match/CardManager.h"

namespace morvale
{

namespace
{
constexpr const char* UI_BUNDLE = "graphics/ui";
constexpr const char* NULL_PORTRAIT = "Card_Debug_Null";
} // namespace

// The full name joins card and variant, "Archer" and "Base" giving "Archer_Base", and serves as
// the portrait's asset name. It reads m_variantName because a_name has been moved from by then, so
// the class must declare m_variantName before m_fullName.
CardVariant::CardVariant(const std::shared_ptr<Card>& a_card, uint8_t a_variantId, std::string a_name,
                         std::string a_label, std::string a_description, std::string a_ghostVisual, float a_ghostRadius,
                         int32_t a_ghostCount, uint8_t a_incomeCost, uint8_t a_rarity, EArchetype a_archetype,
                         uint32_t a_cooldown, int32_t a_healthPoint, int32_t a_damage, float a_movementSpeed,
                         float a_reactionRange, bool a_isUnit)
    : m_card(a_card), m_variantId(a_variantId), m_variantName(std::move(a_name)),
      m_fullName((a_card ? a_card->cardName : std::string()) + "_" + m_variantName), m_label(std::move(a_label)),
      m_description(std::move(a_description)), m_ghostVisual(std::move(a_ghostVisual)), m_ghostRadius(a_ghostRadius),
      m_ghostCount(a_ghostCount), m_incomeCost(a_incomeCost), m_rarity(a_rarity), m_archetype(a_archetype),
      m_cooldown(a_cooldown), m_healthPoint(a_healthPoint), m_damage(a_damage), m_movementSpeed(a_movementSpeed),
      m_reactionRange(a_reactionRange), m_isUnit(a_isUnit)
{
}

std::shared_ptr<engine::Sprite> CardVariant::GetVariantPortrait()
{
    // The portrait is loaded on first use and then kept. A null result is not remembered, so a
    // call made before the asset loader exists can succeed later.
    if (m_portrait)
        return m_portrait;
    AssetLoader* loader = Core::Instance().assetLoader.get();
    if (!loader)
        return nullptr;
    // The placeholder is cached like a real portrait, so once it is used the variant's own art is
    // not looked up again.
    m_portrait = loader->GetAssetFromBundle<engine::Sprite>(m_fullName, UI_BUNDLE);
    if (!m_portrait)
        m_portrait = loader->GetAssetFromBundle<engine::Sprite>(NULL_PORTRAIT, UI_BUNDLE);
    return m_portrait;
}

std::shared_ptr<CardVariant> CardVariant::GetNextOwnedVariant()
{
    const std::shared_ptr<Card> owner = card();
    std::shared_ptr<CardVariant> self = owner ? owner->GetVariant(m_variantId) : nullptr;
    const int count = owner ? owner->variantCount() : 0;
    // Also keeps the modulo below from running with a count of 0.
    if (!self || count <= 1)
        return self;
    // Starts after this variant and wraps around: with four variants and id 2 it tries 3, 0 and 1.
    // If none is owned, this variant is returned, whether owned or not.
    for (int index = (m_variantId + 1) % count; index != m_variantId; index = (index + 1) % count)
    {
        std::shared_ptr<CardVariant> variant = owner->GetVariant(index);
        if (variant && variant->owned())
            return variant;
    }
    return self;
}

Card::Card(uint8_t a_cardId, std::string a_cardName, std::string a_cardLabel, std::string a_cardDescription)
    : cardId(a_cardId), cardName(std::move(a_cardName)), cardLabel(std::move(a_cardLabel)),
      cardDescription(std::move(a_cardDescription))
{
}

std::shared_ptr<CardVariant> Card::AddVariant(const std::string& a_name, std::string a_label, std::string a_description,
                                              std::string a_ghostVisual, float a_ghostRadius, int32_t a_ghostCount,
                                              uint8_t a_incomeCost, uint8_t a_rarity, EArchetype a_archetype,
                                              uint32_t a_cooldown, int32_t a_healthPoint, int32_t a_damage,
                                              float a_movementSpeed, float a_reactionRange, bool a_isUnit)
{
    // A name already in use or a full card gives null and leaves the card unchanged.
    if (m_variants.ContainsKey(a_name) || m_variants.Length() >= MAX_VARIANT_COUNT)
        return nullptr;
    // The length before the insertion becomes the id, so the first variant gets 0 and the third
    // gets 2. Ids match positions only as long as variants are appended and not removed.
    auto variant = std::make_shared<CardVariant>(
        shared_from_this(), static_cast<uint8_t>(m_variants.Length()), a_name, std::move(a_label),
        std::move(a_description), std::move(a_ghostVisual), a_ghostRadius, a_ghostCount, a_incomeCost, a_rarity,
        a_archetype, a_cooldown, a_healthPoint, a_damage, a_movementSpeed, a_reactionRange, a_isUnit);
    m_variants.Add(a_name, variant);
    return variant;
}

std::shared_ptr<CardVariant> Card::GetVariant(int a_index) const
{
    if (a_index < 0 || a_index >= m_variants.Length())
        return nullptr;
    return m_variants.GetValueByIndex(a_index);
}

std::shared_ptr<CardVariant> Card::GetVariant(const std::string& a_name) const
{
    return m_variants.GetValueByKey(a_name);
}

void Card::MarkVariantAsOwned(const std::string& a_variantName)
{
    const std::shared_ptr<CardVariant> variant = GetVariant(a_variantName);
    if (!variant)
        return;
    // The variant is marked whatever its id; only variant 0 goes on to register the card. Without
    // a card manager the mark remains but the card is not entered there.
    variant->MarkAsOwned();
    if (variant->variantId() != 0)
        return;
    if (CardManager* cards = Core::Instance().cardManager.get())
        cards->AddOwnedCard(shared_from_this());
}

bool Card::owned() const
{
    // A card with no variants is not owned, nor is one of which only later variants are owned.
    const std::shared_ptr<CardVariant> first = GetVariant(0);
    return first && first->owned();
}

} // namespace morvale
