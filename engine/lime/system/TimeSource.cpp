/*
 * Converts clock instants to 32-bit millisecond stamps, measures a stamp's age, and lets a caller
 * freeze the clock that now() returns.
 */
#include "lime/system/TimeSource.hpp"

#include <algorithm>

namespace lime {

uint32_t TimeSource::ticksAt(Clock::time_point at) {
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count());
}

double TimeSource::msSince(uint32_t stamp) {
    const Clock::time_point at = now();
    const uint32_t whole = ticksAt(at);
    const double fraction =
        std::chrono::duration<double, std::milli>(at.time_since_epoch() % std::chrono::milliseconds(1)).count();
    // The signed difference survives the 32-bit wrap.
    const auto ms = static_cast<int32_t>(whole - stamp);
    // For stamp 100 at 103.25 ms this is 3 + 0.25 - 0.5 = 2.75.
    return std::max(0.0, ms + fraction - 0.5);
}

void TimeSource::hold(Clock::time_point at) {
    held_ = true;
    at_ = at;
}

void TimeSource::release() {
    held_ = false;
}

} // namespace lime
