#include "flixel/sound/SoundClock.hpp"

#include <algorithm>
#include <cmath>

namespace flixel {

namespace {

// A jump of more than this (in ms of sound) is a seek or a loop, not drift.
constexpr double SNAP_MS = 100;
// The clock closes its distance to the device over about this much real time.
constexpr double PULL_SECONDS = 0.05;

} // namespace

void SoundClock::reset(double ms) {
    ms_ = ms;
    at_ = Clock::now();
}

double SoundClock::read(double deviceMs, double rate) {
    const Clock::time_point now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - at_).count();
    at_ = now;
    const double predicted = ms_ + seconds * 1000.0 * rate;
    const double error = deviceMs - predicted;
    const double snap = SNAP_MS * std::max(rate, 1.0);
    // Far ahead, or far behind what was already shown: the sound moved.
    if (error > snap || deviceMs < ms_ - snap) {
        ms_ = deviceMs;
        return ms_;
    }
    // Pulled part of the way; a clock ahead of the device slows down but never runs back.
    ms_ = std::max(ms_, predicted + error * std::min(1.0, seconds / PULL_SECONDS));
    return ms_;
}

} // namespace flixel
