/*
 * Pins down three helpers: bit flag tests on integers and scoped enumerations, random picks from a
 * float range, and the store of matchmaking choices and score units. The random source gets a
 * fixed seed, so the checks on the spread of the picks give the same result on repeated runs.
 */
#include "core/util/FlagExtension.h"
#include "core/util/FloatRange.h"
#include "core/util/TempStorage.h"

#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace morvale
{

namespace
{

enum class EAreaFlags : uint8_t
{
    None = 0,
    Spawn = 2,
    Build = 4,
};

TEST(FlagExtension, AllBitsOfTheFlagMustBeSet)
{
    EXPECT_TRUE(FlagExtension::HasFlags(uint8_t{6}, uint8_t{4}));
    // 6 is 4 + 2 and 5 is 4 + 1: bit 4 is shared but bit 1 is missing, so an overlap is not
    // enough.
    EXPECT_FALSE(FlagExtension::HasFlags(uint8_t{6}, uint8_t{5}));
    // A flag of 0 asks for no bits, so even an empty value satisfies it.
    EXPECT_TRUE(FlagExtension::HasFlags(uint8_t{0}, uint8_t{0}));
    EXPECT_TRUE(FlagExtension::HasFlags(uint16_t{0x8100}, uint16_t{0x8000}));
    // Narrowed to 8 bits both values would be 0 and match; false shows that the high byte takes
    // part.
    EXPECT_FALSE(FlagExtension::HasFlags(uint16_t{0x0100}, uint16_t{0x8100}));
    EXPECT_TRUE(FlagExtension::HasFlags(static_cast<EAreaFlags>(6), EAreaFlags::Build));
    EXPECT_FALSE(FlagExtension::HasFlags(EAreaFlags::Spawn, EAreaFlags::Build));
}

TEST(FloatRange, PicksInsideTheRangeBothEndsIncluded)
{
    const FloatRange defaults;
    EXPECT_EQ(defaults.minValue, 0);
    EXPECT_EQ(defaults.maxValue, 1);
    EXPECT_EQ(defaults.maxLimit, 1);

    engine::Random random(42);
    const FloatRange range(-2, 3, -10, 10);
    // Each extreme starts at the opposite end, so only real picks can move it to where the checks
    // below want it.
    float lowest = 3;
    float highest = -2;
    for (int i = 0; i < 2000; ++i)
    {
        const float value = range.GetValue(random);
        ASSERT_GE(value, -2);
        ASSERT_LE(value, 3);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    // Spread over the range, not stuck at one end.
    EXPECT_LT(lowest, -1.9f);
    // The last 0.1 is 2% of a range 5 wide, so about 40 of 2000 even picks should fall there.
    EXPECT_GT(highest, 2.9f);
    // The last two arguments, 0 and 1, do not clamp the pick: 5 still comes back.
    EXPECT_EQ(FloatRange(5, 5, 0, 1).GetValue(random), 5);
}

TEST(TempStorage, GameTypesKeepTheOrderOfFirstUse)
{
    TempStorage storage;
    storage.AddMatchmakingOption("B", "ranked");
    storage.AddMatchmakingOption("A", "2v2");
    storage.AddMatchmakingOption("B", "casual");
    storage.AddMatchmakingOption("B", "ranked");

    EXPECT_EQ(storage.GetMatchmakingGametype(), (std::vector<std::string>{"B", "A"}));
    ASSERT_NE(storage.GetMatchmakingGametypeOptions("B"), nullptr);
    EXPECT_EQ(*storage.GetMatchmakingGametypeOptions("B"), (std::vector<std::string>{"ranked", "casual", "ranked"}));
    EXPECT_EQ(storage.GetMatchmakingGametypeAtIndex(1), "A");
    // One past the end gives an empty answer, while a negative index throws.
    EXPECT_EQ(storage.GetMatchmakingGametypeAtIndex(2), std::nullopt);
    EXPECT_THROW(storage.GetMatchmakingGametypeAtIndex(-1), std::out_of_range);

    storage.ClearAllMatchmakingOptions();
    EXPECT_EQ(storage.GetMatchmakingGametypeOptions("B"), nullptr);
    EXPECT_EQ(storage.GetMatchmakingGametypeOptions("A"), nullptr);
    EXPECT_TRUE(storage.GetMatchmakingGametype().empty());
    // A stood at index 1 before the clearing and now gets 0, so no old position is remembered.
    storage.AddMatchmakingOption("A", "1v1");
    EXPECT_EQ(storage.GetMatchmakingGametypeAtIndex(0), "A");
}

TEST(TempStorage, ScoreUnitTexts)
{
    TempStorage storage;
    EXPECT_EQ(storage.GetScoreUnitStr(), "pts");
    const std::pair<EScoreUnit, const char*> rows[] = {
        {EScoreUnit::Meters, "m"},
        {EScoreUnit::Nutro, "nutronium"},
        {EScoreUnit::Buildings, "buildings"},
        {EScoreUnit::Objectives, "objectives"},
        {EScoreUnit::Waves, "waves"},
        {EScoreUnit::Kills, "kills"},
        {EScoreUnit::Time, "s"},
        {static_cast<EScoreUnit>(8), ""},
    };
    for (const auto& [unit, text] : rows)
    {
        storage.scoreUnit = unit;
        EXPECT_EQ(storage.GetScoreUnitStr(), text);
    }
}

} // namespace

} // namespace morvale
