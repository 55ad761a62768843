/*
 * Checks the numbers a sprite keeps, with no drawing: scale, hit box, offset, origin, midpoints,
 * the frame grid and the use count of its graphic. The tests set a few values, call one of the
 * sprite's methods and compare the derived fields, so they need no scene fixture. Frame size and
 * hit box are separate values throughout: changing the scale leaves the hit box as it was until
 * updateHitbox is called. The last test makes the same kind of change by property name, as a
 * script does.
 */
#include "SpriteScene.hpp"

#include "flixel/FlxSprite.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/graphics/FlxGraphic.hpp"
#include "flixel/graphics/frames/FlxFramesCollection.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/math/FlxRect.hpp"
#include "hx/Reflect.hpp"
#include "openfl/geom/ColorTransform.hpp"

using namespace flixel;
using namespace sprite_tests;

namespace {

hx::Ref<openfl::BitmapData> sheet(int w, int h) { return hx::make<openfl::BitmapData>(w, h, true, 0xFFFFFFFF); }

TEST(SpriteGeometry, SetGraphicSizeUpdateHitboxAndCenterOffsets) {
    FlxSprite s;
    s.makeGraphic(40, 20);
    // A side of 0 or less takes the scale of the other side, and if both are like that the scale
    // stays as it is. For the 40 × 20 graphic, 80 × 10 gives 80 / 40 = 2 and 10 / 20 = 0.5, while
    // 80 × 0 gives 2 on both axes.
    struct Case {
        double width, height, scaleX, scaleY;
    } cases[] = {{80, 10, 2, 0.5}, {80, 0, 2, 2}, {0, 10, 0.5, 0.5}, {0, 0, 1, 1}, {-5, -5, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        // Without this reset the cases that leave the scale alone would show the result of the
        // case before.
        s.scale->set(1, 1);
        s.setGraphicSize(c.width, c.height);
        EXPECT_DOUBLE_EQ(s.scale->x, c.scaleX);
        EXPECT_DOUBLE_EQ(s.scale->y, c.scaleY);
        EXPECT_DOUBLE_EQ(s.width, 40) << "the hit box is left alone";
    }

    s.scale->set(-2, 0.5);
    // The offset is half the difference between frame and hit box: (40 - 80) / 2 = -20 and (20 -
    // 10) / 2 = 5. The origin goes to the centre of the unscaled frame.
    s.updateHitbox();
    EXPECT_DOUBLE_EQ(s.width, 80) << "the hit box uses |scale|";
    EXPECT_DOUBLE_EQ(s.height, 10);
    EXPECT_DOUBLE_EQ(s.offset->x, -20);
    EXPECT_DOUBLE_EQ(s.offset->y, 5);
    EXPECT_DOUBLE_EQ(s.origin->x, 20);
    EXPECT_DOUBLE_EQ(s.origin->y, 10);

    s.setPosition(100, 100);
    s.width = 30;
    s.height = 10;
    // Works from the frame size, not the scaled one: (40 - 30) / 2 = 5 and (20 - 10) / 2 = 5,
    // although the scale is still -2 by 0.5. Passing true also moves the position by that offset,
    // from 100 to 105.
    s.centerOffsets();
    EXPECT_DOUBLE_EQ(s.offset->x, 5);
    EXPECT_DOUBLE_EQ(s.offset->y, 5);
    EXPECT_DOUBLE_EQ(s.x, 100);
    s.centerOffsets(true);
    EXPECT_DOUBLE_EQ(s.x, 105);
}

TEST(SpriteGeometry, GraphicMidpointFollowsOffsetAndScaleAboutTheOrigin) {
    FlxSprite s(10, 20);
    s.makeGraphic(40, 20);
    EXPECT_DOUBLE_EQ(s.getGraphicMidpoint()->x, 30);
    s.offset->set(5, 5);
    s.origin->set(0, 0);
    s.scale->set(2, 2);
    // With the origin at the top left corner, the centre lies at position - offset + half the
    // frame × scale, so 45 across and 35 down. getMidpoint uses neither offset nor scale: 10 + 40
    // / 2 = 30.
    auto mid = s.getGraphicMidpoint();
    EXPECT_DOUBLE_EQ(mid->x, 10 - 5 + 40);
    EXPECT_DOUBLE_EQ(mid->y, 20 - 5 + 20);
    EXPECT_DOUBLE_EQ(s.getMidpoint()->x, 30) << "the hit box centre is another thing";
}

TEST(SpriteGeometry, AnimatedGraphicIsCutIntoAGrid) {
    // The sheet is 80 × 30, and only whole frames count. 20 × 10 gives 4 × 3 = 12 frames. 0 × 0
    // gives squares of the shorter side, 30, of which two fit and 20 columns are left over. 0 × 10
    // gives 10 × 10 squares, 8 × 3 = 24, and 40 × 0 uses the full height of 30.
    struct Case {
        int frameWidth, frameHeight, frames, width, height;
    } cases[] = {{20, 10, 12, 20, 10}, {0, 0, 2, 30, 30}, {0, 10, 24, 10, 10}, {40, 0, 2, 40, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameWidth << " x " << c.frameHeight);
        FlxSprite s;
        s.loadGraphic(hx::Dynamic(sheet(80, 30)), true, c.frameWidth, c.frameHeight);
        EXPECT_EQ(s.get_numFrames(), c.frames);
        EXPECT_EQ(s.frameWidth, c.width);
        EXPECT_EQ(s.frameHeight, c.height);
        EXPECT_DOUBLE_EQ(s.width, c.width);
    }
}

TEST(SpriteGeometry, AssigningFramesResetsAnimationsAndSize) {
    FlxSprite s;
    s.loadGraphic(hx::Dynamic(sheet(80, 20)), true, 20, 20);
    s.animation->add("walk", {0, 1, 2, 3}, 10);
    s.animation->play("walk");
    ASSERT_TRUE(s.animation->exists("walk"));
    FlxSprite other;
    other.makeGraphic(50, 30);
    s.set_frames(other.frames);
    EXPECT_FALSE(s.animation->exists("walk"));
    EXPECT_EQ(s.frameWidth, 50);
    EXPECT_DOUBLE_EQ(s.height, 30);
    EXPECT_EQ(s.graphic, other.graphic);
    // Both sprites hold the graphic now. Assigning null frames below must give back exactly one of
    // these uses.
    EXPECT_EQ(s.graphic->get_useCount(), 2);

    s.set_frames(nullptr);
    EXPECT_FALSE(s.frame);
    EXPECT_FALSE(s.graphic);
    EXPECT_EQ(other.graphic->get_useCount(), 1);
}

TEST(SpriteGeometry, PixelsAreTheWholeGraphic) {
    auto bitmap = sheet(80, 20);
    // Column 70 lies in the fourth 20 pixel frame, so reading it back shows that get_pixels
    // returns the sheet and not just the current frame.
    bitmap->setPixel32(70, 5, 0xFF123456);
    FlxSprite s;
    s.loadGraphic(hx::Dynamic(bitmap), true, 20, 20);
    ASSERT_TRUE(s.get_pixels());
    EXPECT_EQ(s.get_pixels()->getPixel32(70, 5), 0xFF123456u);
    FlxSprite none;
    EXPECT_FALSE(none.get_pixels());
}

TEST(SpriteGeometry, ScriptWritesRunTheSetters) {
    auto s = hx::make<FlxSprite>();
    s->makeGraphic(10, 10);
    hx::Dynamic d(s);
    hx::Reflect::setProperty(d, "alpha", hx::Dynamic(1.25));
    EXPECT_DOUBLE_EQ(s->alpha, 1);
    // The colour is passed as a signed 32-bit integer, negative here because the top bit is set.
    // The green byte 0x66 becomes the multiplier 102 / 255 = 0.4.
    hx::Reflect::setProperty(d, "color", hx::Dynamic(static_cast<int32_t>(0xFF336699)));
    EXPECT_NEAR(s->colorTransform->greenMultiplier, 0x66 / 255.0, 1e-9);
    auto rect = hx::make<FlxRect>(0.4, 1.6, 3.5, 2.2);
    hx::Reflect::setProperty(d, "clipRect", hx::Dynamic(rect));
    // The setter rounds the very rectangle it was given, so the caller's object changes too: 1.6
    // becomes 2.
    EXPECT_DOUBLE_EQ(rect->y, 2) << "the engine's setter rounds the clip";
    hx::Reflect::setProperty(d, "blend", hx::Dynamic("add"));
    EXPECT_EQ(s->blend, openfl::BlendMode::ADD);
    EXPECT_EQ(hx::Reflect::getProperty(d, "blend").asString(), hx::String("add"));
    EXPECT_TRUE(hx::Reflect::getProperty(d, "frameWidth").isInt());
}

} // namespace
