/*
 * Turns local calendar parts, a millisecond count or text into one stored count of milliseconds,
 * and reads the parts back from it. Writing parts goes through mktime and reading them through
 * localtime_r, so both follow the zone rules of the process. Nothing derived is kept: each getter
 * breaks the stored count down again.
 */
#include "hx/Date.hpp"

#include "hx/Dynamic.hpp"
#include "hx/Exception.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace hx {

namespace {

// Parts out of range are carried by mktime: month 12 of 2023 becomes January 2024. The result is
// whole seconds, so its milliseconds are 0.
int64_t fromLocal(int year, int month, int day, int hour, int min, int sec) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = min;
    t.tm_sec = sec;
    t.tm_isdst = -1; // let the zone rules decide whether summer time applies
    return static_cast<int64_t>(std::mktime(&t)) * 1000;
}

// Exactly `n` digits at `s[at]`, or -1.
int digits(std::string_view s, size_t at, size_t n) {
    if (at + n > s.size()) return -1;
    int v = 0;
    for (size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return -1;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

// Indexes without a bounds check, so the caller must test the length of the text first.
bool separatorsAt(std::string_view s, std::initializer_list<std::pair<size_t, char>> marks) {
    for (auto [at, c] : marks)
        if (s[at] != c) return false;
    return true;
}

} // namespace

Date::Date(int year, int month, int day, int hour, int min, int sec)
    : ms_(fromLocal(year, month, day, hour, min, sec)) {}

Ref<Date> Date::now() {
    using namespace std::chrono;
    return Ref<Date>(new Date(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count()));
}

Ref<Date> Date::fromTime(double ms) {
    // Floor rather than a plain cast, so that -0.5 becomes -1 and not 0.
    return Ref<Date>(new Date(static_cast<int64_t>(std::floor(ms))));
}

Ref<Date> Date::fromString(const String& s) {
    std::string_view v = s.view();
    if (v.size() == 19 && separatorsAt(v, {{4, '-'}, {7, '-'}, {10, ' '}, {13, ':'}, {16, ':'}})) {
        int y = digits(v, 0, 4), mo = digits(v, 5, 2), d = digits(v, 8, 2);
        int h = digits(v, 11, 2), mi = digits(v, 14, 2), se = digits(v, 17, 2);
        // The text counts months from 1, the constructor from 0. Only digits are checked, not
        // ranges: "2024-02-30" becomes 1 March. A non-digit gives -1 and falls through to the
        // throw below.
        if (y >= 0 && mo >= 0 && d >= 0 && h >= 0 && mi >= 0 && se >= 0) return make<Date>(y, mo - 1, d, h, mi, se);
    } else if (v.size() == 10 && separatorsAt(v, {{4, '-'}, {7, '-'}})) {
        int y = digits(v, 0, 4), mo = digits(v, 5, 2), d = digits(v, 8, 2);
        if (y >= 0 && mo >= 0 && d >= 0) return make<Date>(y, mo - 1, d, 0, 0, 0);
    } else if (v.size() == 8 && separatorsAt(v, {{2, ':'}, {5, ':'}})) {
        int h = digits(v, 0, 2), mi = digits(v, 3, 2), se = digits(v, 6, 2);
        if (h >= 0 && mi >= 0 && se >= 0) {
            Ref<Date> today = now();
            return make<Date>(today->getFullYear(), today->getMonth(), today->getDate(), h, mi, se);
        }
    }
    throw Exception(Dynamic(String(std::string("Invalid date format : ").append(v))));
}

std::tm Date::local() const {
    // Division rounds toward zero, so a negative remainder takes one more off: -1500 gives -1 - 1
    // = -2 seconds.
    std::time_t seconds = static_cast<std::time_t>(ms_ / 1000 - (ms_ % 1000 < 0)); // floor, also before 1970
    std::tm p{};
    localtime_r(&seconds, &p);
    return p;
}

int Date::getFullYear() const {
    return local().tm_year + 1900;
}
int Date::getMonth() const {
    return local().tm_mon;
}
int Date::getDate() const {
    return local().tm_mday;
}
int Date::getDay() const {
    return local().tm_wday;
}
int Date::getHours() const {
    return local().tm_hour;
}
int Date::getMinutes() const {
    return local().tm_min;
}
int Date::getSeconds() const {
    return local().tm_sec;
}

String Date::toString() const {
    std::tm p = local();
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", p.tm_year + 1900, p.tm_mon + 1, p.tm_mday,
                  p.tm_hour, p.tm_min, p.tm_sec);
    return String(buf);
}

} // namespace hx
