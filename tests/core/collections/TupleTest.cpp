#include "core/collections/Tuple.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace morvale
{

namespace
{

enum class EServer : int32_t
{
    Home = 0,
    Game = 1,
};

struct Peer
{
    int id = 0;
};

TEST(Tuple, HashFollowsTheFixedRuleWithWrapping)
{
    // std::hash of an int is the int itself, so the rule can be checked by hand.
    EXPECT_EQ((Tuple<int, int>(2, 5).GetHashCode()), 23 * 2 + 5 + 8993);
    EXPECT_EQ((Tuple<int, int, int>(1, 2, 3).GetHashCode()), 529 * 1 + 23 * 2 + 3 + 206839);
    // A negative item's 64-bit hash, cut to 32 bits, is the item again.
    EXPECT_EQ((Tuple<int, int>(-1, -7).GetHashCode()), -23 - 7 + 8993);
    // Past 32 bits the sum wraps: 8993 + 2^31 - 1 goes negative, as in signed 32-bit arithmetic that wraps.
    EXPECT_EQ((Tuple<int, int>(0, 2147483647).GetHashCode()), static_cast<int32_t>(8993u + 2147483647u));
}

TEST(Tuple, EqualItemsMakeEqualTuplesWithEqualHashes)
{
    Peer peer;
    using Outgoing = Tuple<EServer, int64_t, std::vector<uint8_t>, int32_t, Peer*>;
    const Outgoing a(EServer::Game, 3, {1, 2, 3}, 0, &peer);
    const Outgoing b(EServer::Game, 3, {1, 2, 3}, 0, &peer);
    const Outgoing otherBytes(EServer::Game, 3, {1, 2, 4}, 0, &peer);
    Peer otherPeer;
    const Outgoing otherPeerTuple(EServer::Game, 3, {1, 2, 3}, 0, &otherPeer);

    EXPECT_TRUE(a.Equals(b));
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_FALSE(a == otherBytes);
    EXPECT_TRUE(a != otherPeerTuple);
    EXPECT_EQ(a.item1(), EServer::Game);
    EXPECT_EQ(a.item5(), &peer);
}

TEST(Tuple, EqualsRefusesOtherTypesAndAcceptsAbsentItems)
{
    const Tuple<int, std::string> tuple(1, "x");
    EXPECT_FALSE(tuple.Equals(std::string("x")));
    EXPECT_FALSE(tuple.Equals(Tuple<int, int>(1, 2)));
    EXPECT_FALSE(tuple.Equals(Tuple<int, std::string, int>(1, "x", 0)));

    const Tuple<Peer*, int> absent(nullptr, 1);
    EXPECT_TRUE(absent.Equals(Tuple<Peer*, int>(nullptr, 1)));
}

TEST(Tuple, AbsentTuplesAndAbsentItemsUnderEquality)
{
    using Received = Tuple<std::vector<uint8_t>, Peer*>;
    EXPECT_TRUE(Received::Equal(static_cast<const Received*>(nullptr), nullptr));
    const Received packet({9}, nullptr);
    EXPECT_FALSE(Received::Equal(&packet, nullptr));
    EXPECT_FALSE(Received::Equal(nullptr, &packet));
    EXPECT_TRUE(Received::IsNull(static_cast<const Received*>(nullptr)));
    EXPECT_FALSE(Received::IsNull(&packet));

    // == and the hash need the items they visit; == stops at the first difference.
    EXPECT_THROW((void)(packet == Received({9}, nullptr)), NullItemError);
    EXPECT_FALSE(packet == Received({8}, nullptr));
    EXPECT_THROW(packet.GetHashCode(), NullItemError);
}

} // namespace

} // namespace morvale
