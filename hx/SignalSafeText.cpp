/*
 * Puts text together in a fixed buffer and writes it out, with number formatting and date
 * arithmetic done by hand. The add function is where bytes are stored and the capacity is checked:
 * addHex and addNumber make their digits last first in local arrays and pass them through it in
 * reverse. writeTo then sends what was stored.
 */
#include "hx/SignalSafeText.hpp"

#include <cerrno>

#include <unistd.h>

namespace hx {

SignalSafeText& SignalSafeText::add(std::string_view text) {
    for (char c : text) {
        if (size_ == capacity_) break;
        buffer_[size_++] = c;
    }
    return *this;
}

SignalSafeText& SignalSafeText::addHex(uintptr_t value) {
    char digits[2 * sizeof value];
    size_t n = 0;
    do {
        digits[n++] = "0123456789abcdef"[value & 0xF];
        value >>= 4;
    } while (value);
    while (n > 0)
        add(std::string_view(&digits[--n], 1));
    return *this;
}

SignalSafeText& SignalSafeText::addNumber(long value, int width) {
    if (value < 0) add("-");
    // Negating the lowest long would overflow, so the subtraction is done unsigned.
    unsigned long magnitude = value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    // The width leaves out the sign: -7 with width 2 gives "-07".
    while (n < width && n < static_cast<int>(sizeof digits))
        digits[n++] = '0';
    while (n > 0)
        add(std::string_view(&digits[--n], 1));
    return *this;
}

bool SignalSafeText::writeTo(int fd) const {
    size_t done = 0;
    while (done < size_) {
        const ssize_t n = ::write(fd, buffer_ + done, size_ - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::tm SignalSafeText::calendar(std::time_t zonedSeconds) {
    // Days to a civil date in the proleptic Gregorian calendar, in eras of 400 years.
    std::time_t days = zonedSeconds / 86400;
    std::time_t rest = zonedSeconds % 86400;
    // Division rounds toward zero, but days must round down: -1 second becomes day -1, 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Years start in March here, which puts the leap day last. Day 0 gives era 4, year 369 and day
    // 306, so 1 January 1970.
    const std::time_t z = days + 719468;
    const std::time_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::time_t dayOfEra = z - era * 146097;
    const std::time_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::time_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::time_t shiftedMonth = (5 * dayOfYear + 2) / 153; // March is 0
    std::tm out{};
    out.tm_mday = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    out.tm_mon = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 2 : shiftedMonth - 10);
    out.tm_year = static_cast<int>(yearOfEra + era * 400 + (out.tm_mon <= 1 ? 1 : 0) - 1900);
    out.tm_hour = static_cast<int>(rest / 3600);
    out.tm_min = static_cast<int>(rest / 60 % 60);
    out.tm_sec = static_cast<int>(rest % 60);
    return out;
}

} // namespace hx
