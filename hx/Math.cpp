/*
 * Maps the script math functions onto the C++ library, adding code where plain calls would not do:
 * NaN in min and max, the rounding of halves, conversion to Int and the integer remainder's edge
 * cases.
 */
#include "hx/Math.hpp"

#include "hx/Exception.hpp"

#include <cmath>
#include <random>

namespace hx {

namespace {
// Goes through Dynamic, as a plain cast is undefined in C++ for NaN or a value outside 32 bits.
int32_t toInt(double v) {
    return Dynamic(v).asInt();
}
} // namespace

double Math::abs(double v) {
    return std::fabs(v);
}

double Math::min(double a, double b) {
    // Comparisons with NaN are false, so without this min(NaN, 1) would give 1.
    if (std::isnan(a) || std::isnan(b)) return NaN;
    return a < b ? a : b;
}

double Math::max(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return NaN;
    return a > b ? a : b;
}

int32_t Math::floor(double v) {
    return toInt(std::floor(v));
}
int32_t Math::ceil(double v) {
    return toInt(std::ceil(v));
}
int32_t Math::round(double v) {
    return toInt(fround(v));
}
double Math::ffloor(double v) {
    return std::floor(v);
}
double Math::fceil(double v) {
    return std::ceil(v);
}
double Math::fround(double v) {
    // -2.5 becomes floor(-2.0), so -2, where std::round would give -3.
    return std::floor(v + 0.5);
}

double Math::sin(double v) {
    return std::sin(v);
}
double Math::cos(double v) {
    return std::cos(v);
}
double Math::tan(double v) {
    return std::tan(v);
}
double Math::asin(double v) {
    return std::asin(v);
}
double Math::acos(double v) {
    return std::acos(v);
}
double Math::atan(double v) {
    return std::atan(v);
}
double Math::atan2(double y, double x) {
    return std::atan2(y, x);
}
double Math::exp(double v) {
    return std::exp(v);
}
double Math::log(double v) {
    return std::log(v);
}
double Math::pow(double v, double exponent) {
    return std::pow(v, exponent);
}
double Math::sqrt(double v) {
    return std::sqrt(v);
}

bool Math::isNaN(double v) {
    return std::isnan(v);
}
bool Math::isFinite(double v) {
    return std::isfinite(v);
}

double Math::random() {
    // One generator per thread, so the presence pump never races the game's draws.
    thread_local std::mt19937_64 engine{std::random_device{}()};
    // Dropping 11 of the 64 bits leaves what a double holds exactly; converting all 64 could round
    // up to 1.0.
    return static_cast<double>(engine() >> 11) * 0x1.0p-53; // 53 random bits, never 1.0
}

int32_t intMod(int32_t a, int32_t b) {
    // Must come before the division, which is undefined in C++ for a zero divisor.
    if (b == 0) throwModByZero();
    if (b == -1) return 0; // INT32_MIN % -1 would overflow
    return a % b;
}

double floatMod(double a, double b) {
    return std::fmod(a, b);
}

} // namespace hx
