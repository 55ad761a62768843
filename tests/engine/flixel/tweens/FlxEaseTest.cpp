// FlxEase: every curve starts at 0 and ends at 1, has its known midpoints, and is a function
// value by name.
#include "flixel/tweens/FlxEase.hpp"
#include "hx/Array.hpp"
#include "hx/Function.hpp"
#include "hx/Reflect.hpp"
#include "hx/Type.hpp"

#include <gtest/gtest.h>

#include <cmath>

using flixel::FlxEase;

TEST(FlxEase, EveryCurveRunsFromZeroToOne) {
    // The number is fixed on purpose as a check on the list: adding or dropping a curve means
    // changing it here.
    EXPECT_EQ(FlxEase::all().size(), 37u);
    for (const auto& c : FlxEase::all()) {
        EXPECT_NEAR(c.ease(0), 0, 1e-12) << c.name;
        EXPECT_NEAR(c.ease(1), 1, 1e-12) << c.name;
    }
}

TEST(FlxEase, KnownValues) {
    // The points are picked where the result can be worked out by hand: quadIn at 0.5 is 0.5 × 0.5
    // = 0.25, quadInOut at 0.25 is 2 × 0.0625 = 0.125, and cubeInOut at 0.75 is 1 - 4 × 0.25³ =
    // 0.9375.
    struct Case {
        const char* name;
        double t, expected;
    } cases[] = {
        {"linear", 0.3, 0.3},        {"quadIn", 0.5, 0.25},         {"quadOut", 0.5, 0.75},
        {"quadInOut", 0.25, 0.125},  {"cubeIn", 0.5, 0.125},        {"cubeInOut", 0.75, 0.9375},
        {"quartOut", 0.5, 0.9375},   {"quintIn", 0.5, 0.03125},     {"sineInOut", 0.5, 0.5},
        {"sineOut", 0.5, std::sqrt(0.5)}, {"circOut", 0.5, std::sqrt(0.75)}, {"expoOut", 0.5, 1 - 1 / 32.0},
        {"smoothStepInOut", 0.5, 0.5}, {"smootherStepInOut", 0.25, 0.103515625}, {"bounceOut", 0.5, 0.765625},
        {"elasticInOut", 0.5, 0.5},  {"backIn", 0.5, -0.0876975},    {"backOut", 0.5, 1.0876975},
    };
    for (const auto& c : cases) {
        auto ease = FlxEase::byName(c.name);
        // An unknown name gives null, so the pointer is checked before it is called.
        ASSERT_NE(ease, nullptr) << c.name;
        EXPECT_NEAR(ease(c.t), c.expected, 1e-7) << c.name << " at " << c.t;
    }
    // Names are matched with their case.
    EXPECT_EQ(FlxEase::byName("quadout"), nullptr);
}

// Code that uses these curves cannot count on values between 0 and 1: a tween may run past its end
// value or dip below its start.
TEST(FlxEase, OvershootingCurvesLeaveTheRange) {
    EXPECT_LT(FlxEase::backIn(0.2), 0);
    EXPECT_GT(FlxEase::backOut(0.8), 1);
    EXPECT_GT(FlxEase::elasticOut(0.2), 1);
    EXPECT_LT(FlxEase::elasticIn(0.8), 0);
}

TEST(FlxEase, FunctionValuesByNameCallAndMapBack) {
    hx::Dynamic cls(hx::Type::resolveClass("flixel.tweens.FlxEase"));
    ASSERT_FALSE(cls.isNull());
    hx::Dynamic quadOut = hx::Reflect::field(cls, "quadOut");
    ASSERT_TRUE(quadOut.isFunction());
    hx::Dynamic half(0.5);
    EXPECT_EQ(hx::call(quadOut, hx::Args(&half, 1)), hx::Dynamic(0.75));
    // The script value leads back to the very C++ function it was made from. A function that is
    // not one of the curves gives null, even though it can be called.
    EXPECT_EQ(FlxEase::fromDynamic(quadOut), &FlxEase::quadOut);
    EXPECT_EQ(FlxEase::fromDynamic(hx::Dynamic(hx::function([](hx::Args) { return hx::Dynamic(1.0); }))), nullptr);
}
