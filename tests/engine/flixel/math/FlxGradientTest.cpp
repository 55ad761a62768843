// FlxGradient: colours run in the given direction, smoothly or in hard bands.
#include "flixel/util/FlxGradient.hpp"
#include "openfl/display/BitmapData.hpp"

#include <gtest/gtest.h>

using flixel::FlxColor;
using flixel::FlxGradient;

TEST(FlxGradient, TopToBottomByDefault) {
    // Only alpha differs between the two colours, so the rows show the interpolation in a single
    // channel.
    auto bitmap = FlxGradient::createGradientBitmapData(1, 4, {FlxColor::TRANSPARENT, FlxColor::BLACK});
    ASSERT_EQ(bitmap->get_width(), 1);
    ASSERT_EQ(bitmap->get_height(), 4);
    // Row centres at 1/8, 3/8, 5/8, 7/8 of the way.
    uint32_t expected[] = {0x1F000000u, 0x5F000000u, 0x9F000000u, 0xDF000000u};
    // Alpha is cut, not rounded: 255 / 8 = 31.875 gives 31, or 0x1F, and 7/8 of 255 = 223.125
    // gives 0xDF.
    for (int y = 0; y < 4; ++y) EXPECT_EQ(bitmap->getPixel32(0, y), expected[y]) << "row " << y;
}

TEST(FlxGradient, RotationChunksAndBands) {
    // 0 degrees: left to right, the same on every row.
    auto across = FlxGradient::createGradientArray(4, 2, {FlxColor::RED, FlxColor::BLUE}, 1, 0);
    // Pixels are stored row by row, so with width 4, index 4 starts the second row.
    EXPECT_EQ(across[0].value, across[4].value);
    EXPECT_GT(across[0].get_red(), across[3].get_red());
    EXPECT_LT(across[0].get_blue(), across[3].get_blue());

    // A chunk size of 2 makes neighbouring rows share a colour, giving two steps over four rows.
    auto chunky = FlxGradient::createGradientArray(1, 4, {FlxColor::BLACK, FlxColor::WHITE}, 2);
    EXPECT_EQ(chunky[0].value, chunky[1].value);
    EXPECT_EQ(chunky[2].value, chunky[3].value);
    EXPECT_NE(chunky[1].value, chunky[2].value);

    // The final false turns blending off: six rows split evenly into three bands of two.
    auto bands = FlxGradient::createGradientArray(1, 6, {FlxColor::RED, FlxColor::LIME, FlxColor::BLUE}, 1, 90, false);
    uint32_t expected[] = {0xFFFF0000u, 0xFFFF0000u, 0xFF00FF00u, 0xFF00FF00u, 0xFF0000FFu, 0xFF0000FFu};
    for (int y = 0; y < 6; ++y) EXPECT_EQ(bands[y].value, expected[y]) << "row " << y;
}
