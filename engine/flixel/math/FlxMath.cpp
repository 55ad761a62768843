/*
 * Does the engine's stateless number work and offers it to scripts by name through the
 * registration at the end. Results depend on the arguments alone, so calls need no particular
 * order. The geometry tests share their arithmetic: getDistance goes through vectorLength, and
 * pointInFlxRect unpacks its rectangle for pointInCoordinates.
 */
#include "flixel/math/FlxMath.hpp"

#include "flixel/math/FlxPoint.hpp"
#include "flixel/math/FlxRect.hpp"
#include "hx/Bind.hpp"

#include <cmath>
#include <string>

namespace flixel {

double FlxMath::roundDecimal(double value, int precision) {
    // With precision 1, 1.25 becomes floor(13) / 10 = 1.3 and -1.25 becomes floor(-12) / 10 =
    // -1.2. A negative precision rounds to tens or hundreds: 1234 at -2 gives 1200.
    double mult = std::pow(10.0, precision);
    return std::floor(value * mult + 0.5) / mult;
}

double FlxMath::bound(double value, const hx::Dynamic& min, const hx::Dynamic& max) {
    if (!min.isNull() && value < min.asFloat()) value = min.asFloat();
    // The upper bound is applied last, so it wins if the bounds cross: 5 with min 10 and max 3 is
    // raised to 10, then cut to 3.
    if (!max.isNull() && value > max.asFloat()) value = max.asFloat();
    return value;
}

double FlxMath::bound(double value, double min, double max) {
    if (value < min) value = min;
    return value > max ? max : value;
}

int FlxMath::wrap(int value, int min, int max) {
    // Computed in 64 bits because the count of values from the lowest to the highest int does not
    // fit in an int.
    int64_t range = static_cast<int64_t>(max) - min + 1;
    // A max below min leaves nothing to wrap into; returning here also keeps the remainder below
    // from dividing by zero.
    if (range <= 0) return min;
    int64_t v = (static_cast<int64_t>(value) - min) % range;
    // The C++ remainder keeps the sign of its left side. Wrapping 1 into 2..5 gives range 4 and v
    // = -1, which becomes 3 here and returns 5.
    if (v < 0) v += range;
    return static_cast<int>(min + v);
}

double FlxMath::remapToRange(double value, double start1, double stop1, double start2, double stop2) {
    // start1 and stop1 must differ, as their distance is the divisor. Mapping 0..10 onto 100..200
    // sends 5 to 150 and 15 to 250.
    return start2 + (value - start1) * ((stop2 - start2) / (stop1 - start1));
}

double FlxMath::vectorLength(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

double FlxMath::getDistance(const FlxPoint& a, const FlxPoint& b) { return vectorLength(a.x - b.x, a.y - b.y); }

bool FlxMath::pointInCoordinates(double px, double py, double rx, double ry, double rw, double rh) {
    // All four edges count as inside, so a point on the border shared by two touching rectangles
    // is in both.
    return px >= rx && px <= rx + rw && py >= ry && py <= ry + rh;
}

bool FlxMath::pointInFlxRect(double px, double py, const FlxRect& r) {
    return pointInCoordinates(px, py, r.x, r.y, r.width, r.height);
}

int FlxMath::maxAdd(int value, int amount, int max, int min) {
    int v = value + amount;
    // The cap comes first and the floor second, so min wins if the two cross, the reverse of
    // bound. 8 + 5 with max 10 gives 10.
    if (v > max) v = max;
    return v < min ? min : v;
}

// The tolerance itself still counts as equal; a NaN on either side gives false.
bool FlxMath::equal(double a, double b, double diff) { return std::abs(a - b) <= diff; }

int FlxMath::getDecimals(double n) {
    // Counts the characters after the point in the formatted text, so the answer follows what
    // formatNumber prints, not the binary value. Text without a point gives 0.
    std::string s = hx::formatNumber(n);
    auto dot = s.find('.');
    return dot == std::string::npos ? 0 : static_cast<int>(s.size() - dot - 1);
}

double FlxMath::fastSin(double n) { return std::sin(n); }
double FlxMath::fastCos(double n) { return std::cos(n); }

// The cast picks the nullable overload of bound, which lets a script omit either limit. Defaults
// such as maxAdd's min are repeated here because a function pointer does not carry the defaults of
// its declaration.
HX_REGISTER {
    hx::bind<FlxMath>("flixel.math.FlxMath")
        .staticVar("MIN_VALUE_FLOAT", &FlxMath::MIN_VALUE_FLOAT)
        .staticVar("MAX_VALUE_FLOAT", &FlxMath::MAX_VALUE_FLOAT)
        .staticVar("MIN_VALUE_INT", &FlxMath::MIN_VALUE_INT)
        .staticVar("MAX_VALUE_INT", &FlxMath::MAX_VALUE_INT)
        .staticVar("SQUARE_ROOT_OF_TWO", &FlxMath::SQUARE_ROOT_OF_TWO)
        .staticVar("EPSILON", &FlxMath::EPSILON)
        .staticMethod("roundDecimal", &FlxMath::roundDecimal, hx::arg("Value"), hx::arg("Precision"))
        .staticMethod("bound",
                      static_cast<double (*)(double, const hx::Dynamic&, const hx::Dynamic&)>(&FlxMath::bound),
                      hx::arg("Value"), hx::arg("Min") = nullptr, hx::arg("Max") = nullptr)
        .staticMethod("lerp", &FlxMath::lerp, hx::arg("a"), hx::arg("b"), hx::arg("ratio"))
        .staticMethod("inBounds", &FlxMath::inBounds, hx::arg("Value"), hx::arg("Min"), hx::arg("Max"))
        .staticMethod("isOdd", &FlxMath::isOdd, hx::arg("n"))
        .staticMethod("isEven", &FlxMath::isEven, hx::arg("n"))
        .staticMethod("numericComparison", &FlxMath::numericComparison, hx::arg("num1"), hx::arg("num2"))
        .staticMethod("wrap", &FlxMath::wrap, hx::arg("value"), hx::arg("min"), hx::arg("max"))
        .staticMethod("remapToRange", &FlxMath::remapToRange, hx::arg("value"), hx::arg("start1"),
                      hx::arg("stop1"), hx::arg("start2"), hx::arg("stop2"))
        .staticMethod("dotProduct", &FlxMath::dotProduct, hx::arg("ax"), hx::arg("ay"), hx::arg("bx"),
                      hx::arg("by"))
        .staticMethod("vectorLength", &FlxMath::vectorLength, hx::arg("dx"), hx::arg("dy"))
        .staticMethod("getDistance", [](hx::Ref<FlxPoint> a, hx::Ref<FlxPoint> b) {
            // The C++ function takes plain references, so this adapter unwraps the script's
            // handles; both points must be given.
            return FlxMath::getDistance(*a, *b);
        }, hx::arg("Point1"), hx::arg("Point2"))
        .staticMethod("pointInCoordinates", &FlxMath::pointInCoordinates, hx::arg("pointX"), hx::arg("pointY"),
                      hx::arg("rectX"), hx::arg("rectY"), hx::arg("rectWidth"), hx::arg("rectHeight"))
        .staticMethod("pointInFlxRect", [](double px, double py, hx::Ref<FlxRect> r) {
            return FlxMath::pointInFlxRect(px, py, *r);
        }, hx::arg("pointX"), hx::arg("pointY"), hx::arg("rect"))
        .staticMethod("maxAdd", &FlxMath::maxAdd, hx::arg("value"), hx::arg("amount"), hx::arg("max"),
                      hx::arg("min") = 0)
        .staticMethod("signOf", &FlxMath::signOf, hx::arg("n"))
        .staticMethod("sameSign", &FlxMath::sameSign, hx::arg("a"), hx::arg("b"))
        .staticMethod("equal", &FlxMath::equal, hx::arg("aValueA"), hx::arg("aValueB"),
                      hx::arg("aDiff") = FlxMath::EPSILON)
        .staticMethod("getDecimals", &FlxMath::getDecimals, hx::arg("n"))
        .staticMethod("absInt", &FlxMath::absInt, hx::arg("n"))
        .staticMethod("minInt", &FlxMath::minInt, hx::arg("a"), hx::arg("b"))
        .staticMethod("maxInt", &FlxMath::maxInt, hx::arg("a"), hx::arg("b"))
        .staticMethod("fastSin", &FlxMath::fastSin, hx::arg("n"))
        .staticMethod("fastCos", &FlxMath::fastCos, hx::arg("n"));
}

} // namespace flixel
