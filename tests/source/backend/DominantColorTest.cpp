// The colour the character editor takes for an icon, from whatever picture the sprite holds.
#include "backend/ClientPrefs.hpp"
#include "backend/CoolUtil.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/graphics/FlxGraphic.hpp"
#include "openfl/display/BitmapData.hpp"
#include "tests/engine/Headless.hpp"
#include "tests/source/assets/AssetTree.hpp"
#include "tests/source/objects/PngFixture.hpp"

#include <gtest/gtest.h>

#include <climits>

using backend::CoolUtil;

namespace {

constexpr uint32_t GREEN = 0xFF00FF00, RED = 0xFFFF0000;

// What Paths loads while the picture cache keeps images on the graphics card: no CPU pixels.
TEST(CoolUtilDominantColor, ReadsAPictureThatLivesOnTheGpuOnly) {
    testing_engine::application(); // a GL context to upload into
    assets_test::AssetTree tree;
    // Green but for one red pixel, and a half-transparent one that is its own value.
    objects_test::writePng(tree.root() / "assets/shared/images/icon.png", 3, 2, [](int x, int y) {
        return x == 2 && y == 1 ? RED : x == 1 && y == 1 ? 0x80FFFFFFu : GREEN;
    });
    auto& cacheOnGPU = backend::ClientPrefs::data->cacheOnGPU;
    const bool before = cacheOnGPU;
    cacheOnGPU = true;
    auto graphic = backend::Paths::image("icon");
    cacheOnGPU = before;
    ASSERT_TRUE(graphic);
    ASSERT_FALSE(graphic->get_bitmap()->get_readable());

    auto sprite = hx::make<flixel::FlxSprite>();
    sprite->loadGraphic(hx::Dynamic(graphic));
    EXPECT_EQ(CoolUtil::dominantColor(sprite).value, GREEN);

    int width = 3, height = 2;
    const std::vector<uint32_t> all = graphic->get_bitmap()->getVector(0, 0, width, height);
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[5], RED);
    EXPECT_EQ(all[4] >> 24, 0x80u);
    EXPECT_NEAR(static_cast<double>(all[4] & 0xFF), 0xFF, 1); // back to straight alpha
}

// An atlas may declare any frame size: only the pixels the picture has are read.
TEST(CoolUtilDominantColor, AFrameLargerThanThePictureReadsThePictureOnly) {
    auto sprite = hx::make<flixel::FlxSprite>();
    sprite->loadGraphic(hx::Dynamic(openfl::BitmapData::fromPixels(3, 1, {RED, GREEN, GREEN})));
    sprite->frameWidth = INT_MAX;
    sprite->frameHeight = INT_MAX;
    EXPECT_EQ(CoolUtil::dominantColor(sprite).value, GREEN);
    sprite->frameWidth = -5;
    EXPECT_EQ(CoolUtil::dominantColor(sprite).value, 0xFF000000u);
}

} // namespace
