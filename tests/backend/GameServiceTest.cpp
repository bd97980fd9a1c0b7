// The game server over real sockets: a client authenticates with the session that joining a match gave it, says its
// clock is synchronised, and is then sent the match; the matches here are made short.
#include "BackendFixture.h"
#include "MatchRegistry.h"
#include "SessionClient.h"

#include "protocol/records/EntityMessages.h"
#include "protocol/records/HomeMessages.h"
#include "protocol/records/MatchFlowMessages.h"
#include "protocol/records/MatchSetupMessages.h"
#include "protocol/records/SessionMessages.h"

#include <algorithm>
#include <functional>

namespace backend::test
{
namespace
{

using std::chrono::milliseconds;

// The states as they travel in stc_MatchStateUpdate. The numbers do not follow the course of a
// match, which goes 2, 3, 1, 0.
constexpr uint8_t FINISHED = 0;
constexpr uint8_t IN_PROGRESS = 1;
constexpr uint8_t LOBBY = 2;
constexpr uint8_t STARTING = 3;
// Ownership is relative to the client that receives the entity, so the same unit is sent with one
// value to its owner and with another to the opponent.
constexpr uint8_t OWNED_BY_PLAYER = 2;
constexpr uint8_t ENEMY = 1;
// Given to the server as an option and used again to check the announced duration and the tick
// index, so both sides must use this one constant.
constexpr uint16_t TICK_MS = 50;

// A test calls Start first, since that sets both the server and the match, then Join for each
// player and Connect to bring them in.
class GameServiceTest : public BackendTest
{
protected:
    // The token and the seat outlast a connection: after client is reset, Connect authenticates
    // again with the same two.
    struct Player
    {
        std::string guid;
        std::unique_ptr<ParsedToken> token;
        MatchSeat seat;
        std::unique_ptr<SessionClient> client;
    };

    // Nothing is started here, because each test first chooses its options and passes them to
    // Start.
    void SetUp() override {}

    // The adjustment runs after the short defaults, so a test can replace any of them: a lobby of
    // 500 given there wins over the 100 set here.
    void Start(const std::function<void(GameOptions&)>& a_adjust)
    {
        StartBackend(
            [&](Backend::Options& a_options)
            {
                a_options.game.lobbyMs = 100;
                a_options.game.startingMs = 100;
                a_options.game.tickMs = TICK_MS;
                a_adjust(a_options.game);
            });
        match = server->Matches().Create("Test", "Skirmish", 1);
    }

    /// A new account that has joined the match.
    Player Join()
    {
        Player player;
        const auto account = CreateAccount();
        player.guid = account.guid;
        player.token = std::make_unique<ParsedToken>(FetchServerToken(LogIn(account)));
        // The function returns a value, so it cannot use ASSERT. A failed join is recorded and the
        // player is returned with a default seat.
        const auto seat = server->Matches().Join(match.token, account.guid);
        EXPECT_TRUE(seat);
        if (seat)
            player.seat = *seat;
        return player;
    }

    /// Connects and authenticates on the game listener; a_synchronised then says the clock is synchronised.
    void Connect(Player& a_player, bool a_synchronised = true)
    {
        // Opens a connection only when there is none, so a test that wants a new one must reset
        // the client first.
        if (!a_player.client)
            Open(a_player);
        // The session comes from the seat, not from the login, so the player must have joined the
        // match before connecting.
        a_player.client->Send(a_player.token->GameAuthentication(a_player.seat.session));
        ASSERT_TRUE(a_player.client->Receive<morvale::stc_AuthSuccess>());
        if (a_synchronised)
            a_player.client->Send(morvale::cts_TimeSyncFinished{});
    }

    void Open(Player& a_player)
    {
        a_player.client = std::make_unique<SessionClient>(server->GamePort(), *a_player.token);
        ASSERT_TRUE(a_player.client->WaitConnected());
    }

    /// The next message T that a_accept takes, passing over every other packet; none after a_limit.
    template <class T>
    static std::optional<T> Await(
        SessionClient& a_client, const std::function<bool(const T&)>& a_accept = [](const T&) { return true; },
        milliseconds a_limit = milliseconds(5000))
    {
        // Packets passed over are gone for good. Awaits on one client therefore have to follow the
        // order in which the server sends, and waiting for a later message first loses the earlier
        // ones.
        const auto end = std::chrono::steady_clock::now() + a_limit;
        while (std::chrono::steady_clock::now() < end)
        {
            // Waiting in slices of 50 ms lets the loop look at the limit even when nothing
            // arrives, so it can overrun by about one slice.
            const auto packet = a_client.ReceivePacket(milliseconds(50));
            if (!packet || packet->empty() || (*packet)[0] != T::OPCODE)
                continue;
            const T message = morvale::ReadPacket<T>(*packet);
            if (a_accept(message))
                return message;
        }
        return std::nullopt;
    }

    // Updates for other states are passed over and lost, like any other packet.
    static std::optional<morvale::stc_MatchStateUpdate> AwaitState(SessionClient& a_client, uint8_t a_state)
    {
        return Await<morvale::stc_MatchStateUpdate>(a_client, [&](const morvale::stc_MatchStateUpdate& a_update)
                                                    { return a_update.state == a_state; });
    }

    /// The server clock, read as the client reads it.
    static uint64_t ServerTime(SessionClient& a_client)
    {
        // The request goes once on the unreliable channel and is not repeated.
        a_client.Send(morvale::cts_TimeSyncReq{}, SessionClient::UNRELIABLE_CHANNEL, 0);
        const auto answer = Await<morvale::stc_TimeSyncResp>(a_client);
        // Zero stands for no answer within the limit.
        return answer ? answer->serverTime : 0;
    }

    // The entry as it was when Start created the match; later changes have to be looked up in the
    // registry.
    MatchEntry match;
};

TEST_F(GameServiceTest, AMatchAgainstTheComputerRunsFromItsLobbyToItsResults)
{
    Start(
        [](GameOptions& a_game)
        {
            // The fight lasts 1500 ms and the computer thinks every 200 ms, which gives it several
            // chances to play a card before time runs out.
            a_game.matchMs = 1500;
            a_game.computerThinkMs = 200;
        });
    Player player = Join();
    Connect(player);
    SessionClient& client = *player.client;

    // The awaits from here to the buildings follow the order of the server's opening messages, so
    // moving one would skip what comes before it.
    const auto data = Await<morvale::stc_MatchData>(client);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->tickDuration, TICK_MS);
    EXPECT_EQ(data->mapPrefabName, "Map_Duel_01");
    EXPECT_EQ(data->teamId, player.seat.teamId);
    ASSERT_EQ(data->teams.size(), 2u);
    // An id outside the table gives an empty name, so a bad id fails the count of bases instead of
    // reading past the end.
    const auto visual = [&](uint16_t a_id) { return a_id < data->visualIds.size() ? data->visualIds[a_id].name : ""; };

    const auto hands = Await<morvale::stc_UpdateHands>(client);
    // The conditions run from left to right, so each size is known before the index that depends
    // on it.
    ASSERT_TRUE(hands && hands->handsByMode.size() == 1 && hands->handsByMode[0].hands.size() == 1);
    EXPECT_EQ(hands->handsByMode[0].mode, "Skirmish");
    EXPECT_EQ(hands->handsByMode[0].hands[0].cards.size(), 6u);

    const auto players = Await<morvale::stc_UpdateConnectedPlayers>(client);
    ASSERT_TRUE(players);
    ASSERT_EQ(players->connectedPlayers.size(), 2u);
    // The human player comes first in the list and the computer second, with a guid of its own.
    EXPECT_EQ(players->connectedPlayers[0].guid, player.guid);
    EXPECT_NE(players->connectedPlayers[1].guid, player.guid);
    EXPECT_NE(players->connectedPlayers[0].team, players->connectedPlayers[1].team);

    ASSERT_TRUE(AwaitState(client, LOBBY));
    // Each team's base and two towers, the client's own as allies, the computer's as enemies.
    const auto buildings = Await<morvale::stc_CreateEntities>(client);
    ASSERT_TRUE(buildings);
    ASSERT_EQ(buildings->entities.size(), 6u);
    int bases = 0;
    for (const auto& entity : buildings->entities)
    {
        // Adds 1 for each entity whose visual is the base.
        bases += visual(entity.visualId) == "Building_Base_01";
        // Checks both directions at once: every entity of the other team is an enemy, and none of
        // the player's own is.
        EXPECT_EQ(entity.ownership == ENEMY, entity.teamId != player.seat.teamId);
        EXPECT_EQ(entity.health, entity.healthMax);
    }
    EXPECT_EQ(bases, 2);
    // The one-byte tick is the server time over the announced tick duration.
    const uint64_t now = ServerTime(client);
    // The cast to one byte makes the difference wrap together with the index. If the buildings
    // came at tick 510, their index is 254; at a server time of 25650 the tick is 513, and 513 -
    // 254 = 259 becomes 3. Up to four ticks may pass between the two readings.
    EXPECT_LE(static_cast<uint8_t>(now / TICK_MS - buildings->tickIndex), 4);

    const auto starting = AwaitState(client, STARTING);
    const auto fight = AwaitState(client, IN_PROGRESS);
    ASSERT_TRUE(starting && fight);
    // The time in a state update is when that state ends, so the fight's lies at least its 1500 ms
    // after that of the starting phase. The timer below has to reach zero at the same moment.
    EXPECT_GE(fight->time, starting->time + 1500);
    const auto income = Await<morvale::stc_SetIncome>(client);
    ASSERT_TRUE(income);
    EXPECT_EQ(income->newValue, 5);
    EXPECT_TRUE(Await<morvale::stc_StartTimer>(client, [&](const morvale::stc_StartTimer& a_timer)
                                               { return a_timer.zeroTime == fight->time; }));

    // The computer plays its cards; the fight then runs out of time with both bases standing.
    const auto computerUnits = Await<morvale::stc_CreateEntities>(
        client, [&](const morvale::stc_CreateEntities& a_create)
        { return !a_create.entities.empty() && a_create.entities[0].ownership == ENEMY; });
    // The filter on ownership matters here, as a create message may hold units of either side.
    EXPECT_TRUE(computerUnits);
    const auto finished = AwaitState(client, FINISHED);
    ASSERT_TRUE(finished);
    const auto summary = Await<morvale::stc_MatchSummary>(client);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->playerStatsArray.size(), 2u);
    EXPECT_EQ(summary->teamRanks.size(), 2u);
    EXPECT_GE(summary->matchDuration, 1500u);
    EXPECT_TRUE(Await<morvale::stc_EndingMatchInfo>(client));
    // Looked up again because the member match still holds the values from its creation.
    const auto entry = server->Matches().FindByGuid(match.guid);
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->started);
    EXPECT_TRUE(entry->finished);
}

TEST_F(GameServiceTest, ASpawnIsAcceptedOnlyForAFilledSlotWithIncomeOffCooldownInsideTheDeployZone)
{
    Start(
        [](GameOptions& a_game)
        {
            // With no opponent, the field and the income change only through the requests below
            // and the refill.
            a_game.computerPlayer = false;
            // The longer lobby leaves time for the first row to be refused before the fight
            // begins.
            a_game.lobbyMs = 500;
        });
    Player player = Join();
    Connect(player);
    SessionClient& client = *player.client;
    ASSERT_TRUE(AwaitState(client, LOBBY));
    // Team 0 deploys on the left third of the map, team 1 on the right.
    const float side = player.seat.teamId == 0 ? -1.0f : 1.0f;

    struct Row
    {
        const char* what;
        uint8_t slot;
        glm::vec2 at;
        int reason; // -1: accepted
        // How many entities an accepted card must create, and how many positions are sent. Refused
        // rows leave it at 0.
        size_t figures = 0;
    };
    // The default hand: Farmer 2 (three figures), Dog 2, Gunslinger 3, Miner 3, Rifleman 4, Dynamite 3; five points.
    const std::vector<Row> rows = {
        {"before the fight", 0, {side * 25, 5}, 3},
        {"a farmer", 0, {side * 25, 5}, -1, 3},
        {"the same card cooling down", 0, {side * 25, -5}, 0},
        {"a rifleman with three points left", 4, {side * 25, 0}, 4},
        {"a dog on the enemy's side", 1, {-side * 25, 0}, 5},
        {"a dog on a tower", 1, {side * 22, 11}, 1},
        {"an empty slot", 9, {side * 25, 0}, 2},
        {"dynamite on the enemy's side", 5, {-side * 20, 0}, -1, 1},
        {"a dog with no income left", 1, {side * 25, 0}, 4},
    };
    uint8_t requestId = 0;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // True just once, before the second row: the first has then been answered during the
        // lobby, and the others need the fight to be running.
        if (requestId == 1)
        {
            ASSERT_TRUE(AwaitState(client, IN_PROGRESS));
        }
        morvale::cts_SpawnCard request;
        request.requestId = ++requestId;
        request.cardSlotId = row.slot;
        request.spawnDestination = row.at;
        // A refused row still sends one position, so the request is not short of them. Several
        // figures stand 0.8 apart upwards: the farmer's three are at y 5, 5.8 and 6.6.
        for (size_t i = 0; i < std::max<size_t>(row.figures, 1); ++i)
            request.positions.push_back(row.at + glm::vec2{0, 0.8f * static_cast<float>(i)});
        client.Send(request);
        if (row.reason >= 0)
        {
            const auto reject = Await<morvale::stc_CardSpawnReject>(client);
            ASSERT_TRUE(reject);
            EXPECT_EQ(reject->requestId, requestId);
            // The reason tells the refusals apart, so a row refused on other grounds than its own
            // fails here.
            EXPECT_EQ(reject->errorId, row.reason);
            continue;
        }
        const auto success = Await<morvale::stc_CardSpawnSuccess>(client);
        ASSERT_TRUE(success);
        EXPECT_EQ(success->requestId, requestId);
        // An accepted row expects at least one figure, so this also guards the use of
        // entitiesId[0] below.
        ASSERT_EQ(success->entitiesId.size(), row.figures);
        // The create message is matched by the id from the success answer, which ties the entities
        // sent to this request.
        const auto created = Await<morvale::stc_CreateEntities>(
            client, [&](const morvale::stc_CreateEntities& a_create)
            { return !a_create.entities.empty() && a_create.entities[0].id == success->entitiesId[0]; });
        ASSERT_TRUE(created);
        EXPECT_EQ(created->entities.size(), row.figures);
        EXPECT_EQ(created->entities[0].ownership, OWNED_BY_PLAYER);
        EXPECT_FLOAT_EQ(created->entities[0].position.x, row.at.x);
    }

    // A ping reaches the player's team, the player included.
    morvale::cts_PingMapRequest ping;
    ping.position = {side * 10, 3};
    ping.type = 2;
    client.Send(ping);
    const auto pinged = Await<morvale::stc_PingMap>(client);
    ASSERT_TRUE(pinged);
    EXPECT_EQ(pinged->posittion, ping.position);
    EXPECT_EQ(pinged->type, 2);
}

TEST_F(GameServiceTest, AClientThatReconnectsMidMatchIsSentTheWholeStateAgain)
{
    // Without the computer's units, the entities after the reconnection can be counted exactly.
    Start([](GameOptions& a_game) { a_game.computerPlayer = false; });
    Player player = Join();
    Connect(player);
    ASSERT_TRUE(AwaitState(*player.client, IN_PROGRESS));
    const float side = player.seat.teamId == 0 ? -1.0f : 1.0f;
    morvale::cts_SpawnCard request;
    request.requestId = 1;
    request.cardSlotId = 0;
    request.spawnDestination = {side * 30, -8};
    request.positions = {{side * 30, -8}, {side * 30, -7}, {side * 30, -6}};
    player.client->Send(request);
    const auto success = Await<morvale::stc_CardSpawnSuccess>(*player.client);
    ASSERT_TRUE(success);

    // The client keeps its synchronised clock across the reconnection, so it never says so again.
    player.client.reset();
    Connect(player, false);
    SessionClient& client = *player.client;
    const auto data = Await<morvale::stc_MatchData>(client);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->teamId, player.seat.teamId);
    EXPECT_TRUE(Await<morvale::stc_UpdateHands>(client));
    EXPECT_TRUE(Await<morvale::stc_UpdateConnectedPlayers>(client));
    // The state sent is the current one, not the lobby the match began with.
    EXPECT_TRUE(AwaitState(client, IN_PROGRESS));
    const auto entities = Await<morvale::stc_CreateEntities>(client);
    ASSERT_TRUE(entities);
    // Six buildings and the three farmers, each as the server holds it.
    EXPECT_EQ(entities->entities.size(), 9u);
    // Entities keep their ids across the reconnection, so those from the spawn answer still find
    // the farmers.
    for (uint32_t id : success->entitiesId)
    {
        const auto found = std::find_if(entities->entities.begin(), entities->entities.end(),
                                        [&](const auto& a_entity) { return a_entity.id == id; });
        // Asserted before found is dereferenced.
        ASSERT_NE(found, entities->entities.end());
        EXPECT_EQ(found->ownership, OWNED_BY_PLAYER);
        EXPECT_GT(found->health, 0);
    }
    // Await takes the first income message on the new connection, so this is the value sent with
    // the state.
    const auto income = Await<morvale::stc_SetIncome>(client);
    ASSERT_TRUE(income);
    // Five points less the farmer's two, and what has refilled since.
    EXPECT_GE(income->newValue, 3);
    EXPECT_LE(income->newValue, 5);
    EXPECT_TRUE(Await<morvale::stc_UpdateEnabledActionAreas>(client));
    EXPECT_TRUE(Await<morvale::stc_StartTimer>(client));
    EXPECT_TRUE(Await<morvale::stc_UpdateTeamScore>(client));
}

} // namespace
} // namespace backend::test
namespace backend::test
{
namespace
{

TEST_F(GameServiceTest, TwoClientsMeetInOneDuelOnOppositeSidesAndSeeEachOthersUnits)
{
    // The computer would otherwise take part in the match; here the second seat is for a human.
    Start([](GameOptions& a_game) { a_game.computerPlayer = false; });
    Player first = Join();
    Player second = Join();
    ASSERT_NE(first.seat.teamId, second.seat.teamId);
    Connect(first);
    Connect(second);
    // A test client sends only while it is serviced.
    second.client->ReceivePacket(milliseconds(100));
    ASSERT_TRUE(AwaitState(*first.client, IN_PROGRESS));
    ASSERT_TRUE(AwaitState(*second.client, IN_PROGRESS));

    // Taken from the first player's seat, as either of the two may get team 0.
    const float side = first.seat.teamId == 0 ? -1.0f : 1.0f;
    morvale::cts_SpawnCard request;
    request.requestId = 1;
    request.cardSlotId = 1;
    request.spawnDestination = {side * 25, 0};
    // All four positions are the same point; the test needs a spawn that is accepted, not a
    // formation.
    request.positions.assign(4, request.spawnDestination);
    first.client->Send(request);
    const auto success = Await<morvale::stc_CardSpawnSuccess>(*first.client);
    ASSERT_TRUE(success);
    ASSERT_FALSE(success->entitiesId.empty());
    // The second client gets the same entity id that the first was given, but marked as an
    // enemy's.
    const auto seen = Await<morvale::stc_CreateEntities>(
        *second.client, [&](const morvale::stc_CreateEntities& a_create)
        { return !a_create.entities.empty() && a_create.entities[0].id == success->entitiesId[0]; });
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->entities[0].ownership, ENEMY);
}

} // namespace
} // namespace backend::test

namespace backend::test
{
namespace
{

TEST_F(GameServiceTest, TheHandAPlayerStoredIsTheOneDealtInTheMatch)
{
    Start([](GameOptions&) {});
    Player player = Join();
    std::vector<HandSlot> hand = DefaultHand();
    hand[0] = {"Card_Heal", "Base"};
    hand[5] = {"Card_Rider", "Base"};
    // Stored after joining and before connecting, so the test also holds the server to dealing the
    // hand as it stands later than the join.
    ASSERT_TRUE(server->State().SetHand(player.guid, 0, hand));
    Connect(player);
    const auto dealt = Await<morvale::stc_UpdateHands>(*player.client);
    ASSERT_TRUE(dealt);
    ASSERT_EQ(dealt->handsByMode.size(), 1u);
    // The hand is picked by the active index, and at() throws if that index points past the hands
    // that were sent.
    const auto& cards = dealt->handsByMode[0].hands.at(dealt->handsByMode[0].activeHandIndex).cards;
    // Equal sizes are asserted first, since the loop indexes both lists by the same slot.
    ASSERT_EQ(cards.size(), hand.size());
    for (size_t slot = 0; slot < hand.size(); ++slot)
    {
        EXPECT_EQ(cards[slot].cardName, hand[slot].card) << slot;
        EXPECT_EQ(cards[slot].variantName, hand[slot].variant) << slot;
    }
}

} // namespace
} // namespace backend::test

namespace backend::test
{
namespace
{

TEST_F(GameServiceTest, AHandChosenInTheLobbyIsStoredDealtAndShownToTheOthers)
{
    Start(
        [](GameOptions& a_game)
        {
            a_game.computerPlayer = false;
            // A minute of lobby keeps the match there for the whole test, as the choice is made in
            // the lobby.
            a_game.lobbyMs = 60000;
        });
    Player first = Join();
    Player second = Join();
    std::vector<HandSlot> other = DefaultHand();
    other[2] = {"Card_Rider", "Base"};
    // Stored as hand 1, with just slot 2 changed from the default, so that card shows which hand
    // is in use.
    ASSERT_TRUE(server->State().SetHand(first.guid, 1, other));
    Connect(first);
    Connect(second);
    // A test client sends only while it is serviced.
    second.client->ReceivePacket(milliseconds(100));

    morvale::cts_SelectHand choice;
    choice.mode = "Skirmish";
    choice.activeHandIndex = 1;
    first.client->Send(choice);
    // Receiving services the client, and that is what sends the choice out.
    first.client->ReceivePacket(milliseconds(100));
    const auto shown =
        Await<morvale::stc_UpdatePlayerHand>(*second.client,
                                             [&](const morvale::stc_UpdatePlayerHand& a_update)
                                             {
                                                 // Updates about another player or with another hand
                                                 // are passed over, and the size is checked before
                                                 // slot 2 is read.
                                                 return a_update.playerGuid == first.guid &&
                                                        a_update.cards.size() == BackendState::HAND_SLOTS &&
                                                        a_update.cards[2].cardName == "Card_Rider";
                                             });
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->cards.size(), other.size());
    for (size_t slot = 0; slot < other.size(); ++slot)
        EXPECT_EQ(shown->cards[slot].cardName, other[slot].card) << slot;
    // HandOf returns the active hand, so finding the changed card means that hand 1 is now the
    // stored choice.
    EXPECT_EQ(server->State().HandOf(first.guid)[2].card, "Card_Rider") << "the choice is kept for the next match";

    // A hand past the three, or of another mode, changes nothing.
    choice.activeHandIndex = 3;
    first.client->Send(choice);
    // The index goes back to 0, a valid one, so the mode alone must get this choice refused. Had
    // it been taken, slot 2 would hold the default card again.
    choice.mode = "Ranked";
    choice.activeHandIndex = 0;
    first.client->Send(choice);
    first.client->ReceivePacket(milliseconds(100));
    EXPECT_EQ(server->State().HandOf(first.guid)[2].card, "Card_Rider");
}

} // namespace
} // namespace backend::test
