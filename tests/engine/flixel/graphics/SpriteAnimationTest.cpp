// A sprite showing the frames its controller picks.
#include "flixel/FlxG.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/graphics/FlxGraphic.hpp"
#include "flixel/graphics/frames/FlxAtlasFrames.hpp"
#include "flixel/system/frontEnds/BitmapFrontEnd.hpp"
#include "openfl/display/BitmapData.hpp"

#include <gtest/gtest.h>

using namespace flixel;

namespace {

TEST(SpriteAnimation, SparrowSpritePlaysByPrefixAndShowsUntrimmedSize) {
    FlxG::bitmap->reset();
    auto sheet = FlxGraphic::fromBitmapData(hx::make<openfl::BitmapData>(64, 32), false, "dance");
    // Each picture is trimmed to 20 by 30 from a 24 by 32 original. The negative frameX and frameY
    // say that it sits 2 px from the left and 1 px from the top of that box.
    auto frames = FlxAtlasFrames::fromSparrow(hx::Dynamic(sheet), hx::Dynamic(R"(<TextureAtlas>
        <SubTexture name="dance0001" x="20" y="0" width="20" height="30" frameX="-2" frameY="-1" frameWidth="24" frameHeight="32"/>
        <SubTexture name="dance0000" x="0" y="0" width="20" height="30" frameX="-2" frameY="-1" frameWidth="24" frameHeight="32"/>
        </TextureAtlas>)"));
    ASSERT_TRUE(frames);
    auto sprite = hx::make<FlxSprite>();
    sprite->set_frames(frames);
    // Taking the frames counts as one use of the sheet, which ties its life in the cache to the
    // sprite.
    EXPECT_EQ(sheet->get_useCount(), 1);
    sprite->animation->addByPrefix("dance", "dance", 10, false);
    sprite->animation->play("dance");
    ASSERT_TRUE(sprite->frame);
    // dance0000 comes first although the XML lists it second.
    EXPECT_EQ(sprite->frame->name, "dance0000");
    EXPECT_EQ(sprite->frameWidth, 24);
    EXPECT_EQ(sprite->frameHeight, 32);
    // At 10 frames a second, 0.1 s is exactly one frame.
    sprite->update(0.1);
    EXPECT_EQ(sprite->frame->name, "dance0001");

    // New frames drop the animations.
    sprite->set_frames(frames);
    // Even the same collection set again clears the animations.
    EXPECT_FALSE(sprite->animation->exists("dance"));
    EXPECT_FALSE(sprite->animation->get_curAnim());
    // Dropping the sprite gives its use back. The local sheet and frames references do not count
    // as uses, so the graphic is evicted while they still exist.
    sprite = nullptr;
    EXPECT_FALSE(FlxG::bitmap->checkCache("dance")); // its last user is gone
    FlxG::bitmap->reset();
}

} // namespace
