/*
 * Holds the fixed table of match types and finds one by its game type, giving null for an unknown
 * one.
 */
#include "MatchTypes.h"

#include <algorithm>

namespace backend
{

const std::vector<MatchType>& MatchTypes()
{
    // Built on the first call and constant afterwards, so the pointers FindMatchType returns stay
    // valid between calls.
    static const std::vector<MatchType> types = {
        {"Duel", "Map_Duel_01", "Duel", 1, {"Classic"}},
        {"TeamDuel", "Map_Duel_01", "Two against two", 2, {"Classic"}},
    };
    return types;
}

const MatchType* FindMatchType(const std::string& a_gametype)
{
    const auto& types = MatchTypes();
    const auto found = std::find_if(types.begin(), types.end(),
                                    [&](const MatchType& a_type) { return a_type.gametype == a_gametype; });
    return found == types.end() ? nullptr : &*found;
}

} // namespace backend
