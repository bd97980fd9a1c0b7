/*
 * Checks the wire format from both sides against bytes spelled out by hand, so that a mistake
 * shared by WireWriter and WireReader cannot cancel itself out in a round trip. Written turns
 * fields into bytes through a fresh writer, and FailureOf turns an expected WireError into its
 * failure code, which the tests compare. Reading tests wrap a byte vector in a reader whose
 * position advances with each field, so fields must be read in the order of the bytes. The last
 * test covers GetGoodEndian by itself.
 */
#include "protocol/records/wire/Endian.h"
#include "protocol/records/wire/WireReader.h"
#include "protocol/records/wire/WireWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace morvale
{
namespace
{

using Bytes = std::vector<uint8_t>;
using ::testing::ElementsAreArray;

template <class... F>
Bytes Written(F&&... a_fields)
{
    // A new writer per call means the result holds just these fields, in argument order, so its
    // size can be checked exactly.
    WireWriter writer;
    writer(std::forward<F>(a_fields)...);
    return writer.TakeBytes();
}

// Only WireError is caught; another exception leaves the function and fails the test by itself.
EWireFailure FailureOf(const std::function<void()>& a_action)
{
    try
    {
        a_action();
    }
    catch (const WireError& error)
    {
        return error.failure;
    }
    ADD_FAILURE() << "no WireError";
    // Reached only when nothing was thrown. No test here expects WrongMessage, so the caller's
    // comparison fails as well.
    return EWireFailure::WrongMessage;
}

TEST(Wire, NumbersAreBigEndianInTheirOwnWidths)
{
    struct Case
    {
        const char* name;
        Bytes written;
        Bytes expected;
    };
    // Negative integers are two's complement and floats are IEEE 754 bits, high byte first: -2.5
    // is -1.25 * 2, giving 0xC0200000 and so C0 20 00 00.
    const Case cases[] = {
        {"u8", Written(uint8_t{0xAB}), {0xAB}},
        {"i8 -1", Written(int8_t{-1}), {0xFF}},
        {"bool true", Written(true), {0x01}},
        {"bool false", Written(false), {0x00}},
        {"u16", Written(uint16_t{0x0102}), {0x01, 0x02}},
        {"i16 -2", Written(int16_t{-2}), {0xFF, 0xFE}},
        {"u32 1", Written(uint32_t{1}), {0x00, 0x00, 0x00, 0x01}},
        {"i32 -2", Written(int32_t{-2}), {0xFF, 0xFF, 0xFF, 0xFE}},
        {"u64", Written(uint64_t{0x0102030405060708}), {1, 2, 3, 4, 5, 6, 7, 8}},
        {"f32 1.0", Written(1.0f), {0x3F, 0x80, 0x00, 0x00}},
        {"f32 -2.5", Written(-2.5f), {0xC0, 0x20, 0x00, 0x00}},
        {"vec2 x then y", Written(glm::vec2{1.0f, 2.0f}), {0x3F, 0x80, 0, 0, 0x40, 0x00, 0, 0}},
    };
    for (const Case& row : cases)
    {
        EXPECT_THAT(row.written, ElementsAreArray(row.expected)) << row.name;
    }
}

TEST(Wire, NumbersReadBackFromHandWrittenBytes)
{
    // Split by the reads below as FF FE, 80 00 00 00, 3F 80 00 00, 02 and FF: twelve bytes, which
    // leaves nothing remaining.
    const Bytes bytes{0xFF, 0xFE, 0x80, 0x00, 0x00, 0x00, 0x3F, 0x80, 0x00, 0x00, 0x02, 0xFF};
    WireReader reader(bytes);
    int16_t minusTwo{};
    uint32_t topBit{};
    float one{};
    bool two{};
    int8_t minusOne{};
    reader(minusTwo, topBit, one, two, minusOne);
    EXPECT_EQ(minusTwo, -2);
    EXPECT_EQ(topBit, 0x80000000u);
    EXPECT_EQ(one, 1.0f);
    EXPECT_TRUE(two) << "any byte but 0 reads as true";
    EXPECT_EQ(minusOne, -1);
    EXPECT_EQ(reader.Remaining(), 0u);
}

TEST(Wire, SentTextIsAsciiWithOneQuestionMarkPerOtherCharacter)
{
    struct Case
    {
        std::string text;
        Bytes expected;
    };
    // The leading byte counts what is sent, not the UTF-8 input: the first text is three bytes
    // long but goes out as two. A run of stray continuation bytes yields a single question mark.
    const Case cases[] = {
        {"\xC3\xA9z", {0x02, '?', 'z'}},                // é z
        {"\xE6\x97\xA5\xE6\x9C\xAC", {0x02, '?', '?'}}, // two characters of three bytes
        {"a\xF0\x9F\x98\x80", {0x02, 'a', '?'}},        // one of four bytes
        {"A\x7F", {0x02, 'A', 0x7F}},                   // 7-bit ASCII as it is
        {"\x80\x80x", {0x02, '?', 'x'}},                // stray continuation bytes
        {"", {0x00}},
    };
    for (const Case& row : cases)
    {
        // The row is const, while Str8 also serves for reading into its string, so it gets a
        // mutable copy.
        std::string text = row.text;
        EXPECT_THAT(Written(Str8(text)), ElementsAreArray(row.expected)) << row.text;
    }
    std::string wide = "\xC3\xA9";
    EXPECT_THAT(Written(Str16(wide)), ElementsAreArray(Bytes{0x00, 0x01, '?'}));
}

TEST(Wire, ReceivedTextIsUtf8WithReplacementCharacters)
{
    struct Case
    {
        Bytes bytes;
        std::string expected;
    };
    // The count covers raw bytes before replacement, so three received bytes can become a
    // five-byte string. The expected literal is split before "b" because b is a hex digit and
    // would otherwise extend the \xBD escape.
    const Case cases[] = {
        {{0x02, 0xC3, 0xA9}, "\xC3\xA9"},
        {{0x03, 'a', 0xFF, 'b'},
         "a\xEF\xBF\xBD"
         "b"},
        {{0x02, 'a', 0xC3}, "a\xEF\xBF\xBD"}, // cut inside a character
        {{0x00}, ""},
    };
    for (const Case& row : cases)
    {
        WireReader reader(row.bytes);
        std::string text;
        reader(Str8(text));
        EXPECT_EQ(text, row.expected);
    }
}

TEST(Wire, TooLongForItsCountFailsTheWriter)
{
    // 255 is the largest count one byte holds; with the count itself that makes 256 bytes written.
    std::string longest(255, 'x');
    std::string tooLong(256, 'x');
    EXPECT_EQ(Written(Str8(longest)).size(), 256u);
    EXPECT_EQ(FailureOf([&] { Written(Str8(tooLong)); }), EWireFailure::TooLong);
    // The count is of the bytes sent: 200 two-byte characters are 200 bytes.
    std::string accented;
    for (int i = 0; i < 200; ++i)
    {
        accented += "\xC3\xA9";
    }
    EXPECT_EQ(Written(Str8(accented)).size(), 201u);

    std::string longText(65535, 'x');
    std::string tooLongText(65536, 'x');
    EXPECT_EQ(Written(Str16(longText)).size(), 65537u);
    EXPECT_EQ(FailureOf([&] { Written(Str16(tooLongText)); }), EWireFailure::TooLong);

    // One item too many for a one-byte count, yet fine with a two-byte one: 2 + 256 = 258 bytes.
    std::vector<uint8_t> items(256);
    EXPECT_EQ(FailureOf([&] { Written(Arr8(items)); }), EWireFailure::TooLong);
    EXPECT_EQ(Written(Arr16(items)).size(), 258u);
}

TEST(Wire, ReadingFailures)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
        std::function<void(WireReader&)> read;
        EWireFailure expected;
    };
    const Case cases[] = {
        {"u32 cut short", {0, 0, 1}, [](WireReader& r) { r.GetInteger<uint32_t>(); }, EWireFailure::ShortBody},
        {"text shorter than its count",
         {3, 'a', 'b'},
         [](WireReader& r)
         {
             std::string s;
             r(Str8(s));
         },
         EWireFailure::ShortBody},
        {"str16 count cut short",
         {0},
         [](WireReader& r)
         {
             std::string s;
             r(Str16(s));
         },
         EWireFailure::ShortBody},
        {"arr32 top bit with items following",
         {0x80, 0, 0, 1, 0, 0, 0, 7},
         [](WireReader& r)
         {
             // The count 0x80000001 is above 2^31 - 1, so it is refused as a count even though a
             // whole item follows.
             std::vector<uint32_t> v;
             r(Arr32(v));
         },
         EWireFailure::CountOverflow},
        {"arr32 2^31 - 1 with a short body",
         {0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 7},
         [](WireReader& r)
         {
             // This count is just within the limit, so the failure comes from the body, which has
             // room for one item.
             std::vector<uint32_t> v;
             r(Arr32(v));
         },
         EWireFailure::ShortBody},
        {"arr16 promising more than the body holds",
         {0, 3, 0, 0, 0, 1, 0, 0, 0, 2},
         [](WireReader& r)
         {
             // Three items need 12 bytes and only 8 follow the count.
             std::vector<uint32_t> v;
             r(Arr16(v));
         },
         EWireFailure::ShortBody},
        {"fixed block cut short",
         {0, 1, 0},
         [](WireReader& r)
         {
             // A fixed block carries no count: two uint16_t need four bytes, and three are there.
             std::array<uint16_t, 2> a;
             r(Fixed(a));
         },
         EWireFailure::ShortBody},
    };
    for (const Case& row : cases)
    {
        WireReader reader(row.bytes);
        EXPECT_EQ(FailureOf([&] { row.read(reader); }), row.expected) << row.name;
    }
}

struct Item
{
    uint32_t id{};
    std::array<glm::vec2, 4> vectors{};
    std::string name;

    // One field list serves both directions, and its order is the order on the wire. The smallest
    // item has an empty name: 4 for the id, 4 * 8 for the vectors and 1 for the name's count, 37
    // in all.
    void Fields(auto& a_wire) { a_wire(id, Fixed(vectors), Str8(name)); }
};

TEST(Wire, ArrayCountIsCheckedAgainstTheSmallestItem)
{
    // Items of at least 37 bytes: a count of 2^31 - 1 in a tiny body would ask for tens of gigabytes.
    EXPECT_EQ(MinWireSize<Item>(), 37u);

    const Bytes huge{0x7F, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4};
    WireReader reader(huge);
    std::vector<Item> items;
    EXPECT_EQ(FailureOf([&] { reader(Arr32(items)); }), EWireFailure::ShortBody);

    // Two items that fit exactly are read.
    Bytes two{0, 0, 0, 2};
    // The added bytes are zero, so each item's name has count 0 and takes exactly 37 bytes; a
    // non-zero count would run past the end.
    two.resize(4 + 2 * 37);
    WireReader exact(two);
    exact(Arr32(items));
    EXPECT_EQ(items.size(), 2u);
}

// Signed values are swapped by bit pattern: -2 as int16_t is FF FE and becomes FE FF. The float is
// compared as bits, since its swapped form is no meaningful number.
TEST(Wire, GetGoodEndianReversesTheBytes)
{
    EXPECT_EQ(GetGoodEndian(uint16_t{0x0102}), 0x0201);
    EXPECT_EQ(GetGoodEndian(int16_t{-2}), int16_t{static_cast<int16_t>(0xFEFF)});
    EXPECT_EQ(GetGoodEndian(uint32_t{0x01020304}), 0x04030201u);
    EXPECT_EQ(GetGoodEndian(int32_t{1}), int32_t{0x01000000});
    EXPECT_EQ(GetGoodEndian(uint64_t{0x0102030405060708}), 0x0807060504030201u);
    EXPECT_EQ(GetGoodEndian(int64_t{-2}), static_cast<int64_t>(0xFEFFFFFFFFFFFFFFu));
    // 1.0 is 3F 80 00 00; reversed, 00 00 80 3F.
    EXPECT_EQ(std::bit_cast<uint32_t>(GetGoodEndian(1.0f)), 0x0000803Fu);
}

} // namespace
} // namespace morvale
