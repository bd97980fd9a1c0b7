#pragma once

#include "core/collections/BiList.h"
#include "match/Card.h"
#include "match/Hand.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
struct Sprite;
}

namespace morvale
{

class ArchetypeData;

/// The card catalogue of the web API, the cards the player owns, the player's hands per game mode, and the art of
/// each card family. Owned by Core for the life of the process; main thread only.
class CardManager
{
public:
    /// Ids are one byte, so the catalogue holds at most this many cards.
    static constexpr int MAX_CARD_COUNT = 256;
    /// The one game mode that has hands.
    static constexpr const char* ACTIVE_MODE_NAME = "Skirmish";

    CardManager();
    ~CardManager();

    /// Loads the seven archetype assets from bundle "graphics/ui".
    void Init();

    /// A card and one of its variants, by name, as the servers send them.
    struct VariantName
    {
        std::string card;
        std::string variant;
    };

    /// Empties the catalogue; the owned cards and the hands stay.
    void Clear();
    /// Null and a name already in the catalogue are ignored. The ownership and the hand slots received by name
    /// before the card was known are applied to it.
    void AddCard(const std::shared_ptr<Card>& a_card);
    std::shared_ptr<Card> GetCardByName(const std::string& a_name) const;
    std::shared_ptr<CardVariant> GetCardVariant(const std::string& a_cardName, const std::string& a_variantName) const;
    const std::vector<std::shared_ptr<Card>>& GetCardList() const { return m_cardRepo.values(); }

    /// Marks the variant as owned, now if the catalogue has it and again whenever a catalogue brings the card.
    void MarkVariantAsOwned(const std::string& a_cardName, const std::string& a_variantName);
    /// Fills slots 0, 1, ... of the hand a_handId of the current mode as Hand::SetCardVariantList does. A name the
    /// catalogue does not hold yet leaves its slot empty until a card of that name is added, unless the slot has
    /// been filled by then.
    void SetHandByNames(int a_handId, const std::vector<VariantName>& a_names);
    /// Some slot waits for a card the catalogue does not hold yet.
    bool HasWaitingSlots() const { return !m_waitingSlots.empty(); }

    /// No check for a card already listed.
    void AddOwnedCard(std::shared_ptr<Card> a_card) { m_ownedCardRepo.push_back(std::move(a_card)); }
    int GetOwnedCardCount() const { return static_cast<int>(m_ownedCardRepo.size()); }
    const std::vector<std::shared_ptr<Card>>& GetOwnedCardList() const { return m_ownedCardRepo; }

    /// The art of the family. Aerial, which has no art of its own, and values outside the list use Control's.
    std::shared_ptr<ArchetypeData> GetArchetypeData(EArchetype a_archetype) const;
    std::shared_ptr<engine::Sprite> GetCardIconFromType(EArchetype a_archetype) const;
    /// For content that names its art directly, and for tests.
    void SetArchetypeData(EArchetype a_archetype, std::shared_ptr<ArchetypeData> a_data);

    std::string activeModeName() const { return ACTIVE_MODE_NAME; }
    /// Only one mode has hands: the name is fixed.
    void activeModeName(const std::string&) {}
    /// Both give the "Skirmish" hands, made on first use, whatever mode is asked for.
    std::shared_ptr<ModeHands> GetModeHands(const std::string& a_modeName);
    std::shared_ptr<ModeHands> GetCurrentModeHands() { return GetModeHands(ACTIVE_MODE_NAME); }
    std::vector<std::string> GetModeList() const;
    bool IsAllModeHandsValid() const;

private:
    BiList<std::string, std::shared_ptr<Card>> m_cardRepo;
    std::vector<std::shared_ptr<Card>> m_ownedCardRepo;
    std::map<std::string, std::shared_ptr<ModeHands>> m_personalModeHands;
    std::map<EArchetype, std::shared_ptr<ArchetypeData>> m_archetypeData;
    /// Owned variant names by card name: the catalogue may arrive, or be rebuilt, after the ownership.
    std::map<std::string, std::vector<std::string>> m_ownedVariantNames;
    /// (hand id, slot) of the current mode's slots named by the server before their card was in the catalogue.
    std::map<std::pair<int, int>, VariantName> m_waitingSlots;
};

} // namespace morvale
