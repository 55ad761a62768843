/*
 * Checks how the camera's scroll approaches a followed target over time. A subclass exposes the
 * follow state, and the tests step the camera with chosen frame lengths and rates, then compare
 * its scroll. The expected share covered is 1 - exp(-rate × time).
 */
#include "backend/KavroCamera.hpp"
#include "flixel/FlxObject.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "hx/Reflect.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using backend::KavroCamera;
using flixel::FlxCameraFollowStyle;

// Shows the follow state the camera keeps between frames.
class OpenCamera : public KavroCamera {
public:
    OpenCamera() : KavroCamera(0, 0, 100, 100, 1) {}
    const flixel::FlxPoint& scrollTarget() const { return *_scrollTarget; }
    const hx::Ref<flixel::FlxPoint>& lastTargetPosition() const { return _lastTargetPosition; }
};

// A still target whose follow point lies 100 pixels right of the camera's scroll.
hx::Ref<flixel::FlxObject> targetAhead() {
    // An object without size has its midpoint at its position, so a 100 × 100 camera centres it at
    // scroll (150 - 50, 50 - 50) = (100, 0).
    return hx::make<flixel::FlxObject>(150, 50, 0, 0);
}

TEST(KavroCameraTest, TheFollowCoversTheSameShareAtAnyFrameLength) {
    const double covered = 100 * (1 - std::exp(-1.2));
    ASSERT_NEAR(covered, 69.9, 0.05);
    // Each run lasts half a second, so the exponent is 2.4 × 0.5 = 1.2. The distance left shrinks
    // by exp(-2.4 × dt) per frame, and the product is the same however the time is cut.
    for (const int frames : {1, 15, 30, 72, 120, 600}) {
        auto cameraRef = hx::make<OpenCamera>();
        OpenCamera& camera = *cameraRef;
        camera.follow(targetAhead(), FlxCameraFollowStyle::NO_DEAD_ZONE, 2.4);
        for (int i = 0; i < frames; ++i)
            camera.update(0.5 / frames);
        EXPECT_NEAR(camera.scroll->x, covered, 1e-9) << frames << " frames";
        EXPECT_NEAR(camera.scroll->y, 0, 1e-9);
    }
}

TEST(KavroCameraTest, TheFollowRateIsKeptAsGiven) {
    for (const double rate : {5.0, -1.0, 0.0, 60.0}) {
        auto cameraRef = hx::make<OpenCamera>();
        OpenCamera& camera = *cameraRef;
        camera.set_followLerp(rate);
        EXPECT_DOUBLE_EQ(camera.followLerp, rate);
        hx::Reflect::setProperty(hx::Dynamic(&camera), "followLerp", hx::Dynamic(rate * 2));
        EXPECT_DOUBLE_EQ(camera.followLerp, rate * 2);
    }
}

TEST(KavroCameraTest, RateSignDecidesTheDirection) {
    struct Case {
        double rate;
        bool towards;
    };
    // Rate 1000 over 0.1 seconds gives 1 - exp(-100), which rounds to 1, so the scroll may land on
    // 100 but not pass it. Rate -3 gives 1 - exp(0.3), about -0.35, which leads away from the
    // target.
    for (const Case c : {Case{3, true}, Case{1000, true}, Case{-3, false}}) {
        auto cameraRef = hx::make<OpenCamera>();
        OpenCamera& camera = *cameraRef;
        camera.follow(targetAhead(), FlxCameraFollowStyle::NO_DEAD_ZONE, c.rate);
        camera.update(0.1);
        if (c.towards) {
            EXPECT_GT(camera.scroll->x, 0) << c.rate;
            EXPECT_LE(camera.scroll->x, 100) << c.rate;
        } else {
            EXPECT_LT(camera.scroll->x, 0);
        }
    }
    auto stillRef = hx::make<OpenCamera>();
    OpenCamera& still = *stillRef;
    still.follow(targetAhead(), FlxCameraFollowStyle::NO_DEAD_ZONE, 0);
    still.update(0.1);
    EXPECT_DOUBLE_EQ(still.scroll->x, 0);
}

TEST(KavroCameraTest, AStepWithoutTimeMovesNothingButTracksTheTarget) {
    auto cameraRef = hx::make<OpenCamera>();
    OpenCamera& camera = *cameraRef;
    auto sprite = hx::make<flixel::FlxSprite>(10, 10);
    sprite->makeGraphic(10, 10);
    camera.follow(sprite, FlxCameraFollowStyle::LOCKON, 1);
    camera.followLead->set(2, 2);
    // This first step gives the lead a position to measure from, so the later move to x = 30
    // counts as 20 pixels.
    camera.updateFollowDelta(0.1);
    const double scrollX = camera.scroll->x;
    // Copied as a number, since scrollTarget() returns the live point that the next call changes.
    const double targetX = camera.scrollTarget().x;
    sprite->x += 20;
    camera.updateFollowDelta();
    EXPECT_DOUBLE_EQ(camera.scroll->x, scrollX);
    ASSERT_TRUE(camera.lastTargetPosition());
    EXPECT_DOUBLE_EQ(camera.lastTargetPosition()->x, 30);
    // The dead zone moves the target by 20 and the lead adds 2 × 20 more.
    EXPECT_DOUBLE_EQ(camera.scrollTarget().x, targetX + 20 + 40);
}

} // namespace
