// A match driven directly on a clock of its own, many minutes in a moment: what a client would be sent.
#include "game/Match.h"

#include "protocol/records/ClientMessages.h"
#include "protocol/records/EntityMessages.h"
#include "protocol/records/MatchFlowMessages.h"
#include "protocol/records/OpcodeTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>

namespace backend::test
{
namespace
{

constexpr uint32_t CONNECTION = 7;
// The value the state update carries on the wire; the server's own state is checked through
// Match::EState instead.
constexpr uint8_t FINISHED = 0;

TEST(GameMatchTest, TheComputerTakesDownAnIdlePlayersBaseAndTheMatchEndsThere)
{
    std::vector<std::vector<uint8_t>> sent;
    GameOptions options;
    options.lobbyMs = 0;
    options.startingMs = 0;
    // Thirty minutes, or 1800000 ms, is far more than the computer should need, so the end has to
    // come from the fallen base.
    options.matchMs = 30 * 60 * 1000;
    uint64_t now = 1000;
    // The callback holds sent by reference, and sent is declared first so that it outlives the
    // match.
    Match match(
        "00112233-4455-6677-8899-aabbccddeeff", 1, options,
        [&](uint32_t a_to, const std::vector<uint8_t>& a_packet, bool)
        {
            if (a_to == CONNECTION)
                sent.push_back(a_packet);
        },
        now);
    ASSERT_TRUE(match.TakeSeat({"player", "Player", "", "", DefaultHand()}, 0));
    match.Connect("player", CONNECTION, now);
    match.Receive(CONNECTION, morvale::WritePacket(morvale::cts_TimeSyncFinished{}), now);
    bool finished = false;
    // Set before the first tick, so the end cannot pass unnoticed; the flag is what stops the
    // loop.
    match.onFinished = [&] { finished = true; };
    // The clock starts at 1000 and the loop gives up at 1800000, one second before a full match
    // length has gone by. When the match does finish, now has already moved 20 ms past the tick
    // that ended it.
    for (; !finished && now < options.matchMs; now += 20)
        match.Tick(now);
    ASSERT_TRUE(finished);
    EXPECT_LT(now, options.matchMs);

    std::map<uint8_t, int> counts;
    std::optional<morvale::stc_MatchSummary> summary;
    for (const auto& packet : sent)
    {
        // A missing key starts at zero, so an opcode that was never sent reads as 0 in the check
        // below.
        ++counts[packet[0]];
        if (packet[0] == morvale::stc_MatchSummary::OPCODE)
            summary = morvale::ReadPacket<morvale::stc_MatchSummary>(packet);
    }
    // Units walked, shot and fell; the base shook the camera as it was hit.
    for (const uint8_t opcode : {morvale::stc_EntitiesMovement::OPCODE, morvale::stc_LaunchProjectileOnTarget::OPCODE,
                                 morvale::stc_HealthUpdate::OPCODE, morvale::stc_DeleteEntities::OPCODE,
                                 morvale::stc_ShakeCamera::OPCODE, morvale::stc_UpdateTeamScore::OPCODE})
        EXPECT_GT(counts[opcode], 0) << int(opcode);
    ASSERT_TRUE(summary);
    // The whole vector is compared, so the order of the ranks counts as well as their values.
    EXPECT_EQ(summary->teamRanks, (std::vector<uint8_t>{1, 0}));
    EXPECT_EQ(match.State(), Match::EState::Finished);
}

TEST(GameMatchTest, APlayerAwayWhenTheMatchEndsIsSentItsResultsOnComingBack)
{
    // A different id from the first connection, so what is sent after the return is kept apart
    // from what came before.
    constexpr uint32_t AGAIN = CONNECTION + 1;
    std::map<uint32_t, std::vector<std::vector<uint8_t>>> sent;
    GameOptions options;
    options.lobbyMs = 0;
    options.startingMs = 0;
    uint64_t now = 1000;
    Match match(
        "00112233-4455-6677-8899-aabbccddeeff", 1, options,
        [&](uint32_t a_to, const std::vector<uint8_t>& a_packet, bool) { sent[a_to].push_back(a_packet); }, now);
    ASSERT_TRUE(match.TakeSeat({"player", "Player", "", "", DefaultHand()}, 0));
    match.Connect("player", CONNECTION, now);
    match.Receive(CONNECTION, morvale::WritePacket(morvale::cts_TimeSyncFinished{}), now);
    // Stops on the first tick that finds the fight begun; the limit keeps a match that never
    // starts from looping forever.
    for (; match.State() != Match::EState::InProgress && now < 10000; now += 20)
        match.Tick(now);
    ASSERT_EQ(match.State(), Match::EState::InProgress);

    // The client goes away, the time runs out meanwhile, and the client comes back on a new connection.
    match.Disconnect(CONNECTION);
    match.TimeUp(now);
    // The assignment moves the clock by one server step and passes the new time, so this tick is
    // later than the call to TimeUp.
    match.Tick(now += options.tickMs);
    ASSERT_EQ(match.State(), Match::EState::Finished);
    // Nothing may have gone to the new connection yet, and no tick follows Connect, so whatever is
    // found below was sent by Connect itself.
    EXPECT_TRUE(sent[AGAIN].empty());
    match.Connect("player", AGAIN, now);

    // Gives the index of the first packet with that opcode, or the number of packets when there is
    // none. With five packets a missing one gives 5, and 5 < 5 fails the presence checks below.
    const auto position = [&](uint8_t a_opcode)
    {
        const auto& packets = sent[AGAIN];
        return std::find_if(packets.begin(), packets.end(), [&](const auto& a_p) { return a_p[0] == a_opcode; }) -
               packets.begin();
    };
    const auto& packets = sent[AGAIN];
    const auto state = position(morvale::stc_MatchStateUpdate::OPCODE);
    const auto summary = position(morvale::stc_MatchSummary::OPCODE);
    const auto rewards = position(morvale::stc_EndingMatchInfo::OPCODE);
    ASSERT_LT(state, std::ssize(packets));
    // The first state update is the one read, so the returning client must not be told of an
    // earlier state before the final one.
    EXPECT_EQ(morvale::ReadPacket<morvale::stc_MatchStateUpdate>(packets[static_cast<size_t>(state)]).state, FINISHED);
    ASSERT_LT(summary, std::ssize(packets)) << "the results that end the fight on the client";
    // The client has to learn that the match is finished before it gets the results; the rewards
    // are checked for presence, not for their place.
    EXPECT_GT(summary, state);
    const auto results = morvale::ReadPacket<morvale::stc_MatchSummary>(packets[static_cast<size_t>(summary)]);
    EXPECT_EQ(results.playerStatsArray.size(), 2u);
    EXPECT_EQ(results.teamRanks.size(), 2u);
    EXPECT_LT(rewards, std::ssize(packets));
}

} // namespace
} // namespace backend::test
