// Attached sprites follow their tracked sprite with fixed offsets, after their own update.
#include "PngFixture.hpp"

#include "backend/ClientPrefs.hpp"
#include "flixel/animation/FlxAnimation.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "objects/AttachedSprite.hpp"
#include "tests/engine/Headless.hpp"
#include "tests/source/assets/AssetTree.hpp"

#include <gtest/gtest.h>

using objects::AttachedSprite;

namespace {

// The tracked sprite gets a distinct value for each property that can be copied, so a property
// taken from the wrong place, or left at its default, fails the comparison.
class AttachedSpriteTest : public testing::Test {
protected:
    void SetUp() override {
        testing_engine::application();
        // Images are kept off the GPU cache while these tests run. TearDown puts the setting back
        // to true, the value that later tests start from.
        backend::ClientPrefs::data->cacheOnGPU = false;
        tracked = hx::make<flixel::FlxSprite>(100, 100);
        tracked->set_angle(30);
        tracked->set_alpha(0.5);
        tracked->scrollFactor->set(0.7, 0.8);
    }
    void TearDown() override { backend::ClientPrefs::data->cacheOnGPU = true; }
    assets_test::AssetTree tree;
    hx::Ref<flixel::FlxSprite> tracked;
};

TEST_F(AttachedSpriteTest, ItFollowsWithItsOffsets) {
    auto attached = hx::make<AttachedSprite>();
    // A new attached sprite does not scroll with the camera; the factor changes only once it
    // follows something.
    EXPECT_EQ(attached->scrollFactor->x, 0);
    attached->sprTracker = tracked;
    attached->xAdd = 10;
    attached->yAdd = -5;
    attached->angleAdd = 15;
    attached->alphaMult = 0.5;
    // Nothing is copied when the fields are assigned. The update does it: 100 + 10 and 100 - 5 for
    // the position, 30 + 15 for the angle, and 0.5 * 0.5 for the alpha, which is multiplied while
    // the others are added.
    attached->update(1.0 / 60);
    EXPECT_EQ(attached->x, 110);
    EXPECT_EQ(attached->y, 95);
    EXPECT_EQ(attached->angle, 45);
    EXPECT_DOUBLE_EQ(attached->alpha, 0.25);
    EXPECT_EQ(attached->scrollFactor->x, 0.7);
    EXPECT_EQ(attached->scrollFactor->y, 0.8);

    // Visibility is copied only when asked.
    tracked->set_visible(false);
    // The tracked sprite is hidden by now, but copyVisible is off by default, so the follower
    // keeps showing.
    attached->update(1.0 / 60);
    EXPECT_TRUE(attached->visible);
    attached->copyVisible = true;
    attached->update(1.0 / 60);
    EXPECT_FALSE(attached->visible);
}

TEST_F(AttachedSpriteTest, AngleAndAlphaAreLeftAloneWhenNotCopied) {
    auto attached = hx::make<AttachedSprite>();
    attached->sprTracker = tracked;
    attached->copyAngle = false;
    attached->copyAlpha = false;
    attached->set_angle(5);
    attached->update(1.0 / 60);
    // The position still follows when angle and alpha do not: the copy flags work separately.
    EXPECT_EQ(attached->angle, 5);
    EXPECT_EQ(attached->alpha, 1);
    EXPECT_EQ(attached->x, 100);

    // Without a tracked sprite nothing is copied.
    attached->sprTracker = nullptr;
    // The former target moves away after it is let go, so an x still at 100 proves that the link
    // is cut and the last position kept.
    tracked->setPosition(300, 300);
    attached->update(1.0 / 60);
    EXPECT_EQ(attached->x, 100);
}

TEST_F(AttachedSpriteTest, ItLoadsAStillImageOrAnIdleAnimation) {
    objects_test::writePng(tree.root() / "assets/shared/images/arrow.png", 20, 10);
    // The atlas splits the 20 by 10 image into two square frames whose shared prefix is "spin".
    tree.write("assets/shared/images/arrow.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<TextureAtlas imagePath="arrow.png">
  <SubTexture name="spin0000" x="0" y="0" width="10" height="10"/>
  <SubTexture name="spin0001" x="10" y="0" width="10" height="10"/>
</TextureAtlas>
)");
    auto still = hx::make<AttachedSprite>("arrow");
    // Without an animation prefix the whole image is used, 20 wide, even though an atlas lies
    // beside it.
    EXPECT_EQ(still->get_width(), 20);
    EXPECT_FALSE(still->animation->get_curAnim());

    auto animated = hx::make<AttachedSprite>("arrow", "spin", hx::String(), true);
    ASSERT_TRUE(animated->animation->get_curAnim());
    // The prefix only selects the frames. The animation is registered and started under the fixed
    // name "idle", so code that plays it must use that name and not "spin".
    EXPECT_EQ(animated->animation->get_curAnim()->name.view(), "idle");
    EXPECT_EQ(animated->animation->get_curAnim()->get_numFrames(), 2);
    EXPECT_TRUE(animated->animation->get_curAnim()->looped);
    EXPECT_EQ(animated->animation->get_curAnim()->get_frameRate(), 24);
}

} // namespace
