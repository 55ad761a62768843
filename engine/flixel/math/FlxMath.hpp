#pragma once
// Number helpers shared by the engine and scripts.
#include "hx/Dynamic.hpp"

#include <cstdint>

namespace flixel {

class FlxPoint;
class FlxRect;

class FlxMath {
public:
    static constexpr double MIN_VALUE_FLOAT = 0.0000000000000001;
    static constexpr double MAX_VALUE_FLOAT = 1.79e+308;
    static constexpr int32_t MIN_VALUE_INT = -0x7FFFFFFF;
    static constexpr int32_t MAX_VALUE_INT = 0x7FFFFFFF;
    static constexpr double SQUARE_ROOT_OF_TWO = 1.41421356237;
    static constexpr double EPSILON = 0.0000001;

    // floor(value × 10^precision + 0.5) / 10^precision: halves go up.
    static double roundDecimal(double value, int precision);
    // Clamps to whichever bounds are given (null leaves that side open).
    static double bound(double value, const hx::Dynamic& min, const hx::Dynamic& max);
    static double bound(double value, double min, double max);
    static double lerp(double a, double b, double ratio) { return a + ratio * (b - a); }
    static bool inBounds(double value, double min, double max) { return value >= min && value <= max; }
    static bool isOdd(double n) { return static_cast<int64_t>(n) % 2 != 0; }
    static bool isEven(double n) { return static_cast<int64_t>(n) % 2 == 0; }
    static int numericComparison(double a, double b) { return b > a ? -1 : a > b ? 1 : 0; }
    // Integer wrap into min..max inclusive: one past max lands on min, one below min on max.
    static int wrap(int value, int min, int max);
    // value mapped from start1..stop1 onto start2..stop2 (not clamped).
    static double remapToRange(double value, double start1, double stop1, double start2, double stop2);
    static double dotProduct(double ax, double ay, double bx, double by) { return ax * bx + ay * by; }
    static double vectorLength(double dx, double dy);
    static double getDistance(const FlxPoint& a, const FlxPoint& b);
    static bool pointInCoordinates(double pointX, double pointY, double rectX, double rectY, double rectWidth,
                                   double rectHeight);
    static bool pointInFlxRect(double pointX, double pointY, const FlxRect& rect);
    // Adds without passing max; below min the result is min.
    static int maxAdd(int value, int amount, int max, int min = 0);
    static int signOf(double n) { return n < 0 ? -1 : 1; }
    static bool sameSign(double a, double b) { return signOf(a) == signOf(b); }
    static bool equal(double a, double b, double diff = EPSILON);
    static int getDecimals(double n);
    static int absInt(int n) { return n < 0 ? -n : n; }
    static int minInt(int a, int b) { return a < b ? a : b; }
    static int maxInt(int a, int b) { return a > b ? a : b; }
    // Exact here: the standard library is fast enough that no approximation is worth its error.
    static double fastSin(double n);
    static double fastCos(double n);
};

} // namespace flixel
