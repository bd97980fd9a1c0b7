#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace morvale
{

/// The unit in which scores are shown.
enum class EScoreUnit : int32_t
{
    Points = 0,
    Meters = 1,
    Nutro = 2,
    Buildings = 3,
    Objectives = 4,
    Waves = 5,
    Kills = 6,
    Time = 7,
};

/// Values that outlive a scene change: the matchmaking options by game type, as the server last listed them, and the
/// unit of the scores. Core owns the one instance.
class TempStorage
{
public:
    EScoreUnit scoreUnit = EScoreUnit::Points;

    /// Appends to the game type's options; a new game type goes after the others. Repeats are kept.
    void AddMatchmakingOption(std::string_view a_gametype, std::string_view a_option);
    void ClearAllMatchmakingOptions();

    /// The game type's own list; null for a game type not listed.
    const std::vector<std::string>* GetMatchmakingGametypeOptions(std::string_view a_gametype) const;
    /// The game types in the order they were first added.
    std::vector<std::string> GetMatchmakingGametype() const;
    /// None at or past the count; a negative index throws std::out_of_range.
    std::optional<std::string> GetMatchmakingGametypeAtIndex(int a_index) const;

    /// Such as "pts"; empty for a unit outside the enumeration.
    std::string GetScoreUnitStr() const;

private:
    std::vector<std::pair<std::string, std::vector<std::string>>> m_matchmakingOptions;
};

} // namespace morvale
