/*
 * Joins catalogue cards, ownership and hands, which arrive by name and in no fixed order. Names
 * that come before their card are kept in m_ownedVariantNames and m_waitingSlots, and AddCard
 * applies both once the card enters m_cardRepo. Clear leaves the two stores alone, so a rebuilt
 * catalogue gets its ownership back. The family art is separate: Init fills it from a bundle that
 * must be loaded by then, and lookups fall back to Control.
 */
#include "match/CardManager.h"

#include "core/Core.h"
#include "core/assets/AssetLoader.h"
#include "core/log/Logger.h"
#include "match/ArchetypeData.h"

#include <algorithm>

namespace morvale
{

namespace
{
constexpr const char* UI_BUNDLE = "graphics/ui";
}

CardManager::CardManager() = default;
CardManager::~CardManager() = default;

void CardManager::Init()
{
    // Aerial has no entry, and an asset that cannot be fetched leaves none either;
    // GetArchetypeData then answers with Control's art.
    static constexpr std::pair<EArchetype, const char*> ASSETS[] = {
        {EArchetype::Control, "Card_Control_Data"},
        {EArchetype::MultiDamage, "Card_MultiDamage_Data"},
        {EArchetype::SingleDamage, "Card_SingleDamage_Data"},
        {EArchetype::Summoner, "Card_Summoner_Data"},
        {EArchetype::Support, "Card_Support_Data"},
        {EArchetype::Swarm, "Card_Swarm_Data"},
        {EArchetype::Tank, "Card_Tank_Data"},
    };
    AssetLoader* loader = Core::Instance().assetLoader.get();
    // Without the art the cards still work, drawn plain: start-up must not stop for it.
    if (!loader || !loader->IsBundleLoaded(UI_BUNDLE))
    {
        Logger::LogError("No card art: bundle graphics/ui is not loaded", "General", "ff0000ff");
        return;
    }
    for (const auto& [archetype, name] : ASSETS)
        if (auto data = loader->GetAssetFromBundle<ArchetypeData>(name, UI_BUNDLE))
            m_archetypeData[archetype] = std::move(data);
}

void CardManager::Clear()
{
    m_cardRepo.Clear();
}

void CardManager::AddCard(const std::shared_ptr<Card>& a_card)
{
    if (!a_card)
        return;
    const std::string name = a_card->cardName;
    // A refused duplicate ends here, so ownership and waiting slots are applied only to the
    // instance the catalogue holds.
    if (!m_cardRepo.Add(name, a_card))
        return;

    const auto owned = m_ownedVariantNames.find(name);
    if (owned != m_ownedVariantNames.end())
        for (const std::string& variant : owned->second)
            a_card->MarkVariantAsOwned(variant);

    const std::shared_ptr<ModeHands> hands = GetCurrentModeHands();
    for (auto waiting = m_waitingSlots.begin(); waiting != m_waitingSlots.end();)
    {
        if (waiting->second.card != name)
        {
            ++waiting;
            continue;
        }
        const auto [handId, slot] = waiting->first;
        const std::shared_ptr<Hand> hand = hands->GetHandById(handId);
        // A slot the player filled meanwhile keeps the player's choice.
        if (!hand->GetCardVariantInSlot(slot))
            hand->SetCardInSlot(a_card->GetVariant(waiting->second.variant), slot);
        // The entry goes even when the slot was already filled or the card lacks the variant.
        // erase returns the next entry, so the iterator is advanced by hand only in the other
        // branch.
        waiting = m_waitingSlots.erase(waiting);
    }
}

void CardManager::MarkVariantAsOwned(const std::string& a_cardName, const std::string& a_variantName)
{
    // The name is recorded even when the card is already known, since a rebuilt catalogue brings a
    // new card that has to be marked again.
    std::vector<std::string>& names = m_ownedVariantNames[a_cardName];
    if (std::find(names.begin(), names.end(), a_variantName) == names.end())
        names.push_back(a_variantName);
    if (const std::shared_ptr<Card> card = GetCardByName(a_cardName))
        card->MarkVariantAsOwned(a_variantName);
}

void CardManager::SetHandByNames(int a_handId, const std::vector<VariantName>& a_names)
{
    // Fetching the hand first lets a negative id throw before any waiting entry changes.
    const std::shared_ptr<Hand> hand = GetCurrentModeHands()->GetHandById(a_handId);
    std::vector<std::shared_ptr<CardVariant>> variants;
    for (const VariantName& name : a_names)
    {
        // The slot is the count of entries pushed so far, so an unresolved name must push its null
        // too. With three names of which the second is unknown, the list is variant, null,
        // variant: slot 1 waits and the third name stays in slot 2.
        const int slot = static_cast<int>(variants.size());
        if (slot == Hand::cardCount)
            break;
        variants.push_back(GetCardVariant(name.card, name.variant));
        // A card that the catalogue has without the variant is not waited for: the catalogue is complete.
        if (!variants.back() && !GetCardByName(name.card))
            m_waitingSlots[{a_handId, slot}] = name;
        else
            m_waitingSlots.erase({a_handId, slot});
    }
    // The nulls empty the waiting slots, which AddCard needs in order to fill them later.
    hand->SetCardVariantList(variants);
}

std::shared_ptr<Card> CardManager::GetCardByName(const std::string& a_name) const
{
    return m_cardRepo.GetValueByKey(a_name);
}

std::shared_ptr<CardVariant> CardManager::GetCardVariant(const std::string& a_cardName,
                                                         const std::string& a_variantName) const
{
    const std::shared_ptr<Card> card = GetCardByName(a_cardName);
    return card ? card->GetVariant(a_variantName) : nullptr;
}

std::shared_ptr<ArchetypeData> CardManager::GetArchetypeData(EArchetype a_archetype) const
{
    // Only a missing entry falls back; a null stored through SetArchetypeData is returned as it
    // is.
    auto found = m_archetypeData.find(a_archetype);
    if (found == m_archetypeData.end())
        found = m_archetypeData.find(EArchetype::Control);
    return found == m_archetypeData.end() ? nullptr : found->second;
}

std::shared_ptr<engine::Sprite> CardManager::GetCardIconFromType(EArchetype a_archetype) const
{
    const std::shared_ptr<ArchetypeData> data = GetArchetypeData(a_archetype);
    return data ? data->icon : nullptr;
}

void CardManager::SetArchetypeData(EArchetype a_archetype, std::shared_ptr<ArchetypeData> a_data)
{
    m_archetypeData[a_archetype] = std::move(a_data);
}

std::shared_ptr<ModeHands> CardManager::GetModeHands(const std::string&)
{
    std::shared_ptr<ModeHands>& hands = m_personalModeHands[ACTIVE_MODE_NAME];
    if (!hands)
        hands = std::make_shared<ModeHands>(ACTIVE_MODE_NAME);
    return hands;
}

std::vector<std::string> CardManager::GetModeList() const
{
    // Lists only modes whose hands were already made, so it is empty before the first
    // GetModeHands.
    std::vector<std::string> names;
    for (const auto& [name, hands] : m_personalModeHands)
        names.push_back(name);
    return names;
}

bool CardManager::IsAllModeHandsValid() const
{
    return std::all_of(m_personalModeHands.begin(), m_personalModeHands.end(),
                       [](const auto& a_entry) { return a_entry.second->IsHandsValid(); });
}

} // namespace morvale
