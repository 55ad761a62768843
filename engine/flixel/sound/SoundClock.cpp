#include "flixel/sound/SoundClock.hpp"

#include <algorithm>

namespace flixel {

namespace {

// A jump of more than this (in ms of sound) is a seek or a loop, not drift.
constexpr double SNAP_MS = 100;
// A device report this far behind the clock means the device stalled: hold.
constexpr double STALL_MS = 60;
// How fast (ms of sound per second) the clock sinks toward reports below it: above any
// device's drift against the steady clock, far below a visible slow-down.
constexpr double SINK_MS_PER_SECOND = 20;

} // namespace

void SoundClock::reset(double ms, Clock::time_point now) {
    ms_ = ms;
    at_ = now;
    waiting_ = true;
}

double SoundClock::read(double deviceMs, double rate, Clock::time_point now) {
    const double seconds = std::max(std::chrono::duration<double>(now - at_).count(), 0.0);
    at_ = now;
    const double scale = std::max(rate, 1.0);
    const double advance = seconds * 1000 * rate;
    // Far ahead, or far behind what was already shown: the sound moved.
    if (deviceMs > ms_ + advance + SNAP_MS * scale || deviceMs < ms_ - SNAP_MS * scale) {
        waiting_ = false;
        ms_ = deviceMs;
        return ms_;
    }
    const bool held = waiting_;
    if (waiting_) {
        // Held until the device passes what was shown: after a start, or a stall.
        if (deviceMs <= ms_) return ms_;
        waiting_ = false;
    } else if (deviceMs < ms_ + advance - STALL_MS * scale) {
        waiting_ = true;
        return ms_;
    }
    const double predicted = held ? ms_ : ms_ + advance;
    // A report past the prediction is a fresh mix, true now: caught up at up to double speed,
    // so the clock never leaps. Below it, sink toward the report.
    const double next = deviceMs >= predicted ? std::min(deviceMs, predicted + advance)
                                              : std::max(deviceMs, predicted - SINK_MS_PER_SECOND * rate * seconds);
    ms_ = std::max(ms_, next);
    return ms_;
}

} // namespace flixel
