/*
 * Signs players in over sockets, sends the requests a menu would send and checks both the answers
 * and the backend's own state, which runs in the same process. SignIn reads everything up to the
 * hands, so each test starts from a connection whose sign-in messages are consumed. A match comes
 * about by create and join or by matchmaking, and both ways end in a session that must
 * authenticate on the game listener and lead back to the match in the registry. The order of sends
 * matters, since it decides who gets which seat.
 */
#include "HomeService.h"
#include "HomeFixture.h"
#include "MatchRegistry.h"

namespace backend::test
{
namespace
{

using std::chrono::milliseconds;
using namespace morvale;

class HomeServiceTest : public HomeTest
{
};

TEST_F(HomeServiceTest, AuthenticationBringsPlayerDataCollectionAndHands)
{
    // The nickname is stored over HTTP before the home connection opens, so the player data sent
    // at sign-in must already carry it.
    HomePlayer player = SignIn("Calamity");
    ASSERT_TRUE(player.playerData);
    EXPECT_EQ(player.playerData->nickname, "Calamity");
    EXPECT_EQ(player.playerData->clanGuid, "");
    EXPECT_EQ(player.playerData->level, 1);
    EXPECT_GT(player.playerData->nextExpStep, player.playerData->previousExpStep);
    EXPECT_EQ(player.playerData->avatarPortrait, "Portrait_Farmer_Stun");
    EXPECT_EQ(player.playerData->avatarFrame, "Frame_Normal");

    ASSERT_TRUE(player.collection);
    // Flattened to card name and variant names in order of arrival, so the comparisons below also
    // check the order of the variants. The size counts distinct card names.
    std::map<std::string, std::vector<std::string>> owned;
    for (const auto& card : player.collection->cardCollection)
        for (const auto& variant : card.ownedVariants)
            owned[card.cardName].push_back(variant.variantName);
    EXPECT_EQ(owned.size(), 10u);
    // Looked up with contains, because operator[] would add an empty entry for a card that is
    // missing.
    EXPECT_FALSE(owned.contains("Card_Wagon"));
    EXPECT_FALSE(owned.contains("Card_Whip"));
    EXPECT_EQ(owned["Card_Gunslinger"], std::vector<std::string>{"Base"});
    EXPECT_EQ(owned["Card_Dynamite"], std::vector<std::string>{"Base"});
    EXPECT_EQ(owned["Card_Farmer"], (std::vector<std::string>{"Base", "Veteran"}));

    ASSERT_TRUE(player.hands);
    // Fatal on failure, because the next line takes a reference to entry 0.
    ASSERT_EQ(player.hands->handsByMode.size(), 1u);
    const auto& skirmish = player.hands->handsByMode[0];
    EXPECT_EQ(skirmish.mode, "Skirmish");
    EXPECT_EQ(skirmish.activeHandIndex, 0);
    ASSERT_EQ(skirmish.hands.size(), BackendState::HAND_COUNT);
    for (const auto& hand : skirmish.hands)
        EXPECT_EQ(SlotsOf(hand), DefaultHand());

    // An edited hand with a card the account lacks is refused and the kept hand sent back; an owned one is kept.
    cts_UpdateHand edit;
    edit.mode = "Skirmish";
    for (const HandSlot& slot : DefaultHand())
        edit.cards.push_back({slot.card, slot.variant});
    // Only slot 1 changes and the other slots stay owned, so a refusal can come from this card
    // alone. The collection above has no Card_Wagon.
    edit.cards[1] = {"Card_Wagon", "Base"};
    player.home->Send(edit);
    const auto restored = player.home->Next<stc_UpdateHands>();
    ASSERT_TRUE(restored);
    EXPECT_EQ(SlotsOf(restored->handsByMode.at(0).hands.at(0)), DefaultHand());
    edit.cards[1] = {"Card_Heal", "Base"};
    player.home->Send(edit);
    // Acceptance has no answer, so silence is the sign of it. The wait also gives the server 300
    // ms to handle the edit before the next line reads its state directly, which no message on the
    // socket would otherwise order after the send.
    EXPECT_FALSE(player.home->Next<stc_UpdateHands>(SILENCE));
    EXPECT_EQ(server->State().HandOf(player.guid).at(1), (HandSlot{"Card_Heal", "Base"}));
}

TEST_F(HomeServiceTest, ACreatedMatchIsListedThenJoinedAndItsSessionOpensTheGameServer)
{
    // Two players fill the duel, and the third sees it from outside and is turned away.
    HomePlayer first = SignIn();
    HomePlayer second = SignIn();
    HomePlayer third = SignIn();

    first.home->Send(cts_QueryMatchTypeList{});
    const auto types = first.home->Next<stc_MatchTypeList>();
    ASSERT_TRUE(types);
    ASSERT_EQ(types->matchTypes.size(), 2u);
    EXPECT_EQ(types->matchTypes[0].title, "Duel");
    EXPECT_EQ(types->matchTypes[0].map, "Map_Duel_01");
    EXPECT_EQ(types->matchTypes[0].maxPlayerCount, 2);
    EXPECT_EQ(types->matchTypes[1].maxPlayerCount, 4);

    cts_MatchCreateRequest create;
    create.requestId = 7;
    // Two types are listed, so ids 0 and 1 are taken and 2 is the first one out of range.
    create.id = 2;
    first.home->Send(create);
    const auto refused = first.home->Next<stc_MatchCreateFailure>();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->requestId, 7);
    EXPECT_EQ(refused->errorId, HomeService::ERROR_SERVER);
    // Without a title the match takes its type's.
    create.requestId = 8;
    create.id = 0;
    first.home->Send(create);
    const auto created = first.home->Next<stc_MatchCreateSuccess>();
    ASSERT_TRUE(created);
    // The refused request had id 7 and this one has 8, so an answer to the wrong request cannot
    // pass.
    EXPECT_EQ(created->requestId, 8);

    second.home->Send(cts_QueryMatchList{});
    const auto list = second.home->Next<stc_MatchList>();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->matches.size(), 1u);
    const stc_MatchList::MatchInfo line = list->matches[0];
    EXPECT_EQ(line.title, "Duel");
    EXPECT_EQ(line.map, "Map_Duel_01");
    // Creating a match seats nobody, its creator included. That is why the first player also has
    // to join below.
    EXPECT_EQ(line.playerCount, 0);
    EXPECT_EQ(line.maxPlayerCount, 2);

    std::vector<std::string> sessions;
    // Pointers, because a HomePlayer owns its token and connection through unique_ptr and cannot
    // be copied into the list. The order sets the seats: first joins into seat 0 and second into
    // seat 1, and sessions follows the same order.
    for (HomePlayer* player : {&first, &second})
    {
        cts_MatchJoinRequest join;
        join.requestId = 3;
        join.matchGuid = line.guid;
        player->home->Send(join);
        const auto joined = player->home->Next<stc_MatchJoinSuccess>();
        ASSERT_TRUE(joined);
        EXPECT_EQ(joined->requestId, 3);
        EXPECT_EQ(joined->address, "127.0.0.1");
        EXPECT_EQ(joined->port, server->GamePort());
        EXPECT_TRUE(AuthenticatesOnGame(*player, joined->token));
        sessions.push_back(joined->token);
    }
    const auto match = server->Matches().FindBySession(sessions[0]);
    ASSERT_TRUE(match);
    ASSERT_EQ(match->seats.size(), 2u);
    EXPECT_EQ(match->seats[0].accountGuid, first.guid);
    EXPECT_EQ(match->seats[1].teamId, 1);
    EXPECT_EQ(match->seats[1].session, sessions[1]);
    // Another player's session does not open the game server with this token.
    EXPECT_FALSE(AuthenticatesOnGame(third, sessions[0]));

    third.home->Send(cts_QueryMatchList{});
    const auto full = third.home->Next<stc_MatchList>();
    ASSERT_TRUE(full);
    // A full match stays in the list with 2 of 2 players, so the join itself has to be refused.
    EXPECT_EQ(full->matches.at(0).playerCount, 2);
    // The full match and the unknown guid must give the same error. The literal is wrapped in
    // std::string because the elements of a braced list in a range-for must share one type.
    for (const std::string& guid : {line.guid, std::string("no such match")})
    {
        cts_MatchJoinRequest join;
        join.requestId = 4;
        join.matchGuid = guid;
        third.home->Send(join);
        const auto failure = third.home->Next<stc_MatchJoinFailure>();
        ASSERT_TRUE(failure) << guid;
        EXPECT_EQ(failure->requestId, 4);
        EXPECT_EQ(failure->errorId, HomeService::ERROR_INVALID_MATCH);
    }

    // A finished match leaves the list.
    server->Matches().MarkFinished(match->guid);
    third.home->Send(cts_QueryMatchList{});
    const auto empty = third.home->Next<stc_MatchList>();
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->matches.empty());
}

TEST_F(HomeServiceTest, MatchmakingPutsTwoWaitingPlayersInOneDuel)
{
    HomePlayer first = SignIn();
    HomePlayer second = SignIn();
    // The main menu's first request brings the cards again, for a catalogue rebuilt since the sign-in.
    first.home->Send(cts_QueryMatchmakingOptionList{});
    EXPECT_TRUE(first.home->Receive<stc_UpdateCardCollection>());
    EXPECT_TRUE(first.home->Receive<stc_UpdateHands>());
    const auto options = first.home->Receive<stc_MatchmakingOptionList>();
    ASSERT_TRUE(options);
    ASSERT_FALSE(options->gametypes.empty());
    EXPECT_EQ(options->gametypes[0].gametypeName, "Duel");
    ASSERT_EQ(options->gametypes[0].options.size(), 1u);

    cts_MatchmakingRequest request;
    request.gametype = "Duel";
    // Taken from the option list just received, so the request names an option the server offered.
    request.option = options->gametypes[0].options[0].optionName;
    first.home->Send(request);
    const auto waiting = first.home->Next<stc_MatchmakingUpdate>();
    ASSERT_TRUE(waiting);
    EXPECT_EQ(waiting->step, HomeService::STEP_WAITING_FOR_PLAYERS);
    // The count includes the player who asked.
    EXPECT_EQ(waiting->waitingPlayers, 1);
    EXPECT_EQ(waiting->estimatedWaitTime, 3);
    // Sent only after the first player's update has arrived, so the first is known to be queued
    // and takes seat 0.
    second.home->Send(request);

    // The second first: its client sends only while it is serviced.
    std::vector<std::string> sessions;
    for (HomePlayer* player : {&second, &first})
    {
        const auto found = player->home->Next<stc_MatchmakingResponse>();
        ASSERT_TRUE(found);
        EXPECT_EQ(found->address, "127.0.0.1");
        EXPECT_EQ(found->port, server->GamePort());
        EXPECT_TRUE(AuthenticatesOnGame(*player, found->token));
        sessions.push_back(found->token);
    }
    const auto match = server->Matches().FindBySession(sessions[0]);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->matchType, "Duel");
    EXPECT_EQ(match->playersPerTeam, 1);
    ASSERT_EQ(match->seats.size(), 2u);
    // The loop above ran second, then first, so sessions[1] belongs to the first player, who holds
    // seat 0.
    EXPECT_EQ(match->seats[0].session, sessions[1]);
    EXPECT_EQ(match->seats[0].accountGuid, first.guid);
    EXPECT_NE(match->seats[0].teamId, match->seats[1].teamId);

    // A matchmade match is not offered in the list.
    first.home->Send(cts_QueryMatchList{});
    const auto list = first.home->Next<stc_MatchList>();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->matches.empty());
}

TEST_F(HomeServiceTest, APlayerAloneIsMatchedWithTheComputerAfterTheWaitAndACancelLeavesTheQueue)
{
    constexpr milliseconds ALONE{400};
    // Comes before the sign-ins, because SignIn takes its token and port from the backend running
    // at that moment. The shortened wait keeps the test quick.
    StartBackend([&](Backend::Options& a_options) { a_options.matchmakingAloneWait = ALONE; });
    HomePlayer lonely = SignIn();
    HomePlayer shy = SignIn();
    cts_MatchmakingRequest request;
    request.gametype = "Duel";
    request.option = "Classic";

    // Cancelled before the wait is over: no match, and both its answers are the cancel's.
    shy.home->Send(request);
    // Waiting for the update proves the request is queued, so the cancel has something to remove.
    ASSERT_TRUE(shy.home->Next<stc_MatchmakingUpdate>());
    shy.home->Send(cts_CancelMatchmaking{});
    const auto canceled = shy.home->Next<stc_MatchmakingFailure>();
    ASSERT_TRUE(canceled);
    EXPECT_EQ(canceled->errorId, HomeService::ERROR_MATCHMAKING_CANCELED);

    // Taken before the send. Taken after it, the server's wait could already be running and the
    // measured time would come out too short.
    const auto asked = std::chrono::steady_clock::now();
    lonely.home->Send(request);
    const auto found = lonely.home->Next<stc_MatchmakingResponse>();
    ASSERT_TRUE(found);
    // Only a lower bound, with 20 ms of tolerance: at least 380 ms must pass. An earlier match
    // would mean the player did not wait alone, for instance because the cancelled request was
    // still queued.
    EXPECT_GE(std::chrono::steady_clock::now() - asked, ALONE - milliseconds(20));
    const auto match = server->Matches().FindBySession(found->token);
    ASSERT_TRUE(match);
    ASSERT_EQ(match->seats.size(), 1u) << "the other seat is the computer's";
    EXPECT_EQ(match->seats[0].accountGuid, lonely.guid);
    // Waits 700 ms, longer than the 400 ms after which a player alone is matched, so a request
    // left in the queue would have been answered by then.
    EXPECT_FALSE(shy.home->Next<stc_MatchmakingResponse>(ALONE + SILENCE));

    // A game type the server does not offer fails at once.
    request.gametype = "Nothing";
    // Sent by the player who cancelled, whose connection still takes requests. The error must be
    // the server's and not the cancel's again.
    shy.home->Send(request);
    const auto failure = shy.home->Next<stc_MatchmakingFailure>();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->errorId, HomeService::ERROR_SERVER);
}

} // namespace
} // namespace backend::test
