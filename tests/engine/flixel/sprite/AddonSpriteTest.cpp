/*
 * Draws skewed and tiled sprites into an off-screen view and reads single pixels back, then checks
 * flickering and generated pictures without drawing. The pixel tests set a sprite up, call
 * drawFrame and compare colours just inside and just outside the expected edges. Flickers are
 * stepped by hand first, then through the plugin list that drives them in a running game.
 */
#include "SpriteScene.hpp"

#include "flixel/addons/display/FlxBackdrop.hpp"
#include "flixel/addons/display/FlxGridOverlay.hpp"
#include "flixel/addons/display/shapes/FlxShapeCircle.hpp"
#include "flixel/addons/effects/FlxSkewedSprite.hpp"
#include "flixel/effects/FlxFlicker.hpp"
#include "flixel/system/frontEnds/PluginFrontEnd.hpp"
#include "flixel/math/FlxPoint.hpp"

using namespace flixel;
using namespace sprite_tests;

namespace {

constexpr uint32_t RED = 0xFFFF0000, BLACK = 0xFF000000;

// The origin is the sprite's centre, at (50, 50), and tan 45° is 1. Row 41 lies about 8.5 px above
// it, so it spans x 31.5 to 51.5; row 58 lies as far below and spans 48.5 to 68.5.
TEST_F(SpriteScene, SkewShearsAboutTheOrigin) {
    auto sprite = hx::make<FlxSkewedSprite>(40, 40);
    sprite->makeGraphic(20, 20, RED);
    drawFrame({sprite.get()});
    EXPECT_TRUE(near(pixel(32, 41), BLACK));
    sprite->skew->x = 45; // each row shifts right by its distance below the origin
    drawFrame({sprite.get()});
    EXPECT_TRUE(near(pixel(32, 41), RED)) << "the top row leans left";
    EXPECT_TRUE(near(pixel(58, 41), BLACK));
    EXPECT_TRUE(near(pixel(67, 58), RED)) << "the bottom row leans right";
}

// A 10 px tile with a 10 px gap repeats every 20 px, so from x = 3 copies cover 3–13, 23–33 and so
// on to 143–153. The probes at 1, 15 and 135 fall into gaps.
TEST_F(SpriteScene, BackdropRepeatsAcrossTheViewOnItsAxesOnly) {
    auto backdrop = hx::make<FlxBackdrop>(hx::Dynamic(), 0x01, 10, 0);
    backdrop->makeGraphic(10, 10, RED);
    backdrop->setPosition(3, 30);
    backdrop->scrollFactor->set(0, 0);
    drawFrame({backdrop.get()});
    for (int x : {5, 25, 45, 125, 145}) EXPECT_TRUE(near(pixel(x, 35), RED)) << x;
    for (int x : {1, 15, 135}) EXPECT_TRUE(near(pixel(x, 35), BLACK)) << x;
    EXPECT_TRUE(near(pixel(5, 55), BLACK)) << "no copies down";

    // One second at -15 px/s takes x from 3 to -12, and the copies that follow it start at 8 and
    // 28.
    backdrop->velocity->set(-15, 0);
    backdrop->update(1);
    drawFrame({backdrop.get()});
    EXPECT_TRUE(near(pixel(9, 35), RED)) << "moved 15 px left: copies at 8, 28, …";
    EXPECT_TRUE(near(pixel(5, 35), BLACK));
    EXPECT_LE(FlxG::camera->queuedQuads(), 10u);
}

TEST(Flicker, TogglesThenEndsWithItsVisibilityAndCallsBackOnce) {
    auto object = hx::make<FlxObject>();
    int completed = 0;
    // The reference is kept so that the flicker can still be advanced after it has ended, to show
    // that the callback does not run again.
    hx::Ref<FlxFlicker> f = FlxFlicker::flicker(object, 1, 0.25, false, true, [&](hx::Ref<FlxFlicker>) {
        ++completed;
        EXPECT_FALSE(object->visible) << "the end visibility is set before the callback";
    });
    ASSERT_TRUE(f);
    EXPECT_TRUE(FlxFlicker::isFlickering(object));
    EXPECT_EQ(FlxFlicker::flicker(object, 5, 0.1, true, false), f) << "kept unless forced";
    f->advance(0.3);
    EXPECT_FALSE(object->visible);
    f->advance(0.25);
    EXPECT_TRUE(object->visible);
    // The time now adds up to 1.05 s. This one step holds the toggles due at 0.75 and 1.0, making
    // four, and the last would leave the object visible; the requested end state then hides it.
    f->advance(0.5);
    EXPECT_EQ(f->get_timesToggled(), 4);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(object->visible);
    EXPECT_FALSE(FlxFlicker::isFlickering(object));
    f->advance(1);
    EXPECT_EQ(completed, 1);

    // The first flicker left the object hidden, so it is shown again before the next one starts.
    object->set_visible(true);
    FlxFlicker::flicker(object, 0, 0.1, true);
    FlxG::plugins->update(0.15);
    EXPECT_FALSE(object->visible) << "the plugin steps flickers every frame";
    FlxG::plugins->update(1.0);
    EXPECT_TRUE(FlxFlicker::isFlickering(object)) << "a duration of 0 runs until stopped";
    FlxFlicker::stopFlickering(object);
    EXPECT_TRUE(object->visible);
    EXPECT_FALSE(FlxFlicker::isFlickering(object));
}

// A radius of 20 gives a 40 px picture. Pixel (1, 1) is about 26 px from the centre, so its alpha,
// the top byte, is 0. The grid is 3 × 2 px with cells of one pixel, so neighbours differ both
// across and down.
TEST(ShapesAndGrids, CircleAndCheckerboardPictures) {
    FlxShapeCircle circle(0, 0, 20, hx::Dynamic(), FlxColor::WHITE);
    auto pixels = circle.get_pixels();
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->get_width(), 40);
    EXPECT_EQ(pixels->getPixel32(20, 20), 0xFFFFFFFFu);
    EXPECT_EQ(pixels->getPixel32(1, 1) >> 24, 0u) << "outside the circle";
    EXPECT_GT(pixels->getPixel32(20, 0) >> 24, 0xF0u) << "the edge row is (almost wholly) inside";

    auto grid = FlxGridOverlay::create(1, 1, 3, 2);
    auto cells = grid->get_pixels();
    ASSERT_TRUE(cells);
    EXPECT_EQ(grid->frameWidth, 3);
    EXPECT_EQ(cells->getPixel32(0, 0), 0xFFE7E6E6u);
    EXPECT_EQ(cells->getPixel32(1, 0), 0xFFD9D5D5u);
    EXPECT_EQ(cells->getPixel32(0, 1), 0xFFD9D5D5u) << "rows alternate";
    EXPECT_EQ(cells->getPixel32(1, 1), 0xFFE7E6E6u);
}

} // namespace
