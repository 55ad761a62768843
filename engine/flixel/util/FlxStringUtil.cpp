/*
 * Turns numbers into display text for byte sizes, times and money. Byte sizes are rounded to the
 * wanted precision, while times and money cut off what lies beyond the digits shown.
 */
#include "flixel/util/FlxStringUtil.hpp"

#include "flixel/math/FlxMath.hpp"
#include "hx/Bind.hpp"
#include "hx/Dynamic.hpp"

#include <cmath>
#include <cstdint>
#include <string>

namespace flixel {

namespace {

// Meant for 0 to 99: 7 gives "07".
void appendTwoDigits(std::string& s, int64_t v) {
    if (v < 10) s += '0';
    s += std::to_string(v);
}

} // namespace

hx::String FlxStringUtil::formatBytes(double bytes, int precision) {
    static constexpr const char* units[] = {"Bytes", "kB", "MB", "GB", "TB", "PB"};
    constexpr int last = sizeof(units) / sizeof(units[0]) - 1;
    int unit = 0;
    // 1536 becomes 1.5 with unit 1, kB. The division stops at PB, so larger sizes just show a
    // bigger number.
    while (bytes >= 1024 && unit < last) {
        bytes /= 1024;
        ++unit;
    }
    std::string s = hx::formatNumber(FlxMath::roundDecimal(bytes, precision));
    s += units[unit];
    return hx::String(std::move(s));
}

hx::String FlxStringUtil::formatTime(double seconds, bool showMS) {
    // 75.5 gives "1:15", or "1:15.50" with showMS, which adds hundredths. Minutes are not split
    // into hours: 3661 gives "61:01".
    auto whole = static_cast<int64_t>(seconds);
    std::string s = std::to_string(static_cast<int64_t>(seconds / 60));
    s += ':';
    appendTwoDigits(s, whole % 60);
    if (showMS) {
        s += '.';
        appendTwoDigits(s, static_cast<int64_t>((seconds - static_cast<double>(whole)) * 100));
    }
    return hx::String(std::move(s));
}

hx::String FlxStringUtil::formatMoney(double amount, bool showDecimal, bool englishStyle) {
    bool negative = amount < 0;
    // The sign is taken off first, since floor would turn -2.5 into -3 and a minus would upset the
    // grouping.
    if (negative) amount = -amount;
    double whole = std::floor(amount);
    std::string digits = hx::formatNumber(whole);
    std::string s = negative ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in where the digits left are a multiple of three: 1234567 gets them at
        // i = 1 and 4, giving "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0) s += englishStyle ? ',' : '.';
        s += digits[i];
    }
    if (showDecimal) {
        s += englishStyle ? '.' : ',';
        // Cut, not rounded, so 2.999 shows as "2.99" and the cents cannot reach 100.
        appendTwoDigits(s, static_cast<int64_t>((amount - whole) * 100));
    }
    return hx::String(std::move(s));
}

HX_REGISTER {
    hx::bind<FlxStringUtil>("flixel.util.FlxStringUtil")
        .staticMethod("formatBytes", &FlxStringUtil::formatBytes, hx::arg("Bytes"), hx::arg("Precision") = 2)
        .staticMethod("formatTime", &FlxStringUtil::formatTime, hx::arg("Seconds"), hx::arg("ShowMS") = false)
        .staticMethod("formatMoney", &FlxStringUtil::formatMoney, hx::arg("Amount"), hx::arg("ShowDecimal") = true,
                      hx::arg("EnglishStyle") = true)
        .staticMethod("isNullOrEmpty", &FlxStringUtil::isNullOrEmpty, hx::arg("str"));
}

} // namespace flixel
