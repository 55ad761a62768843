#include "backend/animation/KavroAnimationController.hpp"
#include "flixel/FlxSprite.hpp"
#include "openfl/display/BitmapData.hpp"

#include <gtest/gtest.h>

#include <utility>

namespace {

using backend::animation::KavroAnimationController;

// Without a current animation the game controller, like the engine's, shows the pre-rotated
// copy nearest the sprite's angle; a playing animation keeps its own frames.
TEST(KavroAnimationControllerTest, APreRotatedPictureFollowsTheSpritesAngle) {
    auto sprite = hx::make<flixel::FlxSprite>();
    sprite->animation = hx::make<KavroAnimationController>(sprite.get());
    sprite->loadRotatedGraphic(hx::Dynamic(hx::make<openfl::BitmapData>(6, 6)), 4);
    ASSERT_TRUE(sprite->animation->get_hasPrerotated());
    for (const auto& [angle, index] : {std::pair{90.0, 1}, {180.0, 2}, {-90.0, 3}, {10.0, 0}}) {
        sprite->angle = angle;
        sprite->animation->update(0.1);
        EXPECT_EQ(sprite->animation->get_frameIndex(), index) << angle;
    }
    sprite->animation->add("hold", {2}, 0);
    sprite->animation->play("hold");
    sprite->angle = 90;
    sprite->animation->update(0.1);
    EXPECT_EQ(sprite->animation->get_frameIndex(), 2);
}

} // namespace
