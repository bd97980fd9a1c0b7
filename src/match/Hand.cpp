/*
 * Keeps the six slots of a hand and the growing list of hands of a mode. Reading a slot tolerates
 * a bad index, while writing one throws.
 */
#include "match/Hand.h"

#include <algorithm>
#include <stdexcept>

namespace morvale
{

void Hand::SetCardVariantList(const std::vector<std::shared_ptr<CardVariant>>& a_variants)
{
    const size_t count = std::min(a_variants.size(), m_cards.size());
    std::copy_n(a_variants.begin(), count, m_cards.begin());
}

void Hand::SetCardInSlot(std::shared_ptr<CardVariant> a_variant, int a_slot)
{
    // Checked before the cast, which would turn a negative slot into a huge index.
    if (a_slot < 0 || a_slot >= cardCount)
        throw std::out_of_range("hand slot " + std::to_string(a_slot));
    m_cards[static_cast<size_t>(a_slot)] = std::move(a_variant);
}

std::shared_ptr<CardVariant> Hand::GetCardVariantInSlot(int a_slot) const
{
    if (a_slot < 0 || a_slot >= cardCount)
        return nullptr;
    return m_cards[static_cast<size_t>(a_slot)];
}

void Hand::Clear()
{
    m_cards.fill(nullptr);
}

bool Hand::IsValid() const
{
    return std::all_of(m_cards.begin(), m_cards.end(), [](const auto& a_card) { return a_card != nullptr; });
}

std::shared_ptr<Hand> ModeHands::GetHandById(int a_id)
{
    if (a_id < 0)
        throw std::out_of_range("hand id " + std::to_string(a_id));
    // Asking for id 3 of an empty list makes hands 0 to 3, and IsHandsValid is then false until
    // all four are filled. Growing the list does not disturb hands already handed out, since they
    // are shared.
    while (m_hands.size() <= static_cast<size_t>(a_id))
        m_hands.push_back(std::make_shared<Hand>());
    return m_hands[static_cast<size_t>(a_id)];
}

uint8_t ModeHands::GetNextHandId() const
{
    if (m_hands.empty())
        return 0;
    // Only computes the id; the active hand is unchanged. With three hands and hand 2 active, (2 +
    // 1) % 3 gives 0.
    return static_cast<uint8_t>((activeHandIndex + 1) % m_hands.size());
}

bool ModeHands::IsHandsValid() const
{
    return std::all_of(m_hands.begin(), m_hands.end(), [](const auto& a_hand) { return a_hand->IsValid(); });
}

} // namespace morvale
