/*
 * Turns script values into text and text into numbers. Both parsers skip leading blanks, take an
 * optional sign and stop at the first character that does not fit, so trailing text is ignored.
 * parseInt builds its value digit by digit, while parseFloat first marks where the number ends and
 * then lets std::from_chars convert that range.
 */
#include "hx/Std.hpp"

#include "hx/Math.hpp"
#include "hx/StringTools.hpp"
#include "hx/Type.hpp"

#include <algorithm>
#include <charconv>

namespace hx {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

size_t skipDigits(std::string_view s, size_t i) {
    while (i < s.size() && isDigit(s[i]))
        ++i;
    return i;
}

} // namespace

String Std::string(const Dynamic& v) {
    return v.toString();
}

bool Std::isOfType(const Dynamic& v, const Dynamic& type) {
    return hx::isOfType(v, type);
}

Dynamic Std::parseInt(const String& s) {
    std::string_view v = s.view();
    size_t i = leadingBlanks(v);
    bool negative = i < v.size() && v[i] == '-';
    if (i < v.size() && (v[i] == '-' || v[i] == '+')) ++i;
    // Unsigned arithmetic wraps, which gives the 32-bit result colour values like 0xFFFF0000 need.
    uint32_t value = 0;
    bool digits = false;
    if (v.substr(i, 2) == "0x" || v.substr(i, 2) == "0X") {
        for (size_t k = i + 2; k < v.size() && hexDigitValue(v[k]) >= 0; ++k, digits = true)
            value = value * 16 + static_cast<uint32_t>(hexDigitValue(v[k]));
    }
    // Also reached when no hex digit follows "0x": `i` still stands on the 0, so "0xg" reads as 0,
    // not null.
    if (!digits) {
        for (; i < v.size() && isDigit(v[i]); ++i, digits = true)
            value = value * 10 + static_cast<uint32_t>(v[i] - '0');
    }
    if (!digits) return Dynamic();
    // Negating in unsigned keeps the wrap: "-5" becomes 4294967291, which is -5 as int32_t.
    return Dynamic(static_cast<int32_t>(negative ? 0u - value : value));
}

double Std::parseFloat(const String& s) {
    std::string_view v = s.view();
    size_t start = leadingBlanks(v);
    size_t i = start;
    if (i < v.size() && (v[i] == '-' || v[i] == '+')) ++i;
    size_t intEnd = skipDigits(v, i);
    size_t end = intEnd;
    if (end < v.size() && v[end] == '.') {
        size_t fracEnd = skipDigits(v, end + 1);
        if (fracEnd > end + 1 || intEnd > i) end = fracEnd; // a lone point is no number
    }
    // Past this test a digit has been read, so v[start] below exists.
    if (end == i) return Math::NaN;
    if (end < v.size() && (v[end] == 'e' || v[end] == 'E')) {
        size_t e = end + 1;
        if (e < v.size() && (v[e] == '-' || v[e] == '+')) ++e;
        // An exponent without digits is left out: "2e+" reads as 2.
        if (size_t expEnd = skipDigits(v, e); expEnd > e) end = expEnd;
    }
    // from_chars takes no '+' and ignores the locale's decimal point.
    size_t from = v[start] == '+' ? start + 1 : start;
    double out = Math::NaN;
    std::from_chars(v.data() + from, v.data() + end, out);
    return out;
}

int32_t Std::int_(double v) {
    // Goes through Dynamic, so that scripts get one and the same conversion to Int in both places.
    return Dynamic(v).asInt();
}

// The product can round up to n itself for large n.
int32_t Std::random(int32_t n) {
    return n <= 0 ? 0 : std::min(n - 1, Math::floor(Math::random() * n));
}

} // namespace hx
