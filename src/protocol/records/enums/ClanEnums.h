/*
 * Numbers the reasons a clan request can fail, grouped by request: creating, listing, reading one
 * clan, joining, changing a role, excluding and updating. The values run from 1 to 21 without a
 * gap, so a zero byte names none of them.
 */
#pragma once

#include <cstdint>

// Values that the clan messages carry as plain bytes.
namespace morvale
{

/// Why a clan request failed: `stc_ClanRequestFailure::errorId`.
enum class EClanError : uint8_t
{
    // The number itself is what the message byte holds: reordering these lines changes nothing,
    // renumbering them changes what a received byte means.
    CreateClanDBQueryErrorId = 1,
    CreateClanPlayerDoesntExistErrorId = 2,
    CreateClanPlayerUpdateErrorId = 3,
    GetClansDBQueryErrorId = 4,
    GetClanInfoDBQueryErrorId = 5,
    GetClanInfoClanDoesntExistErrorId = 6,
    JoinClanDBQueryErrorId = 7,
    JoinClanClanDoesntExistErrorId = 8,
    JoinClanPlayerDoesntExistErrorId = 9,
    JoinClanIsPrivateErrorId = 10,
    JoinClanMaxMemberErrorId = 11,
    JoinClanMinLevelErrorId = 12,
    ChangeClanRoleDBQueryErrorId = 13,
    ChangeClanRolePlayerDoesntExistErrorId = 14,
    ExcludeFromClanDBQueryErrorId = 15,
    ExcludeFromClanPlayerDoesntExistErrorId = 16,
    ExcludeFromClanPlayerRoleErrorId = 17,
    UpdateClanInfoDBQueryErrorId = 18,
    UpdateClanInfoClanDoesntExistErrorId = 19,
    UpdateClanInfoPlayerDoesntExistErrorId = 20,
    UpdateClanInfoPlayerRoleErrorId = 21,
};

} // namespace morvale
