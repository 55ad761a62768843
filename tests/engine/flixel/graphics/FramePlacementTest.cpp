#include "flixel/graphics/FlxGraphic.hpp"
#include "flixel/graphics/frames/FlxFrame.hpp"
#include "openfl/display/BitmapData.hpp"

#include <gtest/gtest.h>

using namespace flixel;

namespace {

// Where the map sends a point of the sheet rectangle's own space.
struct Mapped {
    float x, y;
};
Mapped apply(const FramePlacement& p, float u, float v) {
    return {p.a * u + p.c * v + p.tx, p.b * u + p.d * v + p.ty};
}

hx::Ref<FlxFrame> trimmedFrame() {
    auto f = hx::make<FlxFrame>();
    f->frame = {10, 20, 30, 40};
    f->sourceWidth = 50, f->sourceHeight = 60;
    f->offsetX = 5, f->offsetY = 6;
    return f;
}

TEST(FramePlacement, TrimmedFrameDrawsAtItsOffset) {
    FramePlacement p;
    ASSERT_TRUE(trimmedFrame()->placement(p));
    EXPECT_FLOAT_EQ(p.sourceX, 10);
    EXPECT_FLOAT_EQ(p.sourceY, 20);
    EXPECT_FLOAT_EQ(p.sourceWidth, 30);
    EXPECT_FLOAT_EQ(p.sourceHeight, 40);
    Mapped corner = apply(p, 30, 40);
    EXPECT_FLOAT_EQ(corner.x, 35);
    EXPECT_FLOAT_EQ(corner.y, 46);
}

TEST(FramePlacement, FlipsMirrorInsideTheSourceBox) {
    FramePlacement p;
    ASSERT_TRUE(trimmedFrame()->placement(p, true, false));
    // The sheet's left edge lands on the right, 5 px in from the box's right side.
    EXPECT_FLOAT_EQ(apply(p, 0, 0).x, 45);
    EXPECT_FLOAT_EQ(apply(p, 30, 0).x, 15);
    ASSERT_TRUE(trimmedFrame()->placement(p, false, true));
    EXPECT_FLOAT_EQ(apply(p, 0, 0).y, 54);
    // A frame flipped of its own is undone by the same flip on the sprite.
    auto flipped = trimmedFrame();
    flipped->flipX = true;
    ASSERT_TRUE(flipped->placement(p, true, false));
    EXPECT_FLOAT_EQ(apply(p, 0, 0).x, 5);
}

TEST(FramePlacement, TurnedFrameIsTurnedBack) {
    // On the sheet 40 wide, 20 high; the picture is 20 wide, 40 high, packed clockwise: its top
    // left corner is the sheet rectangle's top right.
    FlxFrame f(nullptr, FlxFrameAngle::ANGLE_NEG_90);
    f.frame = {0, 0, 40, 20};
    f.sourceWidth = 20, f.sourceHeight = 40;
    FramePlacement p;
    ASSERT_TRUE(f.placement(p));
    Mapped topRight = apply(p, 40, 0), bottomLeft = apply(p, 0, 20);
    EXPECT_FLOAT_EQ(topRight.x, 0);
    EXPECT_FLOAT_EQ(topRight.y, 0);
    EXPECT_FLOAT_EQ(bottomLeft.x, 20);
    EXPECT_FLOAT_EQ(bottomLeft.y, 40);
}

TEST(FramePlacement, ClipCutsTheSheetRectangle) {
    FramePlacement p;
    const FlxFrame::Clip lowerHalf{0, 30, 50, 30}; // source-box pixels
    ASSERT_TRUE(trimmedFrame()->placement(p, false, false, &lowerHalf));
    EXPECT_FLOAT_EQ(p.sourceY, 20 + 24); // the picture starts at box y 6
    EXPECT_FLOAT_EQ(p.sourceHeight, 16);
    EXPECT_FLOAT_EQ(apply(p, 0, 0).y, 30);
    const FlxFrame::Clip outside{0, 50, 50, 10};
    EXPECT_FALSE(trimmedFrame()->placement(p, false, false, &outside));
}

TEST(FramePlacement, QuadCornersCarryTextureCoordinates) {
    auto graphic = hx::make<FlxGraphic>("q", hx::make<openfl::BitmapData>(100, 80));
    auto f = trimmedFrame();
    f->parent = graphic.get();
    FrameQuad q;
    ASSERT_TRUE(f->quad(q));
    EXPECT_FLOAT_EQ(q.u[0], 0.1f);
    EXPECT_FLOAT_EQ(q.v[2], 0.75f);
    EXPECT_FLOAT_EQ(q.x[2], 35);
    f->parent = nullptr;
    EXPECT_FALSE(f->quad(q));
}

} // namespace
