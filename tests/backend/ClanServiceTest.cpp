/*
 * Drives the clan requests of the home connection as real clients would, with one to three
 * signed-in players against a running backend. The helpers send a request and, where the reply has
 * one fixed type, wait for it; the tests then compare replies, notices to other members and the
 * server's own state. The first two tests follow a clan from creation to its end, the third goes
 * through refusals by error code, and the last restarts the backend on the same state. Many
 * expectations rest on the clans a new state folder starts with, so changing those changes the
 * expected lists here.
 */
#include "Clans.h"
#include "HomeFixture.h"

#include <functional>

namespace backend::test
{
namespace
{

using namespace morvale;

// Static helpers that wrap one request each, so the tests read as a sequence of steps. They work
// on whichever player is passed in, because most cases need to see the same event from several
// connections.
class ClanServiceTest : public HomeTest
{
protected:
    /// The clan's guid, or "" when the creation was refused.
    static std::string CreateClan(HomePlayer& a_player, const std::string& a_name, bool a_isPrivate = false)
    {
        cts_CreateClan create;
        create.creatorGuid = a_player.guid;
        create.name = a_name;
        create.localization = "EU";
        create.minLevel = 1;
        create.isPrivate = a_isPrivate;
        a_player.home->Send(create);
        // Waits for the success message only; a refusal leaves this empty, and the caller sees an
        // empty guid.
        const auto created = a_player.home->Next<stc_CreateClanSuccess>();
        return created ? created->clanGuid : "";
    }

    // The neutral search that tests narrow field by field. In the number and yes/no filters -1
    // means no condition, because 0 is a real value there: isPrivate 0 asks for public clans only.
    static cts_GetClans AnyClan()
    {
        cts_GetClans search;
        search.minLevel = search.averageLevel = search.minMemberCount = search.isFull = search.isPrivate = -1;
        // Must stay above the number of clans in the state, as the restart test counts all of them
        // in one page.
        search.clanCount = 25;
        return search;
    }

    // Names in the server's order, which the callers compare too. No answer gives an empty list
    // just as no match does, so a test that must prove an answer came has to expect at least one
    // name.
    static std::vector<std::string> NamesFound(HomePlayer& a_player, const cts_GetClans& a_search)
    {
        a_player.home->Send(a_search);
        const auto found = a_player.home->Next<stc_GetClansSuccess>();
        std::vector<std::string> names;
        // Both branches need the same type, so the empty case is a typed empty vector; it lives
        // until the loop ends.
        for (const auto& clan : found ? found->clans : std::vector<stc_GetClansSuccess::Clan>{})
            names.push_back(clan.name);
        return names;
    }

    // Empty when the server refuses or does not answer. Tests that read through the result
    // directly do so where the clan is known to exist.
    static std::optional<stc_GetClanInfoSuccess> InfoOf(HomePlayer& a_player, const std::string& a_clanGuid)
    {
        cts_GetClanInfo ask;
        ask.clanGuid = a_clanGuid;
        a_player.home->Send(ask);
        return a_player.home->Next<stc_GetClanInfoSuccess>();
    }

    /// The members as guid and role, in the answer's order.
    static std::vector<std::pair<std::string, uint8_t>> RolesIn(const stc_GetClanInfoSuccess& a_info)
    {
        // Pairs can be compared as a whole list, so one check covers who is in the clan, with
        // which role and in which order.
        std::vector<std::pair<std::string, uint8_t>> roles;
        for (const auto& player : a_info.players)
            roles.emplace_back(player.guid, player.role);
        return roles;
    }

    // Only sends. The caller picks what to wait for: the success notice, which the clan's members
    // and the excluded player get, or FailureOf. With the asker's own guid it is the request to
    // leave.
    static void Exclude(HomePlayer& a_asker, const std::string& a_target)
    {
        cts_ExcludeFromClan exclude;
        exclude.playerGuid = a_target;
        a_asker.home->Send(exclude);
    }

    // Like Exclude, it does not wait. The role is a plain number, so a test can send one that does
    // not exist.
    static void ChangeRole(HomePlayer& a_asker, const std::string& a_target, uint8_t a_role)
    {
        cts_ChangeClanRole change;
        change.playerGuid = a_target;
        change.role = a_role;
        a_asker.home->Send(change);
    }

    // The reason of the next refusal, or 0 when none arrives, so a request that wrongly succeeds
    // shows up as error 0 in the comparison.
    static uint8_t FailureOf(HomePlayer& a_player)
    {
        const auto failure = a_player.home->Next<stc_ClanRequestFailure>();
        return failure ? failure->errorId : 0;
    }

    // One role notice per call. A change of leader sends two, and the tests read them one by one
    // in order.
    static std::optional<stc_ChangeClanRoleSuccess> NextRole(HomePlayer& a_player)
    {
        return a_player.home->Next<stc_ChangeClanRoleSuccess>();
    }

    // Finds a starting clan's guid by name. The name filter also matches parts of names, so the
    // text must fit exactly one clan; "Hors-la-loi" is enough for the long French name.
    std::string SeededGuid(HomePlayer& a_player, const std::string& a_name)
    {
        cts_GetClans search = AnyClan();
        search.name = a_name;
        a_player.home->Send(search);
        const auto found = a_player.home->Next<stc_GetClansSuccess>();
        EXPECT_TRUE(found && found->clans.size() == 1) << a_name;
        return found && !found->clans.empty() ? found->clans[0].guid : "";
    }
};

TEST_F(ClanServiceTest, AClanOnePlayerCreatesIsFoundByTheFiltersJoinedAndLeftByAnother)
{
    // The names matter: the clan's details are checked against them further down.
    HomePlayer founder = SignIn("Calamity");
    HomePlayer drifter = SignIn("Drifter");
    const std::string clan = CreateClan(founder, "Prairie Dogs");
    ASSERT_FALSE(clan.empty());

    // Together with the clans a new state folder starts with.
    struct Row
    {
        const char* what;
        std::function<void(cts_GetClans&)> filter;
        std::vector<std::string> names;
    };
    // Markup in a name must come back unchanged as plain text.
    const std::string gang = "<b>The Very Long Named Gang of the Western Plains</b>";
    // Each row changes only the fields it is about and lists the exact names in order. Fuller
    // clans come first, so the new clan with its single member is last in the unfiltered list.
    const std::vector<Row> rows = {
        {"no condition, the fullest first",
         [](cts_GetClans&) {},
         {"Full House", "Les Hors-la-loi de l'Etang", "Dust Devils", "Iron Horses", "Silver Spurs", gang,
          "Prairie Dogs"}},
        {"part of the name in another case", [](cts_GetClans& a_s) { a_s.name = "DOG"; }, {"Prairie Dogs"}},
        {"region",
         [](cts_GetClans& a_s) { a_s.localization = "EU"; },
         {"Les Hors-la-loi de l'Etang", "Dust Devils", "Prairie Dogs"}},
        {"minimum level at least", [](cts_GetClans& a_s) { a_s.minLevel = 5; }, {"Iron Horses"}},
        {"members at least",
         [](cts_GetClans& a_s) { a_s.minMemberCount = 3; },
         {"Full House", "Les Hors-la-loi de l'Etang", "Dust Devils"}},
        {"average level at least",
         [](cts_GetClans& a_s) { a_s.averageLevel = 12; },
         {"Full House", "Iron Horses", "Silver Spurs"}},
        {"full", [](cts_GetClans& a_s) { a_s.isFull = 1; }, {"Full House"}},
        {"private", [](cts_GetClans& a_s) { a_s.isPrivate = 1; }, {"Silver Spurs"}},
        {"public in EU named Dogs",
         [](cts_GetClans& a_s)
         {
             // Three conditions at once must all hold: two other EU clans are dropped by the name.
             a_s.isPrivate = 0;
             a_s.localization = "EU";
             a_s.name = "Dogs";
         },
         {"Prairie Dogs"}},
        {"a page",
         [](cts_GetClans& a_s)
         {
             // The index counts from zero in the sorted list: skipping Full House and Les
             // Hors-la-loi and taking two leaves Dust Devils and Iron Horses.
             a_s.firstIndex = 2;
             a_s.clanCount = 2;
         },
         {"Dust Devils", "Iron Horses"}},
        {"past the end", [](cts_GetClans& a_s) { a_s.firstIndex = 40; }, {}},
    };
    for (const Row& row : rows)
    {
        // A fresh search per row, so no condition leaks from one row into the next.
        cts_GetClans search = AnyClan();
        row.filter(search);
        EXPECT_EQ(NamesFound(drifter, search), row.names) << row.what;
    }

    cts_GetClans search = AnyClan();
    search.name = "Prairie";
    drifter.home->Send(search);
    const auto found = drifter.home->Next<stc_GetClansSuccess>();
    ASSERT_TRUE(found && found->clans.size() == 1);
    EXPECT_EQ(found->clans[0].guid, clan);
    // Only the founder is in it, so the average is the level of a new account.
    EXPECT_EQ(found->clans[0].memberCount, 1);
    EXPECT_EQ(found->clans[0].averageLevel, 1);
    EXPECT_EQ(found->clans[0].localization, "EU");
    EXPECT_FALSE(found->clans[0].isPrivate);

    cts_JoinClan join;
    join.clanGuid = clan;
    drifter.home->Send(join);
    const auto joined = drifter.home->Next<stc_JoinClanSuccess>();
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->clanGuid, clan);
    const auto info = InfoOf(drifter, clan);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->name, "Prairie Dogs");
    EXPECT_EQ(info->memberCount, 2);
    ASSERT_EQ(info->players.size(), 2u);
    EXPECT_EQ(info->players[0].name, "Calamity");
    EXPECT_EQ(info->players[0].portrait, "Portrait_Farmer_Stun");
    EXPECT_EQ(info->players[1].name, "Drifter");
    EXPECT_EQ(RolesIn(*info), (std::vector<std::pair<std::string, uint8_t>>{{founder.guid, ClanRole::LEADER},
                                                                            {drifter.guid, ClanRole::RECRUIT}}));
    // The server's own record is checked as well as the messages, since the reply alone would not
    // show that the membership was stored.
    EXPECT_EQ(server->State().Clans().ClanOf(drifter.guid), clan);

    // Leaving is excluding oneself; both members are told.
    Exclude(drifter, drifter.guid);
    for (HomePlayer* player : {&drifter, &founder})
    {
        const auto left = player->home->Next<stc_ExcludeFromClanSuccess>();
        ASSERT_TRUE(left);
        EXPECT_EQ(left->clanGuid, clan);
        EXPECT_EQ(left->playerGuid, drifter.guid);
    }
    // An empty guid stands for no clan.
    EXPECT_EQ(server->State().Clans().ClanOf(drifter.guid), "");
    EXPECT_EQ(InfoOf(founder, clan)->players.size(), 1u);
}

TEST_F(ClanServiceTest, ExclusionAndRolesFollowRanksAndALeaderWhoLeavesHandsTheClanOn)
{
    HomePlayer leader = SignIn();
    HomePlayer second = SignIn();
    HomePlayer third = SignIn();
    const std::string clan = CreateClan(leader, "Coyotes");
    ASSERT_FALSE(clan.empty());
    // Both join as recruits, one after the other, each waiting for its answer before the next step
    // builds on it.
    for (HomePlayer* player : {&second, &third})
    {
        cts_JoinClan join;
        join.clanGuid = clan;
        player->home->Send(join);
        ASSERT_TRUE(player->home->Next<stc_JoinClanSuccess>());
    }

    // A recruit may neither exclude nor promote.
    Exclude(second, third.guid);
    EXPECT_EQ(FailureOf(second), ClanError::EXCLUDE_ROLE);
    // Refused although the target already has this role: the asker's rank decides, not whether
    // anything would change.
    ChangeRole(second, third.guid, ClanRole::RECRUIT);
    EXPECT_EQ(FailureOf(second), ClanError::ROLE_QUERY);

    ChangeRole(leader, second.guid, ClanRole::LIEUTENANT);
    for (HomePlayer* player : {&leader, &second, &third})
    {
        // Reading the notice on every connection also takes it out of the way, so later calls to
        // NextRole see only newer changes.
        const auto promoted = NextRole(*player);
        ASSERT_TRUE(promoted);
        EXPECT_EQ(promoted->playerGuid, second.guid);
        EXPECT_EQ(promoted->newRole, ClanRole::LIEUTENANT);
    }

    // A lieutenant: not above its own rank, nor over the leader, nor an unknown role or player.
    ChangeRole(second, third.guid, ClanRole::LEADER);
    EXPECT_EQ(FailureOf(second), ClanError::ROLE_QUERY);
    Exclude(second, leader.guid);
    EXPECT_EQ(FailureOf(second), ClanError::EXCLUDE_ROLE);
    // Each of these requests is wrong in one point only, first the role and then the player, so
    // the two error codes can be told apart.
    ChangeRole(leader, third.guid, 50);
    EXPECT_EQ(FailureOf(leader), ClanError::ROLE_QUERY);
    ChangeRole(leader, "nobody", ClanRole::RECRUIT);
    EXPECT_EQ(FailureOf(leader), ClanError::ROLE_PLAYER_UNKNOWN);
    Exclude(leader, "nobody");
    EXPECT_EQ(FailureOf(leader), ClanError::EXCLUDE_PLAYER_UNKNOWN);

    // The lieutenant excludes the recruit, who is told too. The asker first: a client sends only while serviced.
    Exclude(second, third.guid);
    for (HomePlayer* player : {&second, &third, &leader})
    {
        const auto excluded = player->home->Next<stc_ExcludeFromClanSuccess>();
        ASSERT_TRUE(excluded);
        EXPECT_EQ(excluded->playerGuid, third.guid);
    }
    EXPECT_EQ(server->State().Clans().ClanOf(third.guid), "");

    // Settings are a lieutenant's or the leader's; the clan's details come back with them.
    cts_UpdateClanInfo settings;
    settings.localization = "Asia";
    settings.minLevel = 7;
    settings.isPrivate = true;
    // The request as filled here names no clan; the server works out which one from the sender.
    second.home->Send(settings);
    const auto updated = second.home->Next<stc_GetClanInfoSuccess>();
    ASSERT_TRUE(updated);
    EXPECT_EQ(updated->localization, "Asia");
    EXPECT_EQ(updated->minLevel, 7);
    EXPECT_TRUE(updated->isPrivate);
    settings.minLevel = -1;
    leader.home->Send(settings);
    EXPECT_EQ(FailureOf(leader), ClanError::UPDATE_QUERY);
    // The same invalid level as the leader just sent, but from a player outside the clan:
    // membership is judged before the values.
    third.home->Send(settings);
    EXPECT_EQ(FailureOf(third), ClanError::UPDATE_PLAYER_UNKNOWN);

    // Making another the leader steps the leader down.
    ChangeRole(leader, second.guid, ClanRole::LEADER);
    // Two notices in a fixed order: first the new leader, then the old one as lieutenant.
    for (const auto& [guid, role] : std::vector<std::pair<std::string, uint8_t>>{{second.guid, ClanRole::LEADER},
                                                                                 {leader.guid, ClanRole::LIEUTENANT}})
    {
        const auto changed = NextRole(leader);
        ASSERT_TRUE(changed);
        EXPECT_EQ(changed->playerGuid, guid);
        EXPECT_EQ(changed->newRole, role);
    }
    // The later joiner is now listed first, so the list follows rank and not the order of joining.
    EXPECT_EQ(RolesIn(*InfoOf(leader, clan)),
              (std::vector<std::pair<std::string, uint8_t>>{{second.guid, ClanRole::LEADER},
                                                            {leader.guid, ClanRole::LIEUTENANT}}));

    // The leader leaves: the one left leads; when it leaves too, the clan is gone.
    Exclude(second, second.guid);
    ASSERT_TRUE(second.home->Next<stc_ExcludeFromClanSuccess>());
    ASSERT_TRUE(leader.home->Next<stc_ExcludeFromClanSuccess>());
    // The notice of the departure comes with a second one for the promotion; nobody asked for it,
    // the server picks the successor.
    const auto successor = NextRole(leader);
    ASSERT_TRUE(successor);
    EXPECT_EQ(successor->playerGuid, leader.guid);
    EXPECT_EQ(successor->newRole, ClanRole::LEADER);
    Exclude(leader, leader.guid);
    // Wait for the departure to be confirmed before asking for the clan, which is deleted with its
    // last member.
    ASSERT_TRUE(leader.home->Next<stc_ExcludeFromClanSuccess>());
    cts_GetClanInfo ask;
    ask.clanGuid = clan;
    leader.home->Send(ask);
    EXPECT_EQ(FailureOf(leader), ClanError::INFO_CLAN_UNKNOWN);
}

TEST_F(ClanServiceTest, RefusedRequestsAnswerTheirReasons)
{
    HomePlayer player = SignIn();
    HomePlayer other = SignIn();
    // These two only send, so they can serve as rows in the tables below, where the refusal is
    // read in one place.
    const auto join = [&](const std::string& a_clanGuid)
    {
        cts_JoinClan request;
        request.clanGuid = a_clanGuid;
        player.home->Send(request);
    };
    const auto create = [&](const std::string& a_creator, const std::string& a_name)
    {
        cts_CreateClan request;
        request.creatorGuid = a_creator;
        request.name = a_name;
        player.home->Send(request);
    };
    // Looked up first, while no refusal is pending, because each lookup waits for an answer of its
    // own.
    const std::string devils = SeededGuid(player, "Dust Devils");
    const std::string spurs = SeededGuid(player, "Silver Spurs");
    const std::string full = SeededGuid(player, "Full House");
    const std::string horses = SeededGuid(player, "Iron Horses");

    // The request is stored as a function and runs only when its row is reached, so it acts on the
    // player's state at that time.
    struct Row
    {
        const char* what;
        std::function<void()> send;
        uint8_t error;
    };
    // Every request here must be refused, which keeps the player without a clan from the first row
    // to the last. The names are turned down for being too short, blank, too long (33 characters)
    // or taken whatever the case.
    const std::vector<Row> withoutClan = {
        {"a private clan", [&] { join(spurs); }, ClanError::JOIN_PRIVATE},
        {"a full clan", [&] { join(full); }, ClanError::JOIN_FULL},
        {"a level too low", [&] { join(horses); }, ClanError::JOIN_LEVEL},
        {"an unknown clan", [&] { join("no such clan"); }, ClanError::JOIN_CLAN_UNKNOWN},
        {"a name of three letters", [&] { create(player.guid, "Abc"); }, ClanError::CREATE_QUERY},
        {"a name of spaces", [&] { create(player.guid, "      "); }, ClanError::CREATE_QUERY},
        {"a name too long", [&] { create(player.guid, std::string(33, 'x')); }, ClanError::CREATE_QUERY},
        {"a name taken, in another case", [&] { create(player.guid, "dust DEVILS"); }, ClanError::CREATE_QUERY},
        {"for another player", [&] { create(other.guid, "Mesa Riders"); }, ClanError::CREATE_PLAYER_UNKNOWN},
        {"details of an unknown clan",
         [&]
         {
             cts_GetClanInfo ask;
             ask.clanGuid = "no such clan";
             player.home->Send(ask);
         },
         ClanError::INFO_CLAN_UNKNOWN},
        {"a negative first index",
         [&]
         {
             cts_GetClans search;
             search.firstIndex = -1;
             player.home->Send(search);
         },
         ClanError::SEARCH_QUERY},
        {"settings without a clan", [&] { player.home->Send(cts_UpdateClanInfo{}); }, ClanError::UPDATE_PLAYER_UNKNOWN},
        {"leaving without a clan", [&] { Exclude(player, player.guid); }, ClanError::EXCLUDE_PLAYER_UNKNOWN},
        {"a role without a clan", [&] { ChangeRole(player, other.guid, ClanRole::RECRUIT); },
         ClanError::ROLE_PLAYER_UNKNOWN},
    };
    for (const Row& row : withoutClan)
    {
        // Send and read in pairs, so a refusal is matched to its own row.
        row.send();
        EXPECT_EQ(FailureOf(player), row.error) << row.what;
    }
    // Confirms that no refused creation or join took effect after all.
    EXPECT_EQ(server->State().Clans().ClanOf(player.guid), "");

    join(devils);
    ASSERT_TRUE(player.home->Next<stc_JoinClanSuccess>());
    // The same player as a recruit of Dust Devils now. Starting members have guids made of the
    // clan's guid and "-member-" with a number, and number 1 is the leader; the last row and the
    // check after the loop depend on that.
    const std::vector<Row> inClan = {
        {"a second clan", [&] { join(SeededGuid(player, "Hors-la-loi")); }, ClanError::JOIN_QUERY},
        {"a clan of one's own", [&] { create(player.guid, "Mesa Riders"); }, ClanError::CREATE_PLAYER_UPDATE},
        {"settings as a recruit", [&] { player.home->Send(cts_UpdateClanInfo{}); }, ClanError::UPDATE_ROLE},
        {"excluding the leader", [&] { Exclude(player, devils + "-member-1"); }, ClanError::EXCLUDE_ROLE},
    };
    for (const Row& row : inClan)
    {
        row.send();
        EXPECT_EQ(FailureOf(player), row.error) << row.what;
    }
    // A known member of another clan is no member of this one.
    Exclude(player, full + "-member-2");
    EXPECT_EQ(FailureOf(player), ClanError::EXCLUDE_PLAYER_UNKNOWN);
}

TEST_F(ClanServiceTest, HandsNicknameAvatarAndClansSurviveARestart)
{
    HomePlayer player = SignIn("Élodie <b>");
    // The answer is not checked here; the portrait and frame read back after the restart prove it
    // was taken.
    client->Put("/v1/user/avatar", BearerOf(player.jwt), "portrait=Portrait_Miner&frame=Frame_Gold", FORM);
    const std::string clan = CreateClan(player, "Mesa Riders");
    ASSERT_FALSE(clan.empty());

    cts_UpdateHand edit;
    edit.mode = "Skirmish";
    // The second hand, as indexes start at zero. The first stays as it was, to show later that an
    // edit touches one hand only.
    edit.handIndex = 1;
    std::vector<HandSlot> hand = DefaultHand();
    hand[0] = {"Card_Heal", "Base"};
    // An empty slot is a valid part of a hand and must come back empty.
    hand[4] = {"", ""};
    for (const HandSlot& slot : hand)
        edit.cards.push_back({slot.card, slot.variant});
    player.home->Send(edit);
    cts_SelectHand select;
    select.mode = "Skirmish";
    select.activeHandIndex = 1;
    player.home->Send(select);
    // Neither is answered; a clan search after them is, once they are done.
    EXPECT_FALSE(NamesFound(player, AnyClan()).empty());
    // Closes the connection before the backend behind it is replaced.
    player.home.reset();

    // With no function to adjust the options, this is a plain restart on the same state folder.
    StartBackend({});
    // Signs in to the existing account instead of making a new one, so what is read below comes
    // from the saved state.
    HomePlayer again = SignIn(player.account);
    ASSERT_TRUE(again.playerData);
    // The wire carries 7-bit text: the accent goes as one "?", and is kept whole in the account.
    EXPECT_EQ(again.playerData->nickname, "?lodie <b>");
    EXPECT_EQ(server->State().FindAccount(player.guid)->nickname, "Élodie <b>");
    EXPECT_EQ(again.playerData->avatarPortrait, "Portrait_Miner");
    EXPECT_EQ(again.playerData->avatarFrame, "Frame_Gold");
    EXPECT_EQ(again.playerData->clanGuid, clan);
    ASSERT_TRUE(again.hands);
    const auto& skirmish = again.hands->handsByMode.at(0);
    EXPECT_EQ(skirmish.activeHandIndex, 1);
    // All hands are sent, not only the edited one.
    ASSERT_EQ(skirmish.hands.size(), BackendState::HAND_COUNT);
    EXPECT_EQ(SlotsOf(skirmish.hands[0]), DefaultHand());
    EXPECT_EQ(SlotsOf(skirmish.hands[1]), hand);
    EXPECT_EQ(server->State().HandOf(player.guid), hand) << "the active hand is the one a match plays";

    // The clan's details come from the saved state too, with the player's name in the same 7-bit
    // form as above.
    const auto info = InfoOf(again, clan);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->name, "Mesa Riders");
    ASSERT_EQ(info->players.size(), 1u);
    EXPECT_EQ(info->players[0].name, "?lodie <b>");
    EXPECT_EQ(info->players[0].portrait, "Portrait_Miner");
    EXPECT_EQ(info->players[0].role, ClanRole::LEADER);
    // The clans to find are not made again over the kept ones.
    EXPECT_EQ(NamesFound(again, AnyClan()).size(), StartingClans().size() + 1);
}

} // namespace
} // namespace backend::test
