#pragma once
// Text forms for sizes, times and sums of money.
#include "hx/String.hpp"

namespace flixel {

class FlxStringUtil {
public:
    // "512.5MB": divided by 1024 through Bytes, kB, MB, GB, TB, PB, rounded to `precision`
    // decimals (halves up), shortest form, no space before the unit.
    static hx::String formatBytes(double bytes, int precision = 2);
    // "m:ss", minutes unbounded; with showMS ".hh" hundredths follow.
    static hx::String formatTime(double seconds, bool showMS = false);
    // Thousands grouped by "," (by "." when not englishStyle) and, with showDecimal, two
    // decimals after "." (",").
    static hx::String formatMoney(double amount, bool showDecimal = true, bool englishStyle = true);
    static bool isNullOrEmpty(const hx::String& s) { return s.empty(); }
};

} // namespace flixel
