#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace morvale
{

class CardVariant;

/// Six variant slots; a hand can be played only when all six are filled.
class Hand
{
public:
    static constexpr int cardCount = 6;

    /// Copies the first min(count, 6) entries into slots 0, 1, ...; a null entry empties its slot, and slots beyond
    /// the list keep their content.
    void SetCardVariantList(const std::vector<std::shared_ptr<CardVariant>>& a_variants);
    /// Throws std::out_of_range outside slots 0 to 5.
    void SetCardInSlot(std::shared_ptr<CardVariant> a_variant, int a_slot);
    /// None for an empty slot and for any slot outside 0 to 5.
    std::shared_ptr<CardVariant> GetCardVariantInSlot(int a_slot) const;
    void Clear();
    bool IsValid() const;

private:
    std::array<std::shared_ptr<CardVariant>, cardCount> m_cards;
};

/// The hands of one game mode and which of them is active. Hands are made on demand.
class ModeHands
{
public:
    explicit ModeHands(std::string a_modeName) : modeName(std::move(a_modeName)) {}

    std::string modeName;
    /// Stored without a check; the hand itself is made when first fetched.
    uint8_t activeHandIndex = 0;

    /// Appends empty hands until the list holds a_id + 1; throws std::out_of_range for a negative id.
    std::shared_ptr<Hand> GetHandById(int a_id);
    std::shared_ptr<Hand> GetActiveHand() { return GetHandById(activeHandIndex); }
    void SetActiveHand(uint8_t a_index) { activeHandIndex = a_index; }
    /// (active + 1) modulo the number of hands; 0 while there is none.
    uint8_t GetNextHandId() const;
    /// Every hand is valid; true for no hand at all.
    bool IsHandsValid() const;
    int HandCount() const { return static_cast<int>(m_hands.size()); }

private:
    std::vector<std::shared_ptr<Hand>> m_hands;
};

} // namespace morvale
