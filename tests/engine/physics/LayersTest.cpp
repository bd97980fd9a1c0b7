/*
 * Checks the table that ties layer numbers 0 to 31 to unique names and turns names into bit masks.
 * Failed lookups answer with -1, an empty name or no bit, and refused changes return false.
 */
#include "engine/physics/Layers.h"

#include <gtest/gtest.h>

namespace engine
{

TEST(Layers, NamesMapToLayersAndMasks)
{
    Layers layers;
    EXPECT_EQ(layers.NameToLayer("Default"), 0);
    EXPECT_EQ(layers.NameToLayer("Obstacle"), -1);
    EXPECT_EQ(layers.NameToLayer(""), -1) << "unnamed layers are not found by the empty name";

    ASSERT_TRUE(layers.SetName(8, "Obstacle"));
    ASSERT_TRUE(layers.SetName(31, "Air"));
    EXPECT_EQ(layers.NameToLayer("Obstacle"), 8);
    EXPECT_EQ(layers.LayerToName(31), "Air");
    EXPECT_EQ(layers.LayerToName(5), "");
    EXPECT_EQ(layers.LayerToName(32), "");
    EXPECT_EQ(layers.LayerToName(-1), "");

    EXPECT_EQ(layers.Mask("Obstacle"), 1u << 8);
    // Names may be literals or std::string, in any order; layers 0, 8 and 31 each set their own
    // bit.
    EXPECT_EQ(layers.Mask("Default", "Air", std::string("Obstacle")), 1u | 1u << 8 | 1u << 31);
    EXPECT_EQ(layers.Mask("Obstacle", "NoSuchLayer"), 1u << 8);
    EXPECT_EQ(layers.Mask(), 0u);
}

TEST(Layers, RefusesLayersOutOfRangeAndNamesTaken)
{
    Layers layers;
    EXPECT_FALSE(layers.SetName(32, "Far"));
    EXPECT_FALSE(layers.SetName(-1, "Below"));
    ASSERT_TRUE(layers.SetName(3, "Water"));
    // A name belongs to one layer at a time, and the refusal leaves it with layer 3.
    EXPECT_FALSE(layers.SetName(4, "Water"));
    EXPECT_EQ(layers.NameToLayer("Water"), 3);

    // Renaming a layer frees its old name.
    ASSERT_TRUE(layers.SetName(3, "Lava"));
    EXPECT_TRUE(layers.SetName(4, "Water"));
    // An empty name clears the layer's name.
    ASSERT_TRUE(layers.SetName(4, ""));
    EXPECT_EQ(layers.NameToLayer("Water"), -1);
}

} // namespace engine
