// FlxMath's rounding, wrapping and mapping, and the class as scripts reach it.
#include "flixel/math/FlxMath.hpp"
#include "hx/Array.hpp"
#include "hx/Reflect.hpp"
#include "hx/Type.hpp"

#include <gtest/gtest.h>

using flixel::FlxMath;

// Both ends belong to the range, so its length is max - min + 1. In 0..4 that is 5, and -6 + 10 =
// 4; in -3..3 it is 7, and -11 + 14 = 3. A range of one value returns that value.
TEST(FlxMath, WrapIsIntegerAndInclusive) {
    struct Case {
        int value, min, max, expected;
    } cases[] = {
        {5, 0, 4, 0},  {4, 0, 4, 4},    {-1, 0, 4, 4}, {-6, 0, 4, 4},
        {12, 0, 4, 2}, {-11, -3, 3, 3}, {7, 7, 7, 7},  {2, 1, 3, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FlxMath::wrap(c.value, c.min, c.max), c.expected) << c.value << " in " << c.min << ".." << c.max;
}

// Halves go towards positive infinity, so -2.5 becomes -2 and not -3. A negative precision rounds
// left of the point: -2 takes 1234.5 to the nearest hundred, 1200.
TEST(FlxMath, RoundDecimalTakesHalvesUp) {
    struct Case {
        double value;
        int precision;
        double expected;
    } cases[] = {
        {2.5, 0, 3}, {-2.5, 0, -2}, {1.25, 1, 1.3},
        {0.125, 2, 0.13},            {3.14159, 2, 3.14},          {1234.5, -2, 1200},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(FlxMath::roundDecimal(c.value, c.precision), c.expected) << c.value;
}

TEST(FlxMath, RemapBoundAndLerp) {
    EXPECT_DOUBLE_EQ(FlxMath::remapToRange(5, 0, 10, 0, 100), 50);
    // The target range may run downwards: 15 is halfway from 10 to 20, so the result is halfway
    // from 100 to 0.
    EXPECT_DOUBLE_EQ(FlxMath::remapToRange(15, 10, 20, 100, 0), 50);
    EXPECT_DOUBLE_EQ(FlxMath::remapToRange(30, 10, 20, 0, 1), 2); // not clamped
    EXPECT_DOUBLE_EQ(FlxMath::bound(5.0, 0.0, 3.0), 3);
    // A null limit leaves that end open; here just the lower limit of 0 applies.
    EXPECT_DOUBLE_EQ(FlxMath::bound(-5.0, hx::Dynamic(0), hx::Dynamic()), 0);
    EXPECT_DOUBLE_EQ(FlxMath::bound(50.0, hx::Dynamic(), hx::Dynamic()), 50);
    EXPECT_DOUBLE_EQ(FlxMath::lerp(2, 4, 0.25), 2.5);
    EXPECT_TRUE(FlxMath::isOdd(3));
    EXPECT_TRUE(FlxMath::isEven(-4));
    // Zero counts as positive, so the result is 1 and not 0.
    EXPECT_EQ(FlxMath::signOf(0), 1);
    EXPECT_EQ(FlxMath::signOf(-0.5), -1);
    EXPECT_TRUE(FlxMath::inBounds(3, 3, 4));
    // 8 + 5 = 13 is capped at the maximum of 10.
    EXPECT_EQ(FlxMath::maxAdd(8, 5, 10), 10);
}

TEST(FlxMath, ReachableByName) {
    hx::Dynamic cls(hx::Type::resolveClass("flixel.math.FlxMath"));
    ASSERT_FALSE(cls.isNull());
    auto args = [](std::initializer_list<hx::Dynamic> a) { return hx::Dynamic(hx::make<hx::Array>(std::vector(a))); };
    EXPECT_EQ(hx::Reflect::callMethod(cls, hx::Reflect::field(cls, "wrap"), args({-1, 0, 3})), hx::Dynamic(3));
    // The upper limit is left out altogether, which acts like passing null.
    EXPECT_EQ(hx::Reflect::callMethod(cls, hx::Reflect::field(cls, "bound"), args({7.5, 0})), hx::Dynamic(7.5));
    EXPECT_EQ(hx::Reflect::callMethod(cls, hx::Reflect::field(cls, "roundDecimal"), args({1.2345, 2})),
              hx::Dynamic(1.23));
    EXPECT_EQ(hx::Reflect::field(cls, "MAX_VALUE_INT"), hx::Dynamic(0x7FFFFFFF));
}
