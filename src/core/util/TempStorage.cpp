/*
 * Keeps an insertion-ordered list of game types, each paired with its options, and gives the score
 * unit a short label. Lookups scan or index that list from the front, so the index of a game type
 * holds until the list is cleared. The options getter hands out a pointer into the list, which an
 * added game type can move, so callers must not keep it across an add or a clear.
 */
#include "core/util/TempStorage.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace morvale
{

void TempStorage::AddMatchmakingOption(std::string_view a_gametype, std::string_view a_option)
{
    auto found = std::find_if(m_matchmakingOptions.begin(), m_matchmakingOptions.end(),
                              [&](const auto& a_entry) { return a_entry.first == a_gametype; });
    if (found == m_matchmakingOptions.end())
    {
        m_matchmakingOptions.emplace_back(std::string(a_gametype), std::vector<std::string>{});
        // Appending may have moved the storage, so the iterator is taken afresh from the end.
        found = std::prev(m_matchmakingOptions.end());
    }
    found->second.emplace_back(a_option);
}

void TempStorage::ClearAllMatchmakingOptions()
{
    m_matchmakingOptions.clear();
}

const std::vector<std::string>* TempStorage::GetMatchmakingGametypeOptions(std::string_view a_gametype) const
{
    for (const auto& [gametype, options] : m_matchmakingOptions)
        if (gametype == a_gametype)
            return &options;
    return nullptr;
}

std::vector<std::string> TempStorage::GetMatchmakingGametype() const
{
    std::vector<std::string> gametypes;
    for (const auto& entry : m_matchmakingOptions)
        gametypes.push_back(entry.first);
    return gametypes;
}

std::optional<std::string> TempStorage::GetMatchmakingGametypeAtIndex(int a_index) const
{
    if (a_index < 0)
        throw std::out_of_range("index");
    // The sign has to be tested before this cast: -1 would turn into a huge size and give none
    // instead of throwing.
    if (static_cast<size_t>(a_index) >= m_matchmakingOptions.size())
        return std::nullopt;
    return m_matchmakingOptions[static_cast<size_t>(a_index)].first;
}

std::string TempStorage::GetScoreUnitStr() const
{
    switch (scoreUnit)
    {
    case EScoreUnit::Points:
        return "pts";
    case EScoreUnit::Meters:
        return "m";
    case EScoreUnit::Nutro:
        return "nutronium";
    case EScoreUnit::Buildings:
        return "buildings";
    case EScoreUnit::Objectives:
        return "objectives";
    case EScoreUnit::Waves:
        return "waves";
    case EScoreUnit::Kills:
        return "kills";
    case EScoreUnit::Time:
        return "s";
    }
    return {};
}

} // namespace morvale
