/*
 * Checks a dictionary that keeps its pairs at indices, together with the helpers that convert to
 * and from it. Most tests start from the same three pairs, change them, and compare Keys() and
 * Values() in index order. Failures are checked both by exception type and by message text. The
 * last test turns to the conversions and to a bounds check on plain lists.
 */
#include "core/collections/SerializableDictionary.h"
#include "core/collections/DictionaryExtensions.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace morvale
{

namespace
{

using Dictionary = SerializableDictionary<std::string, int>;

// Holds a:1, b:2 and c:3 at indices 0 to 2. It is returned by value, so each test changes its own
// dictionary.
Dictionary Abc()
{
    Dictionary dictionary;
    dictionary.Add("a", 1);
    dictionary.Add("b", 2);
    dictionary.Add("c", 3);
    return dictionary;
}

// Turns a thrown std::exception into its text. A call that returns normally gives "no failure", so
// a missing throw shows up as a text mismatch.
template <class F>
std::string FailureMessage(F a_call)
{
    try
    {
        a_call();
    }
    catch (const std::exception& failure)
    {
        return failure.what();
    }
    return "no failure";
}

TEST(SerializableDictionary, InsertAddAndSetPlaceThePairs)
{
    Dictionary dictionary = Abc();
    // Without an index the pair goes to the front, giving z, a, b, c. Index 2 then puts "m" before
    // "b". Set changes "b" where it stands and appends the absent "d".
    dictionary.Insert("z", 26);
    dictionary.Insert(2, "m", 13);
    dictionary.Set("b", 20);
    dictionary.Set("d", 4);
    EXPECT_EQ(dictionary.Keys(), (std::vector<std::string>{"z", "a", "m", "b", "c", "d"}));
    EXPECT_EQ(dictionary.Values(), (std::vector<int>{26, 1, 13, 20, 3, 4}));
    EXPECT_EQ(dictionary["m"], 13);
    EXPECT_EQ(dictionary.GetPairAt(3), (std::pair<std::string, int>{"b", 20}));
}

TEST(SerializableDictionary, FailuresCarryTheirMessages)
{
    Dictionary dictionary = Abc();
    EXPECT_THROW(dictionary.Add("b", 9), std::invalid_argument);
    EXPECT_EQ(FailureMessage([&] { dictionary.Add("b", 9); }), "There's already a key `b` defined in the dictionary");
    EXPECT_EQ(FailureMessage([&] { dictionary.Insert(0, "c", 9); }),
              "There's already a key `c` defined in the dictionary");
    EXPECT_THROW(dictionary.Get("q"), KeyNotFoundError);
    EXPECT_EQ(FailureMessage([&] { (void)dictionary["q"]; }), "q");
    EXPECT_EQ(FailureMessage([&] { SerializableDictionary<int, int>{}.Get(42); }), "42");
    // With three pairs, -1 and 3 are the nearest indices on either side of the valid 0 to 2.
    for (const int index : {-1, 3})
    {
        EXPECT_THROW(dictionary.GetValueAt(index), std::out_of_range) << index;
        EXPECT_EQ(FailureMessage([&] { dictionary.RemoveAt(index); }), "i") << index;
    }
    EXPECT_EQ(dictionary.Count(), 3);

    Dictionary empty;
    EXPECT_THROW(empty.RemoveFirst(), std::out_of_range);
    EXPECT_THROW(empty.RemoveLast(), std::out_of_range);
}

TEST(SerializableDictionary, SetKeyAtChecksOnlyANewKey)
{
    Dictionary dictionary = Abc();
    // Index 1 already holds "b", so setting it again is no clash. "c" below belongs to index 2 and
    // is refused.
    dictionary.SetKeyAt(1, "b");
    dictionary.SetKeyAt(1, "x");
    EXPECT_EQ(dictionary.Keys(), (std::vector<std::string>{"a", "x", "c"}));
    EXPECT_THROW(dictionary.SetKeyAt(1, "c"), std::invalid_argument);

    // A null key skips the check.
    SerializableDictionary<const char*, int> pointers;
    pointers.Add("p", 1);
    pointers.Add(std::pair<const char*, int>{nullptr, 2});
    // Index 1 already has a null key, so this leaves two of them.
    pointers.SetKeyAt(0, nullptr);
    EXPECT_EQ(pointers.GetKeyAt(0), nullptr);
}

TEST(SerializableDictionary, AddingAPairSkipsTheCheckAndRemovalGoesByKey)
{
    Dictionary dictionary = Abc();
    // The keys become a, b, c, b. Look-ups by key stop at the first "b", index 1.
    dictionary.Add({"b", 99});
    EXPECT_EQ(dictionary.Count(), 4);
    int index = 0;
    EXPECT_TRUE(dictionary.TryGetIndex("b", index));
    EXPECT_EQ(index, 1);

    // Only the key counts here: 1000 is the value of no stored pair. Remove takes the "b" at index
    // 1 and leaves the later one.
    EXPECT_TRUE(dictionary.Contains({"a", 1000}));
    EXPECT_TRUE(dictionary.Remove(Dictionary::Pair{"b", 1000}));
    EXPECT_EQ(dictionary.Keys(), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_TRUE(dictionary.Remove("b"));
    EXPECT_FALSE(dictionary.Remove("b"));
    dictionary.RemoveFirst();
    EXPECT_EQ(dictionary.Keys(), std::vector<std::string>{"c"});

    // Starting at 7 shows that a failed look-up overwrites the output with 0. The index output
    // likewise becomes -1.
    int value = 7;
    EXPECT_FALSE(dictionary.TryGetValue("a", value));
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(dictionary.TryGetIndex("a", index));
    EXPECT_EQ(index, -1);
    EXPECT_TRUE(dictionary.ContainsValue(3));
}

TEST(SerializableDictionary, EnumerationAndCopyGoInIndexOrder)
{
    Dictionary dictionary = Abc();
    std::vector<std::string> seen;
    for (const auto& [key, value] : dictionary)
    {
        seen.push_back(key + std::to_string(value));
        // Pairs added on the way are reached, since the count is read at each step.
        if (key == "a")
            dictionary.Add("d", 4);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b2", "c3", "d4"}));

    std::array<std::pair<std::string, int>, 5> array;
    // Four pairs from slot 1 fill slots 1 to 4 of five. Starting at slot 2 would need a sixth
    // slot, so it throws.
    dictionary.CopyTo(array, 1);
    EXPECT_EQ(array[1].first, "a");
    EXPECT_EQ(array[4], (std::pair<std::string, int>{"d", 4}));
    EXPECT_THROW(dictionary.CopyTo(array, 2), std::out_of_range);
}

TEST(DictionaryExtensions, ConvertBetweenOrderedAndHashDictionaries)
{
    const auto hashed = DictionaryExtensions::ToDictionary(Abc());
    EXPECT_EQ(hashed.size(), 3u);
    EXPECT_EQ(hashed.at("c"), 3);

    // std::map sorts by key, so "x" comes first although "y" is written first.
    const std::map<std::string, int> sorted{{"y", 2}, {"x", 1}};
    const auto list = DictionaryExtensions::ToKVPList(sorted);
    EXPECT_EQ(list.Keys(), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(list.Values(), (std::vector<int>{1, 2}));

    // The first call repeats a key; the second has a key without a value. They fail with different
    // exception types.
    EXPECT_THROW(Helper::CreateDictionary(std::vector<std::string>{"a", "a"}, std::vector<int>{1, 2}),
                 std::invalid_argument);
    EXPECT_THROW(Helper::CreateDictionary(std::vector<std::string>{"a", "b"}, std::vector<int>{1}), std::out_of_range);

    const std::vector<int> three{1, 2, 3};
    EXPECT_TRUE(IListExtensions::InBounds(three, 0));
    EXPECT_TRUE(IListExtensions::InBounds(three, 2));
    EXPECT_FALSE(IListExtensions::InBounds(three, 3));
    EXPECT_FALSE(IListExtensions::InBounds(three, -1));
}

} // namespace

} // namespace morvale
