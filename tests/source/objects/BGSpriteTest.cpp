// Scenery sprites: a still image that never updates, or an atlas whose first animation is the
// idle one that dance replays.
#include "PngFixture.hpp"

#include "backend/ClientPrefs.hpp"
#include "flixel/animation/FlxAnimation.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "hx/Reflect.hpp"
#include "hx/Type.hpp"
#include "objects/BGSprite.hpp"
#include "tests/engine/Headless.hpp"
#include "tests/source/assets/AssetTree.hpp"

#include <gtest/gtest.h>

using objects::BGSprite;

namespace {

// The two images cover both kinds of scenery: "still" has no atlas, while "crowd" has one with a
// two-frame animation a and a one-frame animation b.
class BGSpriteTest : public testing::Test {
protected:
    void SetUp() override {
        testing_engine::application();
        backend::ClientPrefs::data->cacheOnGPU = false;
        objects_test::writePng(tree.root() / "assets/shared/images/still.png", 40, 30);
        objects_test::writePng(tree.root() / "assets/shared/images/crowd.png", 30, 10);
        tree.write("assets/shared/images/crowd.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<TextureAtlas imagePath="crowd.png">
  <SubTexture name="a0000" x="0" y="0" width="10" height="10"/>
  <SubTexture name="a0001" x="10" y="0" width="10" height="10"/>
  <SubTexture name="b0000" x="20" y="0" width="10" height="10"/>
</TextureAtlas>
)");
    }
    void TearDown() override { backend::ClientPrefs::data->cacheOnGPU = true; }
    assets_test::AssetTree tree;
};

TEST_F(BGSpriteTest, AStillImageNeverUpdates) {
    auto still = hx::make<BGSprite>("still", 5, 6);
    EXPECT_EQ(still->get_width(), 40);
    EXPECT_EQ(still->x, 5);
    EXPECT_EQ(still->y, 6);
    // Inactive sprites are skipped by the group update, which is what keeps plain scenery cheap.
    EXPECT_FALSE(still->active);
    EXPECT_EQ(still->scrollFactor->x, 1);
    EXPECT_EQ(still->scrollFactor->y, 1);
    EXPECT_TRUE(still->idleAnim.isNull());
    still->dance(true); // nothing to dance
    EXPECT_FALSE(still->animation->get_curAnim());

    // A null image name gives a sprite without a graphic. It counts as still scenery, and the
    // scroll factors passed in are applied all the same.
    auto empty = hx::make<BGSprite>(hx::String(), 0, 0, 0.5, 0.25);
    EXPECT_FALSE(empty->graphic);
    EXPECT_FALSE(empty->active);
    EXPECT_EQ(empty->scrollFactor->x, 0.5);
    EXPECT_EQ(empty->scrollFactor->y, 0.25);
}

TEST_F(BGSpriteTest, TheFirstAnimationIsTheIdleOneAndDanceReplaysIt) {
    auto crowd = hx::make<BGSprite>("crowd", 0, 0, 1, 1, std::vector<hx::String>{"a", "b"});
    EXPECT_TRUE(crowd->active);
    EXPECT_EQ(crowd->idleAnim.view(), "a");
    // Both names are registered, but only the first is started and remembered in idleAnim, so the
    // order of the list matters.
    ASSERT_TRUE(crowd->animation->getByName("b"));
    ASSERT_TRUE(crowd->animation->get_curAnim());
    EXPECT_EQ(crowd->animation->get_curAnim()->name.view(), "a");
    EXPECT_EQ(crowd->animation->get_curAnim()->get_frameRate(), 24);
    EXPECT_FALSE(crowd->animation->get_curAnim()->looped);

    // Slightly more than one frame's time at 24 frames per second, so the two-frame animation has
    // moved on to frame 1 without rounding deciding the result.
    crowd->update(1.0 / 24 + 0.001);
    EXPECT_EQ(crowd->animation->get_curAnim()->get_curFrame(), 1);
    crowd->dance(); // not forced: an unfinished idle goes on where it is
    EXPECT_EQ(crowd->animation->get_curAnim()->get_curFrame(), 1);
    crowd->dance(true);
    // Forcing restarts the idle even though it is already playing.
    EXPECT_EQ(crowd->animation->get_curAnim()->get_curFrame(), 0);

    crowd->animation->play("b");
    // No force is needed here: b is a different animation, so playing the idle switches to it at
    // once.
    crowd->dance();
    EXPECT_EQ(crowd->animation->get_curAnim()->name.view(), "a");
}

TEST_F(BGSpriteTest, LoopedAnimationsWhenAsked) {
    // The last argument makes the listed animations loop; left out, they play once, as the
    // previous test checks.
    auto crowd = hx::make<BGSprite>("crowd", 0, 0, 1, 1, std::vector<hx::String>{"a"}, true);
    EXPECT_TRUE(crowd->animation->get_curAnim()->looped);
}

TEST_F(BGSpriteTest, SmoothingFollowsTheSetting) {
    // The preference is global, so it is saved and put back below. The loop uses EXPECT rather
    // than ASSERT, which means a failure still reaches the line that restores it.
    const bool saved = backend::ClientPrefs::data->antialiasing;
    for (bool setting : {true, false}) {
        backend::ClientPrefs::data->antialiasing = setting;
        // The setting is read during construction, so a new sprite is made for each value.
        EXPECT_EQ(hx::make<BGSprite>("still")->antialiasing, setting);
    }
    backend::ClientPrefs::data->antialiasing = saved;
}

} // namespace

namespace {

TEST_F(BGSpriteTest, ScriptsBuildSceneryByClassName) {
    hx::Class* cls = hx::Type::resolveClass("objects.BGSprite");
    ASSERT_TRUE(cls);
    // The arguments arrive untyped, as from a script: integers stand in for the doubles x and y,
    // and the animation names come as a dynamic array instead of a vector of strings.
    const hx::Dynamic args[] = {
        hx::Dynamic("crowd"), 1, 2, 0.5, 0.5, hx::Dynamic(hx::Array::of(std::vector<hx::String>{"b"}))};
    hx::Dynamic made = hx::Type::createInstance(cls, hx::Args(args));
    // The raw pointer is only a typed view; the Dynamic above keeps the sprite alive.
    auto* crowd = made.as<BGSprite>();
    ASSERT_TRUE(crowd);
    EXPECT_EQ(crowd->idleAnim.view(), "b");
    EXPECT_EQ(crowd->scrollFactor->x, 0.5);
    // The optional force flag is passed in an argument array, so the call goes through the same
    // binding a script would use.
    hx::Reflect::callMethod(made, hx::Reflect::field(made, "dance"),
                            hx::Dynamic(hx::Array::of(std::vector<bool>{true})));
    EXPECT_EQ(crowd->animation->get_curAnim()->get_curFrame(), 0);
}

// A null list and an empty one are different cases. Null loads the plain image and switches
// updating off. An empty list still loads the atlas, so the width is that of a 10 pixel frame and
// not of the 30 pixel sheet.
TEST_F(BGSpriteTest, OnlyNoListAtAllMakesAStillSprite) {
    hx::Class* cls = hx::Type::resolveClass("objects.BGSprite");
    struct Case {
        const char* name;
        const char* image;
        hx::Dynamic animArray;
        bool active;
        double width;
    } cases[] = {{"no list", "still", hx::Dynamic(), false, 40},
                 {"an empty list", "crowd", hx::Dynamic(hx::make<hx::Array>()), true, 10}};
    for (const Case& c : cases) {
        const hx::Dynamic args[] = {hx::Dynamic(c.image), 0, 0, 1, 1, c.animArray};
        const hx::Dynamic made = hx::Type::createInstance(cls, hx::Args(args));
        auto* sprite = made.as<BGSprite>();
        ASSERT_TRUE(sprite) << c.name;
        EXPECT_EQ(sprite->active, c.active) << c.name;
        EXPECT_EQ(sprite->get_width(), c.width) << c.name;
        EXPECT_TRUE(sprite->idleAnim.isNull()) << c.name;
        // With no idle name recorded a forced dance has nothing to play, and it must not start or
        // invent an animation.
        sprite->dance(true);
        EXPECT_FALSE(sprite->animation->get_curAnim()) << c.name;
    }
}

} // namespace
