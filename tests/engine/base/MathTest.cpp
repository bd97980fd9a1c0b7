/*
 * Checks that ToInt truncates toward zero, turns NaN into 0 and clamps values outside the target
 * type's range.
 */
#include "engine/base/Math.h"

#include <gtest/gtest.h>

namespace engine
{

TEST(Math, FloatsOfAnySizeConvertToIntegers)
{
    EXPECT_EQ(ToInt(-1.9), -1);
    EXPECT_EQ(ToInt(NAN), 0);
    EXPECT_EQ(ToInt(1e30), std::numeric_limits<int>::max());
    EXPECT_EQ(ToInt<uint64_t>(INFINITY), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(ToInt<uint16_t>(-5), 0);
}

} // namespace engine
