/*
 * Checks how far an animation advances in 0.4 s when the game-wide animation speed, the
 * controller's own timeScale and the switch that ignores the global speed are combined. The
 * controller is updated directly, without a running game loop.
 */
#include "backend/animation/KavroAnimationController.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/graphics/frames/FlxFramesCollection.hpp"
#include "openfl/display/BitmapData.hpp"

#include <gtest/gtest.h>

namespace {

using backend::animation::KavroAnimationController;

// A sprite of eight frames playing them at 10 a second under the game controller.
hx::Ref<flixel::FlxSprite> animatedSprite() {
    auto sprite = hx::make<flixel::FlxSprite>();
    sprite->loadGraphic(hx::Dynamic(hx::make<openfl::BitmapData>(80, 10)), true, 10, 10);
    // The new controller replaces the sprite's own after the graphic is loaded, so it must be
    // given the frames before an animation can be added.
    sprite->animation = hx::make<KavroAnimationController>(sprite.get());
    sprite->animation->resetFrames(sprite->frames);
    sprite->animation->add("run", {0, 1, 2, 3, 4, 5, 6, 7}, 10, false);
    sprite->animation->play("run");
    return sprite;
}

TEST(KavroAnimationControllerTest, TheGlobalSpeedAppliesUnlessTheControllerIgnoresIt) {
    struct Case {
        const char* what;
        double globalScale;
        double timeScale;
        bool followGlobalSpeed;
        int frame; // after 0.4 s
    };
    // The speeds multiply: 0.4 s at 10 frames a second is 4 frames, and 0.5 * 2 leaves that
    // unchanged. Double speed alone would reach 8, but the animation does not loop and stops at
    // its last index, 7.
    const Case cases[] = {
        {"normal speed", 1, 1, true, 4},
        {"half global speed", 0.5, 1, true, 2},
        {"half global speed ignored", 0.5, 1, false, 4},
        {"own double speed under half global", 0.5, 2, true, 4},
        {"own double speed alone", 0.5, 2, false, 8 - 1},
    };
    // The global speed is static, so it is kept here and put back after the loop.
    const double global = flixel::FlxG::animationTimeScale;
    for (const Case& c : cases) {
        flixel::FlxG::animationTimeScale = c.globalScale;
        auto sprite = animatedSprite();
        auto& controller = static_cast<KavroAnimationController&>(*sprite->animation);
        EXPECT_TRUE(controller.followGlobalSpeed);
        controller.followGlobalSpeed = c.followGlobalSpeed;
        controller.timeScale = c.timeScale;
        for (int i = 0; i < 4; ++i)
            controller.update(0.1);
        EXPECT_EQ(controller.get_curAnim()->get_curFrame(), c.frame) << c.what;
    }
    flixel::FlxG::animationTimeScale = global;
}

} // namespace
