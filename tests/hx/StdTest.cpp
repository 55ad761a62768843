/*
 * Pins down how Std and Math convert, parse, round and take remainders, mostly through tables of
 * inputs and expected results. Parsing accepts a valid start and ignores the rest; with no number
 * at all, parseInt gives null and parseFloat gives NaN. The tests share no state and can run in
 * any order.
 */
#include "hx/Std.hpp"
#include "hx/Array.hpp"
#include "hx/Exception.hpp"
#include "hx/Math.hpp"
#include "hx/Type.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace hx;

TEST(Std, StringUsesTheTextForm) {
    // A float with a whole value prints without a decimal point.
    EXPECT_EQ(Std::string(Dynamic(150.0)).str(), "150");
    EXPECT_EQ(Std::string(Dynamic()).str(), "null");
    EXPECT_EQ(Std::string(Array::of(std::vector<int>{0, 0})).str(), "[0,0]");
}

TEST(Std, IsOfTypeTellsTheBasicKindsApart) {
    Dynamic isInt(Type::resolveClass("Int")), isFloat(Type::resolveClass("Float"));
    ASSERT_FALSE(isInt.isNull());
    EXPECT_TRUE(Std::isOfType(3, isInt));
    EXPECT_FALSE(Std::isOfType(3.0, isInt));
    EXPECT_TRUE(Std::isOfType(3, isFloat));
    EXPECT_FALSE(Std::isOfType(Dynamic(), isFloat));
}

TEST(Std, ParseInt) {
    // "0xZ" yields 0 because the zero before the x is already a number, and "007" is read as
    // decimal. 0xFFFF0000 is 4294901760, which wraps in 32 bits to 4294901760 - 4294967296 =
    // -65536.
    struct Case {
        const char* text;
        Dynamic value;
    } cases[] = {
        {"0x1F", 31},    {"0X1f", 31},     {" 12abc", 12},         {"\t\n-7", -7},
        {"+5", 5},       {"-0x10", -16},   {"22.9", 22},           {"0x10", 16},
        {"0xZ", 0},      {"007", 7},       {"0xFFFF0000", -65536}, {"True", Dynamic()},
        {"", Dynamic()}, {"-", Dynamic()}, {"x1", Dynamic()},      {"- 1", Dynamic()},
    };
    for (const auto& c : cases) {
        Dynamic got = Std::parseInt(c.text);
        // Comparing the kind as well keeps a null result apart from the number 0.
        EXPECT_EQ(got.kind(), c.value.kind()) << c.text;
        EXPECT_EQ(got, c.value) << c.text;
    }
    EXPECT_TRUE(Std::parseInt(String()).isNull());
}

TEST(Std, ParseFloat) {
    // An exponent without digits is dropped, so "1e" and "1e+" both give 1.
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {".5", 0.5}, {"1e3x", 1000}, {"  -2.25", -2.25}, {"+3", 3},     {"5.", 5},
        {"1e", 1},   {"1e+", 1},     {"2E-2", 0.02},     {"12abc", 12}, {"-.5", -0.5},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Std::parseFloat(c.text), c.value) << c.text;
    for (const char* none : {"abc", "", ".", "-", "e5", "  .e1"})
        EXPECT_TRUE(std::isnan(Std::parseFloat(none))) << none;
}

TEST(Std, IntTruncatesTowardZero) {
    EXPECT_EQ(Std::int_(12.9), 12);
    EXPECT_EQ(Std::int_(-3.7), -3);
    EXPECT_EQ(Std::int_(NAN), 0);
}

TEST(Std, RandomStaysInRange) {
    for (int i = 0; i < 200; ++i) {
        int v = Std::random(3);
        EXPECT_TRUE(v >= 0 && v < 3) << v;
    }
    // A limit of zero or less leaves no range to draw from, and the answer is 0.
    EXPECT_EQ(Std::random(0), 0);
    EXPECT_EQ(Std::random(-4), 0);
}

TEST(Math, RoundingGivesInts) {
    // Halves round up toward positive infinity, not away from zero: 2.5 gives 3, but -2.5 gives
    // -2.
    struct Case {
        double v;
        int floor, ceil, round;
    } cases[] = {
        {2.5, 2, 3, 3}, {-2.5, -3, -2, -2}, {-0.5, -1, 0, 0}, {1.49, 1, 2, 1}, {-7.0, -7, -7, -7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Math::floor(c.v), c.floor) << c.v;
        EXPECT_EQ(Math::ceil(c.v), c.ceil) << c.v;
        EXPECT_EQ(Math::round(c.v), c.round) << c.v;
    }
    EXPECT_EQ(Math::floor(NAN), 0);
    EXPECT_DOUBLE_EQ(Math::fround(0.5), 1.0);
}

TEST(Math, NaNAndInfinity) {
    // NaN must win from either side; a bare a < b ? a : b would return 1 for min(NAN, 1).
    EXPECT_TRUE(Math::isNaN(Math::min(NAN, 1)));
    EXPECT_TRUE(Math::isNaN(Math::max(1, NAN)));
    EXPECT_EQ(Math::min(-1, 2), -1);
    EXPECT_EQ(-5000.0 / 0.0, Math::NEGATIVE_INFINITY);
    EXPECT_FALSE(Math::isFinite(Math::POSITIVE_INFINITY));
    EXPECT_FALSE(Math::isFinite(Math::NaN));
    EXPECT_TRUE(Math::isFinite(0));
}

TEST(Math, RandomIsBelowOne) {
    for (int i = 0; i < 200; ++i) {
        double v = Math::random();
        EXPECT_TRUE(v >= 0 && v < 1) << v;
    }
}

TEST(Math, IntModTakesTheSignOfTheDividend) {
    // INT32_MIN % -1 is undefined in C++ because the quotient does not fit in an int, so intMod
    // has to answer 0 without that operation.
    struct Case {
        int a, b, mod;
    } cases[] = {{7, 4, 3}, {-7, 4, -3}, {7, -4, 3}, {-7, -4, -3}, {5, 5, 0}, {INT32_MIN, -1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(intMod(c.a, c.b), c.mod) << c.a << " % " << c.b;
    try {
        intMod(3, 0);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Mod by 0 Error.");
    }
}

TEST(Math, FloatModIsFmod) {
    EXPECT_DOUBLE_EQ(floatMod(5.5, 2), 1.5);
    EXPECT_DOUBLE_EQ(floatMod(-5.5, 2), -1.5);
    // Unlike intMod, a zero divisor gives NaN here and does not throw.
    EXPECT_TRUE(std::isnan(floatMod(1, 0)));
}
