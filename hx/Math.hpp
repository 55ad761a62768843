#pragma once
// The script Math class, and the runtime's `%` on Int and Float.
#include <cstdint>
#include <limits>

namespace hx {

class Math {
public:
    static constexpr double PI = 3.141592653589793;
    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    static constexpr double POSITIVE_INFINITY = std::numeric_limits<double>::infinity();
    static constexpr double NEGATIVE_INFINITY = -std::numeric_limits<double>::infinity();

    static double abs(double v);
    // NaN on either side gives NaN, as scripts expect of min and max.
    static double min(double a, double b);
    static double max(double a, double b);

    // The Int forms; a value outside 32 bits wraps, NaN gives 0.
    static int32_t floor(double v);
    static int32_t ceil(double v);
    static int32_t round(double v); // floor(v + 0.5): halves go up, -2.5 gives -2
    static double ffloor(double v);
    static double fceil(double v);
    static double fround(double v);

    static double sin(double v);
    static double cos(double v);
    static double tan(double v);
    static double asin(double v);
    static double acos(double v);
    static double atan(double v);
    static double atan2(double y, double x);
    static double exp(double v);
    static double log(double v);
    static double pow(double v, double exponent);
    static double sqrt(double v);

    static bool isNaN(double v);
    static bool isFinite(double v);
    static double random(); // in [0, 1)
};

// Integer `%`: truncating, with the sign of the dividend; a zero divisor throws "Mod by 0 Error.".
int32_t intMod(int32_t a, int32_t b);
// Float `%`: fmod, so a zero divisor gives NaN.
double floatMod(double a, double b);

} // namespace hx
