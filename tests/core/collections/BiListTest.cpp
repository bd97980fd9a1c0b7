/*
 * Checks a list of pairs that can be looked up from either side, by key or by value, and also by
 * position. Each test builds its own list, so no state passes between tests. They cover refused
 * duplicates, removal that keeps both sides aligned, and what a look-up gives for an absent entry.
 */
#include "core/collections/BiList.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace morvale
{

namespace
{

struct Card
{
    std::string name;
};

TEST(BiList, RefusesARepeatedKeyOrValueAndKeepsTheFirstPair)
{
    BiList<std::string, int> list;
    EXPECT_TRUE(list.Add("K", 1));
    EXPECT_FALSE(list.Add("K", 2));
    EXPECT_FALSE(list.Add("L", 1));
    ASSERT_EQ(list.Length(), 1);
    EXPECT_EQ(list.GetValueByKey("K"), 1);
    // Each refused pair had one new half, "L" or 2. Neither may stay behind, or keys and values
    // would no longer line up.
    EXPECT_FALSE(list.ContainsKey("L"));
    EXPECT_FALSE(list.ContainsValue(2));
}

TEST(BiList, RemovalClosesUpBothListsTogether)
{
    BiList<std::string, int> list;
    list.Add("a", 10);
    list.Add("b", 20);
    list.Add("c", 30);

    EXPECT_TRUE(list.RemoveByKey("a"));
    EXPECT_EQ(list.GetKeyByIndex(0), "b");
    EXPECT_EQ(list.GetValueByIndex(0), 20);
    EXPECT_TRUE(list.RemoveByValue(30));
    EXPECT_EQ(list.keys(), std::vector<std::string>{"b"});
    EXPECT_EQ(list.values(), std::vector<int>{20});
    EXPECT_FALSE(list.RemoveByKey("a"));
    EXPECT_FALSE(list.RemoveByValue(30));

    // The freed key and value can be paired again.
    EXPECT_TRUE(list.Add("c", 10));
    EXPECT_EQ(list.GetKeyByValue(10), "c");
}

TEST(BiList, AbsentEntriesReadAsDefaultsAndOnlyANegativeIndexFails)
{
    BiList<uint8_t, std::shared_ptr<Card>> areas;
    const auto first = std::make_shared<Card>(Card{"first"});
    areas.Add(0, first);
    areas.Add(4, std::make_shared<Card>(Card{"second"}));

    // Key 0 of a real pair and the default for an absent value look the same.
    EXPECT_EQ(areas.GetKeyByValue(first), 0);
    EXPECT_EQ(areas.GetKeyByValue(std::make_shared<Card>(Card{"first"})), 0);
    EXPECT_EQ(areas.GetValueByKey(9), nullptr);
    // Length() is 2 here, so index 2 is one past the end. It reads as null or 0, while -1 throws.
    EXPECT_EQ(areas.GetValueByIndex(areas.Length()), nullptr);
    EXPECT_EQ(areas.GetKeyByIndex(areas.Length()), 0);
    EXPECT_THROW(areas.GetValueByIndex(-1), std::out_of_range);
    EXPECT_THROW(areas.GetKeyByIndex(-1), std::out_of_range);

    // Objects pair by identity, not by content.
    EXPECT_TRUE(areas.Add(7, std::make_shared<Card>(Card{"first"})));
    areas.Clear();
    EXPECT_EQ(areas.Length(), 0);
    EXPECT_TRUE(areas.keys().empty() && areas.values().empty());
}

} // namespace

} // namespace morvale
