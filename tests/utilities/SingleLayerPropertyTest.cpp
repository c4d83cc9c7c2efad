/*
 * Checks that a layer starts at index 0, accepts 5 and 31, ignores 0, 32 and -1, and gives a mask
 * of one bit shifted by its index.
 */
#include "utilities/SingleLayerProperty.h"

#include <gtest/gtest.h>

namespace {

TEST(SingleLayerPropertyTest, OnlyLayersOneToThirtyOneCanBeSet) {
    SingleLayerProperty layer;
    EXPECT_EQ(layer.LayerIndex(), 0);
    EXPECT_EQ(layer.Mask(), 1u);

    layer.Set(5);
    for (int refused : {0, 32, -1}) {
        layer.Set(refused);
        EXPECT_EQ(layer.LayerIndex(), 5) << refused;
    }
    EXPECT_EQ(layer.Mask(), 32u);

    layer.Set(31);
    EXPECT_EQ(layer.Mask(), 1u << 31);
}

}  // namespace
