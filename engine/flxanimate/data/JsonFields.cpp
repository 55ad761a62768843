/*
 * Turns loosely typed JSON values into bounded C++ ones without throwing. A lookup yields null for
 * anything missing, and the converters answer null or a wrong type with a default, so lookups and
 * conversions chain without checks between them.
 */
#include "flxanimate/data/JsonFields.hpp"

#include "hx/Anon.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace flxanimate {

hx::Dynamic field(const hx::Dynamic& record, std::string_view name) {
    auto* anon = record.as<hx::Anon>();
    return anon ? anon->get(name) : hx::Dynamic();
}

hx::Dynamic field(const hx::Dynamic& record, std::string_view shortKey, std::string_view longKey) {
    auto* anon = record.as<hx::Anon>();
    if (!anon) return {};
    // Presence decides, not value: a short key that holds null still hides the long one.
    return anon->has(shortKey) ? anon->get(shortKey) : anon->get(longKey);
}

namespace {

double anyNumber(const hx::Dynamic& value, double fallback) {
    if (value.isNumber()) return value.asFloat();
    if (value.isBool()) return value.asBool() ? 1 : 0;
    if (value.isString()) {
        const std::string_view s = value.asString().view();
        double out = 0;
        auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), out);
        // Only the leading number has to parse, so "12px" gives 12; text without one falls through
        // to the fallback.
        if (err == std::errc() && end != s.data()) return out;
    }
    return fallback;
}

} // namespace

double number(const hx::Dynamic& value, double fallback) {
    const double n = anyNumber(value, fallback);
    return std::isfinite(n) ? std::clamp(n, -MAX_NUMBER, MAX_NUMBER) : fallback;
}

int wholeNumber(const hx::Dynamic& value, double fallback, int lo, int hi) {
    return static_cast<int>(std::clamp(std::trunc(number(value, fallback)), double(lo), double(hi)));
}

std::string text(const hx::Dynamic& value) {
    return value.isString() ? std::string(value.asString().view()) : std::string();
}

uint32_t rgb(const hx::Dynamic& value) {
    if (value.isNumber()) return static_cast<uint32_t>(value.asInt()) & 0xFFFFFF;
    std::string s = text(value);
    if (!s.empty() && s[0] == '#')
        s.erase(0, 1);
    else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
        s.erase(0, 2);
    uint32_t out = 0;
    for (char ch : s) {
        int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                    : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                    : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                             : -1;
        if (digit < 0) break;
        // Digits past the sixth push earlier ones out of the low 24 bits: "0xFF112233" ends as
        // 0x112233.
        out = out << 4 | static_cast<uint32_t>(digit);
    }
    return out & 0xFFFFFF;
}

} // namespace flxanimate
