// The game server's answers to the debug tools, from a match driven on a clock of its own.
#include "game/DebugAnswers.h"
#include "game/Match.h"

#include "protocol/records/ClientMessages.h"
#include "protocol/records/DebugMessages.h"
#include "protocol/records/EntityMessages.h"
#include "protocol/records/OpcodeTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace backend::test
{
namespace
{

// The match is given this connection id, and the send callback below compares against it to tell
// the player's packets from others.
constexpr uint32_t CONNECTION = 7;

/// One player against the computer, in the fight after a few seconds, with everything sent to the player kept.
class GameDebugTest : public ::testing::Test
{
protected:
    // The options go in before the match is built. The seat is taken before Connect, and the
    // synchronised clock is announced before time runs. A failed ASSERT here keeps the test body
    // from running.
    void SetUp() override
    {
        // With no lobby and no starting phase to wait for, the 8000 ms run below goes to the
        // fight, and the units the tests look for come out of it.
        m_options.lobbyMs = 0;
        m_options.startingMs = 0;
        m_options.computerThinkMs = 500;
        // The callback writes to m_sent through this. m_sent is declared before m_match and so is
        // destroyed after it, which keeps the target alive as long as the match can send.
        m_match = std::make_unique<Match>(
            "00112233-4455-6677-8899-aabbccddeeff", 1, m_options,
            [this](uint32_t a_to, const std::vector<uint8_t>& a_packet, bool)
            {
                if (a_to == CONNECTION)
                    m_sent.push_back(a_packet);
            },
            m_now);
        ASSERT_TRUE(m_match->TakeSeat({"player", "Player", "", "", DefaultHand()}, 0));
        m_match->Connect("player", CONNECTION, m_now);
        Send(morvale::cts_TimeSyncFinished{});
        // Long enough for the computer to have units walking.
        Run(8000);
        ASSERT_EQ(m_match->State(), Match::EState::InProgress);
    }

    // The request goes in at the current m_now without moving the clock. Several tests read the
    // answer straight afterwards with no tick between, so they rely on Receive answering before it
    // returns.
    template <class T>
    void Send(const T& a_request)
    {
        m_match->Receive(CONNECTION, morvale::WritePacket(a_request), m_now);
    }

    void Run(uint64_t a_ms)
    {
        // The tick comes before the step, so Run(100) from 9000 ticks at 9000 to 9090 and leaves
        // m_now at 9100, where the next run starts. A length that is no multiple of 10 is rounded
        // up: 25 moves the clock by 30.
        for (const uint64_t end = m_now + a_ms; m_now < end; m_now += 10)
            m_match->Tick(m_now);
    }

    /// The messages of that kind sent since the last call, and forgets everything sent.
    template <class T>
    std::vector<T> Take()
    {
        std::vector<T> found;
        // The first byte of a packet is its opcode, so a packet must not be empty. Messages of
        // other kinds are dropped too, so two kinds from one run cannot be had with two calls.
        for (const auto& packet : m_sent)
            if (packet[0] == T::OPCODE)
                found.push_back(morvale::ReadPacket<T>(packet));
        m_sent.clear();
        return found;
    }

    // A new view over the match on each call, which lets a test read the state directly instead of
    // through a packet. It needs the match that SetUp builds.
    MatchDebug Debug() { return MatchDebug(*m_match); }

    GameOptions m_options;
    // Advanced by Run alone, so a test can compare a time in an answer with it exactly.
    uint64_t m_now = 1000;
    std::vector<std::vector<uint8_t>> m_sent;
    std::unique_ptr<Match> m_match;
};

TEST_F(GameDebugTest, TheCollidersAnswerOutlinesTheUnitsTheBuildingsAndTheMapsEdges)
{
    m_sent.clear();
    Send(morvale::cts_DebugDrawColliders{});
    const auto answers = Take<morvale::stc_DebugDrawCollidersResponse>();
    ASSERT_EQ(answers.size(), 1u);
    const auto& answer = answers[0];
    // Two bases and their towers, one square each.
    EXPECT_EQ(answer.polygons.size(), 2 * duel::BuildingsOf(0).size());
    for (const auto& square : answer.polygons)
        EXPECT_EQ(square.vertices.size(), 4u);
    EXPECT_FALSE(answer.circles.empty()) << "the computer's units";
    for (const auto& circle : answer.circles)
        EXPECT_FLOAT_EQ(circle.radius, 0.4f);
    // The count is asserted before segments 0 and 3 are indexed. The outline starts at the top
    // left corner and its last segment must end there.
    ASSERT_EQ(answer.segments.size(), 4u);
    EXPECT_EQ(answer.segments[0].firstPosition, glm::vec2(-duel::HALF_WIDTH, duel::HALF_HEIGHT));
    EXPECT_EQ(answer.segments[3].secondPosition, answer.segments[0].firstPosition) << "a closed outline";
    EXPECT_GT(answer.drawTime, 0);
}

TEST_F(GameDebugTest, TheGridCoversTheMapBuildingsBlockTheirTilesAndUnitsMakeTheirsDearer)
{
    m_sent.clear();
    Send(morvale::cts_DebugDrawPathfindingGrid{});
    const auto answers = Take<morvale::stc_DebugDrawPathfindingGridResponse>();
    ASSERT_EQ(answers.size(), 1u);
    const auto& grid = answers[0];
    // The products are compared exactly, so a whole number of tiles must span the map in each
    // direction.
    EXPECT_EQ(grid.gridWidth * grid.tileSideSize, 2 * duel::HALF_WIDTH);
    EXPECT_EQ(grid.gridHeight * grid.tileSideSize, 2 * duel::HALF_HEIGHT);
    // Widening the width first makes the product a size_t, and the match in size is what makes the
    // row by row index below valid.
    ASSERT_EQ(grid.tiles.size(), size_t{grid.gridWidth} * grid.gridHeight);
    // Rows count downwards from the top while y grows upwards, so y is subtracted from the offset
    // and x is not. With an offset of (-10, 5), tiles of 1 and a width of 20, the point (-8.5,
    // 3.5) is column 1, row 1, index 21. The point must lie on the map.
    const auto weightAt = [&](glm::vec2 a_point)
    {
        const auto x = static_cast<size_t>((a_point.x - grid.leftTopOffset.x) / grid.tileSideSize);
        const auto y = static_cast<size_t>((grid.leftTopOffset.y - a_point.y) / grid.tileSideSize);
        return grid.tiles.at(y * grid.gridWidth + x).weight;
    };
    for (const duel::Building& building : duel::BuildingsOf(1))
        EXPECT_EQ(weightAt(building.position), MatchDebug::BLOCKED_WEIGHT) << building.templateName;
    EXPECT_EQ(weightAt({-duel::HALF_WIDTH + 0.5f, -duel::HALF_HEIGHT + 0.5f}), MatchDebug::FREE_WEIGHT);
    // Both bounds are strict: a tile under a unit costs more than a free one but stays passable,
    // unlike a building's.
    const auto dearer =
        std::count_if(grid.tiles.begin(), grid.tiles.end(),
                      [](const auto& a_tile) {
                          return a_tile.weight > MatchDebug::FREE_WEIGHT && a_tile.weight < MatchDebug::BLOCKED_WEIGHT;
                      });
    EXPECT_GT(dearer, 0) << "tiles with units on them";
}

TEST_F(GameDebugTest, TheStreamsRunWhileTheirOptionIsOnAndStopWithIt)
{
    m_sent.clear();
    Run(1000);
    EXPECT_TRUE(Take<morvale::stc_DebugSteeringUpdate>().empty()) << "nothing asked yet";

    morvale::cts_PlayerOption option;
    option.enable = 1;
    option.optionIndex = 0;
    Send(option);
    Run(1000);
    // A second holds 20 steps of 50 ms, so the floor of 15 leaves some slack.
    const auto steering = Take<morvale::stc_DebugSteeringUpdate>();
    // One a step of 50 ms.
    EXPECT_GE(steering.size(), 15u);
    ASSERT_FALSE(steering.empty());
    // The left and right rays end equally far from the front one, whichever way the unit faces.
    for (const auto& unit : steering.back().steering)
    {
        const glm::vec2 front = unit.raycastFront;
        const glm::vec2 side = unit.raycastLeft;
        EXPECT_NEAR(glm::length(front - side), glm::length(front - unit.raycastRight), 1e-3f) << "rays either side";
    }

    // enable is still 1, so this adds the path stream while the steering stream goes on. Take then
    // throws away the steering updates that arrived meanwhile.
    option.optionIndex = 1;
    Send(option);
    Run(2000);
    const auto paths = Take<morvale::stc_DebugPathfindingUpdate>();
    EXPECT_GE(paths.size(), 1u);
    EXPECT_LE(paths.size(), 3u) << "a path set each second";
    for (const auto& update : paths)
        for (const auto& path : update.paths)
            EXPECT_EQ(path.path.size(), 2u);

    // optionIndex is still 1 from above, so the first message stops the paths and the second the
    // steering. The sent packets were cleared before this, so anything found afterwards was sent
    // after the switch.
    option.enable = 0;
    Send(option);
    option.optionIndex = 0;
    Send(option);
    Run(2000);
    EXPECT_TRUE(Take<morvale::stc_DebugSteeringUpdate>().empty());
}

TEST_F(GameDebugTest, TheResetClearsTheFieldOfUnitsAndSaysSo)
{
    // Without units beforehand, the empty field after the reset would prove nothing.
    ASSERT_FALSE(Debug().Colliders().circles.empty());
    m_sent.clear();
    Send(morvale::cts_Wipe{});
    EXPECT_TRUE(Debug().Colliders().circles.empty());
    const auto messages = Take<morvale::stc_DisplayDebugMessage>();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_FALSE(messages[0].message.empty());
    // Take has just emptied the list, so the deletions found below were sent by these ticks and
    // not by the reset request itself.
    Run(100);
    const auto deleted = Take<morvale::stc_DeleteEntities>();
    ASSERT_FALSE(deleted.empty()) << "the client is told";
    EXPECT_EQ(Debug().Colliders().polygons.size(), 2 * duel::BuildingsOf(0).size()) << "the buildings stay";
}

TEST_F(GameDebugTest, CommandsAreAnsweredAndTheKnownOnesDoTheirWork)
{
    // The commands that do something share one colour, and the one that does nothing is answered
    // in another.
    const struct
    {
        const char* command;
        uint32_t color;
    } rows[] = {{"time", 0x00ff00ff}, {"base", 0x00ff00ff}, {"fly", 0xff0000ff}};
    for (const auto& row : rows)
    {
        m_sent.clear();
        morvale::cts_Command command;
        command.command = row.command;
        Send(command);
        std::vector<morvale::stc_CommandAnswer> answers;
        std::vector<morvale::stc_DebugServerTime> times;
        std::vector<morvale::stc_DebugAssociateSpawnerWithPlayer> bases;
        // Sorted in a single pass over the packets, because Take would forget the other two kinds.
        for (const auto& packet : m_sent)
        {
            if (packet[0] == morvale::stc_CommandAnswer::OPCODE)
                answers.push_back(morvale::ReadPacket<morvale::stc_CommandAnswer>(packet));
            else if (packet[0] == morvale::stc_DebugServerTime::OPCODE)
                times.push_back(morvale::ReadPacket<morvale::stc_DebugServerTime>(packet));
            else if (packet[0] == morvale::stc_DebugAssociateSpawnerWithPlayer::OPCODE)
                bases.push_back(morvale::ReadPacket<morvale::stc_DebugAssociateSpawnerWithPlayer>(packet));
        }
        ASSERT_EQ(answers.size(), 1u) << row.command;
        EXPECT_EQ(answers[0].command, row.command);
        EXPECT_EQ(answers[0].color, row.color) << row.command;
        // The command is a C string, so it is wrapped in std::string to compare text and not
        // pointers.
        EXPECT_EQ(times.size(), std::string(row.command) == "time" ? 1u : 0u);
        if (!times.empty())
        {
            EXPECT_EQ(times[0].serverTime, m_now);
            // The tick number keeps its low byte. With steps of 50 ms, a clock of 9000 gives 180,
            // while 13000 gives 260, which wraps to 4.
            EXPECT_EQ(times[0].tickIndex, static_cast<uint8_t>((m_now / m_options.tickMs) & 0xFF));
        }
        EXPECT_EQ(bases.size(), std::string(row.command) == "base" ? 1u : 0u);
        if (!bases.empty())
        {
            EXPECT_NE(bases[0].spawnerId, 0u);
        }
    }
}

} // namespace
} // namespace backend::test
