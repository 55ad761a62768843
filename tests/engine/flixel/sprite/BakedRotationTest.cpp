// Pre-rotated sprites: loadRotatedGraphic bakes turned copies into a strip, the shown copy
// follows the sprite's angle while no animation plays, and the draw does not turn it again.
#include "SpriteScene.hpp"

#include "flixel/FlxSprite.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/graphics/FlxGraphic.hpp"
#include "hx/Exception.hpp"

#include <utility>
#include <vector>

using namespace flixel;
using namespace sprite_tests;

namespace {

constexpr uint32_t RED = 0xFFFF0000, BLUE = 0xFF0000FF;

// A w × h picture, red left of column `split`, blue from it on.
hx::Ref<openfl::BitmapData> halves(int w, int h, int split) {
    // The width is widened before the multiplication, so the product is not computed in int.
    std::vector<uint32_t> argb(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            argb[static_cast<size_t>(y) * w + x] = x < split ? RED : BLUE;
    return openfl::BitmapData::fromPixels(w, h, std::move(argb));
}

class BakedRotation : public SpriteScene {
protected:
    // Makes a sprite at (20, 20) from a half red, half blue picture. A frame of -1 bakes the whole
    // picture, and any other value picks one tile of it. The two colours make each turn
    // recognisable from two pixels.
    hx::Ref<FlxSprite> rotated(int rotations, int w = 8, int h = 8, int frame = -1, bool autoBuffer = false) {
        auto sprite = hx::make<FlxSprite>(20, 20);
        sprite->loadRotatedGraphic(hx::Dynamic(halves(w, h, w / 2)), rotations, frame, false, autoBuffer);
        return sprite;
    }
};

// Four rotations are 360 / 4 = 90° apart, and four cells of 8 px make a strip 32 px wide.
TEST_F(BakedRotation, BuildsAStripOfTurnedCopies) {
    const hx::Ref<FlxSprite> sprite = rotated(4);
    EXPECT_DOUBLE_EQ(sprite->bakedRotationAngle, 90);
    EXPECT_EQ(sprite->get_numFrames(), 4);
    EXPECT_EQ(sprite->frameWidth, 8);
    EXPECT_EQ(sprite->frameHeight, 8);
    const hx::Ref<openfl::BitmapData> strip = sprite->get_pixels();
    ASSERT_EQ(strip->get_width(), 32);
    // Copy k at x = 8k: unturned, a quarter turn clockwise (the blue half below), a half turn.
    EXPECT_EQ(strip->getPixel32(1, 4), RED);
    EXPECT_EQ(strip->getPixel32(6, 4), BLUE);
    EXPECT_EQ(strip->getPixel32(8 + 4, 1), RED);
    EXPECT_EQ(strip->getPixel32(8 + 4, 6), BLUE);
    EXPECT_EQ(strip->getPixel32(16 + 1, 4), BLUE);
    EXPECT_EQ(strip->getPixel32(16 + 6, 4), RED);

    // Both sprites load the same bitmap object with the same settings and so get one graphic. The
    // number of rotations is part of what tells bakes apart: asking for 8 gives the second sprite
    // a graphic of its own.
    const hx::Ref<openfl::BitmapData> source = halves(8, 8, 4);
    auto first = hx::make<FlxSprite>(), second = hx::make<FlxSprite>();
    first->loadRotatedGraphic(hx::Dynamic(source), 4);
    second->loadRotatedGraphic(hx::Dynamic(source), 4);
    EXPECT_EQ(first->graphic, second->graphic) << "the same bake is shared";
    second->loadRotatedGraphic(hx::Dynamic(source), 8);
    EXPECT_NE(first->graphic, second->graphic);
}

// A cell must be square enough to hold the picture at its turns. For 8 × 4 that is 8, the longer
// side. With the auto buffer it is the diagonal, √(64 + 16) ≈ 8.94, rounded up to 9.
TEST_F(BakedRotation, CellSizeAndSourceTile) {
    EXPECT_EQ(rotated(4, 8, 4)->frameWidth, 8) << "the longer side";
    EXPECT_EQ(rotated(4, 8, 4, -1, true)->frameWidth, 9) << "room for the turned corners";
    // Tiles as tall as the picture: tile 1 of a 16 × 8 picture is its blue right half.
    const hx::Ref<FlxSprite> tile = rotated(2, 16, 8, 1);
    EXPECT_EQ(tile->frameWidth, 8);
    EXPECT_EQ(tile->get_pixels()->getPixel32(1, 1), BLUE);
}

TEST_F(BakedRotation, TheShownCopyFollowsTheAngle) {
    const hx::Ref<FlxSprite> sprite = rotated(8);
    const std::pair<double, int> cases[] = {{0, 0},   {22, 0},  {23, 1},  {90, 2},  {180, 4},
                                            {337, 7}, {338, 0}, {-45, 7}, {405, 1}, {720, 0}};
    for (const auto& [angle, index] : cases) {
        SCOPED_TRACE(angle);
        sprite->angle = angle;
        // The copy is chosen in update, not when the angle is written; no time needs to pass for
        // it.
        sprite->update(0);
        EXPECT_EQ(sprite->animation->get_frameIndex(), index);
    }
}

// At 90° the angle alone would pick copy 2, so index 3 shows that the playing animation has
// priority.
TEST_F(BakedRotation, APlayingAnimationKeepsItsFrame) {
    const hx::Ref<FlxSprite> sprite = rotated(8);
    sprite->animation->add("still", {3}, 0);
    sprite->animation->play("still");
    sprite->angle = 90;
    sprite->update(0);
    EXPECT_EQ(sprite->animation->get_frameIndex(), 3);
}

// The probes are at (2, 1) and (5, 6) inside the sprite. If the draw turned the baked quarter turn
// once more, the result would be a half turn and both colours would be swapped.
TEST_F(BakedRotation, TheDrawDoesNotTurnABakedCopyAgain) {
    const hx::Ref<FlxSprite> sprite = rotated(4);
    sprite->angle = 90;
    sprite->update(0);
    drawFrame({sprite.get()});
    EXPECT_TRUE(near(pixel(22, 21), RED)) << "a quarter turn: red on top";
    EXPECT_TRUE(near(pixel(25, 26), BLUE));

    // Ordinary frames: the draw turns the picture itself.
    sprite->loadGraphic(hx::Dynamic(halves(8, 8, 4)));
    // Loading an ordinary graphic must clear the baked state. The angle is still 90 here, and from
    // now on the draw has to apply it.
    EXPECT_EQ(sprite->bakedRotationAngle, 0);
    EXPECT_FALSE(sprite->animation->get_hasPrerotated());
    drawFrame({sprite.get()});
    EXPECT_TRUE(near(pixel(22, 21), RED));
    EXPECT_TRUE(near(pixel(25, 26), BLUE));
    // No update is needed this time, because an ordinary frame is turned at draw time from the
    // current angle.
    sprite->angle = 180;
    drawFrame({sprite.get()});
    EXPECT_TRUE(near(pixel(22, 21), BLUE));
    EXPECT_TRUE(near(pixel(25, 26), RED));
}

// Baking reads the source's pixels on the CPU. A bitmap made from a texture alone has none to
// read, so the load throws.
TEST_F(BakedRotation, APictureOnTheGpuOnlyCannotBeTurned) {
    hx::Ref<openfl::BitmapData> decoded = halves(4, 4, 2);
    auto gpu = openfl::BitmapData::fromTexture(decoded->createRectangleTexture(), 4, 4);
    auto sprite = hx::make<FlxSprite>();
    EXPECT_THROW(sprite->loadRotatedGraphic(hx::Dynamic(gpu), 4), hx::Exception);
}

} // namespace
